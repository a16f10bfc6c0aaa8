// Draws the loading sequence's logo screens with cairo: a publisher card, then the
// game's title over a moor at dusk. Writes 32-bit TGA files into <sample>/DataLoc/Logo.
// Usage: gen_logos <assets folder> <sample folder>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// fontconfig, which cairo's text uses, keeps its configuration until the process ends; a
// sanitizer build of this tool must not report that as our leak.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// Turns each usable line of logos/logos.txt into one 1024 x 768 picture. A line is split at '|'
// into a file name and the texts to draw; the first such line is drawn as the publisher card and
// the later ones as the title screen. main owns each surface from creation to release, the drawing
// functions only paint on it through the context, and WriteTga then copies its pixels to disk. The
// first file that cannot be written ends the run with 1.
constexpr int kWidth = 1024, kHeight = 768;

bool WriteTga(cairo_surface_t* surface, const std::string& path) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::ofstream out(path, std::ios::binary);
  // Type 2 is an uncompressed true-colour picture; sizes are stored low byte first, so 1024
  // becomes 0, 4 and 768 becomes 0, 3. In 0x28 the 8 is the number of alpha bits and 0x20 says
  // rows run from the top down, as cairo's do.
  const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    kWidth & 255, kWidth >> 8, kHeight & 255, kHeight >> 8, 32, 0x28};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  // Rows are written one at a time because the stride may exceed kWidth * 4. On a little-endian
  // machine ARGB32 lies in memory as blue, green, red, alpha, the order TGA wants. Cairo
  // premultiplies by alpha, which changes nothing here as both screens start with an opaque
  // background.
  for (int y = 0; y < kHeight; ++y) out.write(reinterpret_cast<const char*>(data + y * stride), kWidth * 4);
  return static_cast<bool>(out);
}

// A small deterministic noise for the hills' outline.
double Ridge(double x, double seed) {
  // The three waves add up to at most 40 + 14 + 4 = 58 pixels either way.
  return std::sin(x * 0.006 + seed) * 40 + std::sin(x * 0.017 + seed * 2.3) * 14 + std::sin(x * 0.051 + seed) * 4;
}

void Publisher(cairo_t* cr, const std::vector<std::string>& lines) {
  cairo_pattern_t* bg = cairo_pattern_create_radial(kWidth / 2, kHeight / 2, 40, kWidth / 2, kHeight / 2, 620);
  cairo_pattern_add_color_stop_rgb(bg, 0, 0.10, 0.09, 0.08);
  cairo_pattern_add_color_stop_rgb(bg, 1, 0.0, 0.0, 0.0);
  cairo_set_source(cr, bg);
  cairo_paint(cr);
  cairo_pattern_destroy(bg);
  // An emblem: a ring with a stylised vale (two peaks and a river).
  const double cx = kWidth / 2.0, cy = 300;
  cairo_set_line_width(cr, 6);
  cairo_set_source_rgb(cr, 0.78, 0.64, 0.36);
  cairo_arc(cr, cx, cy, 110, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 80, cy + 50);
  cairo_line_to(cr, cx - 25, cy - 45);
  cairo_line_to(cr, cx + 5, cy);
  cairo_line_to(cr, cx + 40, cy - 60);
  cairo_line_to(cr, cx + 85, cy + 50);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.08, 0.07, 0.06);
  cairo_set_line_width(cr, 5);
  cairo_move_to(cr, cx - 10, cy + 52);
  cairo_curve_to(cr, cx + 20, cy + 30, cx - 30, cy + 15, cx + 2, cy - 2);
  cairo_stroke(cr);
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  double y = 500;
  for (size_t i = 0; i < lines.size(); ++i) {
    cairo_set_font_size(cr, i == 0 ? 64 : 24);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, lines[i].c_str(), &ext);
    cairo_set_source_rgb(cr, 0.85, 0.72, 0.45);
    // x_bearing is the gap from the pen to the ink, so it is taken off as well: a text 200 wide
    // with bearing 4 starts at 512 - 100 - 4 = 408 and its ink runs from 412 to 612.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, y);
    cairo_show_text(cr, lines[i].c_str());
    y += i == 0 ? 50 : 36;
  }
}

