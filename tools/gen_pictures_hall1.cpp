// Builds the pictures of the first hall of games (sample/Data/Level/Back_Hall_1.xml) and
// its games into the sample's Data/Textures: the hall with its doors, and for each game its
// back and its pieces.
//
// Usage: gen_pictures_hall1 ASSETS_FOLDER SAMPLE_FOLDER
#include "PictureKit.h"

#include <string>

namespace {

constexpr int kDoors = 7;
// The doors' centres on the hall picture (x, y in pixels of the 1280 x 960 back).
constexpr double kDoorX[kDoors] = {160, 320, 480, 640, 800, 960, 1120};
constexpr double kDoorY = 380;

void Text(cairo_t* cr, const char* s, double x, double y, double size, uint32_t rgb, double a = 1) {
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s, &e);
  Rgb(cr, rgb, a);
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, s);
}

// Old stone blocks over the whole picture, seeded.
void StoneWall(cairo_t* cr, int w, int h, uint32_t base, uint32_t seed) {
  Rgb(cr, base);
  cairo_paint(cr);
  Rng rng{seed};
  for (int row = 0; row * 48 < h; ++row) {
    for (int col = -1; col * 96 < w; ++col) {
      const double x = col * 96 + (row % 2) * 48, y = row * 48;
      const double shade = 0.75 + rng.Next() * 0.35;
      const uint32_t r = static_cast<uint32_t>(((base >> 16) & 255) * shade) & 255,
                     g = static_cast<uint32_t>(((base >> 8) & 255) * shade) & 255,
                     b = static_cast<uint32_t>((base & 255) * shade) & 255;
      cairo_rectangle(cr, x + 2, y + 2, 92, 44);
      Rgb(cr, r << 16 | g << 8 | b);
      cairo_fill(cr);
    }
  }
  // A dark vignette round the edges.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.3, w / 2.0, h / 2.0, w * 0.75);
  LayGradient(cr, p, {{0, 0x000000, 0}, {1, 0x000000, 0.75}}, Lay::kPaint);
}

void Arch(cairo_t* cr, double cx, double cy, double w, double h) {
  cairo_move_to(cr, cx - w / 2, cy + h / 2);
  cairo_line_to(cr, cx - w / 2, cy - h / 2 + w / 2);
  cairo_arc(cr, cx, cy - h / 2 + w / 2, w / 2, kPi, 2 * kPi);
  cairo_line_to(cr, cx + w / 2, cy + h / 2);
  cairo_close_path(cr);
}

// The hall: a long vaulted room, seven arches along its back wall and a flagged floor. The
// first five hold the doors of the hall's games, with the number and emblem of each game
// carved on it; the last two were walled up (their games are played in a later hall).
constexpr int kGameDoors = 5;

