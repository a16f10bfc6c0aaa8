// The pictures of the eighth hall of games: the hall (a lamplit workshop with a door per
// puzzle) and its puzzles' boards and pieces.
//
// Usage: gen_pictures_hall8 ASSETS_FOLDER SAMPLE_FOLDER (writes SAMPLE_FOLDER/Data/Textures).
#include "PictureKit.h"

namespace {

// A scene point (X right, Z up, 1280 x 960 units about the centre) on a 1024 x 768 back.
double Px(double x) { return 512 + 0.8 * x; }
double Py(double z) { return 384 - 0.8 * z; }

// Panelled oak wall with warm lamplight from the given points.
void PanelWall(cairo_t* cr, int w, int h, std::initializer_list<std::pair<double, double>> lamps) {
  Rng rng{0x8a11u};
  cairo_rectangle(cr, 0, 0, w, h);
  Wood(cr, 0, 0, w, h, 0x4a3020, 0x24160c, rng);
  cairo_new_path(cr);
  for (int col = 0; col < 8; ++col) {
    RoundRect(cr, col * w / 8.0 + 10, 30, w / 8.0 - 20, h * 0.55, 8);
    Rgb(cr, 0x120a05, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  for (const auto& [x, y] : lamps) Glow(cr, x, y, w * 0.3, 0xffb050, 0.35);
}

// The chips' four colours: red, blue, violet, green (light, dark).
constexpr uint32_t kChipColours[4][2] = {{0xf06050, 0x7a1810}, {0x60a0f0, 0x12306a}, {0xc070f0, 0x4a1670}, {0x70d060, 0x1a5a14}};

// The chip board's back: a cross of sockets, 80 units apart about (0, 30); each arm's three
// outer sockets ringed in its colour (arm 0 red up, 1 blue left, 2 violet down, 3 green right).
bool ChipBoard(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  PanelWall(cr, 1024, 768, {{120, 120}, {904, 120}});
  const double cx = Px(0), cy = Py(30), d = 64;
  const double dirs[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  for (int g = 0; g < 4; ++g) {
    const double x = cx + dirs[g][0] * 2.5 * d, y = cy + dirs[g][1] * 2.5 * d;
    const double w = dirs[g][0] != 0 ? 4 * d + 20 : d + 20, h = dirs[g][0] != 0 ? d + 20 : 4 * d + 20;
    RoundRect(cr, x - w / 2, y - h / 2, w, h, 18);
    LayGradient(cr, cairo_pattern_create_linear(0, y - h / 2, 0, y + h / 2), {{0, 0x6a5a48}, {1, 0x3a2e22}});
  }
  cairo_arc(cr, cx, cy, d * 0.75, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(cx, cy, 4, cx, cy, d * 0.75), {{0, 0x8a7a60}, {1, 0x4a3c2c}});
  for (int g = 0; g < 4; ++g) {
    for (int k = 0; k < 4; ++k) {
      const double x = cx + dirs[g][0] * d * (k + 1), y = cy + dirs[g][1] * d * (k + 1);
      if (k > 0) Glow(cr, x, y, 40, kChipColours[g][0], 0.45);
      cairo_arc(cr, x, y, 27, 0, 2 * kPi);
      Rgb(cr, 0x140c06, 0.9);
      cairo_fill_preserve(cr);
      Rgb(cr, k > 0 ? kChipColours[g][0] : 0xa08a60, 0.9);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  }
  cairo_arc(cr, cx, cy, 27, 0, 2 * kPi);
  Rgb(cr, 0x140c06, 0.9);
  cairo_fill_preserve(cr);
  Rgb(cr, 0xf0e0a0, 0.9);
  cairo_stroke(cr);
  return c.Save(p);
}

// A chip of colour g: a glass bead in a brass rim.
bool Chip(const fs::path& folder, int g) {
  Canvas c(96, 96);
  cairo_t* cr = c.cr;
  cairo_arc(cr, 48, 48, 44, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(38, 34, 4, 48, 48, 46), {{0, 0xfff0c0}, {0.6, 0xc9a24a}, {1, 0x4a3010}});
  cairo_arc(cr, 48, 48, 34, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(38, 36, 3, 48, 48, 36), {{0, 0xffffff}, {0.3, kChipColours[g][0]}, {1, kChipColours[g][1]}});
  Glow(cr, 40, 36, 14, 0xffffff, 0.5);
  char name[32];
  std::snprintf(name, sizeof name, "fis38_%d.png", g);
  return c.Save(folder / name);
}

bool ChipPictures(const fs::path& t) {
  bool ok = ChipBoard(t / "board38_back.png");
  for (int g = 0; g < 4 && ok; ++g) ok = Chip(t, g);
  return ok;
}

// The three statues' stone and their robes' colours: a king (gold), a lady (blue), a knight
// (green bronze).
constexpr uint32_t kStatueStone[3][2] = {{0xe8dcc0, 0x8a7a5a}, {0xd8dce8, 0x6a7088}, {0xc8dcc0, 0x5a7058}};
constexpr uint32_t kStatueRobe[3] = {0xc04030, 0x3a60b0, 0x4a8a40};

// Statue s drawn whole on a 256 x 540 field: the head in the top third, the body in the
// middle, the legs and plinth in the bottom; each part's picture is one third of it.
void Statue(cairo_t* cr, int s) {
  const uint32_t light = kStatueStone[s][0], dark = kStatueStone[s][1];
  const auto stone = [&](double x0, double y0, double x1, double y1) {
    LayGradient(cr, cairo_pattern_create_linear(x0, y0, x1, y1), {{0, light}, {1, dark}});
  };
  // Head and neck.
  cairo_rectangle(cr, 112, 140, 32, 40);
  stone(112, 0, 144, 0);
  Ellipse(cr, 128, 100, 46, 56);
  stone(90, 50, 170, 160);
  if (s == 0) {  // a crown
    cairo_move_to(cr, 84, 62);
    for (int k = 0; k <= 4; ++k) cairo_line_to(cr, 84 + k * 22, k % 2 ? 44 : 20), cairo_line_to(cr, 95 + k * 22, 62);
    cairo_close_path(cr);
    Rgb(cr, 0xf0c040);
    cairo_fill(cr);
  } else if (s == 1) {  // braided hair
    Ellipse(cr, 128, 70, 52, 34);
    Rgb(cr, 0x5a4030);
    cairo_fill(cr);
  } else {  // a helmet with a plume
    Ellipse(cr, 128, 76, 50, 40);
    LayGradient(cr, cairo_pattern_create_linear(80, 40, 176, 110), {{0, 0xd0d8e0}, {1, 0x5a6470}});
    cairo_rectangle(cr, 86, 92, 84, 10);
    Rgb(cr, 0x3a4048);
    cairo_fill(cr);
    Ellipse(cr, 128, 30, 14, 26);
    Rgb(cr, kStatueRobe[2]);
    cairo_fill(cr);
  }
  for (double x : {112.0, 144.0}) {
    cairo_arc(cr, x, 108, 5, 0, 2 * kPi);
    Rgb(cr, 0x2a2018, 0.7);
    cairo_fill(cr);
  }
  // Shoulders, body and arms.
  cairo_move_to(cr, 60, 190);
  cairo_curve_to(cr, 90, 176, 166, 176, 196, 190);
  cairo_line_to(cr, 214, 350);
  cairo_line_to(cr, 42, 350);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(42, 0, 214, 0), {{0, kStatueRobe[s]}, {0.5, light}, {1, kStatueRobe[s]}});
  for (double x : {48.0, 208.0}) {
    Ellipse(cr, x, 270, 16, 70);
    stone(x - 16, 200, x + 16, 340);
  }
  cairo_rectangle(cr, 60, 300, 136, 16);
  Rgb(cr, s == 2 ? 0x8a8a90 : 0xd0a040);
  cairo_fill(cr);
  // Robe's hem, legs and plinth.
  cairo_move_to(cr, 42, 360);
  cairo_line_to(cr, 214, 360);
  cairo_line_to(cr, 200, 440);
  cairo_line_to(cr, 56, 440);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(42, 0, 214, 0), {{0, kStatueRobe[s]}, {0.5, light}, {1, kStatueRobe[s]}});
  for (double x : {92.0, 164.0}) {
    cairo_rectangle(cr, x - 16, 440, 32, 50);
    stone(x - 16, 0, x + 16, 0);
  }
  RoundRect(cr, 24, 490, 208, 44, 6);
  stone(0, 490, 0, 534);
}

bool StatuePart(const fs::path& folder, int s, int row) {
  Canvas c(256, 180);
  cairo_translate(c.cr, 0, -row * 180.0);
  Statue(c.cr, s);
  char name[32];
  std::snprintf(name, sizeof name, "statue_%d_%d.png", s, row);
  return c.Save(folder / name);
}

// The gallery: three stone niches, each with its statue's colour on the plinth plate, and
// a wooden post to the right with room for three parts.
bool StatueBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  PanelWall(cr, 1024, 768, {{512, 80}});
  const double xs[4] = {-360, -120, 120, 390};
  for (int col = 0; col < 4; ++col) {
    const double x = Px(xs[col]), top = Py(150 + 90), bottom = Py(-130 - 70);
    RoundRect(cr, x - 96, top, 192, bottom - top, col == 3 ? 8 : 60);
    if (col == 3) {
      LayGradient(cr, cairo_pattern_create_linear(x - 96, 0, x + 96, 0), {{0, 0x3a2410}, {0.5, 0x6a4420}, {1, 0x2a1a0a}});
    } else {
      LayGradient(cr, cairo_pattern_create_linear(0, top, 0, bottom), {{0, 0x5a5248}, {1, 0x2a2620}});
    }
    RoundRect(cr, x - 110, bottom, 220, 40, 6);
    LayGradient(cr, cairo_pattern_create_linear(0, bottom, 0, bottom + 40), {{0, 0x9a8a70}, {1, 0x4a4030}});
    if (col < 3) {
      RoundRect(cr, x - 40, bottom + 10, 80, 20, 4);
      Rgb(cr, kStatueRobe[col]);
      cairo_fill(cr);
      Glow(cr, x, top + 40, 90, kStatueRobe[col], 0.25);
    }
  }
  return c.Save(p);
}

bool StatueShadow(const fs::path& p) {
  Canvas c(128, 96);
  cairo_save(c.cr);
  cairo_scale(c.cr, 1.0, 0.75);
  GlowDisc(c.cr, 64, 64, 64, {{0, 0x000000, 0.55}, {0.7, 0x000000, 0.35}, {1, 0x000000, 0}});
  cairo_restore(c.cr);
  return c.Save(p);
}

// Dust drifting in the lamp's light over the gallery.
bool StatueDust(const fs::path& p) {
  Canvas c(512, 384);
  Rng rng{0x55u};
  for (int k = 0; k < 60; ++k) {
    const double x = rng.Next() * 512, y = rng.Next() * 300;
    Glow(c.cr, x, y, 2 + rng.Next() * 3, 0xfff0c0, 0.3 + rng.Next() * 0.3);
  }
  return c.Save(p);
}

bool StatuePictures(const fs::path& t) {
  bool ok = StatueBack(t / "statue_back.png") && StatueShadow(t / "statue_shadow.png") && StatueDust(t / "statue_dust.png");
  for (int s = 0; s < 3 && ok; ++s) {
    for (int row = 0; row < 3 && ok; ++row) ok = StatuePart(t, s, row);
  }
  return ok;
}

// The gear wall's axles (scene points) and the radius of gear each takes.
constexpr double kAxles[8][3] = {{-360, 130, 118}, {117, 240, 94}, {201, 37, 78}, {92, 100, 48},
                                 {-176, 63, 78},   {-55, 133, 62}, {370, 67, 94}, {17, 73, 32}};

// The wall: dark planks, each axle a brass pin in a painted ring the size of the gear that
// belongs there.
bool GearBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  PanelWall(cr, 1024, 768, {{200, 100}, {824, 100}});
  RoundRect(cr, Px(-520), Py(380), 0.8 * 1000, 0.8 * 440, 24);
  LayGradient(cr, cairo_pattern_create_linear(0, Py(380), 0, Py(-60)), {{0, 0x3a3430}, {1, 0x1e1a16}});
  const double dashes[] = {6, 5};
  for (const auto& a : kAxles) {
    const double x = Px(a[0]), y = Py(a[1]), r = 0.8 * a[2];
    Glow(cr, x, y, r, 0xffd080, 0.12);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_set_dash(cr, dashes, 2, 0);
    Rgb(cr, 0xe0c080, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    GlowDisc(cr, x, y, 9, {{0, 0xfff0c0}, {0.5, 0xc9a24a}, {1, 0x3a2410}});
  }
  return c.Save(p);
}

// The table under the wall.
bool GearTable(const fs::path& p) {
  Canvas c(1024, 182);
  Rng rng{0x52u};
  RoundRect(c.cr, 4, 20, 1016, 150, 12);
  Wood(c.cr, 4, 20, 1016, 150, 0x8a5a30, 0x4a2c14, rng);
  Brass(c.cr, 3);
  return c.Save(p);
}

// A gear of the given radius: its teeth beyond the pitch circle (0.42 of the picture), a
// brass or iron face with spokes, and the hole for its axle.
bool GearPicture(const fs::path& folder, int radius) {
  Canvas c(256, 256);
  cairo_t* cr = c.cr;
  const int teeth = radius / 5;
  const double rp = 108, ro = 126, ri = 92;
  const bool iron = radius % 3 == 0;
  for (int k = 0; k < teeth; ++k) {
    const double a = k * 2 * kPi / teeth, w = kPi / teeth * 0.55;
    cairo_move_to(cr, 128 + ri * std::cos(a - w * 1.2), 128 + ri * std::sin(a - w * 1.2));
    cairo_line_to(cr, 128 + ro * std::cos(a - w * 0.7), 128 + ro * std::sin(a - w * 0.7));
    cairo_line_to(cr, 128 + ro * std::cos(a + w * 0.7), 128 + ro * std::sin(a + w * 0.7));
    cairo_line_to(cr, 128 + ri * std::cos(a + w * 1.2), 128 + ri * std::sin(a + w * 1.2));
  }
  cairo_arc(cr, 128, 128, rp, 0, 2 * kPi);
  const uint32_t light = iron ? 0xc8ccd4 : 0xf0d890, mid = iron ? 0x7a808a : 0xc09040, dark = iron ? 0x3a3e46 : 0x5a3a10;
  LayGradient(cr, cairo_pattern_create_radial(100, 96, 10, 128, 128, 128), {{0, light}, {0.6, mid}, {1, dark}});
  cairo_arc(cr, 128, 128, rp * 0.72, 0, 2 * kPi);
  Rgb(cr, dark, 0.6);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (int k = 0; k < 5; ++k) {
    const double a = k * 2 * kPi / 5 + 0.3;
    cairo_move_to(cr, 128 + 22 * std::cos(a), 128 + 22 * std::sin(a));
    cairo_line_to(cr, 128 + rp * 0.7 * std::cos(a), 128 + rp * 0.7 * std::sin(a));
  }
  Rgb(cr, dark, 0.5);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  cairo_arc(cr, 128, 128, 20, 0, 2 * kPi);
  Rgb(cr, light);
  cairo_fill(cr);
  cairo_arc(cr, 128, 128, 9, 0, 2 * kPi);
  Rgb(cr, 0x140c06);
  cairo_fill(cr);
  char name[32];
  std::snprintf(name, sizeof name, "gear_%d.png", radius);
  return c.Save(folder / name);
}

bool GearPictures(const fs::path& t) {
  bool ok = GearBack(t / "gear_back.png") && GearTable(t / "gear_table.png");
  for (int radius : {32, 48, 62, 78, 94, 118}) ok = ok && GearPicture(t, radius);
  return ok;
}

// The hall: a panelled workshop, the doors to its puzzles along the back wall.
bool HallBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  PanelWall(cr, 1024, 768, {{90, 240}, {934, 240}});
  cairo_rectangle(cr, 0, 560, 1024, 208);
  LayGradient(cr, cairo_pattern_create_linear(0, 560, 0, 768), {{0, 0x5a4430}, {1, 0x20160c}});
  Rgb(cr, 0x120a05, 0.5);
  cairo_set_line_width(cr, 2);
  for (int k = -8; k <= 8; ++k) {
    cairo_move_to(cr, 512 + k * 36, 560);
    cairo_line_to(cr, 512 + k * 150, 768);
  }
  cairo_stroke(cr);
  for (double x : {90.0, 934.0}) {
    Rgb(cr, 0x2a1a0c);
    cairo_rectangle(cr, x - 5, 250, 10, 60);
    cairo_fill(cr);
    CoreGlow(cr, x, 238, 36, 0xfff0b0, 0xff9030, 0.95);
  }
  return c.Save(p);
}

// The sign of a puzzle on its door's plaque: 0 four chips in a cross, 1 a statue's bust,
// 2 a gear.
void DoorSign(cairo_t* cr, int sign, double x, double y) {
  if (sign == 0) {
    const double at[4][2] = {{0, -12}, {-12, 0}, {0, 12}, {12, 0}};
    for (int g = 0; g < 4; ++g) {
      cairo_arc(cr, x + at[g][0], y + at[g][1], 6, 0, 2 * kPi);
      Rgb(cr, kChipColours[g][0]);
      cairo_fill(cr);
    }
  } else if (sign == 1) {
    Rgb(cr, 0xe8e0d0);
    cairo_arc(cr, x, y - 8, 8, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 11, y + 2, 22, 14);
    cairo_fill(cr);
  } else {
    Rgb(cr, 0xd8b050);
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, a);
      cairo_rectangle(cr, -3, -18, 6, 8);
      cairo_restore(cr);
      cairo_fill(cr);
    }
    cairo_arc(cr, x, y, 12, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, x, y, 4, 0, 2 * kPi);
    Rgb(cr, 0x2a1a0c);
    cairo_fill(cr);
  }
}

