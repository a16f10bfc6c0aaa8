// The pictures of the seventh hall of games: the moonlit courtyard with its yard gate and
// the gate's bars, and the raked yard (its ground with six lost things, and the fallen
// leaves and twigs heaped over them).
//
// Usage: gen_pictures_hall7 ASSETS_FOLDER SAMPLE_FOLDER (writes SAMPLE_FOLDER/Data/Textures).
#include "PictureKit.h"

namespace {

// Scene units to the 1024 x 768 backs (0.8 pixels a unit, the scene's centre in the middle).
double Px(double x) { return 512 + 0.8 * x; }
double Py(double z) { return 384 - 0.8 * z; }

void Title(cairo_t* cr, const char* text, double x, double y, double size, uint32_t rgb) {
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  Rgb(cr, rgb, 0.9);
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, text);
}

// A night sky over a flagged courtyard, a stone wall across it and the moon.
bool HallBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 420), {{0, 0x0c1430}, {1, 0x2a3458}}, Lay::kPaint);
  Rng rng{0x7a11u};
  for (int i = 0; i < 90; ++i) {
    cairo_arc(cr, rng.Next() * 1024, rng.Next() * 300, 0.6 + rng.Next() * 1.2, 0, 2 * kPi);
    Rgb(cr, 0xf0f0ff, 0.4 + rng.Next() * 0.5);
    cairo_fill(cr);
  }
  CoreGlow(cr, 800, 110, 90, 0xfffbe8, 0xa0b0e0, 0.5);
  cairo_arc(cr, 800, 110, 38, 0, 2 * kPi);
  Rgb(cr, 0xf4f0dc);
  cairo_fill(cr);
  // The wall, its blocks lit by the moon.
  cairo_rectangle(cr, 0, 200, 1024, 300);
  LayGradient(cr, cairo_pattern_create_linear(0, 200, 0, 500), {{0, 0x4a4a58}, {1, 0x262630}});
  for (int row = 0; row < 8; ++row) {
    for (int col = -1; col < 17; ++col) {
      const double x = col * 64 + (row % 2) * 32, y = 200 + row * 38;
      Rgb(cr, 0x7a7a90, 0.12 + rng.Next() * 0.12);
      cairo_rectangle(cr, x + 2, y + 2, 60, 34);
      cairo_fill(cr);
    }
  }
  // The flagstones.
  cairo_rectangle(cr, 0, 500, 1024, 268);
  LayGradient(cr, cairo_pattern_create_linear(0, 500, 0, 768), {{0, 0x3a3a44}, {1, 0x1a1a20}});
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 12; ++col) {
      Rgb(cr, 0x8a8aa0, 0.06 + rng.Next() * 0.1);
      RoundRect(cr, col * 88 + (row % 2) * 44 - 20, 506 + row * 54, 82, 48, 6);
      cairo_fill(cr);
    }
  }
  Glow(cr, Px(-240), Py(-20), 260, 0xffc070, 0.18);
  Title(cr, "THE MOONLIT COURTYARD", 512, 50, 34, 0xd9d0b0);
  return c.Save(p);
}

// The yard gate: an arched wooden door in a stone frame, a sheaf of leaves by it.
bool HallGate(const fs::path& p) {
  Canvas c(208, 264);
  cairo_t* cr = c.cr;
  StoneArch(cr, 0x8a8a98);
  LayGradient(cr, cairo_pattern_create_linear(24, 0, 184, 0), {{0, 0x4a2a14}, {0.5, 0x7a4a24}, {1, 0x3a200e}}, Lay::kFillKeep);
  Rgb(cr, 0x1a0c04);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int k = 1; k < 5; ++k) {
    cairo_move_to(cr, 24 + k * 32, 60);
    cairo_line_to(cr, 24 + k * 32, 264);
    Rgb(cr, 0x1a0c04, 0.6);
    cairo_stroke(cr);
  }
  // A rake leaning on the door: what waits behind it.
  cairo_move_to(cr, 60, 250);
  cairo_line_to(cr, 150, 90);
  Rgb(cr, 0xc8a060);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  for (int t = -3; t <= 3; ++t) {
    cairo_move_to(cr, 150 + t * 8, 92 + t * 4.5);
    cairo_line_to(cr, 150 + t * 8 - 10, 92 + t * 4.5 - 18);
  }
  Rgb(cr, 0x9a9aa8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Rng rng{0x9a7e1u};
  for (int i = 0; i < 14; ++i) {
    Ellipse(cr, 40 + rng.Next() * 130, 230 + rng.Next() * 30, 10, 5);
    Rgb(cr, i % 2 ? 0xc07a2a : 0x9a5a1a, 0.9);
    cairo_fill(cr);
  }
  return c.Save(p);
}

