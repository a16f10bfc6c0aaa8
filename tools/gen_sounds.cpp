// Synthesises the sample's sounds as Ogg Vorbis: gen_sounds <assets folder> <sample folder>.
// The list is <assets>/sound/sounds.txt (file, kind, seconds, channels and, for kinds with
// variants, a variant number); the files go to <sample>/DataLoc/Sounds/. The same list
// always gives the same samples (a fixed noise seed).
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct SNoise {
  uint32_t state = 0x2545F491u;
  double Next() {  // -1..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483647.5 - 1.0;
  }
};

using Buffer = std::vector<std::vector<float>>;  // [channel][frame]

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A short tick: a 2.5 kHz blip over a burst of noise, both decaying in a few milliseconds.
void Click(Buffer& b) {
  SNoise noise;
  for (size_t i = 0; i < b[0].size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double v = 0.5 * std::sin(2 * kPi * 2500 * t) * std::exp(-t * 90) + 0.25 * noise.Next() * std::exp(-t * 300);
    for (auto& ch : b) ch[i] = static_cast<float>(v);
  }
}

// A bell-like chime: two notes a third apart, each with inharmonic partials.
void Chime(Buffer& b) {
  const double notes[2] = {Midi(84), Midi(88)};
  for (size_t i = 0; i < b[0].size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (int n = 0; n < 2; ++n) {
      const double start = n * 0.09;
      if (t < start) continue;
      const double u = t - start;
      const double env = std::min(1.0, u * 400) * std::exp(-u * 4.5);
      v += env * (0.5 * std::sin(2 * kPi * notes[n] * u) + 0.2 * std::sin(2 * kPi * notes[n] * 2.76 * u) * std::exp(-u * 6) +
                  0.1 * std::sin(2 * kPi * notes[n] * 5.4 * u) * std::exp(-u * 10));
    }
    for (auto& ch : b) ch[i] = static_cast<float>(0.6 * v);
  }
}

// A soft rising swell for a window that opens.
void Swell(Buffer& b) {
  const double len = static_cast<double>(b[0].size()) / kRate;
  for (size_t i = 0; i < b[0].size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = Midi(67) + 200 * t / len;
    const double env = std::sin(kPi * t / len);
    const double v = env * env * (0.35 * std::sin(2 * kPi * f * t) + 0.1 * std::sin(4 * kPi * f * t));
    for (auto& ch : b) ch[i] = static_cast<float>(v);
  }
}

// Wind: noise through a low-pass whose cut-off wanders slowly, a little different per
// channel; the end is cross-faded into the start so that it loops without a seam.
void Wind(Buffer& b) {
  const size_t n = b[0].size();
  const size_t fade = kRate / 2;
  for (size_t c = 0; c < b.size(); ++c) {
    SNoise noise;
    noise.state += static_cast<uint32_t>(c) * 7919u;
    std::vector<double> raw(n + fade);
    double lp1 = 0, lp2 = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
      const double t = static_cast<double>(i % n) / kRate;
      const double gust = 0.5 + 0.5 * std::sin(2 * kPi * t / 8.0 * 2 + c) * std::sin(2 * kPi * t / 8.0 + 0.5);
      const double cutoff = 0.004 + 0.03 * gust;
      lp1 += cutoff * (noise.Next() - lp1);
      lp2 += cutoff * (lp1 - lp2);
      raw[i] = lp2 * (2.5 + 4.0 * gust);
    }
    for (size_t i = 0; i < n; ++i) {
      double v = raw[i];
      if (i < fade) {
        const double w = static_cast<double>(i) / fade;
        v = raw[i] * w + raw[n + i] * (1 - w);
      }
      b[c][i] = static_cast<float>(std::clamp(v, -1.0, 1.0));
    }
  }
}

