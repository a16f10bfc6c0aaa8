// Makes the sample's cut-scene and the clips the tests and the benchmark decode:
//   gen_video <assets folder> <sample folder>
// The list is <assets>/video/videos.txt. Clips marked "sample" go to <sample>/Data/Video/;
// clips marked "build" go to the build tree, beside this program in video/. Each clip is a
// generated moor at dusk (sky, hills, a rising moon, drifting mist, a lantern), Ogg Theora 4:2:0, with
// an optional Vorbis track: a soft chord and a chime when a subtitle band appears. A line
// may end with options: "cues=1.0-3.0,3.5-5.5" (the times of the subtitle bands, the
// cut-scene's subtitle times; default 1.0-3.0) and "stars" (stars come out at dusk).
#include <cairo.h>
#include <theora/theoraenc.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The encoder setup, the sample count and the time passed to Tone all use this rate, so pitch and
// length stay right only while they share it.
constexpr int kAudioRate = 44100;

// One subtitle band, in seconds.
struct SCue {
  double mFrom;
  double mTo;
};

// What the options at the end of a list line may change. DrawFrame and Tone read the same cues,
// which keeps the subtitle bands and their chimes together.
struct SLook {
  std::vector<SCue> mCues{{1.0, 3.0}};
  bool mStars = false;
};

// A finished Ogg page and the time in seconds that it is sorted by. It owns a copy of its bytes
// because it has to outlive the stream's buffers.
struct SPage {
  double mTime;
  std::string mBytes;
};

// Joins header and body into one string. An ogg_page only points into memory of its stream, which
// later calls on that stream may reuse, so pages kept for later must be copied at once.
std::string PageBytes(const ogg_page& og) {
  std::string s(reinterpret_cast<const char*>(og.header), static_cast<size_t>(og.header_len));
  s.append(reinterpret_cast<const char*>(og.body), static_cast<size_t>(og.body_len));
  return s;
}

