#pragma once
// A 16-bit mono WAV of a sine tone, for the sound tests: `amplitude` in sample units, `step`
// the phase advance per sample (radians).
#include <cmath>
#include <cstdint>
#include <string>

namespace testsupport {

inline std::string ToneWav(double seconds, int rate, double amplitude, double step) {
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  std::string s;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 255); };
  auto u16 = [&](uint16_t v) { s += static_cast<char>(v & 255), s += static_cast<char>(v >> 8); };
  s += "RIFF";
  u32(36 + frames * 2);
  s += "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(static_cast<uint32_t>(rate)), u32(static_cast<uint32_t>(rate) * 2), u16(2), u16(16);
  s += "data";
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(amplitude * std::sin(i * step))));
  return s;
}

}  // namespace testsupport
