#pragma once

// The counter cells of a statistics table (columns.h), written from its
// column list: each counter as "%d" with the table's separator after it
// (batting) or before it (pitching), and their sums for a totals row.
//
// With SSE2 the counters are gathered into vectors by the lanes the list
// names, four cells to a vector, and a row whose cells are all 0 to 9
// (nearly every one) is written in one or two stores; any other row, and
// every row without SSE2, goes cell by cell. Both paths read the cells
// from the same list, so they cannot disagree on a column.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/byte_writer.h"
#include "model/game_record.h"
#include "stats/columns.h"

namespace nubara::columns {

// Where the separator goes around each counter cell.
enum class Separator : uint8_t {
  After,   // "1,2,3," (the last one is the row's to replace or drop)
  Before,  // ",1,2,3"
};

namespace detail {

// Lane -1: no counter, a zero.
inline constexpr int kNoLane = -1;

// The lanes of the counter cells of `kTable` (`plus` for the second
// counter of a sum), padded with kNoLane to whole vectors of four.
template <const Table& kTable, bool kPlus>
constexpr auto counterLanes() {
  constexpr size_t kCount = kTable.counterCount();
  std::array<int, (kCount + 3) / 4 * 4> lanes{};
  for (size_t k = 0; k < lanes.size(); ++k) {
    lanes[k] = kNoLane;
    if (k >= kCount) continue;
    const Column& column = kTable[kTable.firstCounter() + k];
    const Counter counter = kPlus ? column.plus : column.counter;
    if (counter != nullptr) lanes[k] = static_cast<int>(laneOf(counter));
  }
  return lanes;
}

template <const Table& kTable>
inline constexpr auto kLanes = counterLanes<kTable, false>();
template <const Table& kTable>
inline constexpr auto kPlusLanes = counterLanes<kTable, true>();

template <size_t... k>
constexpr bool allInRange(const auto& lanes, std::index_sequence<k...>) {
  return ((lanes[k] >= kNoLane && lanes[k] < static_cast<int>(kCounterLanes)) && ...);
}

}  // namespace detail

#if defined(__SSE2__)
namespace detail {

// A counter in the first lane of a vector, zeros above; four bytes read.
template <int kLane>
inline __m128i loadLane(const char* counters) {
  static_assert(kLane >= 0 && kLane < static_cast<int>(kCounterLanes));
  int32_t value;
  std::memcpy(&value, counters + kLane * sizeof(int32_t), sizeof value);
  return _mm_cvtsi32_si128(value);
}

// The counters of lanes kA and kB in the first two lanes of a vector, zeros
// above; never a byte read beyond the counters.
template <int kA, int kB>
inline __m128i loadPair(const char* counters) {
  if constexpr (kA == kNoLane && kB == kNoLane) {
    return _mm_setzero_si128();
  } else if constexpr (kB == kNoLane) {
    return loadLane<kA>(counters);
  } else if constexpr (kA == kNoLane) {
    return _mm_slli_si128(loadLane<kB>(counters), 4);
  } else if constexpr (kB == kA + 1) {  // neighbours: one eight-byte load
    static_assert((kB + 1) * sizeof(int32_t) <= sizeof(MemberCounters));
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(counters + kA * sizeof(int32_t)));
  } else {
    return _mm_unpacklo_epi32(loadLane<kA>(counters), loadLane<kB>(counters));
  }
}

// The first of four lanes, within the counters, that hold the lanes `a`
// and `b`; -1 when no four do (or one of them is kNoLane).
constexpr int windowOf(int a, int b) {
  if (a == kNoLane || b == kNoLane) return -1;
  const int low = a < b ? a : b;
  const int high = a < b ? b : a;
  const int last = static_cast<int>(kCounterLanes) - 4;
  const int start = low < last ? low : last;
  return high - start <= 3 ? start : -1;
}

// The four counters from lane `kStart` on.
template <int kStart>
inline __m128 loadWindow(const char* counters) {
  static_assert(kStart >= 0 && (kStart + 4) * sizeof(int32_t) <= sizeof(MemberCounters));
  return _mm_castsi128_ps(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(counters + kStart * sizeof(int32_t))));
}

// The counters of lanes kA and kB in two lanes of a vector, the first at
// kA's place and the second at kB's: a window of four lanes that holds both,
// or the pair at 0 and 1.
template <int kA, int kB>
inline __m128 loadPairAnywhere(const char* counters) {
  constexpr int kStart = windowOf(kA, kB);
  if constexpr (kStart >= 0) {
    return loadWindow<kStart>(counters);
  } else {
    return _mm_castsi128_ps(loadPair<kA, kB>(counters));
  }
}
template <int kA, int kB>
constexpr int placeOf(bool second) {
  constexpr int kStart = windowOf(kA, kB);
  if (kStart < 0) return second ? 1 : 0;
  return (second ? kB : kA) - kStart;
}