// Paints one frame from back to front, each layer covering the last. The picture depends on the
// arguments alone, with no state carried between frames. Since MakeClip passes t = f / fps, k runs
// from 0 to just under 1.
void DrawFrame(cairo_t* cr, int w, int h, double t, double seconds, const SLook& look) {
  const double k = t / seconds;
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.10 + 0.05 * k, 0.12, 0.30 - 0.1 * k);
  cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.85 - 0.3 * k, 0.45 - 0.1 * k, 0.35);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.25, 0.18, 0.20);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Stars at fixed places (a small hash), each twinkling at its own pace, brighter as the
  // dusk deepens.
  if (look.mStars) {
    for (unsigned i = 0; i < 60; ++i) {
      // Unsigned products wrap at 32 bits, and the shifts drop the poorly mixed low bits. Star 1
      // gets hx = 20737779, so hx % 1000 = 779 puts it at 0.779 of the width.
      const unsigned hx = (i * 2654435761u) >> 7, hy = ((i * 40503u + 977u) * 2246822519u) >> 9;
      // The factor 0.5 keeps stars in the upper half of the picture. The highest a hill can reach
      // is 0.62 - 0.092 = 0.528 of the height, so no star lies in front of one.
      const double sx = (hx % 1000) / 1000.0 * w, sy = (hy % 1000) / 1000.0 * h * 0.5;
      const double a = (0.25 + 0.6 * k) * (0.6 + 0.4 * std::sin(t * (1.5 + (i % 7) * 0.4) + i));
      cairo_set_source_rgba(cr, 1, 0.97, 0.9, std::clamp(a, 0.0, 1.0));
      cairo_arc(cr, sx, sy, (i % 5 == 0 ? 1.6 : 1.0) * w / 640.0, 0, 2 * kPi);
      cairo_fill(cr);
    }
  }
  // The moon rises along an arc.
  const double mx = w * (0.25 + 0.5 * k), my = h * (0.55 - 0.35 * std::sin(kPi * 0.5 * k));
  // The gradient reaches zero alpha at the radius of the arc filled below, so the disc has no hard
  // edge. Change both radii together.
  cairo_pattern_t* glow = cairo_pattern_create_radial(mx, my, 0, mx, my, h * 0.18);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.85, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 0.95, 0.8, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.7, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, mx, my, h * 0.18, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  // Three rows of hills, the nearer ones darker and drifting faster.
  for (int row = 0; row < 3; ++row) {
    // At a width of 640 the rows move left at 8, 22 and 36 pixels a second. Shift scales with the
    // width and u counts in widths, so the hills look alike at any resolution.
    const double base = h * (0.62 + 0.12 * row), shift = t * (8 + 14 * row) * w / 640.0;
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 4) {
      const double u = (x + shift) / w;
      const double y = base - h * (0.05 * std::sin(u * 6.1 + row) + 0.03 * std::sin(u * 17.3 + 2 * row) +
                                   0.012 * std::sin(u * 41.0 + row * 5));
      cairo_line_to(cr, x, y);
    }
    // The outline starts and ends at the bottom corners, so the fill covers everything below the
    // ridge, including the moon when it is low.
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.16 - 0.05 * row, 0.13 - 0.04 * row, 0.16 - 0.04 * row);
    cairo_fill(cr);
  }
  // Mist: soft bands that drift and breathe.
  for (int band = 0; band < 6; ++band) {
    const double y = h * (0.55 + 0.07 * band) + 6 * std::sin(t * 0.9 + band);
    // The remainder makes a band start again on the left once it has crossed: its centre runs from
    // -0.25 to 1.25 widths.
    const double x = std::fmod(t * (20 + 9 * band) * w / 640.0 + band * w / 5.0, w * 1.5) - w * 0.25;
    cairo_pattern_t* mist = cairo_pattern_create_radial(x, y, 0, x, y, w * 0.3);
    cairo_pattern_add_color_stop_rgba(mist, 0, 0.9, 0.9, 0.95, 0.18);
    cairo_pattern_add_color_stop_rgba(mist, 1, 0.9, 0.9, 0.95, 0);
    cairo_set_source(cr, mist);
    // The transforms squash the circle to a quarter of its height about its own centre. Scaling
    // without the two moves would also pull the centre up towards y = 0. The restore keeps the
    // squash from building up over later bands.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 0.25);
    cairo_translate(cr, -x, -y);
    cairo_arc(cr, x, y, w * 0.3, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(mist);
  }
  // A lantern's glow on the nearest hill, flickering (no text: fonts stay out of the tools'
  // leak checks).
  const double lx = w * 0.72, ly = h * 0.83, flicker = 0.8 + 0.2 * std::sin(t * 13.0) * std::sin(t * 7.3);
  cairo_pattern_t* lamp = cairo_pattern_create_radial(lx, ly, 0, lx, ly, h * 0.06);
  cairo_pattern_add_color_stop_rgba(lamp, 0, 1, 0.85, 0.4, flicker);
  cairo_pattern_add_color_stop_rgba(lamp, 1, 1, 0.6, 0.2, 0);
  cairo_set_source(cr, lamp);
  cairo_arc(cr, lx, ly, h * 0.06, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(lamp);
  // The subtitle cues: a dark band where the cut-scene's subtitle shows.
  for (const SCue& cue : look.mCues) {
    if (t > cue.mFrom && t < cue.mTo) {
      // Fades in and out over half a second. For the cue 1.0-3.0, t = 1.25 gives min(1, 0.5, 3.5)
      // = 0.5, a black of alpha 0.25. A cue shorter than one second never reaches full strength.
      const double a = std::min({1.0, (t - cue.mFrom) * 2, (cue.mTo - t) * 2});
      cairo_rectangle(cr, w * 0.1, h * 0.84, w * 0.8, h * 0.1);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.5 * a);
      cairo_fill(cr);
    }
  }
}

