// The pictures of the fourth hall of games: the hall (a vaulted room with a door per
// puzzle), the cube grid's board, cubes and buttons, and the disk ring's wheel and disks.
//
// Usage: gen_pictures_hall4 ASSETS_FOLDER SAMPLE_FOLDER (writes SAMPLE_FOLDER/Data/Textures).
#include "PictureKit.h"

namespace {

// The sign of a cube kind, centred at (x, y) with size s: 0 a sun, 1 a crescent moon, 2 a leaf.
void Sign(cairo_t* cr, int kind, double x, double y, double s) {
  if (kind == 0) {
    for (int k = 0; k < 12; ++k) {
      const double a = k * kPi / 6;
      cairo_move_to(cr, x + std::cos(a) * s * 0.42, y + std::sin(a) * s * 0.42);
      cairo_line_to(cr, x + std::cos(a) * s * 0.62, y + std::sin(a) * s * 0.62);
    }
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    cairo_arc(cr, x, y, s * 0.32, 0, 2 * kPi);
    cairo_fill(cr);
  } else if (kind == 1) {
    cairo_arc(cr, x, y, s * 0.5, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, x + s * 0.22, y - s * 0.12, s * 0.42, 2 * kPi, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  } else {
    cairo_move_to(cr, x, y - s * 0.6);
    cairo_curve_to(cr, x + s * 0.55, y - s * 0.3, x + s * 0.4, y + s * 0.35, x, y + s * 0.55);
    cairo_curve_to(cr, x - s * 0.4, y + s * 0.35, x - s * 0.55, y - s * 0.3, x, y - s * 0.6);
    cairo_fill(cr);
    cairo_move_to(cr, x, y - s * 0.45);
    cairo_line_to(cr, x, y + s * 0.7);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
  }
}

constexpr uint32_t kSignColours[3] = {0xf2c14e, 0xbcd4f0, 0x7fc46a};
constexpr uint32_t kCubeFaces[3][3] = {{0xb9773a, 0x7d4a22, 0x3d2410}, {0x4f6a9a, 0x33486d, 0x18243a}, {0x4e7a45, 0x30512b, 0x142611}};


// Dark stone wall of ashlar blocks with warm torchlight from the given points.
void StoneWall(cairo_t* cr, int w, int h, std::initializer_list<std::pair<double, double>> torches) {
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, h), {{0, 0x2a2420}, {1, 0x15110e}}, Lay::kPaint);
  Rng rng{0x4a11u};
  const double bw = w / 12.0, bh = h / 16.0;
  for (int row = 0; row < 16; ++row) {
    for (int col = -1; col < 13; ++col) {
      const double x = col * bw + (row % 2) * bw / 2, y = row * bh;
      const double shade = 0.25 + rng.Next() * 0.2;
      Rgb(cr, 0x6a5e52, shade);
      cairo_rectangle(cr, x + 2, y + 2, bw - 4, bh - 4);
      cairo_fill(cr);
    }
  }
  for (const auto& [x, y] : torches) Glow(cr, x, y, w * 0.3, 0xffa040, 0.35);
}

bool CubesBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1024, 768, {{120, 200}, {904, 200}});
  // The carved board under the grid (scene 840 x 480 about (0, 10) -> these pixels).
  RoundRect(cr, 176, 184, 672, 384, 18);
  LayGradient(cr, cairo_pattern_create_linear(0, 184, 0, 568), {{0, 0x4a3a2c}, {1, 0x2a1f16}});
  // The sockets, and above each column the sign its cubes must show.
  for (int col = 0; col < 6; ++col) {
    const double x = 272 + col * 96;
    for (int row = 0; row < 3; ++row) {
      const double y = 280 + row * 96;
      RoundRect(cr, x - 46, y - 46, 92, 92, 8);
      Rgb(cr, 0x120c08, 0.85);
      cairo_fill(cr);
    }
    RoundRect(cr, x - 30, 132, 60, 52, 8);
    Rgb(cr, 0x3a2c20);
    cairo_fill_preserve(cr);
    Rgb(cr, 0xc9a24a, 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Glow(cr, x, 158, 40, kSignColours[col % 3], 0.3);
    Rgb(cr, kSignColours[col % 3]);
    Sign(cr, col % 3, x, 158, 34);
  }
  return c.Save(p);
}

