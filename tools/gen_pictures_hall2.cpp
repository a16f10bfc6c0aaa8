// The pictures of the second hall of games (Data\Level\Back_Hall_2.xml) and of its games:
// the hall with a door per game, and each game's board and pieces. Usage:
// gen_pictures_hall2 ASSETS_FOLDER SAMPLE_FOLDER (writes SAMPLE_FOLDER/Data/Textures).
#include "PictureKit.h"

namespace {

// A scene point (x, z) on a back of 1024 x 768 drawn over the scene's 1280 x 960.
constexpr double kBackScale = 0.8;
double Px(double x) { return (x + 640) * kBackScale; }
double Py(double z) { return (480 - z) * kBackScale; }


// Dark panelled wood over the whole picture, lit from the top.
void Wood(cairo_t* cr, int w, int h, uint32_t light, uint32_t dark, uint32_t seed) {
  cairo_rectangle(cr, 0, 0, w, h);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, h), {{0, light}, {1, dark}});
  Rng rng{seed};
  cairo_set_line_width(cr, 1.2);
  for (int i = 0; i < 140; ++i) {
    const double y = rng.Next() * h;
    Rgb(cr, 0x1a0f08, 0.08 + rng.Next() * 0.12);
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, w * 0.3, y + rng.Next() * 8 - 4, w * 0.7, y + rng.Next() * 8 - 4, w, y + rng.Next() * 6 - 3);
    cairo_stroke(cr);
  }
}

// A socket sunk into a board at (x, y).
void Socket(cairo_t* cr, double x, double y, double r) {
  Rgb(cr, 0xc8a878, 0.45);
  cairo_arc(cr, x, y + 2, r + 3, 0, 2 * kPi);
  cairo_fill(cr);
  GlowDisc(cr, x, y, r, {{0, 0x2a1a10}, {1, 0x120a06}}, 4);
}

// A round glazed chip of one colour with a bright rim.
bool Chip(const fs::path& p, uint32_t light, uint32_t mid, uint32_t dark) {
  Canvas c(96, 96);
  cairo_t* cr = c.cr;
  Glow(cr, 48, 52, 46, 0x000000, 0.55);
  GlowDisc(cr, 48, 48, 42, {{0, light}, {0.55, mid}, {1, dark}});
  cairo_set_line_width(cr, 3);
  Rgb(cr, 0xf4e3b0, 0.8);
  cairo_arc(cr, 48, 48, 40, 0, 2 * kPi);
  cairo_stroke(cr);
  Glow(cr, 36, 34, 16, 0xffffff, 0.55);
  return c.Save(p);
}

constexpr uint32_t kChipColours[4][3] = {{0xff8a80, 0xd02a22, 0x5a0c08},
                                         {0x9ccaff, 0x2d6fd0, 0x0b2458},
                                         {0xa8f0a0, 0x2fa03a, 0x0c3e12},
                                         {0xfff2a0, 0xe0b820, 0x5e4606}};
const char* const kChipFiles[4] = {"mg10_red.png", "mg10_blue.png", "mg10_green.png", "mg10_yellow.png"};

// The coloured chips' board: a 4 x 4 grid of sockets joined by grooves, an extra socket to
// the right of the second row, and above each column a band of the colour it wants.
bool ChipsGridBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  Wood(cr, 1024, 768, 0x5a3a22, 0x24150b, 0x10a6u);
  RoundRect(cr, Px(-260), Py(290), Px(380) - Px(-260), Py(-270) - Py(290), 24);
  LayGradient(cr, cairo_pattern_create_linear(0, Py(290), 0, Py(-270)), {{0, 0x8a6038}, {1, 0x4a2e18}}, Lay::kFillKeep);
  Rgb(cr, 0xd9b27a, 0.7);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  auto at = [](int n) {
    if (n == 16) return std::pair<double, double>{Px(311), Py(58)};
    return std::pair<double, double>{Px(-177 + 120 * (n % 4)), Py(176 - 120 * (n / 4))};
  };
  const int grooves[][2] = {{0, 1},  {0, 4},   {1, 2},   {1, 5},   {2, 3},   {2, 6},   {3, 7},   {4, 5},  {4, 8},
                            {5, 6},  {5, 9},   {6, 7},   {6, 10},  {7, 11},  {8, 9},   {8, 12},  {9, 10}, {9, 13},
                            {10, 11}, {10, 14}, {11, 15}, {12, 13}, {13, 14}, {14, 15}, {7, 16}};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& g : grooves) {
    const auto [ax, ay] = at(g[0]);
    const auto [bx, by] = at(g[1]);
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
  }
  Rgb(cr, 0x1e120a, 0.9);
  cairo_set_line_width(cr, 18);
  cairo_stroke(cr);
  for (int n = 0; n < 17; ++n) {
    const auto [x, y] = at(n);
    Socket(cr, x, y, 42);
  }
  // The colour each column wants, painted above it.
  for (int col = 0; col < 4; ++col) {
    const double x = Px(-177 + 120 * col);
    RoundRect(cr, x - 40, Py(262), 80, 26, 8);
    LayGradient(cr, cairo_pattern_create_linear(0, Py(262), 0, Py(236)),
                {{0, kChipColours[col][0]}, {1, kChipColours[col][1]}}, Lay::kFillKeep);
    Rgb(cr, 0xf4e3b0, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Rgb(cr, kChipColours[col][1], 0.18);
    cairo_rectangle(cr, x - 52, Py(236), 104, Py(-244) - Py(236));
    cairo_fill(cr);
  }
  return c.Save(p);
}

