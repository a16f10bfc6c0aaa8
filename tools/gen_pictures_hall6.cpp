// The pictures of the sixth hall of games: the hall (a greenhouse of brass and glass with an
// arch per puzzle), the four serpent boards cut into tiles with their exchange buttons, the
// serpent mosaic's pieces and heaps, and the mechanism of the part fitting with its parts.
//
// Usage: gen_pictures_hall6 ASSETS_FOLDER SAMPLE_FOLDER (writes SAMPLE_FOLDER/Data/Textures).
#include "PictureKit.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// A backdrop of dark green-tinted stone with a soft light from above the middle.
void Backdrop(cairo_t* cr, int w, int h, uint32_t top, uint32_t bottom, uint32_t light) {
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, h), {{0, top}, {1, bottom}}, Lay::kPaint);
  Rng rng{0x6a11u};
  for (int i = 0; i < 260; ++i) {
    const double x = rng.Next() * w, y = rng.Next() * h, r = 4 + rng.Next() * 18;
    Rgb(cr, 0xffffff, 0.015 + rng.Next() * 0.02);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
  }
  Glow(cr, w / 2.0, h * 0.3, w * 0.55, light, 0.25);
}

// The hall: brass ribs of a glass roof over three arches, plants along the floor.
bool HallBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  Backdrop(cr, 1024, 768, 0x1c3a34, 0x0c1612, 0xcff0d0);
  for (int i = 0; i <= 12; ++i) {
    const double x = i * 1024 / 12.0;
    cairo_move_to(cr, 512, -40);
    cairo_line_to(cr, x, 430);
    Rgb(cr, 0xc9a24a, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  for (double y : {110.0, 230.0, 350.0}) {
    cairo_move_to(cr, 0, y + 60);
    cairo_curve_to(cr, 300, y - 20, 724, y - 20, 1024, y + 60);
    Rgb(cr, 0xc9a24a, 0.3);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  LayGradient(cr, cairo_pattern_create_linear(0, 560, 0, 768), {{0, 0x2a2218}, {1, 0x120e0a}});
  cairo_rectangle(cr, 0, 560, 1024, 208);
  cairo_fill(cr);
  Rng rng{0x6a12u};
  for (int i = 0; i < 60; ++i) {
    const double x = rng.Next() * 1024, h = 40 + rng.Next() * 90;
    cairo_move_to(cr, x, 600);
    cairo_curve_to(cr, x - 20, 600 - h * 0.5, x + 25, 600 - h * 0.8, x + 5 - rng.Next() * 10, 600 - h);
    Rgb(cr, 0x3f8a4a, 0.5 + rng.Next() * 0.4);
    cairo_set_line_width(cr, 3 + rng.Next() * 4);
    cairo_stroke(cr);
  }
  return c.Save(p);
}

// An arch of brass framing what lies behind the door: a sign of its puzzle.
bool HallDoor(const fs::path& p, int kind) {
  Canvas c(240, 400);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 20, 396);
  cairo_line_to(cr, 20, 120);
  cairo_arc(cr, 120, 120, 100, kPi, 2 * kPi);
  cairo_line_to(cr, 220, 396);
  cairo_close_path(cr);
  constexpr uint32_t kInner[3][2] = {{0x2a5a4a, 0x0c1a16}, {0x5a2a4a, 0x1a0c16}, {0x4a4a2a, 0x16160c}};
  LayGradient(cr, cairo_pattern_create_linear(0, 20, 0, 396), {{0, kInner[kind][0]}, {1, kInner[kind][1]}}, Lay::kFillKeep);
  Brass(cr, 10);
  if (kind == 0) {
    for (int i = 0; i < 4; ++i) {
      RoundRect(cr, 62 + (i % 2) * 62, 150 + (i / 2) * 62, 54, 54, 6);
      Rgb(cr, i % 3 == 0 ? 0x7fc46a : 0xe0b860, 0.85);
      cairo_fill(cr);
    }
  } else if (kind == 1) {
    constexpr uint32_t kHues[5] = {0xd8402a, 0xf08a2a, 0xf2d04e, 0x3a6ad8, 0x8a4ad0};
    for (int i = 0; i < 5; ++i) {
      cairo_arc(cr, 120 + 50 * std::cos(i * 2 * kPi / 5 - kPi / 2), 210 + 50 * std::sin(i * 2 * kPi / 5 - kPi / 2), 20, 0, 2 * kPi);
      Rgb(cr, kHues[i]);
      cairo_fill(cr);
    }
  } else {
    for (int t = 0; t < 10; ++t) {
      const double a = t * kPi / 5;
      cairo_move_to(cr, 120 + std::cos(a) * 40, 210 + std::sin(a) * 40);
      cairo_line_to(cr, 120 + std::cos(a) * 62, 210 + std::sin(a) * 62);
    }
    Rgb(cr, 0xc9a24a);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_arc(cr, 120, 210, 44, 0, 2 * kPi);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
  }
  return c.Save(p);
}

// Iron bars closing an arch until its door opens.
bool HallBars(const fs::path& p) {
  Canvas c(240, 400);
  cairo_t* cr = c.cr;
  for (int i = 0; i < 6; ++i) {
    const double x = 38 + i * 33;
    cairo_rectangle(cr, x - 5, 40, 10, 356);
    LayGradient(cr, cairo_pattern_create_linear(x - 5, 0, x + 5, 0), {{0, 0x202020}, {0.5, 0x6a6a70}, {1, 0x181818}});
  }
  for (double y : {150.0, 300.0}) {
    cairo_rectangle(cr, 24, y, 192, 12);
    Rgb(cr, 0x3a3a40);
    cairo_fill(cr);
  }
  return c.Save(p);
}

// The tile boards.

constexpr uint32_t kSerpentHues[4][3] = {
    {0x7fc46a, 0x2f6a2a, 0x12301a}, {0xe0b860, 0x8a5a20, 0x3a2410}, {0x6ab0e0, 0x2a5a8a, 0x102438}, {0xd06a6a, 0x8a2a3a, 0x38101a}};

// Board k's whole picture, 228 units a side: a coiled serpent on a tinted ground, its head
// top left, so a tile out of place shows.
void SerpentBoard(cairo_t* cr, int k) {
  const uint32_t* hue = kSerpentHues[k];
  cairo_rectangle(cr, 0, 0, 228, 228);
  LayGradient(cr, cairo_pattern_create_radial(114, 114, 10, 114, 114, 170), {{0, hue[2], 0.6}, {1, 0x0a0a08}});
  for (int i = 0; i < 8; ++i) {
    cairo_arc(cr, 114, 114, 20 + i * 14, 0, 2 * kPi);
    Rgb(cr, hue[1], 0.18);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // The body: a spiral from the middle out, wide, scaled with a lighter ridge.
  cairo_move_to(cr, 114, 114);
  for (int s = 1; s <= 180; ++s) {
    const double t = s / 180.0, a = t * 4.2 * kPi + k, r = 8 + t * 88;
    cairo_line_to(cr, 114 + r * std::cos(a), 114 + r * std::sin(a));
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Rgb(cr, 0x0a0806);
  cairo_set_line_width(cr, 26);
  cairo_stroke_preserve(cr);
  Rgb(cr, hue[1]);
  cairo_set_line_width(cr, 20);
  cairo_stroke_preserve(cr);
  Rgb(cr, hue[0], 0.8);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  const double a = 4.2 * kPi + k, hx = 114 + 96 * std::cos(a), hy = 114 + 96 * std::sin(a);
  Ellipse(cr, hx, hy, 20, 15);
  Rgb(cr, hue[1]);
  cairo_fill(cr);
  cairo_arc(cr, hx + 6, hy - 5, 4, 0, 2 * kPi);
  Rgb(cr, 0xfff0a0);
  cairo_fill(cr);
  // The board's number in its top left corner: the place it belongs to.
  char label[16];
  std::snprintf(label, sizeof label, "%d", k + 1);
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 26);
  Rgb(cr, 0xfff4d8, 0.9);
  cairo_move_to(cr, 10, 30);
  cairo_show_text(cr, label);
  cairo_rectangle(cr, 2, 2, 224, 224);
  Rgb(cr, 0xc9a24a, 0.8);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

bool SerpentTiles(const fs::path& folder) {
  for (int k = 0; k < 4; ++k) {
    Canvas board(228, 228);
    SerpentBoard(board.cr, k);
    cairo_surface_flush(board.surface);
    for (int n = 0; n < 9; ++n) {
      Canvas tile(76, 76);
      cairo_set_source_surface(tile.cr, board.surface, -76.0 * (n % 3), -76.0 * (n / 3));
      cairo_paint(tile.cr);
      cairo_rectangle(tile.cr, 0.5, 0.5, 75, 75);
      Rgb(tile.cr, 0x000000, 0.5);
      cairo_set_line_width(tile.cr, 1);
      cairo_stroke(tile.cr);
      char prefix[16];
      std::snprintf(prefix, sizeof prefix, "zmey%d_", k + 1);
      if (!tile.SaveFrame(folder, prefix, n + 1)) return false;
    }
  }
  return true;
}

bool SerpentBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  Backdrop(cr, 1024, 768, 0x243a30, 0x0e1612, 0xe0f0c0);
  // The four sunken places (scene 240 a side about (-127, 207) ... -> these pixels).
  for (int k = 0; k < 4; ++k) {
    const double x = 512 + (k % 2 ? 131 : -127) * 0.8, y = 384 - (k < 2 ? 207 : -50) * 0.8;
    RoundRect(cr, x - 100, y - 100, 200, 200, 10);
    Rgb(cr, 0x080a08, 0.8);
    cairo_fill_preserve(cr);
    Brass(cr, 4);
  }
  return c.Save(p);
}

// A round exchange button with a double arrow, across (vertical = false) or up and down.
bool ExchangeButton(const fs::path& p, bool vertical) {
  Canvas c(64, 64);
  cairo_t* cr = c.cr;
  cairo_arc(cr, 32, 32, 28, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(24, 22, 2, 32, 32, 30), {{0, 0xfff0b0}, {0.5, 0xc9a24a}, {1, 0x5a3a10}}, Lay::kFillKeep);
  Rgb(cr, 0x2a1808);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  if (vertical) cairo_rotate(cr, kPi / 2);
  cairo_move_to(cr, -18, 0);
  cairo_line_to(cr, -8, -9);
  cairo_line_to(cr, -8, -4);
  cairo_line_to(cr, 8, -4);
  cairo_line_to(cr, 8, -9);
  cairo_line_to(cr, 18, 0);
  cairo_line_to(cr, 8, 9);
  cairo_line_to(cr, 8, 4);
  cairo_line_to(cr, -8, 4);
  cairo_line_to(cr, -8, 9);
  cairo_close_path(cr);
  Rgb(cr, 0x2a1808);
  cairo_fill(cr);
  cairo_restore(cr);
  return c.Save(p);
}

bool GlowPicture(const fs::path& p, int size, uint32_t rgb) {
  Canvas c(size, size);
  GlowDisc(c.cr, size / 2.0, size / 2.0, size / 2.0, {{0, 0xffffff, 0.9}, {0.35, rgb, 0.6}, {1, rgb, 0}});
  return c.Save(p);
}

bool BoardPictures(const fs::path& t) {
  return SerpentBack(t / "zmey_back.png") && SerpentTiles(t) && ExchangeButton(t / "zmey_button_h.png", false) &&
         ExchangeButton(t / "zmey_button_v.png", true) && GlowPicture(t / "zmey_button_glow.png", 100, 0xffd070);
}

// The colour mosaic.

constexpr uint32_t kMosaicHues[5] = {0xd8402a, 0xf08a2a, 0xf2d04e, 0x3a6ad8, 0x8a4ad0};
constexpr const char* kMosaicWords[5] = {"red", "orange", "yellow", "blue", "violet"};

// A scale piece: a rounded gem of its colour with a light glint.
bool MosaicPiece(const fs::path& folder, int c) {
  Canvas p(48, 48);
  cairo_t* cr = p.cr;
  cairo_arc(cr, 24, 24, 21, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(17, 15, 2, 24, 24, 22), {{0, 0xffffff}, {0.25, kMosaicHues[c]}, {1, 0x1a1008}}, Lay::kFillKeep);
  Rgb(cr, 0x120a04, 0.9);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  char name[40];
  std::snprintf(name, sizeof name, "mosaic_piece_%s.png", kMosaicWords[c]);
  return p.Save(folder / name);
}

// A heap's layer: a mound of pieces of its colour.
bool MosaicHeap(const fs::path& folder, int c) {
  Canvas h(120, 48);
  cairo_t* cr = h.cr;
  Rng rng{0x30u + static_cast<uint32_t>(c)};
  for (int i = 0; i < 40; ++i) {
    const double t = rng.Next(), x = 10 + t * 100, top = 44 - 34 * std::sin(t * kPi);
    const double y = top + rng.Next() * (44 - top);
    cairo_arc(cr, x, y, 6 + rng.Next() * 3, 0, 2 * kPi);
    LayGradient(cr, cairo_pattern_create_radial(x - 2, y - 2, 1, x, y, 9), {{0, 0xffffff}, {0.3, kMosaicHues[c]}, {1, 0x1a1008}});
  }
  char name[40];
  std::snprintf(name, sizeof name, "mosaic_heap_%s.png", kMosaicWords[c]);
  return h.Save(folder / name);
}

// The rows of the model description of one file (tools/assets/models/hall6.txt) whose
// model starts with `prefix`: "rect NAME X Y Z W H" or "quad NAME PICTURE X Y Z W H".
struct SRow {
  std::string name;
  double x, z, w, h;
};
std::vector<SRow> ModelRows(const fs::path& assets, const std::string& file, const std::string& prefix) {
  std::ifstream in(assets / "models" / "hall6.txt");
  std::vector<SRow> rows;
  std::string line;
  bool inFile = false;
  while (std::getline(in, line)) {
    if (line.rfind("file ", 0) == 0) inFile = line == "file " + file;
    std::istringstream words(line);
    std::string kind, name, picture;
    double x, y, z, w, h;
    if (!inFile || !(words >> kind >> name) || name.rfind(prefix, 0) != 0) continue;
    if (kind == "quad" && !(words >> picture)) continue;
    if ((kind == "rect" || kind == "quad") && words >> x >> y >> z >> w >> h) rows.push_back({name, x, z, w, h});
  }
  return rows;
}

// The sockets of the mosaic, with the colour each group needs.
struct SSocket {
  double x, z;
  int colour;
};
std::vector<SSocket> MosaicSockets(const fs::path& assets) {
  std::vector<SSocket> sockets;
  const std::pair<const char*, int> groups[] = {{"T_Ogon_1_", 4}, {"T_Ogon_2_", 3}, {"T_Telo_1_", 0}, {"T_Telo_2_", 2}, {"T_Puzo_1_", 1}};
  for (const auto& [prefix, colour] : groups) {
    for (const SRow& row : ModelRows(assets, "Back_30_MG20.qvrt", prefix)) sockets.push_back({row.x, row.z, colour});
  }
  return sockets;
}

// The plate (scene 1000 x 580 about (0, 30)): a serpent's outline with a socket for each
// scale, its rim in the colour the scale wants, and a tray under each heap.
bool MosaicPlate(const fs::path& p, const std::vector<SSocket>& sockets) {
  Canvas c(800, 464);
  cairo_t* cr = c.cr;
  const auto px = [](double x) { return (x + 500) * 0.8; };
  const auto py = [](double z) { return (320 - z) * 0.8; };
  RoundRect(cr, 4, 4, 792, 456, 22);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 464), {{0, 0x3a3a36}, {1, 0x1c1c1a}}, Lay::kFillKeep);
  Brass(cr, 6);
  // The serpent's body along its spine, the head at its end and the breath rising from it.
  cairo_move_to(cr, px(-480), py(20 + 60 * std::sin(10 / 700.0 * 2 * kPi)));
  for (double x = -480; x <= 280; x += 10) cairo_line_to(cr, px(x), py(20 + 60 * std::sin((x + 470) / 700 * 2 * kPi)));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Rgb(cr, 0x0c0a08, 0.85);
  cairo_set_line_width(cr, 80);
  cairo_stroke(cr);
  Ellipse(cr, px(300), py(40), 60, 44);
  Rgb(cr, 0x0c0a08, 0.85);
  cairo_fill(cr);
  cairo_move_to(cr, px(400), py(80));
  cairo_line_to(cr, px(290), py(310));
  cairo_line_to(cr, px(510), py(310));
  cairo_close_path(cr);
  Rgb(cr, 0x0c0a08, 0.6);
  cairo_fill(cr);
  cairo_arc(cr, px(320), py(60), 6, 0, 2 * kPi);
  Rgb(cr, 0xfff0a0);
  cairo_fill(cr);
  for (const SSocket& s : sockets) {
    cairo_arc(cr, px(s.x), py(s.z), 15, 0, 2 * kPi);
    Rgb(cr, 0x050403);
    cairo_fill_preserve(cr);
    Rgb(cr, kMosaicHues[s.colour], 0.75);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  for (int h = 0; h < 5; ++h) {
    const double x = -400 + h * 200;
    Ellipse(cr, px(x), py(-215), 64, 22);
    Rgb(cr, kMosaicHues[h], 0.25);
    cairo_fill(cr);
  }
  return c.Save(p);
}

// The restart button: a brass disc with a turning arrow; lit when hovered, sunk when pressed.
bool MosaicButton(const fs::path& p, int look) {
  Canvas c(84, 84);
  cairo_t* cr = c.cr;
  if (look == 1) Glow(cr, 42, 42, 42, 0xffe090, 0.8);
  const double sink = look == 2 ? 2 : 0;
  cairo_arc(cr, 42, 42 + sink, 32, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(34, 32, 2, 42, 42, 34),
              {{0, look == 2 ? 0xa08040u : 0xfff0b0u}, {0.5, look == 2 ? 0x6a4a1au : 0xc9a24au}, {1, 0x4a3010}}, Lay::kFillKeep);
  Rgb(cr, 0x2a1808);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_arc(cr, 42, 42 + sink, 17, -kPi * 0.35, kPi * 1.3);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  const double a = -kPi * 0.35, tx = 42 + 17 * std::cos(a), ty = 42 + sink + 17 * std::sin(a);
  cairo_move_to(cr, tx + 9, ty - 4);
  cairo_line_to(cr, tx - 3, ty - 10);
  cairo_line_to(cr, tx - 1, ty + 6);
  cairo_close_path(cr);
  cairo_fill(cr);
  return c.Save(p);
}

bool MosaicPictures(const fs::path& assets, const fs::path& t) {
  Canvas back(1024, 768);
  Backdrop(back.cr, 1024, 768, 0x2a2430, 0x100c14, 0xf0d0a0);
  bool ok = back.Save(t / "mosaic_back.png") && MosaicPlate(t / "mosaic_plate.png", MosaicSockets(assets));
  for (int c = 0; c < 5 && ok; ++c) ok = MosaicPiece(t, c) && MosaicHeap(t, c);
  for (int look = 0; look < 3 && ok; ++look) {
    static const char* kNames[3] = {"mosaic_button.png", "mosaic_button_sel.png", "mosaic_button_down.png"};
    ok = MosaicButton(t / kNames[look], look);
  }
  return ok;
}

// The part fitting.

// A gear of `teeth` teeth filling a square picture, in brass or steel.
bool PartGear(const fs::path& p, int size, int teeth, bool steel) {
  Canvas c(size, size);
  cairo_t* cr = c.cr;
  const double m = size / 2.0, outer = m - 2, inner = outer * 0.8;
  for (int k = 0; k < teeth * 2; ++k) {
    const double a0 = k * kPi / teeth, a1 = (k + 1) * kPi / teeth, r = k % 2 ? inner : outer;
    cairo_arc(cr, m, m, r, a0, a1);
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, m, m, outer * 0.22, 2 * kPi, 0);
  const uint32_t light = steel ? 0xe0e4ea : 0xfff0b0, mid = steel ? 0x8a9098 : 0xc9a24a, dark = steel ? 0x3a3e44 : 0x5a3a10;
  LayGradient(cr, cairo_pattern_create_radial(m * 0.7, m * 0.6, 2, m, m, outer), {{0, light}, {0.55, mid}, {1, dark}}, Lay::kFillKeep);
  Rgb(cr, 0x1a1008, 0.9);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (int k = 0; k < 5; ++k) {
    const double a = k * 2 * kPi / 5;
    cairo_arc(cr, m + std::cos(a) * outer * 0.5, m + std::sin(a) * outer * 0.5, outer * 0.1, 0, 2 * kPi);
    Rgb(cr, 0x1a1008, 0.6);
    cairo_fill(cr);
  }
  return c.Save(p);
}

bool PartPlate(const fs::path& p) {
  Canvas c(380, 300);
  cairo_t* cr = c.cr;
  RoundRect(cr, 4, 4, 372, 292, 26);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 380, 300), {{0, 0x8a6a3a}, {0.5, 0x5a4020}, {1, 0x3a2810}}, Lay::kFillKeep);
  Brass(cr, 5);
  for (double x : {24.0, 356.0}) {
    for (double y : {24.0, 276.0}) GlowDisc(cr, x, y, 8, {{0, 0xfff0c0}, {1, 0x6a4a10}});
  }
  return c.Save(p);
}

