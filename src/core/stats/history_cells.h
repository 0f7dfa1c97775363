#pragma once

// What the CSV and the statistics lines share in writing a member's history
// (the orders and positions of his entries) a few entries at a time.

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/game_record.h"

namespace nubara {

// Both history cells of a member with one entry, as eight bytes for every
// order and position from -1 to 9: most members are written in one store.
using OneEntryCells = std::array<char, 8 * 121>;

// The table whose piece for an order and a position is what
// `piece(at, orderText, positionText)` writes at `at`, the texts of -1 to 9
// being the bytes of `values`.
template <typename Piece>
constexpr OneEntryCells makeOneEntryCells(const char (&values)[12], Piece piece) {
  OneEntryCells cells{};
  for (size_t order = 0; order < 11; ++order)
    for (size_t position = 0; position < 11; ++position)
      piece(cells.data() + 8 * (11 * order + position), values[order], values[position]);
  return cells;
}

// The eight bytes of `cells` for the entry `a`, or null when its order or
// its position is outside -1 to 9.
inline const char* oneEntryCells(const OneEntryCells& cells, const Appearance& a) {
  const uint32_t order = static_cast<uint32_t>(a.order) + 1;
  const uint32_t position = static_cast<uint32_t>(a.position) + 1;
  if (order > 10 || position > 10) return nullptr;
  return cells.data() + 8 * (11 * order + position);
}

#if defined(__SSE2__)
static_assert(sizeof(Appearance) == 12 && offsetof(Appearance, position) == 4 &&
              offsetof(Appearance, order) == 8);

// The orders and the positions of the first `entries` (2 to 4) entries of
// `appearances`, each value followed by a comma, "o0,o1,o2,o3,p0,p1,p2,p3,"
// (the values of the entries past `entries` are there too, unused), in a few
// vector steps: gathered from the three vectors the first four entries lie
// in, each a digit, or 'b' for the values below `firstDigit` (0 or 1).
// False when a value of an entry used is outside -1 to 9.
inline bool fewHistoryCells(const Appearance* appearances, int32_t entries, int32_t firstDigit,
                            __m128i& cells) {
  const char* bytes = reinterpret_cast<const char*>(appearances);
  auto load = [&](size_t at) {
    return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)));
  };
  // start, position and order of the entries 0 to 3: s0 p0 o0 s1 | p1 o1 s2 p2 | o2 s3 p3 o3
  const __m128 a0 = load(0);
  const __m128 a1 = load(16);
  const __m128 a2 = load(32);
  const __m128 firstOrders = _mm_shuffle_ps(a0, a1, _MM_SHUFFLE(1, 1, 2, 2));      // o0 o0 o1 o1
  const __m128 orders = _mm_shuffle_ps(firstOrders, a2, _MM_SHUFFLE(3, 0, 2, 0));  // o0 o1 o2 o3
  const __m128 firstPositions = _mm_shuffle_ps(a0, a1, _MM_SHUFFLE(0, 0, 1, 1));   // p0 p0 p1 p1
  const __m128 lastPositions = _mm_shuffle_ps(a1, a2, _MM_SHUFFLE(2, 2, 3, 0));    // p1 p2 p3 p3
  const __m128 positions =
      _mm_shuffle_ps(firstPositions, lastPositions, _MM_SHUFFLE(2, 1, 2, 0));  // p0 p1 p2 p3
  // The packs keep -1 to 9 and take any other value outside; adding 1 then
  // gives 0 to 10 for those and, as an unsigned byte, 11 or more for the rest.
  const __m128i words = _mm_packs_epi32(_mm_castps_si128(orders), _mm_castps_si128(positions));
  const __m128i values = _mm_add_epi8(_mm_packs_epi16(words, words), _mm_set1_epi8(1));
  const int used = ((1 << entries) - 1) * 0x11;  // orders in bytes 0-3, positions in 4-7
  if ((_mm_movemask_epi8(_mm_adds_epu8(values, _mm_set1_epi8(117))) & used) != 0) return false;
  const __m128i bench = _mm_cmplt_epi8(values, _mm_set1_epi8(static_cast<char>(firstDigit + 1)));
  const __m128i chars =
      _mm_or_si128(_mm_and_si128(bench, _mm_set1_epi8('b')),
                   _mm_andnot_si128(bench, _mm_add_epi8(values, _mm_set1_epi8('0' - 1))));
  cells = _mm_unpacklo_epi8(chars, _mm_set1_epi8(','));
  return true;
}
#endif

}  // namespace nubara