bool ChipsGridPictures(const fs::path& textures) {
  bool ok = ChipsGridBack(textures / "mg10_back.png");
  for (int k = 0; k < 4 && ok; ++k) ok = Chip(textures / kChipFiles[k], kChipColours[k][0], kChipColours[k][1], kChipColours[k][2]);
  return ok;
}

// The nested rings: one design (a gilded sun with rays and a star path) laid over five
// rings about one centre; each ring's picture is its annulus of the design, so the design
// is whole only when every ring stands right.
constexpr double kRingOuter[5] = {330, 270, 210, 150, 90};
constexpr double kRingInner[5] = {270, 210, 150, 90, 12};

// The design in scene units about the centre, y down.
void SunDesign(cairo_t* cr) {
  GlowDisc(cr, 0, 0, 335, {{0, 0x3a2a5a}, {0.5, 0x24304a}, {1, 0x141a2a}});
  // Bands of colour, one per ring width, with a fine gold rim between them.
  const uint32_t bands[5] = {0x2a3f6a, 0x5a2f4a, 0x2f5a4a, 0x6a4a2a, 0x3a2a6a};
  for (int k = 0; k < 5; ++k) {
    cairo_arc(cr, 0, 0, kRingOuter[k] - 4, 0, 2 * kPi);
    cairo_arc_negative(cr, 0, 0, kRingInner[k] + 4, 2 * kPi, 0);
    LayGradient(cr, cairo_pattern_create_radial(0, 0, kRingInner[k], 0, 0, kRingOuter[k]),
                {{0, bands[k]}, {1, bands[k] + 0x101010}});
  }
  // Sixteen rays of the sun, the long one pointing up in gold, the others paler.
  for (int i = 0; i < 16; ++i) {
    const double a = -kPi / 2 + i * kPi / 8, w = i == 0 ? 0.09 : 0.035;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 330 * std::cos(a - w), 330 * std::sin(a - w));
    cairo_line_to(cr, (i == 0 ? 330 : 250) * std::cos(a), (i == 0 ? 330 : 250) * std::sin(a));
    cairo_line_to(cr, 330 * std::cos(a + w), 330 * std::sin(a + w));
    cairo_close_path(cr);
    Rgb(cr, i == 0 ? 0xffd060 : (i % 4 == 0 ? 0xe0b070 : 0xa08860), i == 0 ? 0.95 : 0.55);
    cairo_fill(cr);
  }
  // A path of stars winding out from the centre.
  cairo_set_line_width(cr, 4);
  Rgb(cr, 0xfff0c0, 0.7);
  for (double t = 0; t < 1.0; t += 0.002) {
    const double r = 20 + 300 * t, a = 0.6 + 7.5 * t;
    if (t == 0) cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
    else cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_stroke(cr);
  for (int i = 0; i < 9; ++i) {
    const double t = 0.08 + i * 0.11, r = 20 + 300 * t, a = 0.6 + 7.5 * t;
    CoreGlow(cr, r * std::cos(a), r * std::sin(a), 16, 0xffffff, 0xffd080, 0.9);
  }
  // A red crescent moon low on the right, across three rings.
  cairo_arc(cr, 150, 150, 70, 0, 2 * kPi);
  cairo_arc_negative(cr, 175, 130, 62, 2 * kPi, 0);
  Rgb(cr, 0xe05a3a, 0.85);
  cairo_fill(cr);
}