// The counters of four lanes as one vector: one load when they follow each
// other; else both pairs, each from a window of four lanes or on its own,
// put together in one shuffle; a lone counter shifted to its place; pair
// by pair when some other lane is to be zero.
template <int k0, int k1, int k2, int k3>
inline __m128i loadFour(const char* counters) {
  if constexpr (k0 != kNoLane && k1 == k0 + 1 && k2 == k0 + 2 && k3 == k0 + 3) {
    static_assert((k3 + 1) * sizeof(int32_t) <= sizeof(MemberCounters));
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(counters + k0 * sizeof(int32_t)));
  } else if constexpr (k0 != kNoLane && k1 != kNoLane && k2 != kNoLane && k3 != kNoLane) {
    constexpr int kPicks = placeOf<k2, k3>(true) << 6 | placeOf<k2, k3>(false) << 4 |
                           placeOf<k0, k1>(true) << 2 | placeOf<k0, k1>(false);
    // Named first: without optimisation _mm_shuffle_ps is a macro.
    const __m128 low = loadPairAnywhere<k0, k1>(counters);
    const __m128 high = loadPairAnywhere<k2, k3>(counters);
    return _mm_castps_si128(_mm_shuffle_ps(low, high, kPicks));
  } else if constexpr ((k0 != kNoLane) + (k1 != kNoLane) + (k2 != kNoLane) + (k3 != kNoLane) == 1) {
    constexpr int kLane = k0 != kNoLane ? k0 : k1 != kNoLane ? k1 : k2 != kNoLane ? k2 : k3;
    constexpr int kPlace = k0 != kNoLane ? 0 : k1 != kNoLane ? 1 : k2 != kNoLane ? 2 : 3;
    return _mm_slli_si128(loadLane<kLane>(counters), 4 * kPlace);
  } else if constexpr (k2 == kNoLane && k3 == kNoLane) {
    return loadPair<k0, k1>(counters);
  } else {
    return _mm_unpacklo_epi64(loadPair<k0, k1>(counters), loadPair<k2, k3>(counters));
  }
}

// Cells 4v to 4v+3 of `kTable`: the counters its list names, a sum's
// second counter added (wrapping, as addWrapping() adds).
template <const Table& kTable, size_t v>
inline __m128i counterVector(const MemberCounters& c) {
  constexpr auto& lanes = kLanes<kTable>;
  constexpr auto& plus = kPlusLanes<kTable>;
  static_assert(allInRange(lanes, std::make_index_sequence<lanes.size()>()) &&
                allInRange(plus, std::make_index_sequence<plus.size()>()));
  const char* counters = reinterpret_cast<const char*>(&c);
  const __m128i first =
      loadFour<lanes[4 * v], lanes[4 * v + 1], lanes[4 * v + 2], lanes[4 * v + 3]>(counters);
  if constexpr (plus[4 * v] == kNoLane && plus[4 * v + 1] == kNoLane &&
                plus[4 * v + 2] == kNoLane && plus[4 * v + 3] == kNoLane) {
    return first;
  } else {
    return _mm_add_epi32(
        first, loadFour<plus[4 * v], plus[4 * v + 1], plus[4 * v + 2], plus[4 * v + 3]>(counters));
  }
}

}  // namespace detail

// The bytes of `packed`, int32 values packed with signed saturation, that
// held a value outside 0..9, one bit each: the packs keep 0..9 as they are
// and take any other outside, and an unsigned saturating add of 118 then
// takes 0..9 to 118..127 and every other byte (a negative one, 0x80 up,
// among them) to 128 or more.
inline int notDigits(__m128i packed) {
  return _mm_movemask_epi8(_mm_adds_epu8(packed, _mm_set1_epi8(118)));
}

// The sums of a table's counter cells, four to a vector (wrapping).
template <const Table& kTable>
struct CounterSums {
  static constexpr size_t kVectors = (kTable.counterCount() + 3) / 4;
  __m128i lanes[kVectors] = {};

  // The sums in the order of the cells.
  std::array<int32_t, 4 * kVectors> values() const {
    std::array<int32_t, 4 * kVectors> sums;
    std::memcpy(sums.data(), lanes, sizeof sums);
    return sums;
  }
};
#else
template <const Table& kTable>
struct CounterSums {
  std::array<int32_t, kTable.counterCount()> sums{};

  std::array<int32_t, kTable.counterCount()> values() const { return sums; }
};
#endif