bool PartBar(const fs::path& p) {
  Canvas c(170, 44);
  cairo_t* cr = c.cr;
  RoundRect(cr, 4, 10, 162, 24, 12);
  LayGradient(cr, cairo_pattern_create_linear(0, 10, 0, 34), {{0, 0xe0e4ea}, {0.5, 0x8a9098}, {1, 0x3a3e44}}, Lay::kFillKeep);
  Rgb(cr, 0x1a1a1a);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (double x : {18.0, 85.0, 152.0}) {
    cairo_arc(cr, x, 22, 6, 0, 2 * kPi);
    Rgb(cr, 0x1a1a1a);
    cairo_fill(cr);
  }
  return c.Save(p);
}

bool PartWeight(const fs::path& p) {
  Canvas c(44, 44);
  GlowDisc(c.cr, 22, 22, 20, {{0, 0xfff0b0}, {0.4, 0xb07a2a}, {1, 0x3a2008}});
  return c.Save(p);
}

// The room: dark panelling, and on the right each place's outline, so the player sees where
// the parts belong (scene 1280 x 960 about the centre -> these pixels).
bool PartsBack(const fs::path& assets, const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  Backdrop(cr, 1024, 768, 0x30261c, 0x120e0a, 0xffd8a0);
  RoundRect(cr, 512 - 470 * 0.8, 384 - 320 * 0.8, 400 * 0.8, 530 * 0.8, 16);
  Rgb(cr, 0x000000, 0.3);
  cairo_fill_preserve(cr);
  Rgb(cr, 0xc9a24a, 0.4);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const double dashes[] = {6, 5};
  cairo_set_dash(cr, dashes, 2, 0);
  for (const SRow& row : ModelRows(assets, "Back_40_MG25.qvrm", "K_F_")) {
    const double x = 512 + row.x * 0.8, y = 384 - row.z * 0.8;
    Ellipse(cr, x, y, row.w * 0.4, row.h * 0.4);
    Rgb(cr, 0xe8d8b0, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  return c.Save(p);
}

bool PartsPictures(const fs::path& assets, const fs::path& t) {
  Canvas lamp(120, 120);
  CoreGlow(lamp.cr, 60, 60, 58, 0xfff8e0, 0xffb040, 0.9);
  Canvas pin(28, 28);
  GlowDisc(pin.cr, 14, 14, 12, {{0, 0xffffff}, {0.4, 0xd0d4da}, {1, 0x2a2e34}});
  return PartsBack(assets, t / "parts_back.png") && lamp.Save(t / "parts_lamp.png") && pin.Save(t / "parts_pin.png") &&
         PartPlate(t / "parts_plate.png") && PartGear(t / "parts_gear_a.png", 112, 12, false) &&
         PartGear(t / "parts_gear_b.png", 120, 16, true) && PartGear(t / "parts_gear_c.png", 96, 9, false) &&
         PartBar(t / "parts_bar.png") && PartWeight(t / "parts_weight.png") && GlowPicture(t / "parts_glow.png", 128, 0x90e0ff);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_hall6 ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  const bool ok = HallBack(textures / "hall6_back.png") && HallDoor(textures / "hall6_door_1.png", 0) &&
                  HallDoor(textures / "hall6_door_2.png", 1) && HallDoor(textures / "hall6_door_3.png", 2) &&
                  HallBars(textures / "hall6_bars.png") && BoardPictures(textures) &&
                  MosaicPictures(argv[1], textures) && PartsPictures(argv[1], textures);
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_hall6: pictures in " << textures << "\n";
  return 0;
}