bool RingPicture(const fs::path& p, int k) {
  const int size = static_cast<int>(2 * kRingOuter[k] * kBackScale);
  Canvas c(size, size);
  cairo_t* cr = c.cr;
  cairo_translate(cr, size / 2.0, size / 2.0);
  cairo_scale(cr, kBackScale, kBackScale);
  cairo_arc(cr, 0, 0, kRingOuter[k], 0, 2 * kPi);
  cairo_arc_negative(cr, 0, 0, kRingInner[k], 2 * kPi, 0);
  cairo_clip(cr);
  SunDesign(cr);
  cairo_reset_clip(cr);
  // The ring's rims: a brass edge outside and in.
  cairo_set_line_width(cr, 5);
  Rgb(cr, 0xc9a24a);
  cairo_arc(cr, 0, 0, kRingOuter[k] - 3, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3);
  Rgb(cr, 0x6b4a1a);
  cairo_arc(cr, 0, 0, kRingInner[k] + 2, 0, 2 * kPi);
  cairo_stroke(cr);
  return c.SaveFrame(p, "mg22_ring_", k + 1);
}

// The back: a night sky over a carved stone frame that holds the rings.
bool RingsBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, 1024, 768);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 768), {{0, 0x0c1224}, {1, 0x1a1020}});
  Rng rng{0x22a1u};
  for (int i = 0; i < 220; ++i) Glow(cr, rng.Next() * 1024, rng.Next() * 768, 1 + rng.Next() * 3, 0xffffff, 0.4 + rng.Next() * 0.5);
  const double cx = Px(2), cy = Py(70);
  cairo_arc(cr, cx, cy, 360 * kBackScale, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(cx, cy - 40, 40, cx, cy, 380 * kBackScale), {{0, 0x7a7264}, {1, 0x3a362e}});
  cairo_arc(cr, cx, cy, 336 * kBackScale, 0, 2 * kPi);
  Rgb(cr, 0x100c08);
  cairo_fill(cr);
  // The mark the long gold ray must meet: a gilded notch at the top of the frame.
  cairo_move_to(cr, cx - 16, cy - 372 * kBackScale);
  cairo_line_to(cr, cx + 16, cy - 372 * kBackScale);
  cairo_line_to(cr, cx, cy - 338 * kBackScale);
  cairo_close_path(cr);
  Rgb(cr, 0xffd060);
  cairo_fill(cr);
  return c.Save(p);
}

// The boss over the rings' centre.
bool RingsBoss(const fs::path& p) {
  Canvas c(48, 48);
  GlowDisc(c.cr, 24, 24, 22, {{0, 0xfff0b0}, {0.6, 0xc9a24a}, {1, 0x5a3a10}});
  return c.Save(p);
}

bool RingsPictures(const fs::path& textures) {
  bool ok = RingsBack(textures / "mg22_back.png") && RingsBoss(textures / "mg22_boss.png");
  for (int k = 0; k < 5 && ok; ++k) ok = RingPicture(textures, k);
  return ok;
}

// The candles: a panelled room with a shelf of twelve candles in four groups of three, each
// with its numeral below, and a parchment on the wall giving the order they are lit in.
constexpr double kCandleX[12] = {-440, -360, -280, -170, -90, -10, 100, 180, 260, 370, 450, 530};
constexpr double kWickZ = 150;
const char* const kNumerals[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

void Text(cairo_t* cr, const char* text, double x, double y, double size, uint32_t rgb) {
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  Rgb(cr, rgb);
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y);
  cairo_show_text(cr, text);
}