// An arch walled up with rough bricks in grey mortar, sooty at its foot.
void WalledArch(cairo_t* cr, double x, double y, uint32_t seed) {
  Arch(cr, x, y, 112, 288);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  Rgb(cr, 0x4a423a);
  cairo_fill(cr);
  Rng rng{seed};
  for (int row = 0; row * 22 < 300; ++row) {
    for (int col = -1; col * 40 < 120; ++col) {
      const double bx = x - 60 + col * 40 + (row % 2) * 20, by = y - 150 + row * 22;
      const double shade = 0.6 + rng.Next() * 0.3;
      const uint32_t r = static_cast<uint32_t>(0x7a * shade), g = static_cast<uint32_t>(0x5a * shade),
                     b = static_cast<uint32_t>(0x48 * shade);
      cairo_rectangle(cr, bx + 1.5, by + 1.5, 37, 19);
      Rgb(cr, r << 16 | g << 8 | b);
      cairo_fill(cr);
    }
  }
  cairo_rectangle(cr, x - 60, y, 120, 150);
  LayGradient(cr, cairo_pattern_create_linear(0, y, 0, y + 150), {{0, 0x000000, 0}, {1, 0x000000, 0.6}});
  cairo_restore(cr);
}
bool HallBack(const fs::path& p) {
  Canvas c(1280, 960);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1280, 960, 0x5a5048, 0x4a11u);
  // The floor.
  cairo_rectangle(cr, 0, 560, 1280, 400);
  LayGradient(cr, cairo_pattern_create_linear(0, 560, 0, 960), {{0, 0x3b3129}, {1, 0x1a1511}});
  Rgb(cr, 0x0c0a08, 0.5);
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < 9; ++i) {
    cairo_move_to(cr, 640 + (i - 4) * 60, 560);
    cairo_line_to(cr, 640 + (i - 4) * 260, 960);
  }
  for (double y : {610.0, 690.0, 800.0}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 1280, y);
  }
  cairo_stroke(cr);
  const char* emblems[kGameDoors] = {"O", "III", "#", "~", "U"};
  for (int d = 0; d < kDoors; ++d) {
    const double x = kDoorX[d];
    // The frame, then the dark closed door with its planks.
    Arch(cr, x, kDoorY, 136, 300);
    Rgb(cr, 0x8a7d6c);
    cairo_fill(cr);
    if (d >= kGameDoors) {
      WalledArch(cr, x, kDoorY + 6, 0x4a20u + static_cast<uint32_t>(d));
      continue;
    }
    Arch(cr, x, kDoorY + 6, 112, 288);
    LayGradient(cr, cairo_pattern_create_linear(x - 56, 0, x + 56, 0), {{0, 0x2c1d12}, {0.5, 0x4a3320}, {1, 0x2c1d12}});
    Rgb(cr, 0x1a110a, 0.8);
    cairo_set_line_width(cr, 2);
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, x + k * 28, kDoorY - 110);
      cairo_line_to(cr, x + k * 28, kDoorY + 150);
    }
    cairo_stroke(cr);
    // The number plate and the emblem above.
    Glow(cr, x, kDoorY - 190, 34, 0xffcf7a, 0.25);
    Text(cr, std::to_string(d + 1).c_str(), x, kDoorY - 190, 34, 0xe9d9b4);
    Text(cr, emblems[d], x, kDoorY + 20, 40, 0x140c06, 0.7);
  }
  // Torches between the doors.
  for (int d = 0; d + 1 < kDoors; ++d) {
    const double x = (kDoorX[d] + kDoorX[d + 1]) / 2;
    CoreGlow(cr, x, 300, 60, 0xfff2c0, 0xff8a2a, 0.7);
    cairo_rectangle(cr, x - 4, 310, 8, 40);
    Rgb(cr, 0x2a1a0e);
    cairo_fill(cr);
  }
  return c.Save(p);
}

// An open door, lit from the room behind it: drawn over the closed door that waits.
bool DoorLit(const fs::path& p) {
  Canvas c(128, 300);
  cairo_t* cr = c.cr;
  Arch(cr, 64, 150, 112, 288);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 300), {{0, 0xfff1c6}, {0.6, 0xffb54a}, {1, 0x9c5a1c}});
  Glow(cr, 64, 150, 64, 0xffffff, 0.5);
  return c.Save(p);
}

// The chip ring: a carved board, the ring and line of sockets joined by grooves, the lock
// at the line's end with the four sockets that want the gem chips.
struct Place {
  double x, z;
};
constexpr Place kRing[15] = {{27, -61},   {-25, -126}, {-97, -164}, {-184, -168}, {-261, -139},
                             {-321, -79}, {-351, -1},  {-345, 83},  {-307, 157},  {-242, 209},
                             {-161, 231}, {-79, 218},  {-8, 171},   {36, 102},    {49, 18}};
constexpr Place kLine[9] = {{357, -64}, {280, -64}, {204, -64}, {129, -64}, {18, -64},
                            {-51, -23}, {-121, 11}, {-191, 43}, {-256, 77}};
