// The pictures of the pile of objects on the water: the fountain's arch in the seventh hall,
// the moonlit basin with its chip tray, the floating things heaped on the water (lily pads,
// leaves, water-lily flowers, twigs, feathers), the four kinds of chips, and the particles
// of the ripple, the bubbles and the drifting down.
//
// Usage: gen_pictures_pile ASSETS_FOLDER SAMPLE_FOLDER (writes SAMPLE_FOLDER/Data/Textures).
#include "PictureKit.h"

namespace {

// Scene units to the 1024 x 768 back (0.8 pixels a unit, the scene's centre in the middle).
double Px(double x) { return 512 + 0.8 * x; }
double Py(double z) { return 384 - 0.8 * z; }

// Flagstones lit by the moon.
void Stones(cairo_t* cr, double x, double y, double w, double h, Rng& rng) {
  for (double yy = y; yy < y + h; yy += 34) {
    for (double xx = x - 30 * rng.Next(); xx < x + w; xx += 58) {
      RoundRect(cr, xx + 2, yy + 2, 54, 30, 5);
      Rgb(cr, 0x8a8aa0, 0.08 + rng.Next() * 0.12);
      cairo_fill(cr);
    }
  }
}

// The basin: a stone rim about the water (the play window, scene X -401..396, Z -40..290,
// the rim on the rebound curve just outside it), the moon's reflection, and at the left a
// tray of carved stone where the chips gather.
bool PileBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 768), {{0, 0x2a2c3a}, {1, 0x14141c}}, Lay::kPaint);
  Rng rng{0x36b0u};
  Stones(cr, 0, 0, 1024, 768, rng);
  // The rim.
  const double x0 = Px(-448), x1 = Px(443), y0 = Py(338), y1 = Py(-88);
  RoundRect(cr, x0, y0, x1 - x0, y1 - y0, 28);
  LayGradient(cr, cairo_pattern_create_linear(0, y0, 0, y1), {{0, 0x9a98a8}, {0.5, 0x6a6878}, {1, 0x8a8898}});
  RoundRect(cr, x0, y0, x1 - x0, y1 - y0, 28);
  Rgb(cr, 0x2a2a34);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The water.
  const double wx0 = Px(-428), wx1 = Px(423), wy0 = Py(318), wy1 = Py(-68);
  RoundRect(cr, wx0, wy0, wx1 - wx0, wy1 - wy0, 18);
  LayGradient(cr, cairo_pattern_create_radial(Px(120), Py(220), 20, Px(0), Py(125), 520),
              {{0, 0x3a6a8a}, {0.5, 0x1a3a5a}, {1, 0x0a1a30}});
  cairo_save(cr);
  RoundRect(cr, wx0, wy0, wx1 - wx0, wy1 - wy0, 18);
  cairo_clip(cr);
  // The moon in the water, broken by small waves.
  CoreGlow(cr, Px(150), Py(210), 120, 0xf0f4ff, 0x6a9ac8, 0.35);
  for (int i = 0; i < 14; ++i) {
    Ellipse(cr, Px(150) + (rng.Next() - 0.5) * 60, Py(210) + (i - 7) * 7, 24 + rng.Next() * 30, 2);
    Rgb(cr, 0xe8f0ff, 0.35 + 0.3 * rng.Next());
    cairo_fill(cr);
  }
  for (int i = 0; i < 120; ++i) {
    const double x = wx0 + rng.Next() * (wx1 - wx0), y = wy0 + rng.Next() * (wy1 - wy0);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 8, y - 3, x + 16, y + 3, x + 24, y);
    Rgb(cr, 0xa0c8e8, 0.12 + 0.15 * rng.Next());
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Inner edge of the rim, wet and dark.
  RoundRect(cr, wx0, wy0, wx1 - wx0, wy1 - wy0, 18);
  Rgb(cr, 0x1a1a24, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The chip tray at the left of the rim: the chips land in scene X -480..-440, Z -4..36.
  const double tx = Px(-460), ty = Py(16);
  Ellipse(cr, tx, ty, 44, 40);
  LayGradient(cr, cairo_pattern_create_radial(tx - 10, ty - 12, 6, tx, ty, 46), {{0, 0xb8b0a0}, {1, 0x5a5448}});
  Ellipse(cr, tx, ty, 34, 30);
  LayGradient(cr, cairo_pattern_create_radial(tx, ty, 4, tx, ty, 34), {{0, 0x3a3428}, {1, 0x1e1a14}});
  Glow(cr, tx, ty, 46, 0xffe0a0, 0.18);
  return c.Save(p);
}

