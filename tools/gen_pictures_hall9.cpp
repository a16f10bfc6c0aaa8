// The pictures of the ninth hall of games: the hall (a lamplit workshop with a door per
// puzzle), the chip path's board, pressed chips, glow, arrows and markers, and the ball maze's
// board, ball, arrow buttons, move and failure signs and lightning.
//
// Usage: gen_pictures_hall9 ASSETS_FOLDER SAMPLE_FOLDER (writes SAMPLE_FOLDER/Data/Textures).
#include "PictureKit.h"

namespace {

// Scene units to the 1024 x 768 backs' pixels (0.8 pixels a unit, the centre in the middle).
double Px(double x) { return 512 + 0.8 * x; }
double Py(double z) { return 384 - 0.8 * z; }

// The four kinds of the chip path: a sun, a moon, a leaf and a flame, each in its colour.
constexpr uint32_t kKindColours[4] = {0xf2c14e, 0xa8c8f0, 0x78c860, 0xe8583a};

void KindSign(cairo_t* cr, int kind, double x, double y, double s) {
  Rgb(cr, kKindColours[kind]);
  if (kind == 0) {
    cairo_arc(cr, x, y, s * 0.3, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.08);
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      cairo_move_to(cr, x + std::cos(a) * s * 0.4, y + std::sin(a) * s * 0.4);
      cairo_line_to(cr, x + std::cos(a) * s * 0.56, y + std::sin(a) * s * 0.56);
    }
    cairo_stroke(cr);
  } else if (kind == 1) {
    cairo_arc(cr, x, y, s * 0.45, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + s * 0.2, y - s * 0.1, s * 0.38, 0, 2 * kPi);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  } else if (kind == 2) {
    cairo_move_to(cr, x - s * 0.45, y + s * 0.45);
    cairo_curve_to(cr, x - s * 0.5, y - s * 0.2, x, y - s * 0.5, x + s * 0.5, y - s * 0.5);
    cairo_curve_to(cr, x + s * 0.5, y, x + s * 0.2, y + s * 0.5, x - s * 0.45, y + s * 0.45);
    cairo_fill(cr);
  } else {
    cairo_move_to(cr, x, y - s * 0.55);
    cairo_curve_to(cr, x + s * 0.5, y - s * 0.1, x + s * 0.4, y + s * 0.45, x, y + s * 0.45);
    cairo_curve_to(cr, x - s * 0.4, y + s * 0.45, x - s * 0.5, y - s * 0.1, x, y - s * 0.55);
    cairo_fill(cr);
    Rgb(cr, 0xffe080);
    Ellipse(cr, x, y + s * 0.15, s * 0.14, s * 0.22);
    cairo_fill(cr);
  }
}