// A gentle music loop: a pad over four chords and a plucked arpeggio, tails wrapped round
// so the loop is seamless.
void Music(Buffer& b) {
  const size_t n = b[0].size();
  const double len = static_cast<double>(n) / kRate;
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};  // Am F C G
  const double bar = len / 4;
  std::vector<double> left(n, 0.0), right(n, 0.0);
  auto add = [&](size_t at, double l, double r) {
    left[at % n] += l;
    right[at % n] += r;
  };
  for (int k = 0; k < 4; ++k) {
    for (int v = 0; v < 3; ++v) {  // pad
      const double f = Midi(chords[k][v]);
      const size_t from = static_cast<size_t>(k * bar * kRate);
      const size_t span = static_cast<size_t>((bar + 0.6) * kRate);
      for (size_t i = 0; i < span; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 0.6) * std::min(1.0, std::max(0.0, (bar + 0.6 - t) / 0.6));
        const double s = env * 0.06 * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * 2 * f * t + 0.3 * std::sin(2 * kPi * 0.5 * t)));
        add(from + i, s * (1.0 - 0.3 * v / 2), s * (0.7 + 0.3 * v / 2));
      }
    }
    for (int step = 0; step < 8; ++step) {  // arpeggio
      const int note = chords[k][step % 3] + 12 * (step >= 3 && step < 6 ? 1 : 0) + 12;
      const double f = Midi(note);
      const size_t from = static_cast<size_t>((k * bar + step * bar / 8) * kRate);
      const size_t span = static_cast<size_t>(1.2 * kRate);
      const double pan = 0.5 + 0.3 * std::sin(step * 1.3);
      for (size_t i = 0; i < span; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t * 300) * std::exp(-t * 3.5);
        const double s = env * 0.09 * (std::sin(2 * kPi * f * t) + 0.25 * std::sin(2 * kPi * 3 * f * t) * std::exp(-t * 8));
        add(from + i, s * (1 - pan), s * pan);
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    b[0][i] = static_cast<float>(std::tanh(left[i] * 1.5));
    b[b.size() - 1][i] = static_cast<float>(std::tanh(right[i] * 1.5));
  }
}

// Scales the whole buffer so that its loudest sample reaches peak.
void Normalise(Buffer& b, double peak) {
  float most = 0.0f;
  for (const auto& ch : b) {
    for (float v : ch) most = std::max(most, std::fabs(v));
  }
  if (most <= 0.0f) return;
  const float k = static_cast<float>(peak / most);
  for (auto& ch : b) {
    for (float& v : ch) v *= k;
  }
}

// A crow's caw, one to three of them (variant): a buzzy, nasal call whose pitch rises and
// falls, roughened at a low rate and shaped by a resonance around 1.4 kHz. Each variant has
// its own bird (pitch, spacing, seed).
void Crow(Buffer& b, int variant) {
  const int caws = std::clamp(variant, 1, 3);
  const size_t n = b[0].size();
  const double len = static_cast<double>(n) / kRate;
  const double cawLen = 0.3 + 0.03 * (variant % 2);
  const double gap = caws > 1 ? std::min(0.42, (len - cawLen - 0.05) / (caws - 1)) : 0.0;
  const double base = 520.0 + 40.0 * ((variant * 7) % 3);
  SNoise noise;
  noise.state += static_cast<uint32_t>(variant) * 104729u;
  std::vector<double> raw(n, 0.0);
  for (int k = 0; k < caws; ++k) {
    const double start = 0.02 + k * gap;
    const double drop = 1.0 - 0.06 * k;  // a call tires a little
    double phase = 0;
    for (size_t i = static_cast<size_t>(start * kRate); i < n; ++i) {
      const double u = static_cast<double>(i) / kRate - start;
      if (u > cawLen) break;
      const double x = u / cawLen;
      const double f = base * drop * (0.9 + 0.3 * std::sin(kPi * std::min(1.0, x * 1.4)) - 0.12 * x);
      phase += 2 * kPi * f / kRate;
      double v = 0;
      for (int h = 1; h <= 14; ++h) v += std::sin(h * phase) / std::pow(h, 0.7);
      const double rasp = 0.65 + 0.35 * std::sin(2 * kPi * 72 * u + 0.5 * noise.Next());
      const double env = std::min(1.0, u / 0.012) * std::pow(1.0 - x, 0.5);
      raw[i] += env * (0.25 * v * rasp + 0.14 * noise.Next());
    }
  }
  // A two-pole resonance (band-pass) for the call's nasal colour.
  const double fc = 1400.0, q = 1.6;
  const double w = 2 * kPi * fc / kRate, alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
  const double b0 = alpha / a0, b2 = -alpha / a0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (size_t i = 0; i < n; ++i) {
    const double y = b0 * raw[i] + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = raw[i], y2 = y1, y1 = y;
    // Some of the dry call stays, so the caw keeps its body.
    const float v = static_cast<float>(0.8 * y + 0.12 * raw[i]);
    for (auto& ch : b) ch[i] = v;
  }
  Normalise(b, 0.7);
}