// The fountain's arch in the hall: a stone arch over a small basin glinting with water, a
// lily pad afloat on it.
bool PileDoor(const fs::path& p) {
  Canvas c(208, 264);
  cairo_t* cr = c.cr;
  StoneArch(cr, 0x9a9aa8);
  LayGradient(cr, cairo_pattern_create_linear(0, 24, 0, 264), {{0, 0x101828}, {1, 0x1a2a40}});
  // The spout and its falling water.
  cairo_rectangle(cr, 96, 70, 16, 22);
  Rgb(cr, 0x8a8a98);
  cairo_fill(cr);
  cairo_rectangle(cr, 100, 92, 8, 110);
  LayGradient(cr, cairo_pattern_create_linear(0, 92, 0, 202), {{0, 0xc0e0ff, 0.8}, {1, 0x80b0e0, 0.3}});
  // The basin.
  Ellipse(cr, 104, 214, 82, 30);
  LayGradient(cr, cairo_pattern_create_linear(0, 184, 0, 244), {{0, 0xa8a8b8}, {1, 0x5a5a68}});
  Ellipse(cr, 104, 208, 70, 20);
  LayGradient(cr, cairo_pattern_create_radial(104, 204, 4, 104, 208, 70), {{0, 0x6aa0d0}, {1, 0x1a3a60}});
  Ellipse(cr, 80, 208, 16, 7);
  Rgb(cr, 0x4a8a3a);
  cairo_fill(cr);
  Ellipse(cr, 128, 212, 6, 4);
  Rgb(cr, 0xe8c040);
  cairo_fill(cr);
  Glow(cr, 104, 204, 60, 0xc0e0ff, 0.25);
  return c.Save(p);
}

// A lily pad with its notch and veins, sometimes a bud on it.
bool Lily(const fs::path& p) {
  Canvas c(84, 66);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 42, 33);
  cairo_arc(cr, 42, 33, 31, -kPi / 2 + 0.35, -kPi / 2 - 0.35 + 2 * kPi);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_radial(36, 26, 4, 42, 33, 34), {{0, 0x7ac05a}, {1, 0x2a6a2a}}, Lay::kFillKeep);
  Rgb(cr, 0x1a3a14);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (int k = 0; k < 9; ++k) {
    const double a = -kPi / 2 + 0.6 + k * 0.62;
    cairo_move_to(cr, 42, 33);
    cairo_line_to(cr, 42 + 27 * std::cos(a), 33 + 27 * std::sin(a));
  }
  Rgb(cr, 0xa8e080, 0.5);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  return c.Save(p);
}

// A long leaf with its midrib, in the given colours.
bool Leaf(const fs::path& p, int w, int h, uint32_t light, uint32_t dark) {
  Canvas c(w, h);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 3, h / 2.0);
  cairo_curve_to(cr, w * 0.3, 0, w * 0.75, 2, w - 3, h / 2.0);
  cairo_curve_to(cr, w * 0.75, h - 2, w * 0.3, h, 3, h / 2.0);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, w, h), {{0, light}, {1, dark}}, Lay::kFillKeep);
  Rgb(cr, 0x1a1408, 0.8);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_move_to(cr, 3, h / 2.0);
  cairo_line_to(cr, w - 3, h / 2.0);
  for (int k = 1; k < 5; ++k) {
    const double x = w * k / 5.5;
    cairo_move_to(cr, x, h / 2.0);
    cairo_line_to(cr, x + w * 0.12, h * 0.2);
    cairo_move_to(cr, x, h / 2.0);
    cairo_line_to(cr, x + w * 0.12, h * 0.8);
  }
  Rgb(cr, 0x2a1a08, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  return c.Save(p);
}

