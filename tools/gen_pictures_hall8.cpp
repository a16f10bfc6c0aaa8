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
                  HallDoor(textures / "hall8_door_3.png", 2) && ChipPictures(textures);
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_hall8: pictures in " << textures << "\n";
  return 0;
}