// The moor's music loop: a slow D minor pad (Dm Bb F C) under a soft flute-like pentatonic
// tune with a gentle vibrato; every tail wraps round so the loop is seamless.
void Tune(Buffer& b) {
  const size_t n = b[0].size();
  const double len = static_cast<double>(n) / kRate;
  const int chords[4][3] = {{50, 53, 57}, {46, 50, 53}, {53, 57, 60}, {48, 52, 55}};  // Dm Bb F C
  const double bar = len / 4;
  std::vector<double> left(n, 0.0), right(n, 0.0);
  auto add = [&](size_t at, double l, double r) {
    left[at % n] += l;
    right[at % n] += r;
  };
  for (int k = 0; k < 4; ++k) {
    for (int v = 0; v < 3; ++v) {  // pad, voices spread across the stereo field
      const double f = Midi(chords[k][v]);
      const size_t from = static_cast<size_t>(k * bar * kRate);
      const double fadeIn = 0.8, span = bar + 0.8;
      for (size_t i = 0; i < static_cast<size_t>(span * kRate); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / fadeIn) * std::min(1.0, std::max(0.0, (span - t) / 0.8));
        const double s = env * 0.05 * (std::sin(2 * kPi * f * t) + 0.2 * std::sin(2 * kPi * 2.003 * f * t));
        const double pan = 0.3 + 0.2 * v;
        add(from + i, s * (1 - pan), s * pan);
      }
    }
  }
  // The tune: (note, start in beats, length in beats), eight beats to a bar of the pad.
  struct SNote {
    int note;
    double at, beats;
  } const tune[] = {{69, 0, 2}, {72, 2, 1}, {74, 3, 1},  {72, 4, 2}, {69, 6, 2},  {70, 8, 3}, {69, 11, 1},
                    {65, 12, 4}, {69, 16, 2}, {72, 18, 2}, {77, 20, 3}, {76, 23, 1}, {72, 24, 3}, {74, 27, 1},
                    {76, 28, 2}, {74, 30, 2}};
  const double beat = bar / 8;
  for (const SNote& t : tune) {
    const double f = Midi(t.note);
    const double dur = t.beats * beat;
    const size_t from = static_cast<size_t>(t.at * beat * kRate);
    const double span = dur + 0.5;
    for (size_t i = 0; i < static_cast<size_t>(span * kRate); ++i) {
      const double u = static_cast<double>(i) / kRate;
      const double env = std::min(1.0, u / 0.08) * (u < dur ? 1.0 : std::exp(-(u - dur) * 9));
      const double vib = 1.0 + 0.004 * std::min(1.0, u / 0.4) * std::sin(2 * kPi * 5.0 * u);
      const double ph = 2 * kPi * f * vib * u;
      const double s = env * 0.11 * (std::sin(ph) + 0.15 * std::sin(2 * ph) + 0.05 * std::sin(3 * ph));
      add(from + i, s * 0.55, s * 0.45);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    b[0][i] = static_cast<float>(std::tanh(left[i] * 2.0));
    b[b.size() - 1][i] = static_cast<float>(std::tanh(right[i] * 2.0));
  }
}

// Thunder: a sharp crack, then a low rumble rolling away; variant 2 is farther off (a
// softer crack, a longer roll).
void Thunder(Buffer& b, int variant) {
  const size_t n = b[0].size();
  const double crack = variant == 2 ? 0.25 : 1.0;
  for (size_t c = 0; c < b.size(); ++c) {
    SNoise noise;
    noise.state += static_cast<uint32_t>(c) * 104729u + static_cast<uint32_t>(variant);
    double lp1 = 0, lp2 = 0, hp = 0;
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate, u = t / (static_cast<double>(n) / kRate);
      const double white = noise.Next();
      hp += 0.5 * (white - hp);
      const double snap = (white - hp) * crack * std::exp(-t * 18.0);
      lp1 += 0.006 * (white - lp1);
      lp2 += 0.006 * (lp1 - lp2);
      const double roll = lp2 * 9.0 * std::min(1.0, t * 6.0) * (1 - u) * (1 - u) *
                          (0.7 + 0.3 * std::sin(2 * kPi * t * 1.3 + c));
      b[c][i] = static_cast<float>(std::clamp(snap + roll, -1.0, 1.0));
    }
  }
  Normalise(b, 0.9);
}