// A water-lily flower: pointed petals about a golden heart.
bool Flower(const fs::path& p) {
  Canvas c(56, 52);
  cairo_t* cr = c.cr;
  for (int ring = 0; ring < 2; ++ring) {
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4 + ring * kPi / 8, r = ring ? 15 : 24;
      cairo_save(cr);
      cairo_translate(cr, 28, 26);
      cairo_rotate(cr, a);
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, r * 0.4, -7, r * 0.8, -4, r, 0);
      cairo_curve_to(cr, r * 0.8, 4, r * 0.4, 7, 0, 0);
      cairo_restore(cr);
      LayGradient(cr, cairo_pattern_create_radial(28, 26, 2, 28, 26, 24),
                  {{0, ring ? 0xfff0f4u : 0xffd0e0u}, {1, ring ? 0xf0a0c0u : 0xc05080u}}, Lay::kFillKeep);
      Rgb(cr, 0x802050, 0.5);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  }
  GlowDisc(cr, 28, 26, 6, {{0, 0xfff0a0}, {1, 0xe0a020}});
  return c.Save(p);
}

// A forked twig with a leaf bud.
bool Twig(const fs::path& p) {
  Canvas c(88, 30);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 3, 18);
  cairo_curve_to(cr, 30, 12, 55, 20, 85, 12);
  cairo_move_to(cr, 40, 16);
  cairo_line_to(cr, 62, 4);
  cairo_move_to(cr, 22, 16);
  cairo_line_to(cr, 30, 27);
  Rgb(cr, 0x2a1a0c);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  Rgb(cr, 0x7a5430);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Ellipse(cr, 64, 5, 5, 3);
  Rgb(cr, 0x8ab040);
  cairo_fill(cr);
  return c.Save(p);
}

// A grey-white feather with its quill.
bool Feather(const fs::path& p) {
  Canvas c(72, 34);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 10, 17);
  cairo_curve_to(cr, 25, 2, 55, 2, 69, 15);
  cairo_curve_to(cr, 55, 32, 25, 32, 10, 17);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 34), {{0, 0xf4f4f8}, {0.5, 0xc8c8d4}, {1, 0xe8e8f0}}, Lay::kFillKeep);
  Rgb(cr, 0x6a6a78, 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  for (int k = 0; k < 10; ++k) {
    const double x = 16 + k * 5;
    cairo_move_to(cr, x, 17);
    cairo_line_to(cr, x + 6, 7 + (k % 2));
    cairo_move_to(cr, x, 17);
    cairo_line_to(cr, x + 6, 27 - (k % 2));
  }
  Rgb(cr, 0x9a9aa8, 0.6);
  cairo_stroke(cr);
  cairo_move_to(cr, 2, 18);
  cairo_line_to(cr, 68, 16);
  Rgb(cr, 0x8a7a60);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  return c.Save(p);
}