bool CandlesBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  Wood(cr, 1024, 768, 0x3a2418, 0x140a06, 0x23c4u);
  // The parchment with the order.
  RoundRect(cr, Px(-330), Py(400), Px(330) - Px(-330), Py(270) - Py(400), 10);
  LayGradient(cr, cairo_pattern_create_linear(0, Py(400), 0, Py(270)), {{0, 0xf1e2bd}, {1, 0xc9ad78}}, Lay::kFillKeep);
  Rgb(cr, 0x6b4a24);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Text(cr, "VII  VIII  IX  I  II  III  X  XI  XII  IV  V  VI", Px(0), Py(322), 19, 0x4a2a10);
  // The shelf.
  cairo_rectangle(cr, Px(-520), Py(40), Px(610) - Px(-520), 26);
  LayGradient(cr, cairo_pattern_create_linear(0, Py(40), 0, Py(40) + 26), {{0, 0x8a5a30}, {1, 0x3a2210}});
  for (int k = 0; k < 12; ++k) {
    const double x = Px(kCandleX[k]), top = Py(kWickZ - 12), bottom = Py(40);
    cairo_rectangle(cr, x - 13, top, 26, bottom - top);
    LayGradient(cr, cairo_pattern_create_linear(x - 13, 0, x + 13, 0), {{0, 0xd8cbb0}, {0.5, 0xfff6e0}, {1, 0xb8a888}});
    Ellipse(cr, x, top, 13, 4);
    Rgb(cr, 0xf4ead0);
    cairo_fill(cr);
    Rgb(cr, 0x201008);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, Py(kWickZ));
    cairo_stroke(cr);
    Text(cr, kNumerals[k], x, Py(10), 20, 0xe8c888);
  }
  return c.Save(p);
}

// The candlestick: a brass holder with a short candle, its wick at (20, 12) of 160 x 200, so
// that the flame burns 60 left of and 90 above the picture's middle, and a handle reaching
// to the middle, where the hand holds it.
bool Candlestick(const fs::path& p) {
  Canvas c(160, 200);
  cairo_t* cr = c.cr;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 10);
  Rgb(cr, 0x8a6428);
  cairo_move_to(cr, 22, 70);
  cairo_curve_to(cr, 40, 120, 70, 100, 90, 110);
  cairo_stroke(cr);
  cairo_arc(cr, 96, 110, 14, 0, 2 * kPi);
  cairo_set_line_width(cr, 6);
  Rgb(cr, 0xc9a24a);
  cairo_stroke(cr);
  Ellipse(cr, 20, 70, 24, 8);
  LayGradient(cr, cairo_pattern_create_linear(0, 62, 0, 78), {{0, 0xf0d080}, {1, 0x7a5418}});
  cairo_rectangle(cr, 11, 22, 18, 48);
  LayGradient(cr, cairo_pattern_create_linear(11, 0, 29, 0), {{0, 0xd8cbb0}, {0.5, 0xfff6e0}, {1, 0xb8a888}});
  Rgb(cr, 0x201008);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 20, 22);
  cairo_line_to(cr, 20, 12);
  cairo_stroke(cr);
  return c.Save(p);
}

bool CandlesPictures(const fs::path& textures) {
  Canvas glow(64, 64);
  CoreGlow(glow.cr, 32, 32, 31, 0xfff4c0, 0xff9a30, 0.8);
  Canvas flame(32, 32);
  GlowDisc(flame.cr, 16, 16, 15, {{0, 0xffffff, 1}, {0.4, 0xffd070, 0.9}, {1, 0xff6010, 0}});
  Canvas wisp(48, 48);
  Glow(wisp.cr, 24, 24, 23, 0xe8f4ff, 0.8);
  return CandlesBack(textures / "mg23_back.png") && Candlestick(textures / "mg23_stick.png") &&
         glow.Save(textures / "mg23_glow.png") && flame.Save(textures / "mg23_flame.png") &&
         wisp.Save(textures / "mg23_wisp.png");
}