constexpr uint32_t kGems[4] = {0xe0413a, 0x3fae5a, 0x3c7fe0, 0xe0c23a};  // chips 17, 16, 15, 14

double Px(double x) { return x + 640; }
double Py(double z) { return 480 - z; }

bool RingBack(const fs::path& p) {
  Canvas c(1280, 960);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1280, 960, 0x3a3430, 0x25u);
  // The board.
  cairo_rectangle(cr, 200, 150, 960, 600);
  LayGradient(cr, cairo_pattern_create_linear(200, 150, 1160, 750), {{0, 0x6b4a2c}, {0.5, 0x8a6238}, {1, 0x5a3c22}});
  Rgb(cr, 0x2a1a0e);
  cairo_set_line_width(cr, 10);
  cairo_rectangle(cr, 200, 150, 960, 600);
  cairo_stroke(cr);
  // The grooves.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i <= 15; ++i) {
      const Place& q = kRing[i % 15];
      if (i == 0) cairo_move_to(cr, Px(q.x), Py(q.z)); else cairo_line_to(cr, Px(q.x), Py(q.z));
    }
    for (int i = 0; i < 9; ++i) {
      if (i == 0) cairo_move_to(cr, Px(kLine[i].x), Py(kLine[i].z)); else cairo_line_to(cr, Px(kLine[i].x), Py(kLine[i].z));
    }
    Rgb(cr, pass ? 0x2b1b0f : 0xb08a5a, pass ? 1 : 0.6);
    cairo_set_line_width(cr, pass ? 22 : 28);
    cairo_stroke(cr);
  }
  // The lock's housing round line places 0..3, and the bolt's slot on its right.
  cairo_rectangle(cr, Px(90), Py(60), 320, 220);
  LayGradient(cr, cairo_pattern_create_linear(0, Py(60), 0, Py(-160)), {{0, 0x8c8f94}, {1, 0x4b4e52}});
  Rgb(cr, 0x24262a);
  cairo_set_line_width(cr, 6);
  cairo_rectangle(cr, Px(90), Py(60), 320, 220);
  cairo_stroke(cr);
  cairo_rectangle(cr, Px(410), Py(-44), 170, 40);
  Rgb(cr, 0x151515);
  cairo_fill(cr);
  // The sockets; the lock's four are ringed in the colour of the gem they want.
  auto socket = [&](const Place& q, uint32_t ring, double a) {
    cairo_arc(cr, Px(q.x), Py(q.z), 36, 0, 2 * kPi);
    Rgb(cr, 0x1b120a);
    cairo_fill(cr);
    cairo_arc(cr, Px(q.x), Py(q.z), 38, 0, 2 * kPi);
    Rgb(cr, ring, a);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  };
  for (const Place& q : kRing) socket(q, 0xc9a66b, 0.7);
  for (int i = 0; i < 9; ++i) socket(kLine[i], i < 4 ? kGems[i] : 0xc9a66b, i < 4 ? 1 : 0.7);
  for (int i = 0; i < 4; ++i) Glow(cr, Px(kLine[i].x), Py(kLine[i].z), 50, kGems[i], 0.35);
  Text(cr, "Bring the four gems to the lock", 640, 800, 28, 0xe9d9b4, 0.85);
  return c.Save(p);
}

// Chip n (0..17): a brass disc with its number; chips 14..17 carry the lock's gems.
bool Chip(const fs::path& folder, int n) {
  Canvas c(96, 96);
  cairo_t* cr = c.cr;
  cairo_arc(cr, 48, 48, 44, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(36, 32, 4, 48, 48, 46), {{0, 0xf7e3a1}, {0.6, 0xc0923e}, {1, 0x6e4f1c}});
  cairo_arc(cr, 48, 48, 44, 0, 2 * kPi);
  Rgb(cr, 0x3e2a0c);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (n >= 14) {
    const uint32_t gem = kGems[17 - n];
    CoreGlow(cr, 48, 48, 34, 0xffffff, gem, 0.9);
    cairo_arc(cr, 48, 48, 20, 0, 2 * kPi);
    Rgb(cr, gem);
    cairo_fill(cr);
  } else {
    Text(cr, std::to_string(n + 1).c_str(), 48, 50, 38, 0x3a2408);
  }
  return c.SaveFrame(folder, "ring_chip_", n + 1);
}

