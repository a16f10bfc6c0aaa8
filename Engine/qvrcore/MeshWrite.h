#pragma once
// A sub-mesh's vertices and indices written into the room the device's queue hands out, in
// vector lanes where the machine has them. A scene's effects write thousands of small
// sub-meshes a frame (four vertices, six indices), where a plain loop's set-up costs more
// than its work.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Device/RenderDevice.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qvrcore {

// Vertices put through an affine world (row vectors, v * M): the same to the bit as
// platform::ToWorld, as each lane sums its terms in ToWorld's order, ((x m0 + y m4) + z m8)
// + m12, and a world that only moves takes ToWorld's own way. `to` must not overlap `from`.
inline void WriteWorldVertices(const platform::SDeviceVertex* from, platform::SDeviceVertex* to, size_t count,
                               const float* m) {
#if defined(__SSE2__)
  if (platform::IsMoveOnly(m)) return platform::ToWorld(from, to, count, m);
  static_assert(sizeof(platform::SDeviceVertex) == 24 && offsetof(platform::SDeviceVertex, colour) == 12);
  const __m128 r0 = _mm_setr_ps(m[0], m[1], m[2], 0.0f), r1 = _mm_setr_ps(m[4], m[5], m[6], 0.0f);
  const __m128 r2 = _mm_setr_ps(m[8], m[9], m[10], 0.0f), r3 = _mm_setr_ps(m[12], m[13], m[14], 0.0f);
  for (size_t i = 0; i < count; ++i) {
    const __m128 p = _mm_loadu_ps(&from[i].x);  // x y z and the colour's bits
    const __m128 x = _mm_shuffle_ps(p, p, 0x00), y = _mm_shuffle_ps(p, p, 0x55), z = _mm_shuffle_ps(p, p, 0xAA);
    const __m128 w = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, r0), _mm_mul_ps(y, r1)), _mm_mul_ps(z, r2)), r3);
    // The fourth lane lands on the colour, written just after with the coordinates.
    _mm_storeu_ps(&to[i].x, w);
    std::memcpy(&to[i].colour, &from[i].colour, 12);
  }
#else
  platform::ToWorld(from, to, count, m);
#endif
}

// Indices widened to the frame's and offset by base (the sub-mesh's first vertex in its batch).
inline void WriteOffsetIndices(const uint16_t* from, uint32_t* to, size_t count, uint32_t base) {
  size_t k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), offset = _mm_set1_epi32(static_cast<int>(base));
  for (; k + 8 <= count; k += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_add_epi32(_mm_unpacklo_epi16(v, zero), offset));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 4), _mm_add_epi32(_mm_unpackhi_epi16(v, zero), offset));
  }
  if (k + 4 <= count) {
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_add_epi32(_mm_unpacklo_epi16(v, zero), offset));
    k += 4;
  }
#endif
  for (; k < count; ++k) to[k] = base + from[k];
}

}  // namespace qvrcore