// The ropes: a belfry's beam with five hooks, a numeral over each giving its turn, and the
// light falling in; a bell rope with its woollen grip; the dust drifting in the light.
bool RopesBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, 1024, 768);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 768), {{0, 0x2a2a34}, {1, 0x141018}});
  Rng rng{0x5b5u};
  cairo_set_line_width(cr, 2);
  for (int row = 0; row < 20; ++row) {
    Rgb(cr, 0x0a080c, 0.6);
    cairo_move_to(cr, 0, row * 40.0);
    cairo_line_to(cr, 1024, row * 40.0);
    cairo_stroke(cr);
    for (double x = (row % 2) * 50.0; x < 1024; x += 100 + rng.Next() * 10) {
      cairo_move_to(cr, x, row * 40.0);
      cairo_line_to(cr, x, row * 40.0 + 40);
      cairo_stroke(cr);
    }
  }
  cairo_move_to(cr, 380, 0);
  cairo_line_to(cr, 620, 0);
  cairo_line_to(cr, 860, 768);
  cairo_line_to(cr, 160, 768);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 768), {{0, 0xfff0c0, 0.25}, {1, 0xfff0c0, 0.02}});
  cairo_rectangle(cr, 0, Py(400), 1024, 46);
  LayGradient(cr, cairo_pattern_create_linear(0, Py(400), 0, Py(400) + 46), {{0, 0x7a5030}, {1, 0x2a180c}});
  const double xs[5] = {-320, -160, 0, 160, 320};
  const char* turns[5] = {"III", "I", "II", "V", "IV"};
  for (int i = 0; i < 5; ++i) {
    const double x = Px(xs[i]);
    Ellipse(cr, x, Py(370) + 2, 12, 8);
    Rgb(cr, 0x202020);
    cairo_fill(cr);
    RoundRect(cr, x - 34, Py(440), 68, 34, 6);
    Rgb(cr, 0xd8c090);
    cairo_fill(cr);
    cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 24);
    cairo_text_extents_t e;
    cairo_text_extents(cr, turns[i], &e);
    Rgb(cr, 0x3a2010);
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, Py(440) + 26);
    cairo_show_text(cr, turns[i]);
  }
  return c.Save(p);
}

bool Rope(const fs::path& p) {
  Canvas c(48, 416);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 18, 0, 12, 300);
  LayGradient(cr, cairo_pattern_create_linear(18, 0, 30, 0), {{0, 0x6a4a20}, {0.5, 0xc8a060}, {1, 0x5a3a18}});
  Rgb(cr, 0x3a2410, 0.7);
  cairo_set_line_width(cr, 1.5);
  for (double y = 0; y < 300; y += 8) {
    cairo_move_to(cr, 18, y);
    cairo_line_to(cr, 30, y + 6);
  }
  cairo_stroke(cr);
  RoundRect(cr, 8, 300, 32, 90, 12);
  LayGradient(cr, cairo_pattern_create_linear(8, 0, 40, 0), {{0, 0x7a1a1a}, {0.5, 0xd04040}, {1, 0x6a1010}});
  for (int i = 0; i < 7; ++i) {
    Rgb(cr, 0xb02828);
    cairo_rectangle(cr, 10 + i * 4, 390, 3, 24);
    cairo_fill(cr);
  }
  return c.Save(p);
}

bool RopesPictures(const fs::path& textures) {
  Canvas dust(512, 300);
  Rng rng{0xd057u};
  for (int i = 0; i < 70; ++i) Glow(dust.cr, 100 + rng.Next() * 312, rng.Next() * 300, 2 + rng.Next() * 3, 0xfff4d0, 0.5);
  return RopesBack(textures / "mg5_back.png") && Rope(textures / "mg5_rope.png") && dust.Save(textures / "mg5_dust.png");
}

// The button lock: a brass plate with six numbered buttons and the note giving their order;
// each button drawn up, pressed down and lit.
bool ButtonsBack(const fs::path& p) {
  Canvas c(576, 416);
  cairo_t* cr = c.cr;
  Wood(cr, 576, 416, 0x5a3a22, 0x2a180c, 0x12b2u);
  RoundRect(cr, 40, 40, 360, 336, 18);
  LayGradient(cr, cairo_pattern_create_linear(0, 40, 0, 376), {{0, 0xd8b060}, {1, 0x7a5420}}, Lay::kFillKeep);
  Rgb(cr, 0x4a3010);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The note pinned beside the plate.
  cairo_save(cr);
  cairo_translate(cr, 480, 200);
  cairo_rotate(cr, 0.08);
  cairo_rectangle(cr, -70, -130, 140, 260);
  LayGradient(cr, cairo_pattern_create_linear(0, -130, 0, 130), {{0, 0xf4e8c8}, {1, 0xd4c098}});
  const char* order[6] = {"6", "2", "4", "5", "1", "3"};
  for (int i = 0; i < 6; ++i) Text(cr, order[i], 0, -90 + i * 40, 30, 0x3a2010);
  cairo_restore(cr);
  return c.Save(p);
}