bool Gear(const fs::path& p) {
  Canvas c(96, 96);
  cairo_t* cr = c.cr;
  cairo_translate(cr, 48, 48);
  for (int k = 0; k < 12; ++k) {
    cairo_save(cr);
    cairo_rotate(cr, k * kPi / 6);
    cairo_rectangle(cr, -7, -46, 14, 14);
    cairo_restore(cr);
  }
  cairo_arc(cr, 0, 0, 36, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(-10, -10, 2, 0, 0, 46), {{0, 0xdadde2}, {1, 0x54585e}});
  cairo_arc(cr, 0, 0, 10, 0, 2 * kPi);
  Rgb(cr, 0x1e2024);
  cairo_fill(cr);
  return c.Save(p);
}

bool CodeWheel(const fs::path& p) {
  Canvas c(72, 40);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 2, 2, 68, 36);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 40), {{0, 0x4a4d52}, {0.5, 0xc8ccd2}, {1, 0x4a4d52}});
  Rgb(cr, 0x202226);
  cairo_set_line_width(cr, 2);
  for (int k = 0; k < 6; ++k) {
    cairo_move_to(cr, 8 + k * 11, 4);
    cairo_line_to(cr, 8 + k * 11, 36);
  }
  cairo_stroke(cr);
  return c.Save(p);
}

// A strip that repeats along its length (chains, ropes): scrolled by the scene.
bool Chain(const fs::path& p) {
  Canvas c(16, 64);
  cairo_t* cr = c.cr;
  for (int k = 0; k < 2; ++k) {
    Ellipse(cr, 8, 16 + k * 32, 6, 13);
    Rgb(cr, 0xb7bcc2);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  return c.Save(p);
}

bool Rope(const fs::path& p) {
  Canvas c(64, 16);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 3, 64, 10);
  Rgb(cr, 0xa98a5a);
  cairo_fill(cr);
  Rgb(cr, 0x5a4424);
  cairo_set_line_width(cr, 3);
  for (int k = 0; k < 4; ++k) {
    cairo_move_to(cr, k * 16, 13);
    cairo_line_to(cr, k * 16 + 12, 3);
  }
  cairo_stroke(cr);
  return c.Save(p);
}

bool Bolt(const fs::path& p) {
  Canvas c(160, 32);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 4, 160, 24);
  LayGradient(cr, cairo_pattern_create_linear(0, 4, 0, 28), {{0, 0xe6e9ee}, {0.5, 0x9aa0a8}, {1, 0x55595e}});
  cairo_rectangle(cr, 140, 0, 20, 32);
  Rgb(cr, 0x6a6e74);
  cairo_fill(cr);
  return c.Save(p);
}

bool RingPictures(const fs::path& t) {
  bool ok = RingBack(t / "ring_back.png") && Gear(t / "ring_gear.png") && CodeWheel(t / "ring_code.png") &&
            Chain(t / "ring_chain.png") && Rope(t / "ring_rope.png") && Bolt(t / "ring_bolt.png");
  for (int n = 0; n < 18 && ok; ++n) ok = Chip(t, n);
  return ok;
}


// The three discs: a bronze back with the fixed mark at the top, and three concentric discs,
// each with its gem pointer painted where it points up at the disc's own angle.
constexpr double kDiscRadius[3] = {120, 210, 300};  // scene units: blue, green, red
constexpr uint32_t kDiscColour[3] = {0x2f62c8, 0x2f9a4a, 0xc23a2e};
// The pointer's angle on the disc (scene convention: from +X towards +Z): up at the solution.
constexpr double kDiscSolution[3] = {-1.9 * kPi, -0.7 * kPi, -1.2 * kPi};