namespace detail {

// One cell and its separator, `kAt` it; a digit and its separator in one
// store.
template <Separator kAt>
inline char* writeCounterCell(char* p, char separator, int32_t value) {
  const uint32_t small = static_cast<uint32_t>(value);
  if (small < 10) {
    const char digit = static_cast<char>('0' + small);
    const char pair[2] = {kAt == Separator::After ? digit : separator,
                          kAt == Separator::After ? separator : digit};
    std::memcpy(p, pair, 2);
    return p + 2;
  }
  if constexpr (kAt == Separator::Before) *p++ = separator;
  p = byte_text::writeInt(p, value);
  if constexpr (kAt == Separator::After) *p++ = separator;
  return p;
}

template <Separator kAt>
inline char* writeCounterValues(char* p, char separator, const int32_t* values, size_t count) {
  for (size_t k = 0; k < count; ++k) p = writeCounterCell<kAt>(p, separator, values[k]);
  return p;
}

}  // namespace detail

namespace detail {

template <const Table& kTable, Separator kAt, bool kSums>
inline char* writeCounterCells(char* p, const MemberCounters& c, CounterSums<kTable>* sums) {
  constexpr size_t kCount = kTable.counterCount();
  constexpr char kSeparator = kTable.separator();
#if defined(__SSE2__)
  constexpr size_t kVectors = (kCount + 3) / 4;
  // The one-store path writes 16 or 32 bytes.
  static_assert((kCount <= 8 ? 16 : 32) <= counterCellsRoom(kTable));
  __m128i cells[kVectors];
  [&]<size_t... v>(std::index_sequence<v...>) {
    ((cells[v] = counterVector<kTable, v>(c)), ...);
    if constexpr (kSums) ((sums->lanes[v] = _mm_add_epi32(sums->lanes[v], cells[v])), ...);
  }
  (std::make_index_sequence<kVectors>());
  // Vectors past the last are packed as copies of it; their bytes go unused.
  auto cell = [&](size_t v) { return cells[v < kVectors ? v : kVectors - 1]; };
  __m128i packed;
  if constexpr (kVectors <= 2) {
    const __m128i words = _mm_packs_epi32(cell(0), cell(1));
    packed = _mm_packs_epi16(words, words);
  } else {
    packed = _mm_packs_epi16(_mm_packs_epi32(cell(0), cell(1)), _mm_packs_epi32(cell(2), cell(3)));
  }
  if ((notDigits(packed) & ((1 << kCount) - 1)) == 0) {
    const __m128i digits = _mm_add_epi8(packed, _mm_set1_epi8('0'));
    const __m128i separators = _mm_set1_epi8(kSeparator);
    const __m128i low = kAt == Separator::After ? _mm_unpacklo_epi8(digits, separators)
                                                : _mm_unpacklo_epi8(separators, digits);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), low);
    if constexpr (kCount > 8) {
      const __m128i high = kAt == Separator::After ? _mm_unpackhi_epi8(digits, separators)
                                                   : _mm_unpackhi_epi8(separators, digits);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), high);
    }
    return p + 2 * kCount;
  }
  int32_t values[4 * kVectors];
  std::memcpy(values, cells, sizeof values);
  return writeCounterValues<kAt>(p, kSeparator, values, kCount);
#else
  int32_t values[kCount];
  [&]<size_t... k>(std::index_sequence<k...>) {
    ((values[k] = counterValue(kTable[kTable.firstCounter() + k], c)), ...);
  }
  (std::make_index_sequence<kCount>());
  if constexpr (kSums)
    for (size_t k = 0; k < kCount; ++k)
      sums->sums[k] = byte_text::addWrapping(sums->sums[k], values[k]);
  return writeCounterValues<kAt>(p, kSeparator, values, kCount);
#endif
}

}  // namespace detail

// Writes the counter cells of `kTable` for `c` at `p`, each with the
// table's separator `kAt` it, adds them to `sums` and gives the end. Needs
// counterCellsRoom(kTable) bytes of room.
template <const Table& kTable, Separator kAt>
inline char* writeCounterCells(char* p, const MemberCounters& c, CounterSums<kTable>& sums) {
  return detail::writeCounterCells<kTable, kAt, true>(p, c, &sums);
}

// The same for a table without a totals row.
template <const Table& kTable, Separator kAt>
inline char* writeCounterCells(char* p, const MemberCounters& c) {
  return detail::writeCounterCells<kTable, kAt, false>(p, c, nullptr);
}

// The totals row's counter cells: each sum of `sums` after the table's
// separator. Needs counterCellsRoom(kTable) bytes of room.
template <const Table& kTable>
inline char* writeTotalCells(char* p, const CounterSums<kTable>& sums) {
  const auto values = sums.values();
  for (size_t k = 0; k < kTable.counterCount(); ++k) {
    *p++ = kTable.separator();
    p = byte_text::writeInt(p, values[k]);
  }
  return p;
}

}  // namespace nubara::columns