bool ButtonPicture(const fs::path& p, int n, int look) {
  Canvas c(112, 112);
  cairo_t* cr = c.cr;
  if (look == 2) Glow(cr, 56, 56, 55, 0xfff0a0, 0.8);
  const double r = look == 1 ? 36 : 40;
  GlowDisc(cr, 56, 58, r + 6, {{0, 0x3a2408}, {1, 0x1a1004}});
  GlowDisc(cr, 56, look == 1 ? 58 : 52, r,
           {{0, look == 1 ? 0x9a7a3au : 0xfff0c0u}, {0.6, look == 1 ? 0x6a4a1au : 0xd0a050u}, {1, 0x6a4a18}});
  char number[4];
  std::snprintf(number, sizeof number, "%d", n);
  Text(cr, number, 56, look == 1 ? 70 : 64, 34, look == 1 ? 0x2a1808 : 0x4a2a08);
  return c.SaveFrame(p, look == 0 ? "mg12_btn_" : (look == 1 ? "mg12_btnp_" : "mg12_btns_"), n);
}

// The brick lock: a wall of old brick with mortar; each of its bricks drawn out or pushed
// in, plain or with a chalk cross.
bool BricksBack(const fs::path& p) {
  Canvas c(576, 416);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, 576, 416);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 416), {{0, 0x6a5a4a}, {1, 0x3a3028}});
  Rng rng{0x24b1u};
  for (int row = 0; row < 14; ++row) {
    for (double x = (row % 2) * -40.0; x < 576; x += 80) {
      RoundRect(cr, x + 3, row * 30 + 3, 74, 24, 3);
      Rgb(cr, 0x8a4a30 + static_cast<uint32_t>(rng.Next() * 0x10) * 0x10101, 0.55);
      cairo_fill(cr);
    }
  }
  // The opening the lock's bricks sit in.
  RoundRect(cr, 60, 92, 456, 236, 8);
  Rgb(cr, 0x1a1410);
  cairo_fill(cr);
  return c.Save(p);
}

bool Brick(const fs::path& p, bool in, bool marked) {
  Canvas c(128, 88);
  cairo_t* cr = c.cr;
  const double inset = in ? 8 : 2;
  RoundRect(cr, inset, inset, 128 - 2 * inset, 88 - 2 * inset, 6);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 88),
              {{0, in ? 0x7a3a22u : 0xc0704au}, {1, in ? 0x4a2010u : 0x8a4028u}}, Lay::kFillKeep);
  Rgb(cr, 0x2a1008, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  if (marked) {
    Rgb(cr, 0xf4f4ec, in ? 0.5 : 0.9);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 44, 24);
    cairo_line_to(cr, 84, 64);
    cairo_move_to(cr, 84, 24);
    cairo_line_to(cr, 44, 64);
    cairo_stroke(cr);
  }
  return c.Save(p);
}

bool LocksPictures(const fs::path& textures) {
  Canvas dust(512, 368);
  Rng rng{0x12d5u};
  for (int i = 0; i < 50; ++i) Glow(dust.cr, rng.Next() * 512, rng.Next() * 368, 2 + rng.Next() * 3, 0xfff4d0, 0.35);
  bool ok = ButtonsBack(textures / "mg12_back.png") && dust.Save(textures / "mg12_dust.png") &&
            BricksBack(textures / "mg24_back.png") && Brick(textures / "mg24_brick_p.png", false, false) &&
            Brick(textures / "mg24_brick_m.png", false, true) && Brick(textures / "mg24_brickin_p.png", true, false) &&
            Brick(textures / "mg24_brickin_m.png", true, true);
  for (int n = 1; n <= 6 && ok; ++n)
    for (int look = 0; look < 3 && ok; ++look) ok = ButtonPicture(textures, n, look);
  return ok;
}

// The snakes: a round clock-face board of twelve sockets, each socket's hour painted in it
// and on its chip; a straight snake and a curved one (its body along the curved path of
// the models, relative to the board's centre), each with a dark shadow and a faint track.
constexpr double kSnakeLength = 520;
constexpr double kCurve[13][2] = {{0.0, 230.0},{7.7, 187.2},{11.1, 146.9},{10.0, 109.2},{4.4, 74.1},{-5.5, 41.5},{-19.9, 11.5},{-38.7, -16.0},{-62.0, -40.9},{-89.6, -63.2},{-121.7, -83.1},{-158.2, -100.3},{-199.2, -115.0}};

int Hour(int place) { return (place + 2) % 12 + 1; }