// Iron bars over a closed gate.
bool HallBars(const fs::path& p) {
  Canvas c(216, 272);
  cairo_t* cr = c.cr;
  for (int k = 0; k < 7; ++k) {
    cairo_rectangle(cr, 14 + k * 30, 0, 8, 272);
  }
  cairo_rectangle(cr, 0, 90, 216, 10);
  cairo_rectangle(cr, 0, 200, 216, 10);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 216, 0), {{0, 0x3a3a40}, {0.5, 0x8a8a94}, {1, 0x2a2a30}});
  return c.Save(p);
}

// The yard: packed earth inside a wooden fence (scene X -280..600, Z -240..420), and in the
// ground about the six spots the lost things: a key, a coin, a ring, a thimble, a brooch and
// a button, each with a faint glint.
bool RakeBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 768), {{0, 0x1a2a18}, {1, 0x0e160c}}, Lay::kPaint);
  Rng rng{0x38u};
  for (int i = 0; i < 300; ++i) {
    cairo_arc(cr, rng.Next() * 1024, rng.Next() * 768, 1 + rng.Next() * 3, 0, 2 * kPi);
    Rgb(cr, 0x3a5a2a, 0.3);
    cairo_fill(cr);
  }
  const double x0 = Px(-280), x1 = Px(600), y0 = Py(420), y1 = Py(-240);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  LayGradient(cr, cairo_pattern_create_radial(Px(160), Py(120), 40, Px(160), Py(120), 420),
              {{0, 0x8a6a44}, {0.7, 0x6a5034}, {1, 0x4a3824}});
  for (int i = 0; i < 500; ++i) {
    cairo_arc(cr, x0 + rng.Next() * (x1 - x0), y0 + rng.Next() * (y1 - y0), 0.8 + rng.Next() * 2, 0, 2 * kPi);
    Rgb(cr, rng.Next() < 0.5 ? 0xa88a60 : 0x4a3420, 0.5);
    cairo_fill(cr);
  }
  // The fence: posts and two rails on every side.
  Rgb(cr, 0x5a3a1a);
  cairo_set_line_width(cr, 7);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_stroke(cr);
  Rgb(cr, 0x8a6236);
  cairo_set_line_width(cr, 3);
  cairo_rectangle(cr, x0 - 6, y0 - 6, x1 - x0 + 12, y1 - y0 + 12);
  cairo_stroke(cr);
  for (double x = x0; x <= x1 + 1; x += 44) {
    for (double y : {y0, y1}) {
      RoundRect(cr, x - 7, y - 12, 14, 24, 3);
      Rgb(cr, 0x6a4422);
      cairo_fill(cr);
    }
  }
  for (double y = y0; y <= y1 + 1; y += 44) {
    for (double x : {x0, x1}) {
      RoundRect(cr, x - 12, y - 7, 24, 14, 3);
      Rgb(cr, 0x6a4422);
      cairo_fill(cr);
    }
  }
  // The lost things at the six spots.
  const double spots[6][2] = {{58, 105}, {91, 108}, {139, 114}, {186, 119}, {218, 124}, {250, 133}};
  for (int k = 0; k < 6; ++k) {
    const double x = Px(spots[k][0]), y = Py(spots[k][1]);
    Glow(cr, x, y, 22, 0xfff0a0, 0.45);
    const uint32_t metal = k % 2 ? 0xd8b040 : 0xc8c8d0;
    Rgb(cr, metal);
    switch (k) {
      case 0:  // a key
        cairo_arc(cr, x - 6, y, 5, 0, 2 * kPi);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, x - 1, y - 1.5, 12, 3);
        cairo_rectangle(cr, x + 8, y, 3, 4);
        cairo_fill(cr);
        break;
      case 1:  // a coin
        cairo_arc(cr, x, y, 8, 0, 2 * kPi);
        cairo_fill(cr);
        break;
      case 2:  // a ring with a stone
        cairo_arc(cr, x, y + 1, 6, 0, 2 * kPi);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_arc(cr, x, y - 6, 3, 0, 2 * kPi);
        Rgb(cr, 0xd03040);
        cairo_fill(cr);
        break;
      case 3:  // a thimble
        RoundRect(cr, x - 5, y - 7, 10, 14, 4);
        cairo_fill(cr);
        break;
      case 4:  // a brooch
        Ellipse(cr, x, y, 9, 6);
        cairo_fill(cr);
        cairo_arc(cr, x, y, 3, 0, 2 * kPi);
        Rgb(cr, 0x3060d0);
        cairo_fill(cr);
        break;
      default:  // a button
        cairo_arc(cr, x, y, 7, 0, 2 * kPi);
        cairo_fill(cr);
        for (int h = 0; h < 4; ++h) {
          cairo_arc(cr, x + (h % 2 ? 2.5 : -2.5), y + (h / 2 ? 2.5 : -2.5), 1, 0, 2 * kPi);
          Rgb(cr, 0x3a2a10);
          cairo_fill(cr);
        }
        break;
    }
  }
  Title(cr, "Rake the leaves aside to find the six lost things", 512, 712, 24, 0xe8dcb0);
  return c.Save(p);
}

