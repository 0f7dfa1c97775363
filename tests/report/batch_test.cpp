// The batch runner on its own: every job once, the deliveries in order, on
// any number of threads, also when one job holds the others up or throws.
// Each case runs on the portable batch, the reference, and on the batch
// nubara-report runs (the Linux one where it is built).

#include "batch.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "io/batched_closes.h"
#include "io/file_io.h"
#include "open_descriptors.h"
#include "session/game_reader.h"
#include "temp_folder.h"

namespace nubara::report {
namespace {

using RunBatch = void (*)(size_t, int, const BatchStep&, const BatchStep&);

struct Batches {
  const char* name;
  RunBatch run;
};
const Batches kBatches[] = {{"portable", &runPortableBatch}, {"default", &runBatch}};

constexpr bool kLinuxBatch = NUBARA_LINUX_BATCH;

// What a batch delivered, and what its jobs found wrong with the result
// they were given.
struct BatchRun {
  std::vector<size_t> delivered;
  std::vector<std::string> outputs;
  std::atomic<int> unclean{0};
};

// Runs `count` jobs on `jobs` threads; job i writes "job i" and a
// diagnostic, after `stall(i)`.
void runJobs(BatchRun& run, size_t count, int jobs, void (*stall)(size_t) = nullptr,
             RunBatch batch = &runBatch) {
  batch(
      count, jobs,
      [&](size_t i, BatchResult& result) {
        if (!result.status.ok() || !result.output.empty() || !result.diagnostics.empty())
          ++run.unclean;
        if (stall) stall(i);
        result.output = "job " + std::to_string(i);
        result.diagnostics.add({static_cast<int>(i), DiagnosticCode::UnknownKeyword});
        if (i % 3 == 0) result.status = Status::Error("failed " + std::to_string(i));
      },
      [&](size_t i, BatchResult& result) {
        run.delivered.push_back(i);
        run.outputs.push_back(result.output +
                              (result.status.ok() ? "" : " " + result.status.message()) + " " +
                              std::to_string(result.diagnostics.size()));
      });
}

std::vector<std::string> expectedOutputs(size_t count) {
  std::vector<std::string> outputs;
  for (size_t i = 0; i < count; ++i)
    outputs.push_back("job " + std::to_string(i) +
                      (i % 3 == 0 ? " failed " + std::to_string(i) : "") + " 1");
  return outputs;
}

TEST(Batch, EveryJobIsDeliveredOnceInOrderWithAResultOfItsOwn) {
  struct Case {
    size_t count;
    int jobs;
    void (*stall)(size_t);
  };
  const Case cases[] = {
      {0, 4, nullptr},
      {1, 4, nullptr},
      {3, 1, nullptr},
      {3, 16, nullptr},
      {5000, 1, nullptr},
      {5000, 2, nullptr},
      {5000, 8, nullptr},
      // The first job holds up every delivery for a while: the other
      // threads fill all the results they may hold and wait.
      {5000, 4,
       [](size_t i) {
         if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
       }},
      // Jobs of every length, so that the threads take them in no fixed order.
      {2000, 6,
       [](size_t i) {
         if (i % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(i % 300));
       }},
  };
  for (const Batches& batch : kBatches) {
    for (const Case& c : cases) {
      BatchRun run;
      runJobs(run, c.count, c.jobs, c.stall, batch.run);
      const std::string what = std::string(batch.name) + ", " + std::to_string(c.count) +
                               " jobs on " + std::to_string(c.jobs);
      ASSERT_EQ(run.delivered.size(), c.count) << what;
      for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(run.delivered[i], i) << what;
      EXPECT_EQ(run.outputs, expectedOutputs(c.count)) << what;
      EXPECT_EQ(run.unclean.load(), 0) << what;
    }
  }
}

TEST(Batch, AJobThatThrowsEndsTheBatchAtItsTurn) {
  for (const Batches& batch : kBatches) {
    for (const int jobs : {1, 4, 32}) {
      std::vector<size_t> delivered;
      try {
        batch.run(
            3000, jobs,
            [](size_t i, BatchResult& result) {
              if (i == 1234) throw std::runtime_error("job 1234");
              result.output = std::to_string(i);
            },
            [&](size_t i, BatchResult& result) {
              EXPECT_EQ(result.output, std::to_string(i));
              delivered.push_back(i);
            });
        ADD_FAILURE() << "no exception on " << jobs << ", " << batch.name;
      } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "job 1234");
      }
      ASSERT_EQ(delivered.size(), 1234u) << jobs << ", " << batch.name;
      EXPECT_EQ(delivered.back(), 1233u) << jobs << ", " << batch.name;
    }
  }
}