bool DiscsBack(const fs::path& p) {
  Canvas c(1280, 960);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1280, 960, 0x3d3a36, 0x11u);
  const double cx = 640, cy = 480 - 49;
  cairo_arc(cr, cx, cy, 330, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(cx - 80, cy - 80, 20, cx, cy, 340), {{0, 0x9c7b48}, {1, 0x4a3618}});
  cairo_arc(cr, cx, cy, 330, 0, 2 * kPi);
  Rgb(cr, 0x241808);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // Ticks every tenth of a half-turn.
  for (int k = 0; k < 20; ++k) {
    const double a = k * kPi / 10;
    cairo_move_to(cr, cx + std::cos(a) * 312, cy - std::sin(a) * 312);
    cairo_line_to(cr, cx + std::cos(a) * 326, cy - std::sin(a) * 326);
  }
  Rgb(cr, 0xe8d7a8, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The mark at the top the three pointers must meet.
  Glow(cr, cx, cy - 350, 50, 0xfff0b0, 0.6);
  cairo_move_to(cr, cx, cy - 318);
  cairo_line_to(cr, cx - 22, cy - 372);
  cairo_line_to(cr, cx + 22, cy - 372);
  cairo_close_path(cr);
  Rgb(cr, 0xf2d46a);
  cairo_fill(cr);
  Text(cr, "Turn every pointer to the mark", 640, 880, 28, 0xe9d9b4, 0.85);
  return c.Save(p);
}

bool Disc(const fs::path& p, int k) {
  const int size = 512;
  Canvas c(size, size);
  cairo_t* cr = c.cr;
  const double s = size / (2 * kDiscRadius[k]), cx = size / 2.0, cy = size / 2.0;
  const double outer = kDiscRadius[k] * s - 2, inner = k > 0 ? kDiscRadius[k - 1] * s : 0;
  cairo_arc(cr, cx, cy, outer, 0, 2 * kPi);
  if (inner > 0) cairo_arc_negative(cr, cx, cy, inner, 2 * kPi, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  const uint32_t col = kDiscColour[k];
  LayGradient(cr, cairo_pattern_create_radial(cx - outer / 3, cy - outer / 3, 4, cx, cy, outer),
              {{0, col | 0x404040}, {0.7, col}, {1, col & 0x7f7f7f}}, Lay::kFillKeep);
  Rgb(cr, 0x101010, 0.8);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Carved spokes so a turn shows.
  Rgb(cr, 0x000000, 0.25);
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6 + k;
    cairo_move_to(cr, cx + std::cos(a) * (inner + 8), cy - std::sin(a) * (inner + 8));
    cairo_line_to(cr, cx + std::cos(a) * (outer - 8), cy - std::sin(a) * (outer - 8));
  }
  cairo_stroke(cr);
  // The pointer: up (pi / 2) once the disc is turned by its solution angle.
  const double a = kPi / 2 - kDiscSolution[k], r = (inner + outer) / 2, h = (outer - inner) * 0.35 + 8;
  const double px = cx + std::cos(a) * r, py = cy - std::sin(a) * r;
  CoreGlow(cr, px, py, h * 1.6, 0xffffff, 0xffe080, 0.8);
  cairo_move_to(cr, cx + std::cos(a) * (r + h), cy - std::sin(a) * (r + h));
  cairo_line_to(cr, px + std::cos(a + kPi / 2) * h * 0.6, py - std::sin(a + kPi / 2) * h * 0.6);
  cairo_line_to(cr, px + std::cos(a - kPi / 2) * h * 0.6, py - std::sin(a - kPi / 2) * h * 0.6);
  cairo_close_path(cr);
  Rgb(cr, 0xf6e27a);
  cairo_fill(cr);
  return c.Save(p);
}