// Piece n (1..4): two autumn leaves and two twig bundles, 64 x 44 scene units.
bool RakePiece(const fs::path& folder, int n) {
  Canvas c(64, 44);
  cairo_t* cr = c.cr;
  const uint32_t hues[4] = {0xc8641e, 0xd8a02a, 0x8a5a2a, 0xa83a1a};
  if (n % 2) {
    cairo_move_to(cr, 4, 22);
    cairo_curve_to(cr, 18, 0, 46, 0, 60, 22);
    cairo_curve_to(cr, 46, 44, 18, 44, 4, 22);
    LayGradient(cr, cairo_pattern_create_linear(0, 0, 64, 44), {{0, hues[n - 1]}, {1, 0x5a2a0a}}, Lay::kFillKeep);
    Rgb(cr, 0x3a1a06);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 4, 22);
    cairo_line_to(cr, 60, 22);
    for (int k = 1; k < 4; ++k) {
      cairo_move_to(cr, 10 + k * 12, 22);
      cairo_line_to(cr, 18 + k * 12, 10);
      cairo_move_to(cr, 10 + k * 12, 22);
      cairo_line_to(cr, 18 + k * 12, 34);
    }
    Rgb(cr, 0x4a2008, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  } else {
    Rng rng{static_cast<uint32_t>(n) * 977u};
    for (int k = 0; k < 6; ++k) {
      const double y = 8 + rng.Next() * 28;
      cairo_move_to(cr, 3 + rng.Next() * 6, y);
      cairo_line_to(cr, 56 + rng.Next() * 6, y + (rng.Next() - 0.5) * 16);
      Rgb(cr, k % 2 ? hues[n - 1] : 0x5a3a1a);
      cairo_set_line_width(cr, 2 + rng.Next() * 2);
      cairo_stroke(cr);
    }
    Ellipse(cr, 32, 22, 14, 8);
    Rgb(cr, 0xb0702a, 0.8);
    cairo_fill(cr);
  }
  return c.SaveFrame(folder, "rake_piece_", n);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_hall7 ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  bool ok = HallBack(textures / "hall7_back.png") && HallGate(textures / "hall7_gate.png") &&
            HallBars(textures / "hall7_bars.png") && RakeBack(textures / "rake_back.png");
  for (int n = 1; n <= 4 && ok; ++n) ok = RakePiece(textures, n);
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_hall7: pictures in " << textures << "\n";
  return 0;
}