// Cube of kind k: a carved block of its wood with its sign inlaid.
bool Cube(const fs::path& folder, int k) {
  Canvas c(128, 128);
  cairo_t* cr = c.cr;
  RoundRect(cr, 6, 6, 116, 116, 14);
  LayGradient(cr, cairo_pattern_create_linear(6, 6, 122, 122), {{0, kCubeFaces[k][0]}, {0.6, kCubeFaces[k][1]}, {1, kCubeFaces[k][2]}},
              Lay::kFillKeep);
  Rgb(cr, 0x0c0805, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  RoundRect(cr, 18, 18, 92, 92, 10);
  Rgb(cr, 0xffffff, 0.12);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Glow(cr, 64, 64, 50, kSignColours[k], 0.35);
  Rgb(cr, kSignColours[k]);
  Sign(cr, k, 64, 64, 60);
  char name[32];
  std::snprintf(name, sizeof name, "kubik_%d.png", k);
  return c.Save(folder / name);
}

// The board's brass frame, open in the middle so the cubes show through.
bool CubesFrame(const fs::path& p) {
  Canvas c(840, 480);
  cairo_t* cr = c.cr;
  RoundRect(cr, 4, 4, 832, 472, 24);
  RoundRect(cr, 40, 40, 760, 400, 10);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 480), {{0, 0xe0b860}, {0.5, 0x8a6420}, {1, 0x4a3010}});
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (double x : {22.0, 818.0}) {
    for (double y : {22.0, 458.0}) GlowDisc(cr, x, y, 9, {{0, 0xfff0c0}, {1, 0x6a4a10}});
  }
  return c.Save(p);
}

bool CubesFlash(const fs::path& p) {
  Canvas c(420, 240);
  GlowDisc(c.cr, 210, 120, 220, {{0, 0xfff4c0, 0.9}, {0.6, 0xffc860, 0.45}, {1, 0xffa030, 0}});
  return c.Save(p);
}

// A round brass button: plain, pressed (darker, sunk) or lit (a warm halo).
bool Button(const fs::path& p, int look) {
  Canvas c(64, 64);
  cairo_t* cr = c.cr;
  if (look == 2) {
    Glow(cr, 32, 32, 32, 0xffd070, 0.9);
    return c.Save(p);
  }
  const double sink = look == 1 ? 2 : 0;
  cairo_arc(cr, 32, 32, 26, 0, 2 * kPi);
  Rgb(cr, 0x1a1008);
  cairo_fill(cr);
  cairo_arc(cr, 32, 32 + sink, 22, 0, 2 * kPi);
  if (look == 1) {
    LayGradient(cr, cairo_pattern_create_radial(28, 30, 2, 32, 34, 24), {{0, 0xa08040}, {1, 0x4a3010}});
  } else {
    LayGradient(cr, cairo_pattern_create_radial(26, 24, 2, 32, 32, 24), {{0, 0xfff0b0}, {0.5, 0xc9a24a}, {1, 0x6b4a1a}});
  }
  // A curved arrow: the way the button turns its four cubes.
  Rgb(cr, 0x2a1808, 0.85);
  cairo_set_line_width(cr, 3);
  cairo_arc(cr, 32, 32 + sink, 11, -kPi * 0.9, kPi * 0.4);
  cairo_stroke(cr);
  const double ax = 32 + 11 * std::cos(kPi * 0.4), ay = 32 + sink + 11 * std::sin(kPi * 0.4);
  cairo_move_to(cr, ax - 6, ay - 1);
  cairo_line_to(cr, ax + 1, ay + 5);
  cairo_line_to(cr, ax + 4, ay - 4);
  cairo_fill(cr);
  return c.Save(p);
}