// Cairo's ARGB32 (native-endian words) to 4:2:0 planes, BT.601 studio range.
void ToYuv(const unsigned char* argb, int stride, int w, int h, std::vector<unsigned char>& y, std::vector<unsigned char>& u,
           std::vector<unsigned char>& v, int fw, int fh) {
  // The planes have the padded size fw by fh, whose halves are exact because MakeClip rounds both
  // to multiples of 16. The vectors are reused from frame to frame, so assign sets their size and
  // the loops below overwrite every value.
  y.assign(static_cast<size_t>(fw) * fh, 16);
  u.assign(static_cast<size_t>(fw / 2) * (fh / 2), 128);
  v.assign(u.size(), 128);
  // Clamping the coordinates repeats the last column and row into the padding: with w = 100 and fw
  // = 112, columns 100 to 111 read column 99. That avoids a sharp edge at the border, which would
  // cost bits.
  auto px = [&](int x, int yy, double& r, double& g, double& b) {
    x = std::min(x, w - 1);
    yy = std::min(yy, h - 1);
    uint32_t word;
    // Copying a whole native word lets the shifts below find red, green and blue on either byte
    // order, without an unaligned or aliased read.
    std::memcpy(&word, argb + static_cast<size_t>(yy) * stride + 4 * static_cast<size_t>(x), 4);
    r = (word >> 16) & 255;
    g = (word >> 8) & 255;
    b = word & 255;
  };
  for (int yy = 0; yy < fh; ++yy)
    for (int x = 0; x < fw; ++x) {
      double r, g, b;
      px(x, yy, r, g, b);
      // No clamp is needed: the weights are positive and sum to 219.859, so black gives 16 and
      // white 16 + 219.859 * 255 / 256 = 235.
      y[static_cast<size_t>(yy) * fw + x] = static_cast<unsigned char>(std::lround(16 + (65.738 * r + 129.057 * g + 25.064 * b) / 256));
    }
  for (int yy = 0; yy < fh / 2; ++yy)
    for (int x = 0; x < fw / 2; ++x) {
      double R = 0, G = 0, B = 0;
      // Averages a 2x2 block, the low bit of k choosing the column and the high bit the row.
      for (int k = 0; k < 4; ++k) {
        double r, g, b;
        px(2 * x + (k & 1), 2 * yy + (k >> 1), r, g, b);
        R += r / 4;
        G += g / 4;
        B += b / 4;
      }
      const size_t at = static_cast<size_t>(yy) * (fw / 2) + x;
      // The three weights sum to zero in both chroma formulas, so any grey gives 128. Pure blue
      // gives u = 128 + 112 = 240.
      u[at] = static_cast<unsigned char>(std::clamp(std::lround(128 + (-37.945 * R - 74.494 * G + 112.439 * B) / 256), 0L, 255L));
      v[at] = static_cast<unsigned char>(std::clamp(std::lround(128 + (112.439 * R - 94.154 * G - 18.285 * B) / 256), 0L, 255L));
    }
}

// A soft A-minor chord that swells in, and a two-note chime at each cue.
float Tone(double t, double seconds, int channel, const SLook& look) {
  // Half a second of fade at each end, so the sound starts and ends at silence.
  const double env = std::min(1.0, t / 0.5) * std::min(1.0, std::max(0.0, (seconds - t) / 0.5));
  double s = 0;
  const double notes[3] = {220.0, 261.63, 329.63};
  // The right channel's second and third notes are shifted by 0.4 and 0.8 radians, which widens
  // the chord; the left has no shift.
  for (int i = 0; i < 3; ++i) s += 0.07 * std::sin(2 * kPi * notes[i] * t + channel * 0.4 * i);
  for (const SCue& cue : look.mCues)
    for (int n = 0; n < 2; ++n) {
      const double at = cue.mFrom + 0.12 * n;
      if (t >= at) {
        // Each note's sine starts at zero phase, so it enters without a click however loud it is.
        // Chimes of nearby cues simply add up.
        const double u = t - at;
        s += 0.18 * std::exp(-u * 4) * std::sin(2 * kPi * (n ? 1318.5 : 1046.5) * u);
      }
    }
  return static_cast<float>(env * s);
}

