// sprites.cpp -- masked sprite drawing between 8-bit memory bitmaps, sixteen or eight pixels at a time
#include "game/sprites.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game {

namespace {

constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t ones = 0x0101010101010101ull;

// 0xFF in every byte of v that is not 0 (not transparent).
inline uint64_t opaque_bytes(uint64_t v) {
    const uint64_t high = ((v & low7) + low7) | v;
    return ((high >> 7) & ones) * 0xFF;
}

// Eight pixels: where s is 0 the target keeps its own. No branches on the pixels: sprite outlines
// are irregular, and mispredictions would cost more than the loads and stores they save.
inline uint64_t over8(uint64_t sv, const uint8_t* d) {
    uint64_t dv;
    std::memcpy(&dv, d, 8);
    return sv | (dv & ~opaque_bytes(sv));
}

#if defined(__SSE2__)
inline __m128i over16(__m128i sv, const uint8_t* d) {
    const __m128i clear = _mm_cmpeq_epi8(sv, _mm_setzero_si128());
    return _mm_or_si128(sv, _mm_and_si128(clear, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d))));
}

inline __m128i reversed(__m128i v) {
    v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    return _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
}
#endif

// Source pixels for target pixels i .. i + 7 or i .. i + 15 of a row, in target order: straight
// from s, or mirrored from the row's end (target pixel i shows s[-1 - i]).
template <bool mirrored>
inline uint64_t source8(const uint8_t* s, int i) {
    uint64_t v;
    if constexpr (mirrored) {
        std::memcpy(&v, s - i - 8, 8);
        return __builtin_bswap64(v);  // little-endian: byte order reversed
    } else {
        std::memcpy(&v, s + i, 8);
        return v;
    }
}

#if defined(__SSE2__)
template <bool mirrored>
inline __m128i source16(const uint8_t* s, int i) {
    if constexpr (mirrored)
        return reversed(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s - i - 16)));
    else
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
}
#endif

template <bool mirrored>
inline uint8_t source1(const uint8_t* s, int i) {
    return mirrored ? s[-1 - i] : s[i];
}

enum class Kind { one16, blocks16, ragged16, blocks8, ragged8, pixels };  // one16: a tile's row

// One row of n pixels. A row that is not a whole number of blocks ends with a block overlapping
// the one before it; that block is worked out first, from the untouched row, so no load waits on
// a store that only partly covers it. Merging is idempotent, so the overlap does no harm.
template <Kind kind, bool mirrored>
inline void row(uint8_t* d, const uint8_t* s, int n) {
#if defined(__SSE2__)
    if constexpr (kind == Kind::one16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), over16(source16<mirrored>(s, 0), d));
        return;
    }
    if constexpr (kind == Kind::blocks16 || kind == Kind::ragged16) {
        const int last = n - 16;
        __m128i tail{};
        if constexpr (kind == Kind::ragged16) tail = over16(source16<mirrored>(s, last), d + last);
        for (int i = 0; i + 16 <= n; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), over16(source16<mirrored>(s, i), d + i));
        if constexpr (kind == Kind::ragged16) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + last), tail);
        return;
    }
#endif
    if constexpr (kind != Kind::pixels && kind != Kind::one16) {
        const int last = n - 8;
        uint64_t tail = 0;
        if constexpr (kind != Kind::blocks8 && kind != Kind::blocks16) tail = over8(source8<mirrored>(s, last), d + last);
        for (int i = 0; i + 8 <= n; i += 8) {
            const uint64_t v = over8(source8<mirrored>(s, i), d + i);
            std::memcpy(d + i, &v, 8);
        }
        if constexpr (kind != Kind::blocks8 && kind != Kind::blocks16) std::memcpy(d + last, &tail, 8);
    } else {
        for (int i = 0; i < n; ++i) {
            const uint8_t c = source1<mirrored>(s, i);
            if (c != 0) d[i] = c;
        }
    }
}

// Rows y0 .. y1 - 1 of the target, columns x0 .. x0 + n - 1, from the picture drawn at (x, y).
template <Kind kind, bool mirrored>
void rows(BITMAP* target, BITMAP* picture, int x, int y, int x0, int y0, int y1, int n) {
    // Straight rows start at picture column x0 - x; mirrored ones read back from column w - (x0 - x).
    const int from = mirrored ? picture->w - (x0 - x) : x0 - x;
    for (int ty = y0; ty < y1; ++ty) row<kind, mirrored>(target->line[ty] + x0, picture->line[ty - y] + from, n);
}

template <bool mirrored>
void rows(BITMAP* target, BITMAP* picture, int x, int y, int x0, int y0, int y1, int n) {
#if defined(__SSE2__)
    const bool sse = true;
#else
    const bool sse = false;
#endif
    if (sse && n == 16) {
        rows<Kind::one16, mirrored>(target, picture, x, y, x0, y0, y1, n);
    } else if (sse && n >= 16) {
        if (n % 16 == 0)
            rows<Kind::blocks16, mirrored>(target, picture, x, y, x0, y0, y1, n);
        else
            rows<Kind::ragged16, mirrored>(target, picture, x, y, x0, y0, y1, n);
    } else if (n >= 8) {
        if (n % 8 == 0)
            rows<Kind::blocks8, mirrored>(target, picture, x, y, x0, y0, y1, n);
        else
            rows<Kind::ragged8, mirrored>(target, picture, x, y, x0, y0, y1, n);
    } else {
        rows<Kind::pixels, mirrored>(target, picture, x, y, x0, y0, y1, n);
    }
}

bool plain8(BITMAP* b) { return is_memory_bitmap(b) && bitmap_color_depth(b) == 8; }

}  // namespace

void masked_draw(BITMAP* target, BITMAP* picture, int x, int y, bool mirrored) {
    const bool swapped_bytes = mirrored && std::endian::native != std::endian::little;
    if (!plain8(target) || !plain8(picture) || !target->clip || swapped_bytes) {
        if (mirrored)
            draw_sprite_h_flip(target, picture, x, y);
        else
            draw_sprite(target, picture, x, y);
        return;
    }
    const int x0 = std::max(x, target->cl), x1 = std::min(x + picture->w, target->cr);
    const int y0 = std::max(y, target->ct), y1 = std::min(y + picture->h, target->cb);
    if (x0 >= x1 || y0 >= y1) return;
    const int n = x1 - x0;
    if (mirrored)
        rows<true>(target, picture, x, y, x0, y0, y1, n);
    else
        rows<false>(target, picture, x, y, x0, y0, y1, n);
}

}  // namespace game