// A voice speaking without words: a breathy pulse at a gliding pitch through two vowel
// resonances that change with every syllable (about five a second), the syllables shaped
// by their own swell and grouped into phrases with short pauses. The variant is the line
// (a different pitch contour and vowel order for each); a slow tremble makes it ghostly.
void Voice(Buffer& b, int variant) {
  struct SVowel { double f1, f2; };
  static const SVowel kVowels[] = {{730, 1090}, {270, 2290}, {530, 1840}, {570, 840}, {440, 1020}, {300, 870}};
  const size_t n = b[0].size();
  const double len = static_cast<double>(n) / kRate;
  SNoise noise;
  noise.state += static_cast<uint32_t>(variant) * 7919u;
  const double base = Midi(variant % 2 == 1 ? 50 : 55);
  double phase = 0, y1a = 0, y2a = 0, y1b = 0, y2b = 0;
  std::vector<float> out(n);
  const double syllable = 0.19;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const int s = static_cast<int>(t / syllable);
    const double u = t / syllable - s;
    // Every fifth syllable is a pause between phrases.
    const bool pause = (s + variant) % 5 == 4;
    const double env = pause ? 0.0 : std::pow(std::sin(kPi * u), 0.6) * std::min(1.0, (len - t) * 4.0);
    const double pitch = base * (1.0 + 0.12 * std::sin(2 * kPi * t / len * (1.0 + 0.3 * variant)) - 0.08 * t / len) *
                         (1.0 + 0.01 * std::sin(2 * kPi * 5.5 * t));
    phase += pitch / kRate;
    phase -= std::floor(phase);
    const double pulse = (1.0 - 2.0 * phase) * 0.6 + 0.4 * noise.Next();  // saw plus breath
    const SVowel& v = kVowels[static_cast<size_t>(s * 7 + variant * 3) % 6];
    // Two resonators (two-pole band-passes) at the vowel's formants.
    const auto resonate = [&](double f, double bw, double x, double& z1, double& z2) {
      const double r = std::exp(-kPi * bw / kRate), c = 2 * r * std::cos(2 * kPi * f / kRate);
      const double y = (1 - r) * x + c * z1 - r * r * z2;
      z2 = z1, z1 = y;
      return y;
    };
    const double y = resonate(v.f1, 90, pulse, y1a, y2a) + 0.6 * resonate(v.f2, 120, pulse, y1b, y2b);
    out[i] = static_cast<float>(y * env * (0.8 + 0.2 * std::sin(2 * kPi * 3.0 * t)));
  }
  for (auto& ch : b) ch = out;
  Normalise(b, 0.8);
}

bool WriteVorbis(const std::filesystem::path& path, const Buffer& b) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, static_cast<long>(b.size()), kRate, 0.4f) != 0) return false;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "gen_sounds");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x5350);
  std::ofstream out(path, std::ios::binary);
  auto writePage = [&](const ogg_page& og) {
    out.write(reinterpret_cast<const char*>(og.header), og.header_len);
    out.write(reinterpret_cast<const char*>(og.body), og.body_len);
  };
  ogg_packet header, comments, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) writePage(og);
  const size_t frames = b[0].size();
  size_t at = 0;
  bool eos = false;
  while (!eos) {
    const size_t take = std::min<size_t>(1024, frames - at);
    if (take == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(take));
      for (size_t c = 0; c < b.size(); ++c) std::copy(b[c].begin() + at, b[c].begin() + at + take, buffer[c]);
      vorbis_analysis_wrote(&vd, static_cast<int>(take));
      at += take;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          writePage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_sounds <assets folder> <sample folder>\n");
    return 2;
  }
  const std::filesystem::path list = std::filesystem::path(argv[1]) / "sound" / "sounds.txt";
  const std::filesystem::path outDir = std::filesystem::path(argv[2]) / "DataLoc" / "Sounds";
  std::ifstream in(list);
  if (!in) {
    std::fprintf(stderr, "gen_sounds: cannot read %s\n", list.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  std::string line;
  int made = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string file, kind;
    double seconds = 0;
    int channels = 1;
    long variant = 0;  // the optional fifth field, a whole number 0..99
    bool ok = static_cast<bool>(fields >> file >> kind >> seconds >> channels);
    if (std::string extra; ok && fields >> extra) {
      char* end = nullptr;
      variant = std::strtol(extra.c_str(), &end, 10);
      std::string more;
      ok = *end == '\0' && variant >= 0 && variant <= 99 && !(fields >> more);
    }
    if (!ok || seconds <= 0 || seconds > 60 || channels < 1 || channels > 2) {
      std::fprintf(stderr, "gen_sounds: bad line in %s: %s\n", list.c_str(), line.c_str());
      return 1;
    }
    Buffer b(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f));
    if (kind == "click") Click(b);
    else if (kind == "chime") Chime(b);
    else if (kind == "swell") Swell(b);
    else if (kind == "wind") Wind(b);
    else if (kind == "music") Music(b);
    else if (kind == "tune") Tune(b);
    else if (kind == "crow") Crow(b, static_cast<int>(variant));
    else if (kind == "thunder") Thunder(b, static_cast<int>(variant));
    else if (kind == "voice") Voice(b, static_cast<int>(variant));
    else {
      std::fprintf(stderr, "gen_sounds: unknown kind %s\n", kind.c_str());
      return 1;
    }
    if (!WriteVorbis(outDir / file, b)) {
      std::fprintf(stderr, "gen_sounds: cannot write %s\n", (outDir / file).c_str());
      return 1;
    }
    ++made;
  }
  std::printf("gen_sounds: %d sounds in %s\n", made, outDir.c_str());
  return 0;
}