bool CubePictures(const fs::path& t) {
  bool ok = CubesBack(t / "cubes_back.png") && CubesFrame(t / "cubes_frame.png") && CubesFlash(t / "cubes_flash.png") &&
            Button(t / "knopka.png", 0) && Button(t / "knopka_push.png", 1) && Button(t / "knopka_sel.png", 2);
  for (int k = 0; k < 3 && ok; ++k) ok = Cube(t, k);
  return ok;
}

// The disk ring's backdrop: a carved stone wheel on the wall, a socket for each disk and its
// number carved outside it (place k at 90 - 22.5 k degrees, clockwise from the top).
bool RingBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1024, 768, {{512, 120}});
  const double cx = 512, cy = 384, r = 240;  // scene radius 300 at 0.8 pixels a unit
  cairo_arc(cr, cx, cy, r + 95, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(cx, cy - 40, 40, cx, cy, r + 95), {{0, 0x6e655a}, {0.7, 0x4a433b}, {1, 0x2a2520}});
  cairo_arc(cr, cx, cy, r - 60, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(cx, cy, 10, cx, cy, r - 60), {{0, 0x2a2018}, {1, 0x140e0a}});
  Glow(cr, cx, cy, 150, 0x9fd0ff, 0.18);
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 26);
  for (int k = 0; k < 16; ++k) {
    const double a = kPi / 2 - k * kPi / 8;
    const double x = cx + r * std::cos(a), y = cy - r * std::sin(a);
    cairo_arc(cr, x, y, 46, 0, 2 * kPi);
    Rgb(cr, 0x120c08, 0.9);
    cairo_fill(cr);
    char label[8];
    std::snprintf(label, sizeof label, "%d", k + 1);
    cairo_text_extents_t e;
    cairo_text_extents(cr, label, &e);
    const double lx = cx + (r + 72) * std::cos(a), ly = cy - (r + 72) * std::sin(a);
    Rgb(cr, 0x0c0806, 0.8);
    cairo_move_to(cr, lx - e.width / 2 - e.x_bearing + 1.5, ly - e.height / 2 - e.y_bearing + 1.5);
    cairo_show_text(cr, label);
    Rgb(cr, 0xd8c48a);
    cairo_move_to(cr, lx - e.width / 2 - e.x_bearing, ly - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, label);
  }
  return c.Save(p);
}

// Disk n (1..16): a bronze medallion with its number, tinted round the ring so that
// neighbours differ.
bool Disk(const fs::path& folder, int n) {
  Canvas c(128, 128);
  cairo_t* cr = c.cr;
  const uint32_t tints[4] = {0xc9a24a, 0xb87a4a, 0x9aa24a, 0x7a9ab8};
  cairo_arc(cr, 64, 64, 60, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(50, 44, 6, 64, 64, 62), {{0, 0xfff0c0}, {0.45, tints[n % 4]}, {1, 0x3a2810}}, Lay::kFillKeep);
  Rgb(cr, 0x1a1008);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_arc(cr, 64, 64, 46, 0, 2 * kPi);
  Rgb(cr, 0x2a1808, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  char label[8];
  std::snprintf(label, sizeof label, "%d", n);
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 52);
  cairo_text_extents_t e;
  cairo_text_extents(cr, label, &e);
  Rgb(cr, 0x2a1808);
  cairo_move_to(cr, 64 - e.width / 2 - e.x_bearing, 64 - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, label);
  return c.SaveFrame(folder, "disk_", n);
}

// The ring of light round a chosen disk.
bool DiskSelection(const fs::path& p) {
  Canvas c(128, 128);
  GlowDisc(c.cr, 64, 64, 64, {{0, 0xfff4c0, 0}, {0.72, 0xfff4c0, 0}, {0.8, 0xfff0a0, 0.95}, {1, 0xffc040, 0}});
  return c.Save(p);
}

bool RingPictures(const fs::path& t) {
  bool ok = RingBack(t / "disk_ring_back.png") && DiskSelection(t / "disk_sel.png");
  for (int n = 1; n <= 16 && ok; ++n) ok = Disk(t, n);
  return ok;
}