void Title(cairo_t* cr, const std::vector<std::string>& lines) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.09, 0.10, 0.17);
  cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.42, 0.30, 0.32);
  cairo_pattern_add_color_stop_rgb(sky, 0.68, 0.72, 0.48, 0.32);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // A low moon behind thin cloud.
  cairo_set_source_rgba(cr, 0.95, 0.90, 0.78, 0.85);
  cairo_arc(cr, 760, 250, 38, 0, 2 * M_PI);
  cairo_fill(cr);
  // Bands start at 230, 259, 274 and 303; the moon spans 212 to 288, so the first three cross it.
  for (int band = 0; band < 4; ++band) {
    cairo_set_source_rgba(cr, 0.25, 0.22, 0.28, 0.35);
    cairo_rectangle(cr, 0, 230 + band * 22 + (band % 2) * 7, kWidth, 6 + band);
    cairo_fill(cr);
  }
  // Three ranges of moorland, darker toward the viewer, with mist between them.
  const double colours[3][3] = {{0.22, 0.20, 0.24}, {0.14, 0.13, 0.14}, {0.06, 0.06, 0.05}};
  // Drawn back to front, so each nearer range covers the foot of the one behind. Bases are 440,
  // 530 and 620, and the outline is flattened to 1, 0.75 and 0.5 of its height.
  for (int r = 0; r < 3; ++r) {
    const double base = 440 + r * 90;
    cairo_move_to(cr, 0, kHeight);
    for (int x = 0; x <= kWidth; x += 8) cairo_line_to(cr, x, base - Ridge(x, r * 1.7 + 0.4) * (1.0 - r * 0.25));
    cairo_line_to(cr, kWidth, kHeight);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, colours[r][0], colours[r][1], colours[r][2]);
    cairo_fill(cr);
    cairo_pattern_t* mist = cairo_pattern_create_linear(0, base - 30, 0, base + 40);
    cairo_pattern_add_color_stop_rgba(mist, 0, 0.7, 0.65, 0.7, 0.0);
    cairo_pattern_add_color_stop_rgba(mist, 0.5, 0.7, 0.65, 0.7, 0.18);
    cairo_pattern_add_color_stop_rgba(mist, 1, 0.7, 0.65, 0.7, 0.0);
    cairo_set_source(cr, mist);
    cairo_rectangle(cr, 0, base - 30, kWidth, 70);
    cairo_fill(cr);
    cairo_pattern_destroy(mist);
  }
  // A lone standing stone on the nearest ridge.
  cairo_set_source_rgb(cr, 0.03, 0.03, 0.03);
  // The foot at 640 lies a few pixels under the nearest range's outline, which runs at about 634
  // to 637 here, so a change to Ridge or the bases can leave the stone floating.
  cairo_move_to(cr, 230, 640);
  cairo_line_to(cr, 238, 585);
  cairo_line_to(cr, 252, 578);
  cairo_line_to(cr, 258, 640);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  double y = 190;
  for (size_t i = 0; i < lines.size(); ++i) {
    cairo_set_font_size(cr, i == 0 ? 104 : 30);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, lines[i].c_str(), &ext);
    const double x = kWidth / 2.0 - ext.width / 2 - ext.x_bearing;
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_move_to(cr, x + 4, y + 4);
    cairo_show_text(cr, lines[i].c_str());
    cairo_set_source_rgb(cr, 0.90, 0.80, 0.58);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, lines[i].c_str());
    y += 60;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_logos <assets folder> <sample folder>\n");
    return 2;
  }
  std::ifstream list(std::filesystem::path(argv[1]) / "logos" / "logos.txt");
  if (!list) {
    std::fprintf(stderr, "gen_logos: no logos/logos.txt under %s\n", argv[1]);
    return 1;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[2]) / "DataLoc" / "Logo";
  std::filesystem::create_directories(folder);
  std::string line;
  int index = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> parts;
    std::stringstream fields(line);
    for (std::string part; std::getline(fields, part, '|');) parts.push_back(part);
    // A line without text is skipped before index is raised, so it does not use up the publisher's
    // turn.
    if (parts.size() < 2) continue;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    const std::vector<std::string> text(parts.begin() + 1, parts.end());
    if (index++ == 0)
      Publisher(cr, text);
    else
      Title(cr, text);
    cairo_destroy(cr);
    const bool ok = WriteTga(surface, (folder / parts[0]).string());
    cairo_surface_destroy(surface);
    if (!ok) {
      std::fprintf(stderr, "gen_logos: cannot write %s\n", (folder / parts[0]).string().c_str());
      return 1;
    }
  }
  // Frees cairo's font caches, so leak checkers see a clean exit.
  cairo_debug_reset_static_data();
  return 0;
}