bool DiscsPictures(const fs::path& t) {
  return DiscsBack(t / "discs_back.png") && Disc(t / "disc_blue.png", 0) && Disc(t / "disc_green.png", 1) &&
         Disc(t / "disc_red.png", 2);
}


// The numbered books: a shelf seen from above with its three rows (pulled out at the top, in
// the middle, pushed in at the bottom), the sums the top and bottom rows want, the books.
constexpr int kBookNumbers[7] = {1, 4, 5, 7, 9, 11, 12};
constexpr uint32_t kBookColours[7] = {0x7a2a24, 0x2a4a7a, 0x2f6a3a, 0x6a4a1f, 0x5a2f6a, 0x1f5a5a, 0x7a5a24};

bool BooksBack(const fs::path& p) {
  Canvas c(1280, 960);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1280, 960, 0x3a302a, 0x77u);
  cairo_rectangle(cr, 150, 40, 980, 800);
  LayGradient(cr, cairo_pattern_create_linear(0, 40, 0, 840), {{0, 0x5b3a20}, {1, 0x3a2414}});
  // The three rows a book can stand in: bands across the shelf.
  const double rows[3] = {480 - 245, 480 - 57, 480 + 109};
  const uint32_t tints[3] = {0xf0c060, 0x000000, 0x60a0f0};
  for (int r = 0; r < 3; ++r) {
    cairo_rectangle(cr, 160, rows[r] - 125, 960, 250);
    Rgb(cr, tints[r], r == 1 ? 0.15 : 0.12);
    cairo_fill(cr);
  }
  Rgb(cr, 0x1a0f08, 0.8);
  cairo_set_line_width(cr, 4);
  for (int i = 0; i < 8; ++i) {
    cairo_move_to(cr, 640 - 455 + i * 130, 60);
    cairo_line_to(cr, 640 - 455 + i * 130, 820);
  }
  cairo_stroke(cr);
  Text(cr, "pulled out: 17", 640, 78, 30, 0xf3d58a);
  Text(cr, "pushed in: 19", 640, 880, 30, 0x9cc8f5);
  return c.Save(p);
}

bool BookPicture(const fs::path& folder, int k) {
  Canvas c(100, 240);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 4, 2, 92, 236);
  const uint32_t col = kBookColours[k];
  LayGradient(cr, cairo_pattern_create_linear(4, 0, 96, 0), {{0, col & 0x7f7f7f}, {0.5, col | 0x202020}, {1, col & 0x7f7f7f}});
  Rgb(cr, 0xd9b45a);
  cairo_set_line_width(cr, 3);
  for (double y : {30.0, 40.0, 200.0, 210.0}) {
    cairo_move_to(cr, 8, y);
    cairo_line_to(cr, 92, y);
  }
  cairo_stroke(cr);
  cairo_arc(cr, 50, 120, 32, 0, 2 * kPi);
  Rgb(cr, 0xe9d39a);
  cairo_fill(cr);
  Text(cr, std::to_string(kBookNumbers[k]).c_str(), 50, 121, 36, 0x2a1a08);
  return c.SaveFrame(folder, "book_", kBookNumbers[k]);
}

bool BookGlow(const fs::path& p, uint32_t rgb, double a) {
  Canvas c(128, 280);
  cairo_t* cr = c.cr;
  for (int i = 0; i < 8; ++i) {
    cairo_rectangle(cr, 4 + i * 2, 4 + i * 2, 120 - i * 4, 272 - i * 4);
    Rgb(cr, rgb, a / 8);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  return c.Save(p);
}

bool BooksPlaque(const fs::path& p) {
  Canvas c(360, 60);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 2, 2, 356, 56);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 60), {{0, 0xe6c77a}, {1, 0x8a6a2a}});
  Text(cr, "17 out, 19 in", 180, 31, 30, 0x2a1a08);
  return c.Save(p);
}