bool SnakesBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  Wood(cr, 1024, 768, 0x2a3a2a, 0x101810, 0x3a3au);
  const double cx = Px(16), cy = Py(88);
  cairo_arc(cr, cx, cy, 300 * kBackScale, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(cx, cy - 30, 20, cx, cy, 300 * kBackScale), {{0, 0xc8b890}, {1, 0x7a6a48}}, Lay::kFillKeep);
  Rgb(cr, 0x3a2a10);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 230 * kBackScale, 0, 2 * kPi);
  Rgb(cr, 0x5a4a28, 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  return c.Save(p);
}

bool NumberedDisc(const fs::path& p, int hour, bool chip) {
  Canvas c(chip ? 80 : 84, chip ? 80 : 84);
  cairo_t* cr = c.cr;
  const double m = chip ? 40 : 42;
  if (chip) {
    Glow(cr, m + 2, m + 3, 38, 0x000000, 0.5);
    GlowDisc(cr, m, m, 34, {{0, 0xfff4d8}, {0.7, 0xd8c090}, {1, 0x8a6a30}});
  } else {
    GlowDisc(cr, m, m, 40, {{0, 0x2a2010}, {1, 0x4a3a20}});
  }
  char text[4];
  std::snprintf(text, sizeof text, "%d", hour);
  Text(cr, text, m, m + 11, 30, chip ? 0x3a1a08 : 0x8a7450);
  return c.Save(p);
}

void SnakeBody(cairo_t* cr, const double (*pts)[2], int n, double width, uint32_t a, uint32_t b, double alpha) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  for (int i = 1; i < n; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
  cairo_set_line_width(cr, width);
  Rgb(cr, a, alpha);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width * 0.45);
  Rgb(cr, b, alpha);
  cairo_stroke(cr);
}

// A snake picture in scene units about the board's centre (y down), its head at the first end.
bool SnakePicture(const fs::path& p, bool curved, int look) {
  const double w = curved ? kSnakeLength : 90;
  const int pw = static_cast<int>(w * 0.5), ph = static_cast<int>(kSnakeLength * 0.5);
  Canvas c(pw, ph);
  cairo_t* cr = c.cr;
  cairo_scale(cr, 0.5, 0.5);
  cairo_translate(cr, w / 2, kSnakeLength / 2);
  double pts[13][2];
  for (int i = 0; i < 13; ++i) {
    pts[i][0] = curved ? kCurve[i][0] : 0;
    pts[i][1] = curved ? -kCurve[i][1] : -(230 - i * 460.0 / 12);
  }
  // The body runs between the chips at its ends, not over them.
  const double (*body)[2] = pts + 1;
  if (look == 0) {
    SnakeBody(cr, body, 11, 46, 0x2a5a1a, 0x8ac040, 1.0);
    Rgb(cr, 0xd0e060);
    for (int i = 1; i < 12; i += 2) {
      cairo_arc(cr, pts[i][0], pts[i][1], 5, 0, 2 * kPi);
      cairo_fill(cr);
    }
    // The head at the first end, its eyes gold.
    cairo_arc(cr, pts[1][0], pts[1][1], 28, 0, 2 * kPi);
    Rgb(cr, 0x2a5a1a);
    cairo_fill(cr);
    GlowDisc(cr, pts[1][0] - 10, pts[1][1], 6, {{0, 0xffe060}, {1, 0xa07010}});
    GlowDisc(cr, pts[1][0] + 10, pts[1][1], 6, {{0, 0xffe060}, {1, 0xa07010}});
  } else if (look == 1) {
    SnakeBody(cr, body, 11, 52, 0x000000, 0x000000, 0.35);
  } else {
    SnakeBody(cr, body, 11, 80, 0xfff0c0, 0xfff0c0, 0.12);
  }
  return c.Save(p);
}

bool SnakesPictures(const fs::path& textures) {
  Canvas wall(96, 96);
  cairo_arc(wall.cr, 48, 48, 44, 0, 2 * kPi);
  cairo_arc_negative(wall.cr, 48, 48, 36, 2 * kPi, 0);
  LayGradient(wall.cr, cairo_pattern_create_linear(0, 0, 0, 96), {{0, 0xe0c890}, {1, 0x5a4020}});
  bool ok = SnakesBack(textures / "mg3_back.png") && wall.Save(textures / "mg3_wall.png");
  for (int i = 0; i < 12 && ok; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "mg3_socket_%02d.png", i + 1);
    ok = NumberedDisc(textures / name, Hour(i), false);
    std::snprintf(name, sizeof name, "mg3_chip_%02d.png", i + 1);
    ok = ok && NumberedDisc(textures / name, Hour(i), true);
  }
  const char* looks[3] = {"snake", "shadow", "track"};
  for (int look = 0; look < 3 && ok; ++look) {
    for (bool curved : {false, true}) {
      char name[32];
      std::snprintf(name, sizeof name, "mg3_%s_%c.png", looks[look], curved ? 'c' : 's');
      ok = ok && SnakePicture(textures / name, curved, look);
    }
  }
  return ok;
}

