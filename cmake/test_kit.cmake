# The test kit: the game generator (tests/support/game_generator.h,
# tests/support/test_games.h) and the reference twins of the fast code
# (fuzz/reference: the reader, the replay and the CSV as plain code, the
# CP932 loop over iconv). The tests, the benchmarks and the fuzz targets
# link it; it links nothing of the test frameworks.
#   nubara_add_test_kit(TARGET CORE)   TARGET built over the core library CORE
set(NUBARA_TEST_KIT_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

function(nubara_add_test_kit target core)
  set(root ${NUBARA_TEST_KIT_ROOT})
  add_library(${target} STATIC
    ${root}/fuzz/reference/reference_cp932.cpp
    ${root}/fuzz/reference/reference_csv.cpp
    ${root}/fuzz/reference/reference_reader.cpp
    ${root}/fuzz/reference/reference_replay.cpp)
  # "game_generator.h", "test_games.h" and "reference/...".
  target_include_directories(${target} PUBLIC ${root}/tests/support ${root}/fuzz)
  target_link_libraries(${target} PUBLIC ${core})
endfunction()