// Encodes one clip in memory and then writes it. Header pages are collected first, in the order
// the file needs; next all frames go through DrawFrame, ToYuv and the Theora encoder, and after
// them the whole sound through Tone and Vorbis. Data pages of both streams gather with their times
// and are sorted, which interleaves them although they were made one after the other.
bool MakeClip(const std::filesystem::path& path, int w, int h, int fps, double seconds, bool withSound, int quality,
              const SLook& look) {
  // Theora codes whole 16x16 blocks, so the frame is rounded up: 360 becomes 368, while 640 stays.
  // The true size goes into pic_width and pic_height, so players crop the padding.
  const int fw = (w + 15) & ~15, fh = (h + 15) & ~15;
  th_info ti;
  th_info_init(&ti);
  ti.frame_width = static_cast<ogg_uint32_t>(fw);
  ti.frame_height = static_cast<ogg_uint32_t>(fh);
  ti.pic_width = static_cast<ogg_uint32_t>(w);
  ti.pic_height = static_cast<ogg_uint32_t>(h);
  ti.pic_x = ti.pic_y = 0;
  ti.fps_numerator = static_cast<ogg_uint32_t>(fps);
  ti.fps_denominator = 1;
  ti.aspect_numerator = ti.aspect_denominator = 1;
  ti.colorspace = TH_CS_UNSPECIFIED;
  ti.pixel_fmt = TH_PF_420;
  ti.quality = quality;
  // Granule positions keep 6 bits for the frames since the last keyframe, which limits the
  // keyframe spacing to 64 frames.
  ti.keyframe_granule_shift = 6;
  th_enc_ctx* enc = th_encode_alloc(&ti);
  if (!enc) return false;
  // Asks for the encoder's fastest level and sets it; if the query fails, the default speed stays.
  int speed = 0;
  if (th_encode_ctl(enc, TH_ENCCTL_GET_SPLEVEL_MAX, &speed, sizeof(speed)) == 0)
    th_encode_ctl(enc, TH_ENCCTL_SET_SPLEVEL, &speed, sizeof(speed));
  ogg_stream_state vos, aos;
  // The serial numbers must differ, since they are how a reader tells the two streams' pages
  // apart.
  ogg_stream_init(&vos, 0x7468);
  ogg_stream_init(&aos, 0x766f);
  // Headers are kept apart from the data pages so that the sort by time cannot move them.
  std::vector<std::string> headerPages;
  std::vector<SPage> pages;
  th_comment tc;
  th_comment_init(&tc);
  ogg_packet op;
  ogg_page og;
  // Theora's first header alone on the first page, then Vorbis's, then the rest.
  if (th_encode_flushheader(enc, &tc, &op) <= 0) return false;
  // Flushing closes the page even though it is far from full, which is what leaves this packet
  // alone on it.
  ogg_stream_packetin(&vos, &op);
  while (ogg_stream_flush(&vos, &og)) headerPages.push_back(PageBytes(og));
  // These four are set up only with sound, so every later use must stand under the same condition.
  vorbis_info vi;
  vorbis_comment vc;
  vorbis_dsp_state vd;
  vorbis_block vb;
  if (withSound) {
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kAudioRate, 0.3f) != 0) return false;
    vorbis_comment_init(&vc);
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_packet h1, h2, h3;
    vorbis_analysis_headerout(&vd, &vc, &h1, &h2, &h3);
    ogg_stream_packetin(&aos, &h1);
    while (ogg_stream_flush(&aos, &og)) headerPages.push_back(PageBytes(og));
    // These two packets wait in the stream until Theora's remaining headers are out. They are
    // flushed before any sound is encoded, so audio data begins on a fresh page, as Vorbis in Ogg
    // requires.
    ogg_stream_packetin(&aos, &h2);
    ogg_stream_packetin(&aos, &h3);
  }
  while (th_encode_flushheader(enc, &tc, &op) > 0) ogg_stream_packetin(&vos, &op);
  while (ogg_stream_flush(&vos, &og)) headerPages.push_back(PageBytes(og));
  if (withSound)
    while (ogg_stream_flush(&aos, &og)) headerPages.push_back(PageBytes(og));

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  std::vector<unsigned char> Y, U, V;
  // Rounds to the nearest whole frame: 2.5 seconds at 25 fps makes 63 frames.
  const int frames = static_cast<int>(std::lround(seconds * fps));
  // A page on which no packet ends has granule position -1 and takes the time of the page before
  // it. The stable sort then keeps such pages in their order.
  double lastVideoTime = 0;
  for (int f = 0; f < frames; ++f) {
    DrawFrame(cr, w, h, static_cast<double>(f) / fps, seconds, look);
    // Cairo may hold back drawing, so the surface must be flushed before its pixels are read
    // directly.
    cairo_surface_flush(surface);
    ToYuv(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), w, h, Y, U, V, fw, fh);
    th_ycbcr_buffer buf;
    buf[0] = {fw, fh, fw, Y.data()};
    buf[1] = {fw / 2, fh / 2, fw / 2, U.data()};
    buf[2] = {fw / 2, fh / 2, fw / 2, V.data()};
    if (th_encode_ycbcr_in(enc, buf) != 0) return false;
    // The flag makes the encoder mark its final packet as the end of the stream. Packets must be
    // drained after every frame, before the next goes in.
    const bool last = f + 1 == frames;
    while (th_encode_packetout(enc, last ? 1 : 0, &op) > 0) ogg_stream_packetin(&vos, &op);
    while (ogg_stream_pageout(&vos, &og)) {
      if (ogg_page_granulepos(&og) >= 0) lastVideoTime = th_granule_time(enc, ogg_page_granulepos(&og));
      pages.push_back({lastVideoTime, PageBytes(og)});
    }
  }
  // The loop above takes pages only as they fill up; this collects what is left.
  while (ogg_stream_flush(&vos, &og)) {
    if (ogg_page_granulepos(&og) >= 0) lastVideoTime = th_granule_time(enc, ogg_page_granulepos(&og));
    pages.push_back({lastVideoTime, PageBytes(og)});
  }
  if (withSound) {
    const long total = static_cast<long>(seconds * kAudioRate);
    long at = 0;
    double lastAudioTime = 0;
    bool eos = false;
    while (!eos) {
      const long take = std::min<long>(1024, total - at);
      // Writing zero samples tells Vorbis that the input has ended. It then releases its last
      // blocks, and the page marked as end of stream stops the loop.
      if (take <= 0) {
        vorbis_analysis_wrote(&vd, 0);
      } else {
        // The buffer belongs to the encoder; the samples count only once vorbis_analysis_wrote is
        // told how many were filled in.
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(take));
        // Time is counted from the start of the clip, not of the block, so the waves run on
        // unbroken from one block of 1024 to the next.
        for (long i = 0; i < take; ++i)
          for (int c = 0; c < 2; ++c) buffer[c][i] = Tone(static_cast<double>(at + i) / kAudioRate, seconds, c, look);
        vorbis_analysis_wrote(&vd, static_cast<int>(take));
        at += take;
      }
      while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &op)) {
          ogg_stream_packetin(&aos, &op);
          while (ogg_stream_pageout(&aos, &og)) {
            if (ogg_page_granulepos(&og) >= 0) lastAudioTime = vorbis_granule_time(&vd, ogg_page_granulepos(&og));
            pages.push_back({lastAudioTime, PageBytes(og)});
            if (ogg_page_eos(&og)) eos = true;
          }
        }
      }
    }
    // Cleared in the reverse order of setup, because the block refers to the encoder state and
    // that state to vi.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
  }
  // Pages in time order so that a player reading front to back finds sound and picture
  // together; equal times keep their order.
  std::stable_sort(pages.begin(), pages.end(), [](const SPage& a, const SPage& b) { return a.mTime < b.mTime; });
  std::ofstream out(path, std::ios::binary);
  for (const std::string& p : headerPages) out.write(p.data(), static_cast<std::streamsize>(p.size()));
  for (const SPage& p : pages) out.write(p.mBytes.data(), static_cast<std::streamsize>(p.mBytes.size()));
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  ogg_stream_clear(&vos);
  ogg_stream_clear(&aos);
  th_comment_clear(&tc);
  th_encode_free(enc);
  th_info_clear(&ti);
  return static_cast<bool>(out);
}