// Chip n (1..4): a round token of gold, silver, copper or jade with a moon, a star, a sun or
// a leaf cut in it.
bool Chip(const fs::path& folder, int n) {
  Canvas c(44, 44);
  cairo_t* cr = c.cr;
  const uint32_t light[4] = {0xffe890, 0xf0f0f8, 0xf0b080, 0xa0f0c0};
  const uint32_t dark[4] = {0xa07010, 0x70707c, 0x8a4010, 0x20804a};
  GlowDisc(cr, 22, 22, 20, {{0, light[n - 1]}, {1, dark[n - 1]}}, 2);
  cairo_arc(cr, 22, 22, 20, 0, 2 * kPi);
  Rgb(cr, 0x2a1a08);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_arc(cr, 22, 22, 15, 0, 2 * kPi);
  Rgb(cr, dark[n - 1], 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Rgb(cr, dark[n - 1]);
  switch (n) {
    case 1:  // a crescent moon
      cairo_arc(cr, 22, 22, 9, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_arc(cr, 26, 19, 8, 0, 2 * kPi);
      Rgb(cr, light[0]);
      cairo_fill(cr);
      break;
    case 2:  // a star
      for (int k = 0; k < 10; ++k) {
        const double a = -kPi / 2 + k * kPi / 5, r = k % 2 ? 4.5 : 11;
        if (k == 0) {
          cairo_move_to(cr, 22 + r * std::cos(a), 22 + r * std::sin(a));
        } else {
          cairo_line_to(cr, 22 + r * std::cos(a), 22 + r * std::sin(a));
        }
      }
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 3:  // a sun
      cairo_arc(cr, 22, 22, 6, 0, 2 * kPi);
      cairo_fill(cr);
      for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        cairo_move_to(cr, 22 + 8 * std::cos(a), 22 + 8 * std::sin(a));
        cairo_line_to(cr, 22 + 12 * std::cos(a), 22 + 12 * std::sin(a));
      }
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      break;
    default:  // a leaf
      cairo_move_to(cr, 12, 30);
      cairo_curve_to(cr, 12, 14, 24, 10, 32, 12);
      cairo_curve_to(cr, 32, 24, 24, 32, 12, 30);
      cairo_fill(cr);
      break;
  }
  Glow(cr, 16, 15, 8, 0xffffff, 0.5);
  return c.SaveFrame(folder, "pile_chip_", n);
}

// The particles: a thin ring (the ripple), a bubble with its glint, a tuft of down; and a
// dot of nothing for the effects' anchors.
bool Ring(const fs::path& p) {
  Canvas c(64, 64);
  cairo_arc(c.cr, 32, 32, 28, 0, 2 * kPi);
  Rgb(c.cr, 0xffffff, 0.9);
  cairo_set_line_width(c.cr, 2.5);
  cairo_stroke(c.cr);
  cairo_arc(c.cr, 32, 32, 22, 0, 2 * kPi);
  Rgb(c.cr, 0xffffff, 0.35);
  cairo_set_line_width(c.cr, 1.5);
  cairo_stroke(c.cr);
  return c.Save(p);
}

bool Bubble(const fs::path& p) {
  Canvas c(16, 16);
  GlowDisc(c.cr, 8, 8, 7, {{0, 0xffffff, 0.05}, {0.8, 0xd0e8ff, 0.35}, {1, 0xffffff, 0.9}});
  Glow(c.cr, 5.5, 5.5, 3, 0xffffff, 0.9);
  return c.Save(p);
}

bool Down(const fs::path& p) {
  Canvas c(16, 16);
  Rng rng{0xd0u};
  for (int k = 0; k < 12; ++k) {
    const double a = rng.Next() * 2 * kPi;
    cairo_move_to(c.cr, 8, 8);
    cairo_line_to(c.cr, 8 + 7 * std::cos(a), 8 + 7 * std::sin(a));
  }
  Rgb(c.cr, 0xffffff, 0.7);
  cairo_set_line_width(c.cr, 0.7);
  cairo_stroke(c.cr);
  Glow(c.cr, 8, 8, 3, 0xffffff, 0.9);
  return c.Save(p);
}

bool Dot(const fs::path& p) {
  Canvas c(2, 2);
  return c.Save(p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_pile ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path t = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(t);
  bool ok = PileBack(t / "pile_back.png") && PileDoor(t / "pile_door.png") && Lily(t / "pile_lily.png") &&
            Leaf(t / "pile_leaf.png", 76, 44, 0xb8d850, 0x4a7a1a) && Leaf(t / "pile_leaf_red.png", 70, 46, 0xe89040, 0x8a2a10) &&
            Flower(t / "pile_petal.png") && Twig(t / "pile_twig.png") && Feather(t / "pile_feather.png") &&
            Ring(t / "pile_ring.png") && Bubble(t / "pile_bubble.png") && Down(t / "pile_down.png") && Dot(t / "pile_dot.png");
  for (int n = 1; n <= 4 && ok; ++n) ok = Chip(t, n);
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_pile: pictures in " << t << "\n";
  return 0;
}