bool BooksPictures(const fs::path& t) {
  bool ok = BooksBack(t / "books_back.png") && BookGlow(t / "book_sel.png", 0xfff4c0, 2.5) &&
            BookGlow(t / "book_final.png", 0xf2d46a, 4) && BookGlow(t / "book_glow.png", 0x9cf2a0, 3) &&
            BooksPlaque(t / "books_plaque.png");
  for (int k = 0; k < 7 && ok; ++k) ok = BookPicture(t, k);
  return ok;
}


// The pipes: six brass pipes with five marked heights each, the lever at the right; a note
// head, its shadow, its three colour rings, its glow, a ripple at the pipe's mouth, and the
// solved marks.
constexpr double kPipeX[6] = {-300, -180, -60, 60, 180, 300};
constexpr double kPipeTop = 170;  // level 1; each next 58 lower

bool PipesBack(const fs::path& p) {
  Canvas c(1280, 960);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1280, 960, 0x35302c, 0x314u);
  cairo_rectangle(cr, 260, 120, 760, 560);
  LayGradient(cr, cairo_pattern_create_linear(0, 120, 0, 680), {{0, 0x4a3a2a}, {1, 0x2a2018}});
  for (int k = 0; k < 6; ++k) {
    const double x = kPipeX[k] + 640;
    cairo_rectangle(cr, x - 18, 480 - 250, 36, 400);
    LayGradient(cr, cairo_pattern_create_linear(x - 18, 0, x + 18, 0), {{0, 0x6b4a1a}, {0.4, 0xe6c06a}, {1, 0x5a3a12}});
    for (int i = 0; i < 5; ++i) {
      const double y = 480 - (kPipeTop - 58 * i);
      cairo_move_to(cr, x - 30, y);
      cairo_line_to(cr, x + 30, y);
    }
    Rgb(cr, 0x201408, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Text(cr, std::to_string(k + 1).c_str(), x, 480 + 180, 26, 0xe9d9b4);
  }
  for (int i = 0; i < 5; ++i) Text(cr, std::to_string(i + 1).c_str(), 640 - 370, 480 - (kPipeTop - 58 * i), 22, 0xc9b48a, 0.8);
  Text(cr, "Set the notes, then pull the lever", 640, 90, 28, 0xe9d9b4, 0.85);
  return c.Save(p);
}

bool NoteHead(const fs::path& p, uint32_t rgb, double a, bool ring) {
  Canvas c(64, 44);
  cairo_t* cr = c.cr;
  Ellipse(cr, 32, 22, ring ? 29 : 24, ring ? 19 : 15);
  if (ring) {
    Rgb(cr, rgb, a);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  } else {
    LayGradient(cr, cairo_pattern_create_radial(26, 16, 2, 32, 22, 26), {{0, rgb | 0x303030}, {1, rgb}});
  }
  return c.Save(p);
}

bool Lever(const fs::path& p) {
  Canvas c(80, 200);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 34, 30, 12, 160);
  LayGradient(cr, cairo_pattern_create_linear(34, 0, 46, 0), {{0, 0x555a60}, {0.5, 0xd0d4da}, {1, 0x555a60}});
  cairo_arc(cr, 40, 30, 22, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(34, 24, 2, 40, 30, 22), {{0, 0xff8a7a}, {1, 0x8a1a12}});
  cairo_rectangle(cr, 10, 180, 60, 18);
  Rgb(cr, 0x2a2a2a);
  cairo_fill(cr);
  return c.Save(p);
}

bool PipesPictures(const fs::path& t) {
  return PipesBack(t / "pipes_back.png") && NoteHead(t / "note.png", 0x1a1a1a, 1, false) &&
         NoteHead(t / "note_shadow.png", 0x000000, 0.4, false) && NoteHead(t / "note_red.png", 0xe03a2a, 1, true) &&
         NoteHead(t / "note_orange.png", 0xf09a2a, 1, true) && NoteHead(t / "note_green.png", 0x3ad05a, 1, true) &&
         NoteHead(t / "note_fin.png", 0x9cf2a0, 0.8, true) && Lever(t / "lever.png");
}