// The hall: a vaulted stone room, the doors to its puzzles along the back wall.
bool HallBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1024, 768, {{90, 260}, {934, 260}});
  // The vault and the flagstone floor.
  LayGradient(cr, cairo_pattern_create_linear(0, 560, 0, 768), {{0, 0x3a2e24}, {1, 0x1a140f}});
  cairo_rectangle(cr, 0, 560, 1024, 208);
  LayGradient(cr, cairo_pattern_create_linear(0, 560, 0, 768), {{0, 0x4a3c30}, {1, 0x1c1510}});
  Rgb(cr, 0x100c09, 0.6);
  cairo_set_line_width(cr, 2);
  for (int k = -6; k <= 6; ++k) {
    cairo_move_to(cr, 512 + k * 40, 560);
    cairo_line_to(cr, 512 + k * 170, 768);
  }
  for (double y : {590.0, 630.0, 685.0, 750.0}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 1024, y);
  }
  cairo_stroke(cr);
  // The torches.
  for (double x : {90.0, 934.0}) {
    Rgb(cr, 0x2a1a0c);
    cairo_rectangle(cr, x - 6, 270, 12, 50);
    cairo_fill(cr);
    CoreGlow(cr, x, 255, 40, 0xfff0a0, 0xff8020, 0.95);
  }
  return c.Save(p);
}

// A door of the hall: an arched oak door in a stone surround, with the puzzle's sign on a
// plaque above it.
bool HallDoor(const fs::path& p, int sign) {
  Canvas c(192, 320);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 6, 320);
  cairo_line_to(cr, 6, 96);
  cairo_arc(cr, 96, 96, 90, kPi, 2 * kPi);
  cairo_line_to(cr, 186, 320);
  cairo_close_path(cr);
  Rgb(cr, 0x6e6458);
  cairo_fill(cr);
  cairo_move_to(cr, 24, 320);
  cairo_line_to(cr, 24, 104);
  cairo_arc(cr, 96, 104, 72, kPi, 2 * kPi);
  cairo_line_to(cr, 168, 320);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(24, 0, 168, 0), {{0, 0x4a2c14}, {0.5, 0x6e4420}, {1, 0x3a220e}}, Lay::kFillKeep);
  Rgb(cr, 0x1a0e06);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (double x : {60.0, 96.0, 132.0}) {
    cairo_move_to(cr, x, 40);
    cairo_line_to(cr, x, 320);
  }
  cairo_stroke(cr);
  for (double y : {150.0, 260.0}) {
    Rgb(cr, 0x2a2420);
    cairo_rectangle(cr, 24, y, 144, 12);
    cairo_fill(cr);
  }
  GlowDisc(cr, 146, 210, 8, {{0, 0xfff0b0}, {0.6, 0xc9a24a}, {1, 0x6b4a1a}});
  cairo_arc(cr, 96, 80, 24, 0, 2 * kPi);
  Rgb(cr, 0x2a1a0c);
  cairo_fill(cr);
  Rgb(cr, kSignColours[sign % 3]);
  Sign(cr, sign % 3, 96, 80, 30);
  return c.Save(p);
}

// A locked door's iron bars, drawn over it until the door opens.
bool HallBars(const fs::path& p) {
  Canvas c(192, 320);
  cairo_t* cr = c.cr;
  Rgb(cr, 0x2a2a2e);
  cairo_set_line_width(cr, 9);
  for (double x : {48.0, 80.0, 112.0, 144.0}) {
    cairo_move_to(cr, x, 60);
    cairo_line_to(cr, x, 316);
  }
  for (double y : {120.0, 250.0}) {
    cairo_move_to(cr, 30, y);
    cairo_line_to(cr, 162, y);
  }
  cairo_stroke(cr);
  RoundRect(cr, 76, 170, 40, 48, 6);
  Rgb(cr, 0x8a7a4a);
  cairo_fill(cr);
  return c.Save(p);
}