// The options after a line's fields; false on an unknown option or a bad cue.
bool ReadLook(std::istringstream& fields, double seconds, SLook& look) {
  std::string option;
  while (fields >> option) {
    if (option == "stars") {
      look.mStars = true;
    } else if (option.rfind("cues=", 0) == 0) {
      // A given list replaces the default cue, and a second cues option replaces the first.
      look.mCues.clear();
      std::istringstream list(option.substr(5));
      std::string item;
      while (std::getline(list, item, ',')) {
        SCue cue{};
        char dash = 0;
        std::istringstream one(item);
        // For "1.0-3.0" the first number stops at the dash, which is read as a character before
        // the second number. A cue may end exactly with the clip but not after it.
        if (!(one >> cue.mFrom >> dash >> cue.mTo) || dash != '-' || cue.mFrom < 0 || cue.mTo <= cue.mFrom ||
            cue.mTo > seconds)
          return false;
        look.mCues.push_back(cue);
      }
      // An option with nothing after the equals sign ends up here with no cues and is refused.
      if (look.mCues.empty() || look.mCues.size() > 16) return false;
    } else {
      return false;
    }
  }
  // Also reached when the line has no options, which leaves the defaults in place.
  return true;
}

// Follows the link to the running program, so the folder does not depend on where the tool is
// started. If the link cannot be read, the current folder is used.
std::filesystem::path BuildFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() : self.parent_path()) / "video";
}

}  // namespace