// The magnet: a workbench strewn with sawdust, a horseshoe magnet, and the small metal things
// lying about: a spring, a gear (the ring's), a whistle and the coin, with their shadows.
bool MagnetBack(const fs::path& p) {
  Canvas c(1280, 960);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, 1280, 960);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 1280, 960), {{0, 0x8a6236}, {0.5, 0x9c7040}, {1, 0x6a4a28}});
  Rgb(cr, 0x4a3018, 0.35);
  cairo_set_line_width(cr, 2);
  Rng rng{0x4d47u};
  for (int i = 0; i < 40; ++i) {
    const double y = rng.Next() * 960;
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, 400, y + rng.Next() * 20 - 10, 800, y + rng.Next() * 20 - 10, 1280, y);
  }
  cairo_stroke(cr);
  for (int i = 0; i < 400; ++i) {
    Rgb(cr, 0xe8c890, 0.3 + rng.Next() * 0.4);
    Ellipse(cr, rng.Next() * 1280, rng.Next() * 960, 1 + rng.Next() * 3, 1 + rng.Next() * 2);
    cairo_fill(cr);
  }
  Text(cr, "Sweep the magnet over the bench to find the coin", 640, 60, 28, 0xfff0d0, 0.9);
  return c.Save(p);
}

bool Magnet(const fs::path& p) {
  Canvas c(120, 120);
  cairo_t* cr = c.cr;
  cairo_set_line_width(cr, 30);
  cairo_arc(cr, 60, 50, 32, kPi, 2 * kPi);
  cairo_line_to(cr, 92, 100);
  cairo_move_to(cr, 28, 50);
  cairo_line_to(cr, 28, 100);
  Rgb(cr, 0xc8302a);
  cairo_stroke(cr);
  cairo_rectangle(cr, 13, 92, 30, 20);
  cairo_rectangle(cr, 77, 92, 30, 20);
  Rgb(cr, 0xd8dce2);
  cairo_fill(cr);
  return c.Save(p);
}

bool Spring(const fs::path& p) {
  Canvas c(64, 64);
  cairo_t* cr = c.cr;
  Rgb(cr, 0xb8bcc4);
  cairo_set_line_width(cr, 4);
  for (int k = 0; k < 6; ++k) {
    Ellipse(cr, 14 + k * 7, 32, 6, 20);
    cairo_stroke(cr);
  }
  return c.Save(p);
}

bool Whistle(const fs::path& p) {
  Canvas c(80, 48);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 4, 14, 50, 20);
  cairo_arc(cr, 58, 26, 16, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_linear(0, 10, 0, 42), {{0, 0xeef0f4}, {1, 0x7a7e86}});
  return c.Save(p);
}

bool Coin(const fs::path& p) {
  Canvas c(64, 64);
  cairo_t* cr = c.cr;
  cairo_arc(cr, 32, 32, 28, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(24, 22, 2, 32, 32, 30), {{0, 0xfff4b0}, {0.7, 0xe0b030}, {1, 0x8a6210}});
  Text(cr, "1", 32, 33, 30, 0x6a4a08);
  return c.Save(p);
}

bool Dust(const fs::path& p) {
  Canvas c(256, 256);
  Glow(c.cr, 128, 128, 120, 0xf0d8a8, 0.25);
  return c.Save(p);
}

bool MagnetPictures(const fs::path& t) {
  return MagnetBack(t / "magnet_back.png") && Magnet(t / "magnet.png") && Spring(t / "spring.png") &&
         Whistle(t / "whistle.png") && Coin(t / "coin.png") && Dust(t / "magnet_dust.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_hall1 ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  const bool ok = HallBack(textures / "hall1_back.png") && DoorLit(textures / "hall1_door.png") && RingPictures(textures) &&
                  DiscsPictures(textures) && BooksPictures(textures) &&
                  PipesPictures(textures) && MagnetPictures(textures);
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_hall1: pictures in " << textures << "\n";
  return 0;
}