// An arrow pointing in direction d (0 up, 1 right, 2 down, 3 left) filling a square of size s.
void ArrowPath(cairo_t* cr, int d, double s) {
  cairo_save(cr);
  cairo_translate(cr, s / 2, s / 2);
  cairo_rotate(cr, d * kPi / 2);
  const double u = s / 10;
  cairo_move_to(cr, 0, -4 * u);
  cairo_line_to(cr, 3.5 * u, 0);
  cairo_line_to(cr, 1.5 * u, 0);
  cairo_line_to(cr, 1.5 * u, 3.5 * u);
  cairo_line_to(cr, -1.5 * u, 3.5 * u);
  cairo_line_to(cr, -1.5 * u, 0);
  cairo_line_to(cr, -3.5 * u, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// A dark panelled wall of oak with lamplight from the given points.
void PanelWall(cairo_t* cr, int w, int h, std::initializer_list<std::pair<double, double>> lamps) {
  Rng rng{0x9a11u};
  cairo_rectangle(cr, 0, 0, w, h);
  Wood(cr, 0, 0, w, h, 0x3a2616, 0x22140a, rng);
  cairo_new_path(cr);
  for (int col = 0; col < 6; ++col) {
    RoundRect(cr, col * w / 6.0 + 10, 16, w / 6.0 - 20, h - 32, 8);
    Rgb(cr, 0x000000, 0.18);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  for (const auto& [x, y] : lamps) Glow(cr, x, y, w * 0.32, 0xffb050, 0.3);
}

// A chip (104 units) of the board, raised or pressed in.
void Chip(cairo_t* cr, double x, double y, double size, int kind, bool pressed) {
  RoundRect(cr, x - size / 2, y - size / 2, size, size, size * 0.16);
  if (pressed) {
    LayGradient(cr, cairo_pattern_create_linear(x, y - size / 2, x, y + size / 2), {{0, 0x5a4a38}, {1, 0x8a7458}}, Lay::kFillKeep);
  } else {
    LayGradient(cr, cairo_pattern_create_linear(x, y - size / 2, x, y + size / 2), {{0, 0x9a8468}, {1, 0x4a3a2a}}, Lay::kFillKeep);
  }
  Rgb(cr, 0x1a1008, 0.9);
  cairo_set_line_width(cr, size * 0.05);
  cairo_stroke(cr);
  if (pressed) Glow(cr, x, y, size * 0.5, kKindColours[kind], 0.55);
  KindSign(cr, kind, x, y, size * 0.62);
}

constexpr int kBoardKinds[24] = {2, 3, 2, 1, 0, 1, 0, 3, 2, 3, 2, 3, 1, 0, 1, 0, 1, 2, 3, 0, 3, 2, 1, 0};

// The chip path's layout in scene units (tools/assets/models/hall9.txt places the chips, their
// zones, the arrows and the markers on the same points): chip (row r, column c) at
// (kChipX0 + kChipStep c, kChipZ0 - kChipStep r), the legend's signs kChipStep apart about
// the board's middle height, the legend's centre at kLegendX. All of it shows above the
// game panel and inside a 1024 x 768 interface.
constexpr double kChipStep = 104, kChipX0 = -88, kChipZ0 = 258, kChipSize = 90;
constexpr double kBoardZ = kChipZ0 - 2 * kChipStep;  // the middle row, with the hole
constexpr double kLegendX = -248;

bool ChipBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  PanelWall(cr, 1024, 768, {{100, 120}, {924, 120}});
  // The board under the chips, and the hole of the middle row.
  const double left = kChipX0 - 70, top = kChipZ0 + 70, size = 4 * kChipStep + 140;
  RoundRect(cr, Px(left), Py(top), 0.8 * size, 0.8 * size, 22);
  LayGradient(cr, cairo_pattern_create_linear(0, Py(top), 0, Py(top - size)), {{0, 0x4a3424}, {1, 0x24160c}}, Lay::kFillKeep);
  Brass(cr, 5);
  const double holeX = Px(kChipX0 + 2 * kChipStep), holeY = Py(kBoardZ);
  Ellipse(cr, holeX, holeY, 30, 30);
  LayGradient(cr, cairo_pattern_create_radial(holeX, holeY, 4, holeX, holeY, 30), {{0, 0x000000}, {1, 0x2a1a0e}});
  int n = 0;
  for (int r = 0; r < 5; ++r) {
    for (int col = 0; col < 5; ++col) {
      if (r == 2 && col == 2) continue;
      Chip(cr, Px(kChipX0 + kChipStep * col), Py(kChipZ0 - kChipStep * r), 0.8 * kChipSize, kBoardKinds[n++], false);
    }
  }
  // The legend: the cycle of signs from the top, joined by lines down and back up.
  const double signTop = kBoardZ + 1.5 * kChipStep, gap = 0.8 * kChipStep;
  RoundRect(cr, Px(kLegendX - 60), Py(signTop + 60), 0.8 * 120, 0.8 * (3 * kChipStep + 120), 16);
  LayGradient(cr, cairo_pattern_create_linear(0, Py(signTop + 60), 0, Py(signTop - 3 * kChipStep - 60)),
              {{0, 0xe8d8b0}, {1, 0xb89c6c}}, Lay::kFillKeep);
  Brass(cr, 4);
  for (int k = 0; k < 4; ++k) {
    const double y = Py(signTop - kChipStep * k);
    Ellipse(cr, Px(kLegendX), y, 30, 30);
    Rgb(cr, 0x2a1a0e);
    cairo_fill(cr);
    KindSign(cr, k, Px(kLegendX), y, 46);
    if (k < 3) {
      Rgb(cr, 0x5a3a1a);
      cairo_set_line_width(cr, 3);
      cairo_move_to(cr, Px(kLegendX), y + 33);
      cairo_line_to(cr, Px(kLegendX), y + gap - 33);
      cairo_stroke(cr);
    }
  }
  Rgb(cr, 0x5a3a1a);
  cairo_set_line_width(cr, 3);
  const double last = Py(signTop - 3 * kChipStep), first = Py(signTop);
  cairo_move_to(cr, Px(kLegendX - 45), last);
  cairo_curve_to(cr, Px(kLegendX - 80), last, Px(kLegendX - 80), first, Px(kLegendX - 45), first);
  cairo_stroke(cr);
  return c.Save(p);
}

bool ChipPictures(const fs::path& t) {
  bool ok = ChipBack(t / "chip_back.png");
  for (int k = 0; k < 4 && ok; ++k) {
    Canvas c(112, 112);
    Chip(c.cr, 56, 56, 104, k, true);
    char name[32];
    std::snprintf(name, sizeof name, "chip_push_%d.png", k);
    ok = c.Save(t / name);
  }
  if (ok) {
    Canvas c(136, 136);
    RoundRect(c.cr, 8, 8, 120, 120, 20);
    Rgb(c.cr, 0xfff0a0, 0.9);
    cairo_set_line_width(c.cr, 5);
    cairo_stroke(c.cr);
    Glow(c.cr, 68, 68, 68, 0xffe080, 0.25);
    ok = c.Save(t / "chip_sel.png");
  }
  if (ok) {
    // The legend's arrow, pointing right at the sign that comes next.
    Canvas c(64, 48);
    cairo_translate(c.cr, 6, -2);
    ArrowPath(c.cr, 1, 52);
    cairo_identity_matrix(c.cr);
    LayGradient(c.cr, cairo_pattern_create_linear(0, 0, 0, 48), {{0, 0xfff0a0}, {1, 0xd08a20}}, Lay::kFillKeep);
    Rgb(c.cr, 0x3a2008);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    ok = c.Save(t / "chip_arrow.png");
  }
  // The markers: a small lit triangle pointing away from the last chip.
  const struct {
    const char* name;
    double angle;
  } markers[] = {{"chip_marker_r.png", 0}, {"chip_marker_d.png", kPi / 2}, {"chip_marker_l.png", kPi}, {"chip_marker_u.png", -kPi / 2}};
  for (const auto& m : markers) {
    if (!ok) break;
    Canvas c(36, 36);
    cairo_translate(c.cr, 18, 18);
    cairo_rotate(c.cr, m.angle);
    cairo_move_to(c.cr, 14, 0);
    cairo_line_to(c.cr, -10, -13);
    cairo_line_to(c.cr, -10, 13);
    cairo_close_path(c.cr);
    Rgb(c.cr, 0x9fe0ff);
    cairo_fill_preserve(c.cr);
    Rgb(c.cr, 0x103040);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    ok = c.Save(t / m.name);
  }
  if (ok) {
    // A soft light over the board, with a few motes of dust.
    Canvas c(256, 256);
    Glow(c.cr, 128, 128, 128, 0xfff0c0, 0.08);
    Rng rng{0x50u};
    for (int i = 0; i < 30; ++i) Glow(c.cr, rng.Next() * 256, rng.Next() * 256, 2 + rng.Next() * 3, 0xffffff, 0.5);
    ok = c.Save(t / "chip_dust.png");
  }
  return ok;
}

// The ball maze's path (the ball's order) and its dead ends, in scene units.
constexpr double kMazePath[][2] = {{-60, -280},    {-5.49, -280},  {-5.49, -160}, {114.51, -160}, {114.51, -250},
                                   {234.51, -250}, {234.51, -190}, {354.51, -190}, {354.51, -250}, {504.51, -250},
                                   {504.51, -100}, {384.51, -100}, {384.51, -10},  {234.51, -10},  {234.51, -70},
                                   {54.51, -70},   {54.51, 80},    {264.51, 80},   {264.51, 200},  {114.51, 200},
                                   {114.51, 300}};
constexpr double kDeadEnds[][4] = {{504.51, -100, 504.51, 40}, {54.51, 80, 54.51, 250}, {264.51, 200, 440, 200},
                                   {-5.49, -160, -5.49, -10},  {384.51, -10, 430, -10},  {114.51, 300, 300, 300}};

void Corridors(cairo_t* cr, double width, uint32_t rgb, double a) {
  Rgb(cr, rgb, a);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_move_to(cr, Px(kMazePath[0][0]), Py(kMazePath[0][1]));
  for (const auto& pt : kMazePath) cairo_line_to(cr, Px(pt[0]), Py(pt[1]));
  cairo_stroke(cr);
  for (const auto& e : kDeadEnds) {
    cairo_move_to(cr, Px(e[0]), Py(e[1]));
    cairo_line_to(cr, Px(e[2]), Py(e[3]));
  }
  cairo_stroke(cr);
}

bool MazeBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  PanelWall(cr, 1024, 768, {{100, 100}, {924, 100}});
  // The maze's stone slab, its corridors carved in and lit along the middle.
  RoundRect(cr, Px(-130), Py(370), 0.8 * 720, 0.8 * 700, 20);
  LayGradient(cr, cairo_pattern_create_linear(0, Py(370), 0, Py(-330)), {{0, 0x5a5e66}, {1, 0x2e3036}}, Lay::kFillKeep);
  Brass(cr, 5);
  Corridors(cr, 44, 0x101216, 1);
  Corridors(cr, 34, 0x23303c, 1);
  Corridors(cr, 3, 0x6fb0e0, 0.25);
  // The start's socket and the goal's ring of light.
  GlowDisc(cr, Px(-60), Py(-280), 20, {{0, 0x2a3a4a}, {1, 0x0a0e12}});
  Glow(cr, Px(114.51), Py(300), 50, 0x9fe8ff, 0.6);
  cairo_arc(cr, Px(114.51), Py(300), 18, 0, 2 * kPi);
  Rgb(cr, 0xe0f8ff);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The program's board: two rows of five slots, and the buttons' round plate.
  RoundRect(cr, Px(-590), Py(295), 0.8 * 390, 0.8 * 170, 14);
  LayGradient(cr, cairo_pattern_create_linear(0, Py(295), 0, Py(125)), {{0, 0xe8d8b0}, {1, 0xb89c6c}}, Lay::kFillKeep);
  Brass(cr, 4);
  for (int j = 0; j < 10; ++j) {
    const double x = Px(-540 + 72 * (j % 5)), y = Py(j < 5 ? 250 : 170);
    RoundRect(cr, x - 24, y - 24, 48, 48, 6);
    Rgb(cr, 0x3a2a1a, 0.8);
    cairo_fill(cr);
    char label[4];
    std::snprintf(label, sizeof label, "%d", j + 1);
    cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    Rgb(cr, 0xc9a24a);
    cairo_move_to(cr, x - 20, y - 12);
    cairo_show_text(cr, label);
  }
  cairo_new_path(cr);
  cairo_arc(cr, Px(-390), Py(-170), 0.8 * 150, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(Px(-390), Py(-170), 10, Px(-390), Py(-170), 120), {{0, 0x5a4a38}, {1, 0x2a1e12}}, Lay::kFillKeep);
  Brass(cr, 4);
  return c.Save(p);
}

bool MazePictures(const fs::path& t) {
  bool ok = MazeBack(t / "maze_back.png");
  const struct {
    const char* ball;
    const char* glow;
    uint32_t light, dark;
  } balls[] = {{"maze_ball.png", "maze_glow.png", 0xc0f0ff, 0x2070c0}, {"maze_ball_red.png", "maze_glow_red.png", 0xffd0c0, 0xc02010}};
  for (const auto& b : balls) {
    if (!ok) break;
    Canvas ball(48, 48);
    GlowDisc(ball.cr, 24, 24, 22, {{0, 0xffffff}, {0.45, b.light}, {1, b.dark}});
    Canvas glow(128, 128);
    Glow(glow.cr, 64, 64, 64, b.light, 0.8);
    ok = ball.Save(t / b.ball) && glow.Save(t / b.glow);
  }
  const char* names = "urdl";
  for (int d = 0; d < 4 && ok; ++d) {
    char name[40];
    for (int pressed = 0; pressed < 2 && ok; ++pressed) {
      Canvas c(96, 96);
      cairo_arc(c.cr, 48, 48, 44, 0, 2 * kPi);
      LayGradient(c.cr, cairo_pattern_create_linear(0, 4, 0, 92),
                  pressed ? std::initializer_list<ColourStop>{{0, 0x6a4a20}, {1, 0xb08a40}} : std::initializer_list<ColourStop>{{0, 0xf0d070}, {1, 0x8a6020}},
                  Lay::kFillKeep);
      Rgb(c.cr, 0x3a2008);
      cairo_set_line_width(c.cr, 4);
      cairo_stroke(c.cr);
      cairo_translate(c.cr, 18, 18);
      ArrowPath(c.cr, d, 60);
      Rgb(c.cr, pressed ? 0x2a1808 : 0x3a2410);
      cairo_fill(c.cr);
      std::snprintf(name, sizeof name, pressed ? "maze_button_down_%c.png" : "maze_button_%c.png", names[d]);
      ok = c.Save(t / name);
    }
    Canvas move(64, 64);
    ArrowPath(move.cr, d, 64);
    LayGradient(move.cr, cairo_pattern_create_linear(0, 0, 0, 64), {{0, 0xfff0a0}, {1, 0xd08a20}});
    std::snprintf(name, sizeof name, "maze_move_%c.png", names[d]);
    Canvas fail(64, 64);
    ArrowPath(fail.cr, d, 64);
    Rgb(fail.cr, 0xe03020);
    cairo_fill(fail.cr);
    Rgb(fail.cr, 0xffffff);
    cairo_set_line_width(fail.cr, 6);
    cairo_move_to(fail.cr, 14, 14);
    cairo_line_to(fail.cr, 50, 50);
    cairo_move_to(fail.cr, 50, 14);
    cairo_line_to(fail.cr, 14, 50);
    cairo_stroke(fail.cr);
    char failName[40];
    std::snprintf(failName, sizeof failName, "maze_fail_%c.png", names[d]);
    ok = ok && move.Save(t / name) && fail.Save(t / failName);
  }
  if (ok) {
    Canvas c(96, 96);
    cairo_arc(c.cr, 48, 48, 44, 0, 2 * kPi);
    Rgb(c.cr, 0xfff0a0, 0.9);
    cairo_set_line_width(c.cr, 5);
    cairo_stroke(c.cr);
    Glow(c.cr, 48, 48, 48, 0xffe080, 0.35);
    ok = c.Save(t / "maze_button_sel.png");
  }
  for (int v = 1; v <= 2 && ok; ++v) {
    Canvas c(120, 240);
    Rng rng{0xb017u * static_cast<uint32_t>(v)};
    double x = 60, y = 0;
    cairo_move_to(c.cr, x, y);
    while (y < 240) {
      x = 30 + rng.Next() * 60;
      y += 20 + rng.Next() * 25;
      cairo_line_to(c.cr, x, y);
    }
    Rgb(c.cr, 0x80c0ff, 0.5);
    cairo_set_line_width(c.cr, 9);
    cairo_stroke_preserve(c.cr);
    Rgb(c.cr, 0xffffff);
    cairo_set_line_width(c.cr, 3);
    cairo_stroke(c.cr);
    char name[32];
    std::snprintf(name, sizeof name, "maze_bolt_%d.png", v);
    ok = c.Save(t / name);
  }
  if (ok) {
    Canvas c(256, 192);
    cairo_rectangle(c.cr, 0, 0, 256, 192);
    LayGradient(c.cr, cairo_pattern_create_radial(128, 96, 10, 128, 96, 160), {{0, 0xe0f0ff}, {1, 0x6090ff}});
    ok = c.Save(t / "maze_flash.png");
  }
  return ok;
}

// The hall: the workshop's wall with two lamps and a floor (its doors' bars are the fourth
// hall's).
bool HallBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  PanelWall(cr, 1024, 768, {{512, 80}, {120, 300}, {904, 300}});
  cairo_rectangle(cr, 0, 560, 1024, 208);
  LayGradient(cr, cairo_pattern_create_linear(0, 560, 0, 768), {{0, 0x3a3028}, {1, 0x15100c}});
  for (int i = 0; i < 9; ++i) {
    Rgb(cr, 0x000000, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 512 + (i - 4) * 60, 560);
    cairo_line_to(cr, 512 + (i - 4) * 240, 768);
    cairo_stroke(cr);
  }
  for (const auto& [x, y] : {std::pair{120.0, 300.0}, std::pair{904.0, 300.0}}) {
    GlowDisc(cr, x, y, 16, {{0, 0xffffe0}, {0.5, 0xffb040}, {1, 0x803000, 0}});
  }
  return c.Save(p);
}