// Makes the clips in list order and stops with 1 at the first bad line or failed clip; clips
// already written stay.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_video <assets folder> <sample folder>\n");
    return 2;
  }
  const std::filesystem::path list = std::filesystem::path(argv[1]) / "video" / "videos.txt";
  std::ifstream in(list);
  if (!in) {
    std::fprintf(stderr, "gen_video: cannot read %s\n", list.c_str());
    return 1;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string file, where, sound;
    int w = 0, h = 0, fps = 0;
    double seconds = 0;
    SLook look;
    // The order of the tests matters: seconds has been read and checked before ReadLook uses it as
    // the limit for cues.
    if (!(fields >> file >> where >> w >> h >> fps >> seconds >> sound) || w < 16 || h < 16 || w > 4096 || h > 4096 ||
        fps < 1 || fps > 120 || seconds <= 0 || seconds > 60 || !ReadLook(fields, seconds, look)) {
      std::fprintf(stderr, "gen_video: bad line in %s: %s\n", list.c_str(), line.c_str());
      return 1;
    }
    // Any word other than "build" selects the sample folder, just as any sound word other than
    // "tone" gives a silent clip.
    const std::filesystem::path folder =
        where == "build" ? BuildFolder() : std::filesystem::path(argv[2]) / "Data" / "Video";
    std::error_code ec;
    // A failure here does not throw; it shows when MakeClip cannot open its file.
    std::filesystem::create_directories(folder, ec);
    if (!MakeClip(folder / file, w, h, fps, seconds, sound == "tone", w >= 1280 ? 48 : 40, look)) {
      std::fprintf(stderr, "gen_video: cannot make %s\n", (folder / file).c_str());
      return 1;
    }
    std::printf("gen_video: %s\n", (folder / file).c_str());
  }
  // Frees Cairo's global caches so that leak checkers do not report them. It must come after the
  // last use of Cairo.
  cairo_debug_reset_static_data();
  return 0;
}