// A door of the hall: a panelled oak door in a carved frame, the puzzle's sign above it.
bool HallDoor(const fs::path& p, int sign) {
  Canvas c(192, 320);
  cairo_t* cr = c.cr;
  Rng rng{0x77u + static_cast<uint32_t>(sign)};
  RoundRect(cr, 4, 30, 184, 290, 20);
  Rgb(cr, 0x2a1a0e);
  cairo_fill(cr);
  RoundRect(cr, 20, 90, 152, 230, 10);
  Wood(cr, 20, 90, 152, 230, 0x7a5028, 0x4a2c12, rng);
  Brass(cr, 3);
  for (double y : {110.0, 215.0}) {
    RoundRect(cr, 36, y, 120, 90, 6);
    Rgb(cr, 0x1a0e06, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  GlowDisc(cr, 150, 215, 7, {{0, 0xfff0b0}, {0.6, 0xc9a24a}, {1, 0x6b4a1a}});
  cairo_arc(cr, 96, 58, 26, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(90, 52, 2, 96, 58, 26), {{0, 0x5a4028}, {1, 0x24160a}}, Lay::kFillKeep);
  Brass(cr, 2);
  DoorSign(cr, sign, 96, 58);
  return c.Save(p);
}

// A closed door's shutter of slats, drawn over it until the door opens.
bool HallShutter(const fs::path& p) {
  Canvas c(192, 320);
  cairo_t* cr = c.cr;
  for (double y = 96; y < 316; y += 22) {
    RoundRect(cr, 22, y, 148, 18, 4);
    LayGradient(cr, cairo_pattern_create_linear(0, y, 0, y + 18), {{0, 0x6a6a70}, {1, 0x2a2a30}});
  }
  RoundRect(cr, 78, 190, 36, 40, 6);
  Rgb(cr, 0x8a7a4a);
  cairo_fill(cr);
  return c.Save(p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_hall8 ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  const bool ok = HallBack(textures / "hall8_back.png") && HallShutter(textures / "hall8_bars.png") &&
                  HallDoor(textures / "hall8_door_1.png", 0) && HallDoor(textures / "hall8_door_2.png", 1) &&
                  HallDoor(textures / "hall8_door_3.png", 2) && ChipPictures(textures) &&
                  StatuePictures(textures) && GearPictures(textures);
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_hall8: pictures in " << textures << "\n";
  return 0;
}