// The twin rings: twelve hues, one per place, shared by a place's small and big segment and
// the marks on the plate where they belong.
constexpr uint32_t kTwinHues[12] = {0xd04a3a, 0xe08a2a, 0xd8c040, 0x8ab83a, 0x3aa050, 0x3ab0a0,
                                    0x3a8ad0, 0x4a5ad0, 0x8a4ad0, 0xc04ab0, 0xa0603a, 0xd0d0c8};

// The backdrop: a round stone plate with the two ring grooves, the channel across them, and
// each segment's mark in its colour (scene units at 0.8 pixels, the axis at x -16, z 64).
bool TwinBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1024, 768, {{120, 120}, {904, 120}});
  const double cx = 512 - 16 * 0.8, cy = 384 - 64 * 0.8;
  cairo_rectangle(cr, 150, cy - 34, 724, 68);
  LayGradient(cr, cairo_pattern_create_linear(0, cy - 34, 0, cy + 34), {{0, 0x2a2018}, {0.5, 0x3a2e22}, {1, 0x1a120c}});
  cairo_arc(cr, cx, cy, 218, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(cx, cy - 30, 30, cx, cy, 218), {{0, 0x6e655a}, {0.7, 0x4a433b}, {1, 0x2a2520}});
  for (double r : {132.0, 184.0}) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    Rgb(cr, 0x1a140f, 0.85);
    cairo_set_line_width(cr, 46);
    cairo_stroke(cr);
  }
  for (int k = 0; k < 12; ++k) {
    const double a = k * kPi / 6;
    for (double r : {132.0, 184.0}) {
      GlowDisc(cr, cx + r * std::cos(a), cy - r * std::sin(a), 12, {{0, 0xffffff}, {0.5, kTwinHues[k]}, {1, kTwinHues[k], 0}});
    }
  }
  Glow(cr, cx, cy, 90, 0x9fd0ff, 0.25);
  return c.Save(p);
}

// A soft light over the plate, the scene's anchor for the segments.
bool TwinGlow(const fs::path& p) {
  Canvas c(256, 256);
  Glow(c.cr, 128, 128, 128, 0xfff0c0, 0.12);
  return c.Save(p);
}

// Segment n (1..12) of a ring, drawn for the ring's right-hand place: a rounded tile in its
// place's colour with its number, the long side along the ring.
bool TwinSegment(const fs::path& folder, const char* prefix, int n, int h) {
  Canvas c(64, h);
  cairo_t* cr = c.cr;
  RoundRect(cr, 3, 3, 58, h - 6, 10);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 64, 0), {{0, 0x3a2810}, {0.45, kTwinHues[n - 1]}, {1, 0x2a1808}}, Lay::kFillKeep);
  Rgb(cr, 0x1a1008);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  char label[8];
  std::snprintf(label, sizeof label, "%d", n);
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 26);
  cairo_text_extents_t e;
  cairo_text_extents(cr, label, &e);
  Rgb(cr, 0xfff4d8);
  cairo_move_to(cr, 32 - e.width / 2 - e.x_bearing, h / 2.0 - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, label);
  return c.SaveFrame(folder, prefix, n);
}

bool TwinPictures(const fs::path& t) {
  bool ok = TwinBack(t / "twin_back.png") && TwinGlow(t / "twin_glow.png");
  for (int n = 1; n <= 12 && ok; ++n) ok = TwinSegment(t, "seg_small_", n, 80) && TwinSegment(t, "seg_big_", n, 112);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_hall4 ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  const bool ok = CubePictures(textures) && HallBack(textures / "hall4_back.png") &&
                  HallDoor(textures / "hall4_door_1.png", 0) && HallDoor(textures / "hall4_door_2.png", 1) &&
                  RingPictures(textures) && TwinPictures(textures) &&
                  HallDoor(textures / "hall4_door_3.png", 2) && HallBars(textures / "hall4_bars.png");
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_hall4: pictures in " << textures << "\n";
  return 0;
}