// While the first job holds every delivery up, the others run only as far
// as the results that may wait: memory does not grow with the count.
TEST(Batch, AHeldUpDeliveryHoldsTheOtherJobsWithinAWindow) {
  for (const Batches& batch : kBatches) {
    std::atomic<size_t> ran{0};
    size_t ranWhileHeld = 0;
    batch.run(
        20000, 4,
        [&](size_t i, BatchResult&) {
          if (i == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ranWhileHeld = ran.load();
          }
          ++ran;
        },
        [](size_t, BatchResult&) {});
    EXPECT_EQ(ran.load(), 20000u) << batch.name;
    EXPECT_LT(ranWhileHeld, 2000u) << batch.name;
  }
}

// A thread is started away from the processor of the thread that makes it,
// and may then run on every processor the batch may.
TEST(Batch, EveryThreadMayRunWhereverTheCallerMay) {
  cpu_set_t caller;
  ASSERT_EQ(::sched_getaffinity(0, sizeof caller, &caller), 0);
  std::atomic<int> narrower{0};
  std::atomic<int> onOthers{0};
  const std::thread::id callerThread = std::this_thread::get_id();
  runBatch(
      300, 8,
      [&](size_t, BatchResult&) {
        cpu_set_t mine;
        if (::sched_getaffinity(0, sizeof mine, &mine) != 0 || !CPU_EQUAL(&mine, &caller))
          ++narrower;
        if (std::this_thread::get_id() != callerThread) ++onOthers;
        // Long enough that every thread gets jobs.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      },
      [](size_t, BatchResult&) {});
  EXPECT_EQ(narrower.load(), 0);
  EXPECT_GT(onOthers.load(), 0);
}

// A batch keeps its threads' stacks for the next one: batches one after the
// other with more or fewer threads, and two at once, each run every job on a
// stack no other thread writes meanwhile.
TEST(Batch, BatchesOneAfterTheOtherAndAtOnceRunOnStacksOfTheirOwn) {
  std::atomic<int> overwritten{0};
  const auto batches = [&](std::vector<int> jobs) {
    for (const int threads : jobs) {
      BatchRun run;
      runBatch(
          200, threads,
          [&](size_t i, BatchResult& result) {
            // Marks on the stack that another thread on the same stack would overwrite.
            volatile size_t marks[1024];
            for (volatile size_t& mark : marks) mark = i;
            std::this_thread::yield();
            for (const volatile size_t& mark : marks)
              if (mark != i) ++overwritten;
            result.output = "job " + std::to_string(i);
          },
          [&](size_t, BatchResult& result) { run.outputs.push_back(result.output); });
      ASSERT_EQ(run.outputs.size(), 200u) << threads;
      EXPECT_EQ(run.outputs.back(), "job 199") << threads;
    }
  };
  batches({3, 8, 2, 8});
  std::thread other(batches, std::vector<int>{6, 6, 9, 4, 6});
  batches({6, 4, 9, 6, 6});
  other.join();
  EXPECT_EQ(overwritten.load(), 0);
}

// A batch takes up the results of the batch before, which are kept for it:
// batches one after the other with more or fewer threads, after one whose
// job threw (its last results never went out) and after one whose threads
// filled every result they may hold, and two at once, each give every job a
// clean result and deliver every output in order.
TEST(Batch, BatchesOneAfterTheOtherAndAtOnceGiveEveryJobACleanResult) {
  const auto stallFirst = [](size_t i) {
    if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  };
  struct Step {
    size_t count;
    int jobs;
    void (*stall)(size_t);
    bool throws;
  };
  const std::vector<Step> steps = {{3000, 8, stallFirst, false}, {2000, 8, nullptr, true},
                                   {500, 3, nullptr, false},     {3000, 16, nullptr, false},
                                   {100, 1, nullptr, false},     {800, 4, nullptr, false}};
  std::atomic<int> wrong{0};
  const auto batches = [&](const std::vector<Step>& order) {
    for (const Step& step : order) {
      if (step.throws) {
        try {
          runBatch(
              step.count, step.jobs,
              [&step](size_t i, BatchResult& result) {
                result.output = "left " + std::to_string(i);
                result.diagnostics.add({1, DiagnosticCode::UnknownKeyword});
                result.status = Status::Error("left");
                if (i == step.count / 2) throw std::runtime_error("stop");
              },
              [](size_t, BatchResult&) {});
        } catch (const std::runtime_error&) {
          continue;
        }
        ++wrong;
        continue;
      }
      BatchRun run;
      runJobs(run, step.count, step.jobs, step.stall);
      if (run.unclean.load() != 0 || run.outputs != expectedOutputs(step.count)) ++wrong;
    }
  };
  batches(steps);
  std::thread other(batches, std::vector<Step>(steps.rbegin(), steps.rend()));
  batches(steps);
  other.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Whether a batch's threads have tables of descriptors of their own: the
// Linux batch's do, but not under ThreadSanitizer, whose threads share one.
#ifdef __SANITIZE_THREAD__
constexpr bool kSharedTables = true;
#else
constexpr bool kSharedTables = !kLinuxBatch;
#endif

// Each thread of a batch reads with a reader of its own, as nubara-report's
// batch does (at namespace scope, so that every thread's is destroyed at its
// end, not only that of the thread that passes a declaration).
thread_local std::unique_ptr<GameReader> reader;

// The games of a batch are read with their files closed a group at a time
// on each thread: no thread holds more than the bound, one that writes an
// output holds none of them then, and none is left open when the batch is
// over, with files missing among them and on any number of threads.
TEST(Batch, TheFilesABatchReadsAreClosedByItsEnd) {
  const test::TempFolder temp;
  std::filesystem::create_directory(temp.path("in"));
  std::filesystem::create_directory(temp.path("out"));
  const std::string inputs = temp.path("in/");
  const size_t count = 20 * kMaxQueuedCloses;
  std::vector<std::string> files;
  for (size_t i = 0; i < count; ++i) {
    const std::string name = "in/" + std::to_string(i) + ".txt";
    files.push_back(i % 13 == 7 ? temp.path(name) : temp.write(name, "game " + std::to_string(i)));
  }
  for (const int jobs : {1, 3, 8}) {
    // What one thread holds shows in its table only when it has one of
    // its own (ThreadSanitizer's threads share one).
    const bool ownTable = jobs == 1 || !kSharedTables;
    std::atomic<int> wrong{0};
    std::atomic<size_t> mostOpen{0};
    {
      runBatch(
          count, jobs,
          [&](size_t i, BatchResult& result) {
            // A thread that takes a table of its own takes a copy of the
            // files other threads had open then, which are not its to close.
            thread_local int run = 0;
            thread_local size_t inherited = 0;
            if (run != jobs) {
              run = jobs;
              inherited = test::descriptorsNaming(inputs);
              reader = std::make_unique<GameReader>(FileCloses::InGroups);
            }
            std::string_view bytes;
            result.status = reader->readBytes(files[i], bytes);
            if (result.status.ok() != (i % 13 != 7)) ++wrong;
            const size_t open = ownTable ? test::descriptorsNaming(inputs) - inherited : 0;
            if (open >= kMaxQueuedCloses) ++wrong;
            for (size_t most = mostOpen.load();
                 open > most && !mostOpen.compare_exchange_weak(most, open);) {
            }
            if (i % 4 == 0 && result.status.ok()) {
              result.status = writeFileAtomically(temp.path("out/" + std::to_string(i)), bytes);
              if (ownTable && test::descriptorsNaming(inputs) != inherited) ++wrong;
            }
          },
          [&](size_t, BatchResult& result) {
            if (!result.status.ok() &&
                result.status.message().find("No such file") == std::string::npos)
              ++wrong;
          });
      reader.reset();  // the calling thread's ends with the batch
    }
    EXPECT_EQ(wrong.load(), 0) << jobs << " jobs";
    if (ownTable) {
      EXPECT_GT(mostOpen.load(), 1u) << jobs << " jobs: the files were closed one by one";
    }
    EXPECT_EQ(test::descriptorsNaming(inputs), 0u) << jobs << " jobs";
  }
}

}  // namespace
}  // namespace nubara::report