// The hall: a long stone gallery with seven doors in a row, each with a plaque above it.
bool HallBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, 1024, 768);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 768), {{0, 0x3a3440}, {0.62, 0x1e1a22}, {0.63, 0x4a3826}, {1, 0x1c140c}});
  Rng rng{0x4a11u};
  // Stone blocks of the wall.
  cairo_set_line_width(cr, 2);
  for (int row = 0; row < 12; ++row) {
    const double y = row * 40.0;
    Rgb(cr, 0x120e14, 0.5);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 1024, y);
    cairo_stroke(cr);
    for (double x = (row % 2) * 45.0; x < 1024; x += 90 + rng.Next() * 20) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + 40);
      cairo_stroke(cr);
    }
  }
  // Floor boards.
  for (int i = 0; i < 12; ++i) {
    Rgb(cr, 0x0e0a06, 0.5);
    cairo_move_to(cr, 512 + (i - 6) * 40, 484);
    cairo_line_to(cr, 512 + (i - 6) * 180, 768);
    cairo_stroke(cr);
  }
  // Lamps between the doors.
  for (int k = 0; k < 8; ++k) Glow(cr, 56 + k * 130, 90, 70, 0xffc070, 0.35);
  return c.Save(p);
}

// A door of the hall: an arched frame of carved wood, shut or standing open on warm light.
bool HallDoor(const fs::path& p, bool open) {
  Canvas c(128, 256);
  cairo_t* cr = c.cr;
  auto arch = [&](double inset) {
    cairo_new_path(cr);
    cairo_move_to(cr, inset, 256 - inset / 2);
    cairo_line_to(cr, inset, 64);
    cairo_arc(cr, 64, 64, 64 - inset, kPi, 2 * kPi);
    cairo_line_to(cr, 128 - inset, 256 - inset / 2);
    cairo_close_path(cr);
  };
  arch(2);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 128, 0), {{0, 0x6a4422}, {0.5, 0xa87040}, {1, 0x5a3618}});
  arch(14);
  if (open) {
    LayGradient(cr, cairo_pattern_create_radial(64, 150, 10, 64, 150, 140), {{0, 0xfff0c0}, {0.5, 0xf0a040}, {1, 0x803810}});
  } else {
    LayGradient(cr, cairo_pattern_create_linear(0, 0, 128, 0), {{0, 0x2a180c}, {0.5, 0x4a2c16}, {1, 0x24140a}});
    Rgb(cr, 0x140a04, 0.8);
    cairo_set_line_width(cr, 3);
    for (double x = 36; x < 100; x += 18) {
      cairo_move_to(cr, x, 40);
      cairo_line_to(cr, x, 250);
    }
    cairo_stroke(cr);
    GlowDisc(cr, 96, 160, 6, {{0, 0xffe090}, {1, 0x805010}});
  }
  return c.Save(p);
}

// The lamp over a door whose game is done: a warm flame in a brass ring.
bool HallDone(const fs::path& p) {
  Canvas c(64, 64);
  cairo_t* cr = c.cr;
  CoreGlow(cr, 32, 32, 31, 0xfff6c0, 0xffa030, 0.9);
  cairo_set_line_width(cr, 3);
  Rgb(cr, 0xc9a24a);
  cairo_arc(cr, 32, 32, 14, 0, 2 * kPi);
  cairo_stroke(cr);
  return c.Save(p);
}

bool HallPictures(const fs::path& textures) {
  return HallBack(textures / "hall2_back.png") && HallDone(textures / "hall2_done.png") && HallDoor(textures / "hall2_door_shut.png", false) &&
         HallDoor(textures / "hall2_door_open.png", true);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_hall2 ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  const bool ok = HallPictures(textures) && ChipsGridPictures(textures) && RingsPictures(textures) && CandlesPictures(textures) && RopesPictures(textures) && LocksPictures(textures) && SnakesPictures(textures);
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_hall2: pictures in " << textures << "\n";
  return 0;
}