// A door (192 x 320 pixels) with the sign of its puzzle on a plaque: 0 the chip path's sun,
// 1 the maze's ball.
bool HallDoor(const fs::path& p, int puzzle) {
  Canvas c(192, 320);
  cairo_t* cr = c.cr;
  Rng rng{0x77u + static_cast<uint32_t>(puzzle)};
  cairo_move_to(cr, 8, 316);
  cairo_line_to(cr, 8, 96);
  cairo_arc(cr, 96, 96, 88, kPi, 2 * kPi);
  cairo_line_to(cr, 184, 316);
  cairo_close_path(cr);
  Wood(cr, 8, 8, 176, 308, 0x6a4426, 0x3a2212, rng);
  Brass(cr, 5);
  GlowDisc(cr, 150, 210, 8, {{0, 0xfff0b0}, {0.6, 0xc9a24a}, {1, 0x6b4a1a}});
  cairo_arc(cr, 96, 90, 30, 0, 2 * kPi);
  Rgb(cr, 0x2a1a0c);
  cairo_fill(cr);
  if (puzzle == 0) {
    KindSign(cr, 0, 96, 90, 44);
  } else {
    GlowDisc(cr, 96, 90, 20, {{0, 0xffffff}, {0.4, 0x80e0ff}, {1, 0x2060a0}});
  }
  return c.Save(p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_hall9 ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  const bool ok = ChipPictures(textures) && MazePictures(textures) && HallBack(textures / "hall9_back.png") &&
                  HallDoor(textures / "hall9_door_1.png", 0) && HallDoor(textures / "hall9_door_2.png", 1);
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_hall9: pictures in " << textures << "\n";
  return 0;
}
