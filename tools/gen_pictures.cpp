// Paints the sample's pictures with cairo: the moor at dusk, the loading screen, the
// objects found on the moor and the cursors. Procedural and seeded, so every build makes
// the same pictures.
//
// Usage: gen_pictures ASSETS_FOLDER SAMPLE_FOLDER
//   writes SAMPLE_FOLDER/Data/Textures/*.png (the particles *.tga) and SAMPLE_FOLDER/Data/Cursors/*.png
#include "PictureKit.h"

#include <algorithm>
#include <string>

namespace {

// A ridge line across the picture: smooth noise of a few sines.
void Hill(cairo_t* cr, double w, double h, double base, double amp, double phase, uint32_t colour) {
  cairo_move_to(cr, 0, h);
  for (double x = 0; x <= w; x += 4) {
    const double y = base - amp * (0.55 * std::sin(x / 210 + phase) + 0.3 * std::sin(x / 97 + 2 * phase) +
                                   0.15 * std::sin(x / 41 + 3 * phase));
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  Rgb(cr, colour);
  cairo_fill(cr);
}

void Tree(cairo_t* cr, double x, double ground, double height, Rng& rng) {
  Rgb(cr, 0x0b0d12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, height / 14);
  cairo_move_to(cr, x, ground);
  cairo_curve_to(cr, x - 6, ground - height * 0.4, x + 8, ground - height * 0.6, x + 2, ground - height);
  cairo_stroke(cr);
  for (int i = 0; i < 9; ++i) {
    const double a = -kPi / 2 + (rng.Next() - 0.5) * 2.2, len = height * (0.25 + 0.35 * rng.Next());
    const double sx = x + (rng.Next() - 0.5) * 6, sy = ground - height * (0.45 + 0.5 * rng.Next());
    cairo_set_line_width(cr, height / 40);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx + std::cos(a) * len, sy + std::sin(a) * len);
    cairo_stroke(cr);
  }
}

void Cottage(cairo_t* cr, double x, double ground, double s) {
  // Walls, thatched roof, chimney with smoke, and one warm window.
  Rgb(cr, 0x121419);
  cairo_rectangle(cr, x, ground - 70 * s, 150 * s, 70 * s);
  cairo_fill(cr);
  cairo_move_to(cr, x - 18 * s, ground - 66 * s);
  cairo_line_to(cr, x + 75 * s, ground - 130 * s);
  cairo_line_to(cr, x + 168 * s, ground - 66 * s);
  cairo_close_path(cr);
  Rgb(cr, 0x0d0f13);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 112 * s, ground - 140 * s, 14 * s, 40 * s);
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    Rgb(cr, 0x8a8f9c, 0.10 - i * 0.014);
    cairo_arc(cr, x + 119 * s + i * 9 * s, ground - (150 + i * 22) * s, (10 + i * 5) * s, 0, 2 * kPi);
    cairo_fill(cr);
  }
  GlowDisc(cr, x + 48 * s, ground - 38 * s, 70 * s, {{0, 0xffc46a, 0.45}, {1, 0xffc46a, 0}}, 2);
  Rgb(cr, 0xffcf7a);
  cairo_rectangle(cr, x + 36 * s, ground - 50 * s, 24 * s, 22 * s);
  cairo_fill(cr);
  Rgb(cr, 0x121419);
  cairo_set_line_width(cr, 2.5 * s);
  cairo_move_to(cr, x + 48 * s, ground - 50 * s);
  cairo_line_to(cr, x + 48 * s, ground - 28 * s);
  cairo_move_to(cr, x + 36 * s, ground - 39 * s);
  cairo_line_to(cr, x + 60 * s, ground - 39 * s);
  cairo_stroke(cr);
}

void Moor(cairo_t* cr, double w, double h, double dim) {
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, h * 0.7),
              {{0, 0x1b2340}, {0.45, 0x4a3c5e}, {0.8, 0xb8656a}, {1, 0xe3a36b}}, Lay::kPaint);
  Rng rng{7};
  for (int i = 0; i < 140; ++i) {
    const double x = rng.Next() * w, y = rng.Next() * h * 0.35, r = 0.6 + rng.Next() * 1.2;
    Rgb(cr, 0xf2f0e6, 0.25 + 0.6 * rng.Next() * (1 - y / (h * 0.35)));
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
  }
  // A low moon behind thin cloud.
  LayGradient(cr, cairo_pattern_create_radial(w * 0.74, h * 0.22, 10, w * 0.74, h * 0.22, 160),
              {{0, 0xfff1d0, 0.5}, {1, 0xfff1d0, 0}}, Lay::kPaint);
  Rgb(cr, 0xf6ead0);
  cairo_arc(cr, w * 0.74, h * 0.22, 38, 0, 2 * kPi);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    Rgb(cr, 0x2a2540, 0.35);
    Ellipse(cr, w * (0.15 + 0.2 * i), h * (0.16 + 0.05 * (i % 2)), 180, 18);
    cairo_fill(cr);
  }
  Hill(cr, w, h, h * 0.62, 60, 0.3, 0x3a3048);
  Hill(cr, w, h, h * 0.68, 45, 1.7, 0x2a2537);
  Hill(cr, w, h, h * 0.76, 30, 2.9, 0x1b1a26);
  Cottage(cr, w * 0.66, h * 0.745, 1.3);
  Rng trees{11};
  Tree(cr, w * 0.12, h * 0.8, 230, trees);
  Tree(cr, w * 0.9, h * 0.79, 180, trees);
  Tree(cr, w * 0.57, h * 0.75, 110, trees);
  Hill(cr, w, h, h * 0.88, 18, 4.1, 0x101018);
  // Heather tufts and ground mist.
  Rng heather{3};
  for (int i = 0; i < 260; ++i) {
    const double x = heather.Next() * w, y = h * (0.86 + 0.14 * heather.Next());
    Rgb(cr, heather.Next() < 0.5 ? 0x3b2440 : 0x22182a, 0.9);
    cairo_arc(cr, x, y, 2 + 5 * heather.Next(), 0, 2 * kPi);
    cairo_fill(cr);
  }
  LayGradient(cr, cairo_pattern_create_linear(0, h * 0.7, 0, h * 0.86),
              {{0, 0xb9aac4, 0}, {0.6, 0xb9aac4, 0.22}, {1, 0xb9aac4, 0}}, Lay::kPaint);
  if (dim > 0) {
    Rgb(cr, 0x05060a, dim);
    cairo_paint(cr);
  }
}

bool Lantern(const fs::path& p) {
  Canvas c(128, 192);
  cairo_t* cr = c.cr;
  LayGradient(cr, cairo_pattern_create_radial(64, 110, 4, 64, 110, 64), {{0, 0xffd27a, 0.7}, {1, 0xffd27a, 0}},
              Lay::kPaint);
  Rgb(cr, 0x2a2420);
  cairo_set_line_width(cr, 5);
  cairo_arc(cr, 64, 40, 18, kPi, 2 * kPi);
  cairo_stroke(cr);
  cairo_rectangle(cr, 40, 50, 48, 10);
  cairo_fill(cr);
  cairo_rectangle(cr, 36, 160, 56, 12);
  cairo_fill(cr);
  Rgb(cr, 0xffe3a0, 0.9);
  cairo_rectangle(cr, 44, 60, 40, 100);
  cairo_fill(cr);
  Rgb(cr, 0x2a2420);
  cairo_set_line_width(cr, 4);
  for (double x : {44.0, 64.0, 84.0}) {
    cairo_move_to(cr, x, 60);
    cairo_line_to(cr, x, 160);
  }
  cairo_stroke(cr);
  Rgb(cr, 0xff9a3a);
  cairo_move_to(cr, 64, 92);
  cairo_curve_to(cr, 74, 110, 70, 126, 64, 128);
  cairo_curve_to(cr, 58, 126, 54, 110, 64, 92);
  cairo_fill(cr);
  return c.Save(p);
}

bool Key(const fs::path& p) {
  Canvas c(144, 72);
  cairo_t* cr = c.cr;
  SetGradient(cr, cairo_pattern_create_linear(0, 20, 0, 52), {{0, 0xe0c27a}, {0.5, 0x9c7a3a}, {1, 0x5c4420}});
  cairo_set_line_width(cr, 9);
  cairo_arc(cr, 32, 36, 18, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_rectangle(cr, 50, 32, 80, 9);
  cairo_fill(cr);
  cairo_rectangle(cr, 108, 40, 8, 16);
  cairo_rectangle(cr, 122, 40, 8, 12);
  cairo_fill(cr);
  return c.Save(p);
}

bool Book(const fs::path& p) {
  Canvas c(160, 112);
  cairo_t* cr = c.cr;
  Rgb(cr, 0x000000, 0.35);
  cairo_rectangle(cr, 16, 20, 136, 84);
  cairo_fill(cr);
  Rgb(cr, 0x5a1e22);
  cairo_rectangle(cr, 10, 12, 136, 84);
  cairo_fill(cr);
  Rgb(cr, 0xe9dfc4);
  cairo_rectangle(cr, 140, 16, 8, 76);
  cairo_fill(cr);
  Rgb(cr, 0xc9a24a);
  cairo_set_line_width(cr, 3);
  cairo_rectangle(cr, 22, 24, 112, 60);
  cairo_stroke(cr);
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 18);
  cairo_move_to(cr, 38, 60);
  cairo_show_text(cr, "Diary");
  return c.Save(p);
}

bool LoadingPictures(const fs::path& t) {
  {
    Canvas c(1280, 960);
    Moor(c.cr, 1280, 960, 0.35);
    cairo_t* cr = c.cr;
    cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 92);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "Brackenmoor", &e);
    Rgb(cr, 0x000000, 0.5);
    cairo_move_to(cr, 640 - e.width / 2 + 4, 300 + 4);
    cairo_show_text(cr, "Brackenmoor");
    SetGradient(cr, cairo_pattern_create_linear(0, 220, 0, 310), {{0, 0xf6e3a8}, {1, 0xb58a3c}});
    cairo_move_to(cr, 640 - e.width / 2, 300);
    cairo_show_text(cr, "Brackenmoor");
    if (!c.Save(t / "load_back.png")) return false;
  }
  {
    Canvas c(620, 44);
    cairo_t* cr = c.cr;
    Rgb(cr, 0x0c0a10, 0.8);
    cairo_rectangle(cr, 0, 0, 620, 44);
    cairo_fill(cr);
    cairo_rectangle(cr, 10, 8, 600, 28);
    LayGradient(cr, cairo_pattern_create_linear(0, 8, 0, 36), {{0, 0xffe3a0}, {0.5, 0xe39a3c}, {1, 0x9a5420}});
    Rgb(cr, 0xc9a24a);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 3, 3, 614, 38);
    cairo_stroke(cr);
    if (!c.Save(t / "load_bar.png")) return false;
  }
  {
    Canvas c(8, 8);
    Rgb(c.cr, 0x000000);
    cairo_paint(c.cr);
    if (!c.Save(t / "load_mask.png")) return false;
  }
  {
    // Dark edges that frame the picture on wide screens; clear in the middle.
    Canvas c(320, 240);
    LayGradient(c.cr, cairo_pattern_create_radial(160, 120, 110, 160, 120, 210),
                {{0, 0x000000, 0}, {1, 0x000000, 0.55}}, Lay::kPaint);
    if (!c.Save(t / "obrezka.png")) return false;
  }
  return true;
}

void Outline(cairo_t* cr) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Rgb(cr, 0x1a1410);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke_preserve(cr);
  Rgb(cr, 0xf1e6c8);
  cairo_fill(cr);
}

bool Cursors(const fs::path& d) {
  {
    Canvas c(32, 32);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 3, 2);
    cairo_line_to(cr, 3, 25);
    cairo_line_to(cr, 9, 19);
    cairo_line_to(cr, 14, 29);
    cairo_line_to(cr, 18, 27);
    cairo_line_to(cr, 13, 18);
    cairo_line_to(cr, 21, 18);
    cairo_close_path(cr);
    Outline(cr);
    if (!c.Save(d / "cur_def.png")) return false;
  }
  {
    Canvas c(32, 32);
    cairo_t* cr = c.cr;
    cairo_arc(cr, 16, 16, 11, 0, 2 * kPi);
    Rgb(cr, 0xffd27a, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 16, 16, 4, 0, 2 * kPi);
    Outline(cr);
    if (!c.Save(d / "cur_click.png")) return false;
  }
  {
    // An open hand: palm and four fingers.
    Canvas c(32, 32);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 8, 14, 16, 14);
    for (int i = 0; i < 4; ++i) cairo_rectangle(cr, 8 + i * 4.2, 4 + (i == 0 || i == 3 ? 3 : 0), 3.4, 12);
    cairo_rectangle(cr, 3, 15, 6, 4);
    Outline(cr);
    if (!c.Save(d / "cur_vzat.png")) return false;
  }
  {
    Canvas c(32, 32);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 2, 16);
    cairo_curve_to(cr, 10, 5, 22, 5, 30, 16);
    cairo_curve_to(cr, 22, 27, 10, 27, 2, 16);
    Outline(cr);
    Rgb(cr, 0x3a6a8a);
    cairo_arc(cr, 16, 16, 5, 0, 2 * kPi);
    cairo_fill(cr);
    if (!c.Save(d / "cur_glaz.png")) return false;
  }
  {
    Canvas c(32, 32);
    cairo_t* cr = c.cr;
    Rgb(cr, 0x1a1410);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 19, 19);
    cairo_line_to(cr, 29, 29);
    cairo_stroke(cr);
    cairo_arc(cr, 13, 13, 9, 0, 2 * kPi);
    Rgb(cr, 0xbfd6e6, 0.5);
    cairo_fill_preserve(cr);
    Rgb(cr, 0xf1e6c8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (!c.Save(d / "cur_lupa.png")) return false;
  }
  {
    // The gear: eight frames side by side, each turned by an eighth of a tooth step.
    Canvas c(32 * 8, 32);
    cairo_t* cr = c.cr;
    for (int f = 0; f < 8; ++f) {
      cairo_save(cr);
      cairo_translate(cr, 32 * f + 16, 16);
      cairo_rotate(cr, f * (2 * kPi / 8) / 8);
      for (int t = 0; t < 8; ++t) {
        cairo_save(cr);
        cairo_rotate(cr, t * 2 * kPi / 8);
        cairo_rectangle(cr, -2.5, -14, 5, 6);
        cairo_restore(cr);
      }
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 10, 0, 2 * kPi);
      Outline(cr);
      Rgb(cr, 0x1a1410);
      cairo_arc(cr, 0, 0, 3.5, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    if (!c.Save(d / "cur_shesternya.png")) return false;
  }
  return true;
}


// The pictures of the two sample scenes: the things found on the moor and the cottage room
// the moor's door leads to.
bool Cup(const fs::path& p) {
  Canvas c(96, 96);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 18, 22);
  cairo_line_to(cr, 70, 22);
  cairo_line_to(cr, 64, 84);
  cairo_line_to(cr, 24, 84);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(16, 0, 72, 0), {{0, 0x6f7a80}, {0.45, 0xd8dee2}, {1, 0x4a5258}},
              Lay::kFillKeep);
  Rgb(cr, 0x2a2420);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_arc(cr, 74, 50, 14, -kPi / 2, kPi / 2);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  Rgb(cr, 0x3a2a1a);
  Ellipse(cr, 44, 22, 26, 5);
  cairo_fill(cr);
  return c.Save(p);
}

bool OilCan(const fs::path& p) {
  Canvas c(112, 96);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 14, 34, 60, 54);
  LayGradient(cr, cairo_pattern_create_linear(0, 30, 0, 90), {{0, 0xc0402a}, {1, 0x5a1a10}}, Lay::kFillKeep);
  Rgb(cr, 0x1a1410);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, 70, 40);
  cairo_line_to(cr, 104, 14);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_arc(cr, 34, 26, 10, kPi, 2 * kPi);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  Rgb(cr, 0xe8c87a, 0.8);
  cairo_rectangle(cr, 24, 52, 40, 16);
  cairo_fill(cr);
  return c.Save(p);
}

bool LocketHalf(const fs::path& p) {
  Canvas c(80, 80);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 40, 8);
  cairo_arc(cr, 40, 44, 32, -kPi / 2, kPi / 2);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_radial(30, 30, 4, 40, 40, 36), {{0, 0xfff0b0}, {1, 0xa07020}}, Lay::kFillKeep);
  Rgb(cr, 0x4a3010);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_arc(cr, 40, 6, 5, 0, 2 * kPi);
  cairo_stroke(cr);
  return c.Save(p);
}

// A firefly's glow for the moor's particle effect.
bool Firefly(const fs::path& p) {
  Canvas c(32, 32);
  LayGradient(c.cr, cairo_pattern_create_radial(16, 16, 1, 16, 16, 15),
              {{0, 0xfff4b0, 1}, {0.3, 0xffd050, 0.7}, {1, 0xffd050, 0}}, Lay::kPaint);
  return c.Save(p);
}

// The particles every scene uses: the glint over an open item and the sparkle of a found
// object, under the names the scene code asks for, as 32-bit TGA files.

bool SceneParticles(const fs::path& textures) {
  Canvas glint(32, 32);
  LayGradient(glint.cr, cairo_pattern_create_radial(16, 16, 0, 16, 16, 15),
              {{0, 0xffffff, 1}, {0.25, 0xfff8d0, 0.8}, {1, 0xfff0a0, 0}}, Lay::kPaint);
  Canvas spark(16, 16);
  Rgb(spark.cr, 0xfff4c0);
  cairo_move_to(spark.cr, 8, 0);
  for (int i = 1; i < 8; ++i) {
    const double r = i % 2 ? 2.5 : 8, a = i * kPi / 4;
    cairo_line_to(spark.cr, 8 + r * std::sin(a), 8 - r * std::cos(a));
  }
  cairo_close_path(spark.cr);
  cairo_fill(spark.cr);
  return SaveTga(glint, textures / "A_ZonaBlesk.tga") && SaveTga(spark, textures / "E_part_01.tga");
}

// Four sails of a windmill around the hub; the scene turns them.
bool Sails(const fs::path& p) {
  Canvas c(256, 256);
  cairo_t* cr = c.cr;
  cairo_translate(cr, 128, 128);
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * kPi / 2);
    Rgb(cr, 0x3a2a1a);
    cairo_rectangle(cr, -4, -124, 8, 124);
    cairo_fill(cr);
    Rgb(cr, 0xd8ccb0, 0.95);
    cairo_rectangle(cr, 4, -120, 26, 96);
    cairo_fill_preserve(cr);
    Rgb(cr, 0x3a2a1a);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int k = 1; k < 4; ++k) {
      cairo_move_to(cr, 4, -120 + k * 24);
      cairo_line_to(cr, 30, -120 + k * 24);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  Rgb(cr, 0x2a2018);
  cairo_arc(cr, 0, 0, 12, 0, 2 * kPi);
  cairo_fill(cr);
  return c.Save(p);
}

// The cottage room: plank walls, a fireplace with its glow, a window on the dusk, a table.
bool CottageRoom(const fs::path& p) {
  Canvas c(1280, 960);
  cairo_t* cr = c.cr;
  Rng rng{7};
  cairo_rectangle(cr, 0, 0, 1280, 700);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 700), {{0, 0x3a2a1e}, {1, 0x6a4a30}});
  Rgb(cr, 0x2a1c12, 0.6);
  cairo_set_line_width(cr, 2);
  for (double x = 0; x < 1280; x += 64 + rng.Next() * 20) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, 700);
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, 700, 1280, 260);
  LayGradient(cr, cairo_pattern_create_linear(0, 700, 0, 960), {{0, 0x4a3220}, {1, 0x24160c}});
  // The window with the moor's dusk behind it.
  cairo_rectangle(cr, 160, 160, 260, 240);
  LayGradient(cr, cairo_pattern_create_linear(0, 160, 0, 400), {{0, 0x2a3a6a}, {1, 0xe08a4a}});
  Rgb(cr, 0x1a120a);
  cairo_set_line_width(cr, 12);
  cairo_rectangle(cr, 160, 160, 260, 240);
  cairo_move_to(cr, 290, 160);
  cairo_line_to(cr, 290, 400);
  cairo_move_to(cr, 160, 280);
  cairo_line_to(cr, 420, 280);
  cairo_stroke(cr);
  // The fireplace.
  Rgb(cr, 0x5a5450);
  cairo_rectangle(cr, 760, 360, 360, 340);
  cairo_fill(cr);
  Rgb(cr, 0x403a36);
  cairo_set_line_width(cr, 3);
  for (double y = 380; y < 700; y += 36) {
    cairo_move_to(cr, 760, y);
    cairo_line_to(cr, 1120, y);
  }
  cairo_stroke(cr);
  Rgb(cr, 0x120c08);
  cairo_rectangle(cr, 830, 480, 220, 220);
  cairo_fill(cr);
  LayGradient(cr, cairo_pattern_create_radial(940, 680, 10, 940, 660, 160),
              {{0, 0xffd070, 0.95}, {0.4, 0xff7a2a, 0.6}, {1, 0xff7a2a, 0}}, Lay::kPaint);
  // The table.
  Rgb(cr, 0x5a3a20);
  cairo_rectangle(cr, 300, 600, 380, 28);
  cairo_fill(cr);
  cairo_rectangle(cr, 320, 628, 22, 150);
  cairo_rectangle(cr, 638, 628, 22, 150);
  cairo_fill(cr);
  // The door back to the moor, ajar, inside the part of the room every screen shape shows.
  Rgb(cr, 0x2a1a0e);
  cairo_rectangle(cr, 155, 420, 90, 280);
  cairo_fill(cr);
  Rgb(cr, 0xe08a4a, 0.5);
  cairo_rectangle(cr, 225, 430, 16, 262);
  cairo_fill(cr);
  return c.Save(p);
}

// Close-up region: a sea chest on the moor, the chest opened up close with a candle in
// it, and the window every region shows (its frame and its close button).
void ChestBody(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  LayGradient(cr, cairo_pattern_create_linear(x, y, x, y + h), {{0, 0x7a4a26}, {1, 0x3a2010}});
  Rgb(cr, 0x24140a, 0.7);
  cairo_set_line_width(cr, std::max(1.0, h / 40));
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, x, y + h * i / 4);
    cairo_line_to(cr, x + w, y + h * i / 4);
  }
  cairo_stroke(cr);
  Rgb(cr, 0xa08a5a);
  for (double bx : {x + w * 0.12, x + w * 0.82}) cairo_rectangle(cr, bx, y, w * 0.06, h);
  cairo_fill(cr);
}

bool Chest(const fs::path& p) {
  Canvas c(128, 96);
  cairo_t* cr = c.cr;
  ChestBody(cr, 10, 40, 108, 50);
  // The rounded lid and its lock.
  cairo_move_to(cr, 10, 42);
  cairo_curve_to(cr, 14, 8, 114, 8, 118, 42);
  cairo_close_path(cr);
  Rgb(cr, 0x5a3418);
  cairo_fill_preserve(cr);
  Rgb(cr, 0x24140a);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Rgb(cr, 0xe0c070);
  cairo_rectangle(cr, 58, 36, 12, 16);
  cairo_fill(cr);
  return c.Save(p);
}

bool ChestInside(const fs::path& p) {
  Canvas c(720, 520);
  cairo_t* cr = c.cr;
  // Heather behind, then the open chest filling the view.
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 520), {{0, 0x3a3048}, {1, 0x1b1a26}}, Lay::kPaint);
  ChestBody(cr, 60, 200, 600, 300);
  Rgb(cr, 0x1a0e06);
  cairo_rectangle(cr, 90, 220, 540, 190);
  cairo_fill(cr);
  // The lid standing open behind, a folded cloth and a rope inside.
  cairo_move_to(cr, 60, 200);
  cairo_curve_to(cr, 80, 40, 640, 40, 660, 200);
  cairo_close_path(cr);
  Rgb(cr, 0x4a2a12);
  cairo_fill(cr);
  Rgb(cr, 0x7a6a9a, 0.9);
  cairo_rectangle(cr, 120, 330, 200, 70);
  cairo_fill(cr);
  Rgb(cr, 0xb89a60);
  cairo_set_line_width(cr, 8);
  cairo_arc(cr, 470, 370, 40, 0, 2 * kPi);
  cairo_stroke(cr);
  return c.Save(p);
}

// The candle's wax and wick on a 48 x 96 picture, under the flame at the top.
void CandleStick(cairo_t* cr) {
  Rgb(cr, 0xeee4cc);
  cairo_rectangle(cr, 16, 32, 16, 58);
  cairo_fill(cr);
  Rgb(cr, 0x2a2018);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 24, 32);
  cairo_line_to(cr, 24, 26);
  cairo_stroke(cr);
}

bool Candle(const fs::path& p) {
  Canvas c(48, 96);
  cairo_t* cr = c.cr;
  GlowDisc(cr, 24, 18, 16, {{0, 0xfff4c0, 1}, {0.5, 0xffb040, 0.7}, {1, 0xffb040, 0}}, 1);
  CandleStick(cr);
  return c.Save(p);
}

bool RegionFrame(const fs::path& p) {
  Canvas c(760, 560);
  cairo_t* cr = c.cr;
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, 760, 560);
  cairo_rectangle(cr, 20, 20, 720, 520);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 760, 560), {{0, 0x6a4a2a}, {0.5, 0x9a7040}, {1, 0x4a3018}});
  Rgb(cr, 0x1a0e06);
  cairo_set_line_width(cr, 3);
  cairo_rectangle(cr, 1.5, 1.5, 757, 557);
  cairo_rectangle(cr, 19.5, 19.5, 721, 521);
  cairo_stroke(cr);
  return c.Save(p);
}

bool RegionClose(const fs::path& p) {
  Canvas c(64, 64);
  cairo_t* cr = c.cr;
  cairo_arc(cr, 32, 32, 28, 0, 2 * kPi);
  Rgb(cr, 0x6a2a1a);
  cairo_fill_preserve(cr);
  Rgb(cr, 0xe0c070);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 21, 21);
  cairo_line_to(cr, 43, 43);
  cairo_move_to(cr, 43, 21);
  cairo_line_to(cr, 21, 43);
  cairo_stroke(cr);
  return c.Save(p);
}

// The cottage's and the chest's effect pictures: the hearth's flames and embers, mist
// drifting past the window, a moth, a mouse, the cat by the fire (whole, and as body and
// tail for its animations), the table lamp's flicker, the portrait and its changed face, the
// wall clock and its pendulum, and the chest's candle flickering.

// A flame of the given height and lean, its foot at (x, y).
void Flame(cairo_t* cr, double x, double y, double w, double h, double lean, double alpha) {
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w / 2, y - h * 0.5, x + lean - w * 0.1, y - h * 0.7, x + lean, y - h);
  cairo_curve_to(cr, x + lean + w * 0.1, y - h * 0.7, x + w / 2, y - h * 0.5, x + w / 2, y);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(0, y, 0, y - h),
              {{0, 0xfff0a0, alpha}, {0.4, 0xffa030, alpha * 0.9}, {1, 0xd04010, 0}});
}

// The hearth's fire in four frames: the same flames, each frame leaning and rising anew.
bool HearthFire(const fs::path& textures) {
  const double leans[4][3] = {{-6, 4, 8}, {4, -5, 2}, {8, 2, -6}, {-2, 7, -3}};
  const double heights[4][3] = {{70, 96, 64}, {80, 88, 72}, {66, 100, 60}, {76, 92, 70}};
  for (int i = 0; i < 4; ++i) {
    Canvas c(128, 112);
    for (int k = 0; k < 3; ++k) Flame(c.cr, 34 + 30 * k, 108, 34, heights[i][k], leans[i][k], 0.95);
    Flame(c.cr, 64, 108, 22, heights[i][1] * 0.6, -leans[i][1] * 0.5, 1);
    if (!c.SaveFrame(textures, "hearth_fire", i + 1)) return false;
  }
  return true;
}

// Glowing embers under the fire, four frames of a slow pulse, for the texture sequence.
bool Embers(const fs::path& textures) {
  for (int i = 0; i < 4; ++i) {
    Canvas c(256, 32);
    Rng rng{19};
    for (int k = 0; k < 40; ++k) {
      const double x = 8 + rng.Next() * 240, y = 10 + rng.Next() * 18, r = 3 + rng.Next() * 6;
      const double pulse = 0.5 + 0.5 * std::sin(rng.Next() * 2 * kPi + i * kPi / 2);
      GlowDisc(c.cr, x, y, r, {{0, 0xffd060, 0.4 + 0.6 * pulse}, {1, 0xc03010, 0}});
    }
    if (!c.SaveFrame(textures, "embers", i + 1)) return false;
  }
  return true;
}

// Thin mist, seamless from its left edge to its right, to slide past the window.
bool Mist(const fs::path& p) {
  Canvas c(256, 256);
  Rng rng{23};
  for (int k = 0; k < 26; ++k) {
    const double x = rng.Next() * 256, y = 40 + rng.Next() * 190, rx = 40 + rng.Next() * 60, ry = 10 + rng.Next() * 16;
    for (double shift : {-256.0, 0.0, 256.0}) {
      cairo_save(c.cr);
      cairo_translate(c.cr, x + shift, y);
      cairo_scale(c.cr, rx, ry);
      Glow(c.cr, 0, 0, 1, 0xd8d0e0, 0.16);
      cairo_restore(c.cr);
    }
  }
  return c.Save(p);
}

bool Moth(const fs::path& p) {
  Canvas c(48, 36);
  cairo_t* cr = c.cr;
  Rgb(cr, 0xc8b89a, 0.9);
  for (int side : {-1, 1}) {
    Ellipse(cr, 24 + side * 10, 15, 12, 9);
    cairo_fill(cr);
    Ellipse(cr, 24 + side * 7, 25, 7, 6);
    cairo_fill(cr);
  }
  Rgb(cr, 0x4a3a2a);
  cairo_rectangle(cr, 22, 8, 4, 22);
  cairo_fill(cr);
  return c.Save(p);
}

bool Mouse(const fs::path& p) {
  Canvas c(64, 32);
  cairo_t* cr = c.cr;
  Rgb(cr, 0x6a5e58);
  Ellipse(cr, 30, 20, 18, 10);
  cairo_fill(cr);
  cairo_arc(cr, 48, 16, 6, 0, 2 * kPi);
  cairo_fill(cr);
  Rgb(cr, 0xb09088);
  cairo_arc(cr, 44, 9, 4, 0, 2 * kPi);
  cairo_fill(cr);
  Rgb(cr, 0x6a5e58);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 12, 22);
  cairo_curve_to(cr, 4, 24, 2, 14, 8, 10);
  cairo_stroke(cr);
  return c.Save(p);
}

void CatBody(cairo_t* cr) {
  Rgb(cr, 0x2a2420);
  Ellipse(cr, 70, 62, 52, 24);
  cairo_fill(cr);
  cairo_arc(cr, 122, 50, 18, 0, 2 * kPi);
  cairo_fill(cr);
  for (double ear : {112.0, 128.0}) {
    cairo_move_to(cr, ear - 6, 38);
    cairo_line_to(cr, ear, 24);
    cairo_line_to(cr, ear + 6, 38);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  Rgb(cr, 0xd0b040);
  cairo_arc(cr, 130, 48, 2.5, 0, 2 * kPi);
  cairo_fill(cr);
}

void CatTail(cairo_t* cr, double x, double y) {
  Rgb(cr, 0x2a2420);
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - 30, y + 4, x - 44, y - 10, x - 40, y - 28);
  cairo_stroke(cr);
}

// The sleeping cat as one picture (at rest) and as its body and tail (animated).
bool Cat(const fs::path& textures) {
  Canvas whole(160, 96);
  CatBody(whole.cr);
  CatTail(whole.cr, 48, 68);
  Canvas body(160, 96);
  CatBody(body.cr);
  Canvas tail(64, 48);  // the tail's root at the picture's right edge, half way down
  CatTail(tail.cr, 60, 24);
  return whole.Save(textures / "cat.png") && body.Save(textures / "cat_body.png") &&
         tail.Save(textures / "cat_tail.png");
}

// The table lamp in three frames of its flicker.
bool Lamp(const fs::path& textures) {
  const double flames[3][2] = {{22, -1}, {26, 2}, {19, 0}};
  for (int i = 0; i < 3; ++i) {
    Canvas c(48, 80);
    cairo_t* cr = c.cr;
    LayGradient(cr, cairo_pattern_create_radial(24, 34, 2, 24, 34, 24),
                {{0, 0xffd080, 0.35 + 0.1 * i}, {1, 0xffd080, 0}}, Lay::kPaint);
    Flame(cr, 24, 46, 8, flames[i][0], flames[i][1], 1);
    Rgb(cr, 0xe0e8f0, 0.35);
    cairo_rectangle(cr, 14, 22, 20, 30);
    cairo_fill(cr);
    Rgb(cr, 0x5a4a30);
    cairo_rectangle(cr, 12, 52, 24, 24);
    cairo_fill(cr);
    if (!c.SaveFrame(textures, "lamp", i + 1)) return false;
  }
  return true;
}

// The portrait over the hearth, and the same frame with the sitter's look turned.
bool Portrait(const fs::path& textures) {
  for (int i = 0; i < 2; ++i) {
    Canvas c(96, 120);
    cairo_t* cr = c.cr;
    Rgb(cr, 0x6a4a20);
    cairo_rectangle(cr, 0, 0, 96, 120);
    cairo_fill(cr);
    Rgb(cr, 0x2a3028);
    cairo_rectangle(cr, 8, 8, 80, 104);
    cairo_fill(cr);
    Rgb(cr, 0xc8a888);
    Ellipse(cr, 48, 50, 18, 24);
    cairo_fill(cr);
    Rgb(cr, 0x3a2a20);
    cairo_rectangle(cr, 22, 84, 52, 28);
    cairo_fill(cr);
    Rgb(cr, 0x1a1410);
    const double look = i == 0 ? 0 : 4;
    cairo_arc(cr, 41 + look, 46, 2.2, 0, 2 * kPi);
    cairo_arc(cr, 55 + look, 46, 2.2, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 42, 62);
    cairo_curve_to(cr, 46, i == 0 ? 64 : 60, 50, i == 0 ? 64 : 60, 54, 62);
    cairo_stroke(cr);
    if (!c.Save(textures / (i == 0 ? "portrait.png" : "portrait_changed.png"))) return false;
  }
  return true;
}

// The wall clock: its case with the face and the glass its pendulum swings behind, and
// the pendulum, hung from the top of its picture.
bool Clock(const fs::path& textures) {
  Canvas c(64, 160);
  cairo_t* cr = c.cr;
  Rgb(cr, 0x4a2e18);
  cairo_rectangle(cr, 4, 0, 56, 160);
  cairo_fill(cr);
  Rgb(cr, 0xe8dcc0);
  cairo_arc(cr, 32, 30, 20, 0, 2 * kPi);
  cairo_fill(cr);
  Rgb(cr, 0x1a1008);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 32, 30);
  cairo_line_to(cr, 32, 16);
  cairo_move_to(cr, 32, 30);
  cairo_line_to(cr, 42, 34);
  cairo_stroke(cr);
  Rgb(cr, 0x1e1410, 0.85);
  cairo_rectangle(cr, 12, 56, 40, 96);
  cairo_fill(cr);
  Canvas pendulum(24, 80);
  Rgb(pendulum.cr, 0xc8a040);
  cairo_rectangle(pendulum.cr, 11, 0, 2, 66);
  cairo_fill(pendulum.cr);
  cairo_arc(pendulum.cr, 12, 68, 9, 0, 2 * kPi);
  cairo_fill(pendulum.cr);
  return c.Save(textures / "clock.png") && pendulum.Save(textures / "pendulum.png");
}

// The chest's candle in three frames of its flame's flicker, drawn as the candle picture
// with the flame leaning and rising anew.
bool CandleFrames(const fs::path& textures) {
  const double flames[3][3] = {{0, 1, 0.7}, {-2, 1.15, 0.8}, {2, 0.9, 0.6}};  // lean, height, glow
  for (int i = 0; i < 3; ++i) {
    Canvas c(48, 96);
    cairo_t* cr = c.cr;
    GlowDisc(cr, 24, 18, 18, {{0, 0xfff4c0, flames[i][2]}, {1, 0xffb040, 0}}, 1);
    Flame(cr, 24, 28, 9, 18 * flames[i][1], flames[i][0], 1);
    CandleStick(cr);
    if (!c.SaveFrame(textures, "candle", i + 1)) return false;
  }
  return true;
}


// The moor's and the cottage's nature effects: falling leaves and thistle down, the brook's
// water, the storm's sky glow and bolt, the crackling sparks and their glow, the swaying
// inn sign on its post, the puddle with the moon in it and a paper boat, a rowan sapling in
// parts (trunk, two boughs, crown), and the light falling through the cottage window.
void Leaf(cairo_t* cr, double cx, double cy, double len, double width, uint32_t fill, uint32_t vein, double lobes) {
  // The outline: the midrib from tip to stalk, the blade's edge waving with its lobes.
  const double top = cy - len / 2;
  cairo_move_to(cr, cx, top);
  for (int side : {1, -1}) {
    for (int i = 1; i <= 24; ++i) {
      const double u = side > 0 ? i / 24.0 : 1 - i / 24.0;
      const double bulge = std::sin(kPi * u) * width / 2 * (1 + 0.15 * std::sin(u * kPi * lobes * 2));
      cairo_line_to(cr, cx + side * bulge, top + len * u);
    }
  }
  cairo_close_path(cr);
  Rgb(cr, fill);
  cairo_fill_preserve(cr);
  Rgb(cr, vein, 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, top);
  cairo_line_to(cr, cx, cy + len / 2 + 4);
  cairo_stroke(cr);
}

void Bolt(cairo_t* cr, double x, double y, double x2, double y2, int steps, double jag, Rng& rng) {
  cairo_move_to(cr, x, y);
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    cairo_line_to(cr, x + (x2 - x) * t + (i < steps ? (rng.Next() - 0.5) * jag : 0), y + (y2 - y) * t);
  }
}

void StrokedBolt(cairo_t* cr, double x, double y, double x2, double y2, int steps, double jag, uint32_t seed,
                 double width) {
  for (int pass = 0; pass < 2; ++pass) {
    Rng rng{seed};
    Bolt(cr, x, y, x2, y2, steps, jag, rng);
    Rgb(cr, pass == 0 ? 0x8fb4ff : 0xffffff, pass == 0 ? 0.45 : 0.95);
    cairo_set_line_width(cr, pass == 0 ? width * 4 : width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

bool NaturePictures(const fs::path& t) {
  {
    Canvas oak(48, 64), birch(48, 64), down(48, 48);
    cairo_save(oak.cr);
    Leaf(oak.cr, 24, 32, 54, 30, 0xa0522d, 0x5a2a12, 3);
    cairo_restore(oak.cr);
    Leaf(birch.cr, 24, 32, 46, 34, 0xd9a441, 0x7a5418, 1);
    Rgb(down.cr, 0xf4efe6, 0.85);
    cairo_set_line_width(down.cr, 1);
    for (int i = 0; i < 14; ++i) {
      const double a = i * 2 * kPi / 14;
      cairo_move_to(down.cr, 24, 24);
      cairo_line_to(down.cr, 24 + std::cos(a) * 20, 24 + std::sin(a) * 20);
    }
    cairo_stroke(down.cr);
    Glow(down.cr, 24, 24, 12, 0xffffff, 0.6);
    if (!oak.Save(t / "leaf_oak.png") || !birch.Save(t / "leaf_birch.png") || !down.Save(t / "thistle_down.png"))
      return false;
  }
  {
    // Water that repeats along its length: streaks of foam on a clear blue.
    Canvas c(32, 128);
    Rgb(c.cr, 0x6f9fc8, 0.55);
    cairo_paint(c.cr);
    Rng rng{41};
    for (int i = 0; i < 22; ++i) {
      const double x = 2 + rng.Next() * 28, y = rng.Next() * 128, len = 14 + rng.Next() * 30;
      for (double shift : {-128.0, 0.0, 128.0}) {
        Rgb(c.cr, 0xeaf4ff, 0.35 + 0.4 * rng.Next());
        cairo_set_line_width(c.cr, 1 + rng.Next() * 2);
        cairo_move_to(c.cr, x, y + shift);
        cairo_line_to(c.cr, x + (rng.Next() - 0.5) * 3, y + shift + len);
        cairo_stroke(c.cr);
      }
    }
    if (!c.Save(t / "stream_water.png")) return false;
  }
  {
    Canvas sky(640, 360), bolt(160, 360);
    cairo_save(sky.cr);
    cairo_scale(sky.cr, 2.0, 1.0);
    Glow(sky.cr, 160, 130, 170, 0xc8d4ff, 0.75);
    cairo_restore(sky.cr);
    StrokedBolt(bolt.cr, 90, 0, 60, 360, 14, 40, 5, 3);
    StrokedBolt(bolt.cr, 78, 150, 130, 260, 6, 26, 9, 1.5);
    if (!sky.Save(t / "storm_glow.png") || !bolt.Save(t / "storm_bolt.png")) return false;
  }
  {
    Canvas a(96, 64), b(96, 64), glow(128, 128);
    StrokedBolt(a.cr, 8, 40, 88, 22, 9, 18, 13, 1.5);
    StrokedBolt(b.cr, 10, 20, 86, 46, 9, 18, 17, 1.5);
    Glow(glow.cr, 64, 64, 64, 0x9fc0ff, 0.8);
    if (!a.Save(t / "spark01.png") || !b.Save(t / "spark02.png") || !glow.Save(t / "spark_glow.png")) return false;
  }
  {
    // The inn sign: a board on two chains, hung from its top edge; and the post.
    Canvas sign(120, 96), post(110, 190);
    cairo_t* cr = sign.cr;
    Rgb(cr, 0x2b2b2b);
    cairo_set_line_width(cr, 2);
    for (double x : {22.0, 98.0}) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, 26);
      cairo_stroke(cr);
    }
    cairo_rectangle(cr, 6, 26, 108, 64);
    LayGradient(cr, cairo_pattern_create_linear(0, 26, 0, 92), {{0, 0x7a5230}, {1, 0x4e321c}}, Lay::kFillKeep);
    Rgb(cr, 0x2a1a0e);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Rgb(cr, 0xe8c26a);
    cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
    cairo_move_to(cr, 16, 54);
    cairo_show_text(cr, "The Moor");
    cairo_move_to(cr, 30, 76);
    cairo_show_text(cr, "Inn");
    Rgb(post.cr, 0x3a2616);
    cairo_rectangle(post.cr, 6, 4, 14, 186);
    cairo_fill(post.cr);
    cairo_rectangle(post.cr, 6, 4, 104, 10);
    cairo_fill(post.cr);
    cairo_move_to(post.cr, 20, 40);
    cairo_line_to(post.cr, 56, 14);
    cairo_set_line_width(post.cr, 6);
    cairo_stroke(post.cr);
    if (!sign.Save(t / "inn_sign.png") || !post.Save(t / "inn_post.png")) return false;
  }
  {
    Canvas puddle(240, 72), moon(160, 48), boat(48, 32);
    Ellipse(puddle.cr, 120, 36, 116, 32);
    LayGradient(puddle.cr, cairo_pattern_create_linear(0, 0, 0, 72), {{0, 0x2c3350}, {1, 0x141622}}, Lay::kFillKeep);
    Rgb(puddle.cr, 0x0b0a10, 0.8);
    cairo_set_line_width(puddle.cr, 3);
    cairo_stroke(puddle.cr);
    // The moon and its glow as the water shows them: a bright streak breaking into lines.
    Glow(moon.cr, 80, 20, 40, 0xfff1d0, 0.45);
    Rng rng{29};
    for (int i = 0; i < 9; ++i) {
      const double y = 10 + i * 3.6, half = 30 - std::fabs(i - 4) * 5 + rng.Next() * 6;
      Rgb(moon.cr, 0xf6ead0, 0.75 - std::fabs(i - 4) * 0.12);
      cairo_set_line_width(moon.cr, 1.6);
      cairo_move_to(moon.cr, 80 - half, y);
      cairo_line_to(moon.cr, 80 + half, y);
      cairo_stroke(moon.cr);
    }
    Rgb(boat.cr, 0xe9e2d0);
    cairo_move_to(boat.cr, 2, 18);
    cairo_line_to(boat.cr, 46, 18);
    cairo_line_to(boat.cr, 38, 28);
    cairo_line_to(boat.cr, 10, 28);
    cairo_close_path(boat.cr);
    cairo_fill(boat.cr);
    Rgb(boat.cr, 0xcfc6b0);
    cairo_move_to(boat.cr, 12, 18);
    cairo_line_to(boat.cr, 24, 2);
    cairo_line_to(boat.cr, 36, 18);
    cairo_close_path(boat.cr);
    cairo_fill(boat.cr);
    if (!puddle.Save(t / "puddle.png") || !moon.Save(t / "puddle_moon.png") || !boat.Save(t / "paper_boat.png"))
      return false;
  }
  {
    // A rowan sapling drawn in parts, each from its pivot at the bottom middle.
    Canvas trunk(40, 220), left(120, 110), right(120, 100), crown(170, 130);
    cairo_set_line_cap(trunk.cr, CAIRO_LINE_CAP_ROUND);
    Rgb(trunk.cr, 0x1a1410);
    cairo_move_to(trunk.cr, 12, 220);
    cairo_curve_to(trunk.cr, 14, 150, 24, 90, 18, 0);
    cairo_line_to(trunk.cr, 24, 0);
    cairo_curve_to(trunk.cr, 30, 90, 24, 150, 30, 220);
    cairo_close_path(trunk.cr);
    cairo_fill(trunk.cr);
    auto bough = [](cairo_t* cr, double w, double h, int dir, uint32_t seed) {
      Rng rng{seed};
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      Rgb(cr, 0x1a1410);
      cairo_set_line_width(cr, 5);
      cairo_move_to(cr, w / 2, h);
      cairo_curve_to(cr, w / 2 + dir * 20, h - 30, w / 2 + dir * 40, h - 60, w / 2 + dir * (w / 2 - 10), 14);
      cairo_stroke(cr);
      for (int i = 0; i < 12; ++i) {
        const double x = w / 2 + dir * (15 + rng.Next() * (w / 2 - 20)), y = 10 + rng.Next() * (h - 40);
        Rgb(cr, rng.Next() < 0.3 ? 0xc0392b : 0x2f5a2a, 0.95);
        Ellipse(cr, x, y, 7, 4);
        cairo_fill(cr);
      }
    };
    bough(left.cr, 120, 110, -1, 51);
    bough(right.cr, 120, 100, 1, 53);
    Rng rng{57};
    for (int i = 0; i < 60; ++i) {
      const double a = rng.Next() * 2 * kPi, r = rng.Next();
      const double x = 85 + std::cos(a) * r * 75, y = 70 + std::sin(a) * r * 55;
      Rgb(crown.cr, rng.Next() < 0.25 ? 0xd04030 : (rng.Next() < 0.5 ? 0x2f5a2a : 0x3f6e33), 0.95);
      Ellipse(crown.cr, x, y, 8, 5);
      cairo_fill(crown.cr);
    }
    Rgb(crown.cr, 0x1a1410);
    cairo_set_line_width(crown.cr, 4);
    cairo_move_to(crown.cr, 85, 130);
    cairo_line_to(crown.cr, 85, 70);
    cairo_stroke(crown.cr);
    if (!trunk.Save(t / "rowan_trunk.png") || !left.Save(t / "rowan_bough_l.png") ||
        !right.Save(t / "rowan_bough_r.png") || !crown.Save(t / "rowan_crown.png"))
      return false;
  }
  {
    // Moonlight fanning down from the moon through a break in the clouds: beams from one
    // point at the top, each laid several times wider and fainter so that its edges are soft,
    // fading in below the moon and out towards the ground.
    Canvas c(512, 512);
    const double apexX = 256, beams[5][2] = {{92, 34}, {180, 22}, {262, 40}, {350, 26}, {430, 30}};
    for (const auto& beam : beams) {
      for (int pass = 1; pass <= 4; ++pass) {
        const double half = beam[1] * (0.5 + 0.35 * pass), a = 0.16 / pass;
        cairo_move_to(c.cr, apexX - 2 * pass, 0);
        cairo_line_to(c.cr, apexX + 2 * pass, 0);
        cairo_line_to(c.cr, beam[0] + half, 512);
        cairo_line_to(c.cr, beam[0] - half, 512);
        cairo_close_path(c.cr);
        LayGradient(c.cr, cairo_pattern_create_linear(0, 0, 0, 512),
                    {{0, 0xe4ebff, 0}, {0.12, 0xe4ebff, a}, {0.55, 0xd0dcff, a * 0.6}, {1, 0xd0dcff, 0}});
      }
    }
    if (!c.Save(t / "moon_rays.png")) return false;
  }
  return true;
}

// ---- the game panel and its windows ----

// A round brass socket with a dark glass face, the panel's buttons sit in them.
void Socket(cairo_t* cr, double x, double y, double r, uint32_t glass) {
  Ellipse(cr, x, y, r, r);
  LayGradient(cr, cairo_pattern_create_radial(x - r / 3, y - r / 3, r / 6, x, y, r), {{0, glass}, {1, 0x0a0a12}},
              Lay::kFillKeep);
  Brass(cr, 4);
}

bool PanelPictures(const fs::path& t) {
  Rng rng{4242};
  {  // The bar: dark oak with seven recessed slots.
    Canvas c(800, 112);
    RoundRect(c.cr, 2, 8, 796, 100, 14);
    Wood(c.cr, 2, 8, 796, 100, 0x5a3a20, 0x2e1c0e, rng);
    Brass(c.cr, 3);
    for (int i = 0; i < 7; ++i) {
      const double x = 400 - 237 + 79 * i - 34;
      RoundRect(c.cr, x, 24, 68, 68, 8);
      LayGradient(c.cr, cairo_pattern_create_linear(0, 24, 0, 92), {{0, 0x140b05}, {1, 0x3a2514}}, Lay::kFillKeep);
      Rgb(c.cr, 0xb08a3e, 0.8);
      cairo_set_line_width(c.cr, 1.5);
      cairo_stroke(c.cr);
    }
    if (!c.Save(t / "gp_bar.png")) return false;
  }
  {  // The brass rail over the bar.
    Canvas c(820, 18);
    RoundRect(c.cr, 2, 3, 816, 12, 6);
    LayGradient(c.cr, cairo_pattern_create_linear(0, 3, 0, 15), {{0, 0xf6e29a}, {0.5, 0xb88a30}, {1, 0x5e3f14}});
    for (double x = 40; x < 800; x += 120) {
      Ellipse(c.cr, x, 9, 4, 4);
      Rgb(c.cr, 0x3a2410);
      cairo_fill(c.cr);
    }
    if (!c.Save(t / "gp_rail.png")) return false;
  }
  for (int side = 0; side < 2; ++side) {  // The carved end pieces that hold the buttons.
    Canvas c(170, 150);
    cairo_t* cr = c.cr;
    if (side == 1) {
      cairo_translate(cr, 170, 0);
      cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 4, 146);
    cairo_line_to(cr, 4, 40);
    cairo_curve_to(cr, 4, 10, 40, 4, 80, 4);
    cairo_curve_to(cr, 130, 4, 166, 30, 166, 70);
    cairo_line_to(cr, 166, 146);
    cairo_close_path(cr);
    Wood(cr, 4, 4, 162, 142, 0x61402a, 0x2a180b, rng);
    Brass(cr, 4);
    Socket(cr, 72, 64, 42, side == 0 ? 0x6a4a9a : 0x3c7a6a);
    if (!c.Save(t / (side == 0 ? "gp_side_left.png" : "gp_side_right.png"))) return false;
  }
  {  // The list's parchment (hidden-object mode).
    Canvas c(660, 100);
    RoundRect(c.cr, 6, 6, 648, 88, 10);
    LayGradient(c.cr, cairo_pattern_create_radial(330, 50, 40, 330, 50, 360), {{0, 0xf2e3bf}, {1, 0xc9ad78}},
                Lay::kFillKeep);
    Rgb(c.cr, 0x7a5a2a, 0.9);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    for (int i = 0; i < 300; ++i) {
      Ellipse(c.cr, 10 + rng.Next() * 640, 10 + rng.Next() * 80, 1 + rng.Next() * 3, 1 + rng.Next() * 2);
      Rgb(c.cr, 0x8a6a3a, 0.08);
      cairo_fill(c.cr);
    }
    // The count's margin on the left, ruled off twice in ink, and the faint rules between
    // the list's three rows (GamePanel.xml: the count at x -283, the names' columns from
    // -175, rows at z -312, -341, -370).
    Rgb(c.cr, 0x7a4a1a, 0.55);
    cairo_set_line_width(c.cr, 1.5);
    for (double x : {94.5, 98.5}) {
      cairo_move_to(c.cr, x, 14);
      cairo_line_to(c.cr, x, 86);
    }
    cairo_stroke(c.cr);
    Rgb(c.cr, 0x8a6a3a, 0.28);
    cairo_set_line_width(c.cr, 1);
    for (double y : {35.5, 64.5}) {
      cairo_move_to(c.cr, 112, y);
      cairo_line_to(c.cr, 640, y);
    }
    cairo_stroke(c.cr);
    if (!c.Save(t / "gp_list.png")) return false;
  }
  {  // The underlay of the list modes: the bar without its slots.
    Canvas c(800, 112);
    RoundRect(c.cr, 2, 8, 796, 100, 14);
    Wood(c.cr, 2, 8, 796, 100, 0x4a301a, 0x24160a, rng);
    Brass(c.cr, 3);
    if (!c.Save(t / "gp_under.png")) return false;
  }
  {  // Diary: a leather book with a clasp.
    Canvas c(72, 72);
    RoundRect(c.cr, 14, 10, 44, 54, 5);
    Rgb(c.cr, 0x6b2a1a);
    cairo_fill_preserve(c.cr);
    Rgb(c.cr, 0xd8b060);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    cairo_rectangle(c.cr, 18, 12, 4, 50);
    Rgb(c.cr, 0x3a140a);
    cairo_fill(c.cr);
    cairo_rectangle(c.cr, 50, 30, 10, 12);
    Rgb(c.cr, 0xe8c870);
    cairo_fill(c.cr);
    if (!c.Save(t / "btn_diary.png")) return false;
  }
  {  // Map: a folded chart.
    Canvas c(72, 72);
    const double xs[] = {10, 27, 44, 62};
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(c.cr, xs[i], i % 2 ? 14 : 10);
      cairo_line_to(c.cr, xs[i + 1], i % 2 ? 10 : 14);
      cairo_line_to(c.cr, xs[i + 1], i % 2 ? 58 : 62);
      cairo_line_to(c.cr, xs[i], i % 2 ? 62 : 58);
      cairo_close_path(c.cr);
      Rgb(c.cr, i % 2 ? 0xd9c28a : 0xeedcaa);
      cairo_fill(c.cr);
    }
    cairo_move_to(c.cr, 16, 50);
    cairo_curve_to(c.cr, 28, 20, 40, 52, 56, 22);
    Rgb(c.cr, 0x9a2a1a);
    cairo_set_line_width(c.cr, 2);
    const double dash[] = {3, 3};
    cairo_set_dash(c.cr, dash, 2, 0);
    cairo_stroke(c.cr);
    if (!c.Save(t / "btn_map.png")) return false;
  }
  {  // Menu: a brass plate.
    Canvas c(110, 34);
    RoundRect(c.cr, 3, 3, 104, 28, 9);
    LayGradient(c.cr, cairo_pattern_create_linear(0, 3, 0, 31), {{0, 0xe8cf7a}, {1, 0x8a6424}}, Lay::kFillKeep);
    Rgb(c.cr, 0x3a2410);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    if (!c.Save(t / "btn_menu.png")) return false;
  }
  for (int kind = 0; kind < 4; ++kind) {  // Hint (an eye) and skip (two arrows), lit and dim.
    Canvas c(80, 80);
    const bool lit = kind % 2 == 0, hint = kind < 2;
    Ellipse(c.cr, 40, 40, 30, 30);
    const uint32_t face = lit ? (hint ? 0xb8f0ff : 0xffe0a0) : 0x808890;
    const uint32_t rim = lit ? (hint ? 0x1a5a8a : 0x8a4a10) : 0x303438;
    LayGradient(c.cr, cairo_pattern_create_radial(32, 30, 4, 40, 40, 32), {{0, face}, {1, rim}});
    Rgb(c.cr, lit ? 0xffffff : 0xa0a0a0, 0.9);
    cairo_set_line_width(c.cr, 3);
    if (hint) {
      cairo_move_to(c.cr, 18, 40);
      cairo_curve_to(c.cr, 30, 24, 50, 24, 62, 40);
      cairo_curve_to(c.cr, 50, 56, 30, 56, 18, 40);
      cairo_stroke(c.cr);
      Ellipse(c.cr, 40, 40, 7, 7);
      cairo_fill(c.cr);
    } else {
      for (double x0 : {22.0, 40.0}) {
        cairo_move_to(c.cr, x0, 26);
        cairo_line_to(c.cr, x0 + 16, 40);
        cairo_line_to(c.cr, x0, 54);
        cairo_close_path(c.cr);
        cairo_fill(c.cr);
      }
    }
    const char* names[] = {"btn_hint.png", "btn_hint_dis.png", "btn_skip.png", "btn_skip_dis.png"};
    if (!c.Save(t / names[kind])) return false;
  }
  for (int side = 0; side < 2; ++side) {  // The paging arrows.
    Canvas c(30, 46);
    if (side == 1) {
      cairo_translate(c.cr, 30, 0);
      cairo_scale(c.cr, -1, 1);
    }
    cairo_move_to(c.cr, 26, 4);
    cairo_line_to(c.cr, 4, 23);
    cairo_line_to(c.cr, 26, 42);
    cairo_close_path(c.cr);
    LayGradient(c.cr, cairo_pattern_create_linear(0, 4, 0, 42), {{0, 0xf6e29a}, {1, 0x8a6424}}, Lay::kFillKeep);
    Rgb(c.cr, 0x3a2410);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    if (!c.Save(t / (side == 0 ? "arrow_left.png" : "arrow_right.png"))) return false;
  }
  {  // The compass needle.
    Canvas c(14, 56);
    cairo_move_to(c.cr, 7, 2);
    cairo_line_to(c.cr, 12, 28);
    cairo_line_to(c.cr, 2, 28);
    cairo_close_path(c.cr);
    Rgb(c.cr, 0xc02a1a);
    cairo_fill(c.cr);
    cairo_move_to(c.cr, 7, 54);
    cairo_line_to(c.cr, 12, 28);
    cairo_line_to(c.cr, 2, 28);
    cairo_close_path(c.cr);
    Rgb(c.cr, 0xe8e0d0);
    cairo_fill(c.cr);
    if (!c.Save(t / "compass_needle.png")) return false;
  }
  {  // The item-received window: parchment in a carved frame.
    Canvas c(380, 320);
    RoundRect(c.cr, 4, 4, 372, 312, 24);
    Wood(c.cr, 4, 4, 372, 312, 0x61402a, 0x2a180b, rng);
    Brass(c.cr, 4);
    RoundRect(c.cr, 26, 26, 328, 268, 14);
    LayGradient(c.cr, cairo_pattern_create_radial(190, 150, 30, 190, 160, 220), {{0, 0xf6ead0}, {1, 0xcdb282}});
    if (!c.Save(t / "predmet_window.png")) return false;
  }
  {  // Its OK button.
    Canvas c(130, 44);
    RoundRect(c.cr, 3, 3, 124, 38, 12);
    LayGradient(c.cr, cairo_pattern_create_linear(0, 3, 0, 41), {{0, 0x7a9a4a}, {1, 0x2f4a1a}}, Lay::kFillKeep);
    Brass(c.cr, 2);
    if (!c.Save(t / "btn_ok.png")) return false;
  }
  {  // The ghost counter's window.
    Canvas c(300, 84);
    RoundRect(c.cr, 4, 4, 292, 76, 16);
    Rgb(c.cr, 0x1a2030, 0.85);
    cairo_fill_preserve(c.cr);
    Rgb(c.cr, 0x9ab8e8);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    Ellipse(c.cr, 44, 42, 22, 26);
    Rgb(c.cr, 0xdce8ff, 0.7);
    cairo_fill(c.cr);
    if (!c.Save(t / "ghost_window.png")) return false;
  }
  {  // The morph effect's turning blue veil.
    Canvas c(256, 256);
    for (int i = 0; i < 6; ++i) {
      cairo_save(c.cr);
      cairo_translate(c.cr, 128, 128);
      cairo_rotate(c.cr, i * kPi / 3);
      Ellipse(c.cr, 50, 0, 70, 22);
      Rgb(c.cr, 0x6080ff, 0.22);
      cairo_fill(c.cr);
      cairo_restore(c.cr);
    }
    if (!c.Save(t / "morph_overlay.png")) return false;
  }
  for (int sys = 0; sys < 2; ++sys) {  // The portal cursor's arrows.
    Canvas c(64, 64);
    cairo_move_to(c.cr, 32, 4);
    cairo_line_to(c.cr, 58, 34);
    cairo_line_to(c.cr, 42, 34);
    cairo_line_to(c.cr, 42, 60);
    cairo_line_to(c.cr, 22, 60);
    cairo_line_to(c.cr, 22, 34);
    cairo_line_to(c.cr, 6, 34);
    cairo_close_path(c.cr);
    Rgb(c.cr, sys ? 0xffffff : 0xf0d070);
    cairo_fill_preserve(c.cr);
    Rgb(c.cr, 0x201008);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    if (!SaveTga(c, t / (sys ? "Strelki_system.tga" : "Strelki.tga"))) return false;
  }
  return true;
}

}  // namespace

// The modal windows and the tip boxes: the pause menu's board, the dialog window of the
// quit and difficulty questions, their wide buttons, the tip box's parchment and its arrow.
bool MenuPictures(const fs::path& t) {
  Rng rng{2718};
  // Carved boards with a parchment inset: the pause menu's tall one, the questions' wide one.
  if (!CarvedBoard(t / "menu_window.png", 360, 320, 0x61402a, 0x2a180b, rng)) return false;
  if (!CarvedBoard(t / "dialog_window.png", 520, 280, 0x5a3a24, 0x26150a, rng)) return false;
  for (int hover = 0; hover < 2; ++hover) {  // A wide button and its look under the pointer.
    Canvas c(220, 48);
    RoundRect(c.cr, 3, 3, 214, 42, 14);
    const uint32_t top = hover ? 0x9a6a3au : 0x7a4a2au, bottom = hover ? 0x4a2a12u : 0x341a0au;
    LayGradient(c.cr, cairo_pattern_create_linear(0, 3, 0, 45), {{0, top}, {1, bottom}}, Lay::kFillKeep);
    Brass(c.cr, 2);
    if (!c.Save(t / (hover ? "btn_wide_over.png" : "btn_wide.png"))) return false;
  }
  {  // The tip box: parchment with a thin brass edge (stretched over the box).
    Canvas c(256, 160);
    RoundRect(c.cr, 3, 3, 250, 154, 14);
    LayGradient(c.cr, cairo_pattern_create_radial(128, 70, 20, 128, 80, 170), {{0, 0xfaf0d8}, {1, 0xd8c08e}},
                Lay::kFillKeep);
    Brass(c.cr, 3);
    if (!c.Save(t / "tip_box.png")) return false;
  }
  {  // The tip's arrow, its point at the bottom.
    Canvas c(48, 80);
    cairo_move_to(c.cr, 24, 78);
    cairo_line_to(c.cr, 46, 44);
    cairo_line_to(c.cr, 32, 44);
    cairo_line_to(c.cr, 32, 2);
    cairo_line_to(c.cr, 16, 2);
    cairo_line_to(c.cr, 16, 44);
    cairo_line_to(c.cr, 2, 44);
    cairo_close_path(c.cr);
    LayGradient(c.cr, cairo_pattern_create_linear(0, 0, 0, 80), {{0, 0xf8d878}, {1, 0xc87820}}, Lay::kFillKeep);
    Rgb(c.cr, 0x3a2008);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    if (!c.Save(t / "tip_arrow.png")) return false;
  }
  return true;
}

// The weather and light effects: the hearth fire's sparks (32 frames side by side, bright to
// dim) and glow, the window's light rays and the dust drifting in them, the table lamp's
// glow, a rain streak, dusk clouds (four shapes side by side), a four-pointed glint and
// the small glint of dew on the heather.
bool FireSparks(const fs::path& textures) {
  Canvas strip(512, 16);
  for (int i = 0; i < 32; ++i) {
    const double t = i / 31.0;
    const uint32_t inner = t < 0.4 ? 0xfff6d0 : t < 0.7 ? 0xffc060 : 0xff7030;
    CoreGlow(strip.cr, 16 * i + 8, 8, 7.5 - 4.5 * t, inner, 0xff5010, 1.0 - 0.6 * t);
  }
  Canvas glow(64, 64);
  CoreGlow(glow.cr, 32, 32, 31, 0xffe0a0, 0xff8030, 0.9);
  return strip.Save(textures / "fire_sparks.png") && glow.Save(textures / "fire_glow.png");
}

bool LightRays(const fs::path& textures) {
  // Shafts from the window's panes (the top left fifth) slanting down to the floor, soft at
  // both ends.
  Canvas rays(256, 256);
  cairo_t* cr = rays.cr;
  const double starts[4] = {6, 34, 62, 88};
  const double widths[4] = {18, 16, 14, 20};
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, starts[i], 0);
    cairo_line_to(cr, starts[i] + widths[i], 0);
    cairo_line_to(cr, starts[i] + widths[i] * 2.6 + 120, 256);
    cairo_line_to(cr, starts[i] + 96, 256);
    cairo_close_path(cr);
    LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 256),
                {{0, 0xffe8b0, 0.1}, {0.08, 0xffe8b0, 0.32 - 0.03 * i}, {0.6, 0xffd890, 0.14}, {1, 0xffd890, 0}});
  }
  Canvas dust(128, 128);
  Rng rng{23};
  for (int k = 0; k < 45; ++k) {
    const double x = rng.Next() * 128, y = rng.Next() * 128, r = 0.6 + rng.Next() * 1.6;
    // Drawn again across the edges, so that the tile repeats without a seam.
    for (double dx : {-128.0, 0.0, 128.0})
      for (double dy : {-128.0, 0.0, 128.0})
        CoreGlow(dust.cr, x + dx, y + dy, r * 2, 0xffffff, 0xfff0d0, 0.4 + 0.4 * rng.Next());
  }
  return rays.Save(textures / "window_rays.png") && dust.Save(textures / "dust.png");
}

bool LampGlow(const fs::path& textures) {
  Canvas c(128, 128);
  CoreGlow(c.cr, 64, 64, 63, 0xfff0c0, 0xffb050, 0.85);
  return c.Save(textures / "lamp_glow.png");
}

bool RainDrop(const fs::path& textures) {
  Canvas c(16, 32);
  cairo_rectangle(c.cr, 7, 0, 2, 32);
  LayGradient(c.cr, cairo_pattern_create_linear(0, 0, 0, 32),
              {{0, 0xc8d8ff, 0}, {0.7, 0xe0eaff, 0.9}, {1, 0xffffff, 1}});
  return c.Save(textures / "rain_drop.png");
}

bool Clouds(const fs::path& textures) {
  Canvas c(512, 128);
  Rng rng{31};
  for (int f = 0; f < 4; ++f) {
    for (int k = 0; k < 9; ++k) {
      const double x = 128 * f + 30 + rng.Next() * 68, y = 50 + rng.Next() * 36, r = 18 + rng.Next() * 22;
      CoreGlow(c.cr, x, y, r, 0x9a8aa8, 0x6a5a80, 0.8);
    }
  }
  return c.Save(textures / "clouds.png");
}

bool Glints(const fs::path& textures) {
  Canvas star(64, 64);
  cairo_t* cr = star.cr;
  CoreGlow(cr, 32, 32, 14, 0xffffff, 0xfff2c0, 1);
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, i * kPi / 2);
    cairo_move_to(cr, -3, 0);
    cairo_line_to(cr, 0, -31);
    cairo_line_to(cr, 3, 0);
    cairo_close_path(cr);
    LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, -31), {{0, 0xffffff, 1}, {1, 0xfff2c0, 0}});
    cairo_restore(cr);
  }
  Canvas dew(32, 32);
  CoreGlow(dew.cr, 16, 16, 15, 0xffffff, 0xc8e0ff, 1);
  return star.Save(textures / "glint.png") && dew.Save(textures / "dew_glint.png");
}

constexpr uint32_t kRuneColours[] = {0x7fd6ff, 0xffc46b, 0x9dff8a, 0xff8aa8, 0xc9a6ff, 0xfff08a};

// The mark of rune stone k (0..5), centred on (x, y) at the scale (1: 64 pixels across), in
// the current colour.
void Rune(cairo_t* cr, int k, double x, double y, double scale, double width) {
  cairo_save(cr);
  cairo_translate(cr, x - 64 * scale, y - 64 * scale);
  cairo_scale(cr, scale, scale);
  switch (k) {
    case 0:  // a rising arrow
      cairo_move_to(cr, 64, 96), cairo_line_to(cr, 64, 32), cairo_move_to(cr, 42, 54), cairo_line_to(cr, 64, 32),
          cairo_line_to(cr, 86, 54);
      break;
    case 1:  // a ring
      cairo_arc(cr, 64, 64, 24, 0, 2 * kPi);
      break;
    case 2:  // a crescent moon
      cairo_arc(cr, 64, 64, 28, 0.6 * kPi, 1.4 * kPi), cairo_arc_negative(cr, 76, 64, 22, 1.3 * kPi, 0.7 * kPi);
      cairo_close_path(cr);
      break;
    case 3:  // a crossed rune
      cairo_move_to(cr, 40, 40), cairo_line_to(cr, 88, 88), cairo_move_to(cr, 88, 40), cairo_line_to(cr, 40, 88);
      break;
    case 4:  // a branch
      cairo_move_to(cr, 64, 98), cairo_line_to(cr, 64, 30), cairo_move_to(cr, 64, 52), cairo_line_to(cr, 86, 34),
          cairo_move_to(cr, 64, 70), cairo_line_to(cr, 42, 52);
      break;
    default:  // a star of three strokes
      for (int i = 0; i < 3; ++i) {
        const double a = i * kPi / 3;
        cairo_move_to(cr, 64 - 30 * std::cos(a), 64 - 30 * std::sin(a));
        cairo_line_to(cr, 64 + 30 * std::cos(a), 64 + 30 * std::sin(a));
      }
      break;
  }
  cairo_restore(cr);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The standing stones' puzzle (Back_1_MG): a carved slab on the heather at night, seven
// sockets joined by grooves, six rune stones and the scene's name placeholder.
struct ChipPlace {
  double x, z;
};
constexpr ChipPlace kChipPlaces[] = {{0, 278}, {0, -182}, {-199, -67}, {199, -67}, {199, 163}, {-199, 163}, {0, 48}};
constexpr int kChipPaths[][2] = {{0, 4}, {0, 5}, {0, 6}, {1, 2}, {1, 3}, {1, 6}, {2, 5}, {3, 4}, {3, 6}, {5, 6}};

// A disc of stone: lit by a radial gradient from a point (its three colours, the middle one at
// `mid`), with a rim drawn just inside its edge.
struct Oval {
  double x, y, rx, ry;
};
struct Light {
  double x, y, r;
};
struct Rim {
  uint32_t rgb;
  double alpha, width;
};
void StoneDisc(cairo_t* cr, Oval o, Light l, const uint32_t (&colours)[3], double mid, Rim rim) {
  Ellipse(cr, o.x, o.y, o.rx, o.ry);
  LayGradient(cr, cairo_pattern_create_radial(l.x, l.y, l.r, o.x, o.y, std::max(o.rx, o.ry) + 2),
              {{0, colours[0]}, {mid, colours[1]}, {1, colours[2]}});
  Rgb(cr, rim.rgb, rim.alpha);
  cairo_set_line_width(cr, rim.width);
  Ellipse(cr, o.x, o.y, o.rx - rim.width / 2 - 1, o.ry - rim.width / 2 - 1);
  cairo_stroke(cr);
}

bool ChipsBack(const fs::path& p) {
  Canvas c(1280, 960);
  cairo_t* cr = c.cr;
  Moor(cr, 1280, 960, 0.55);
  auto px = [](const ChipPlace& q) { return std::pair<double, double>{q.x + 640, 480 - q.z}; };
  // The slab: a rough disc of weathered stone with a lighter rim.
  StoneDisc(cr, {640, 432, 330, 320}, {640, 420, 40}, {0x6d6a63, 0x4b4943, 0x2e2c29}, 0.8, {0x8a857a, 0.6, 6});
  // Lichen spots, seeded.
  Rng rng{0x51a7u};
  for (int i = 0; i < 90; ++i) {
    const double a = rng.Next() * 2 * kPi, r = 40 + rng.Next() * 270;
    Rgb(cr, i % 3 ? 0x7d8a52 : 0xa3a36a, 0.25 + rng.Next() * 0.25);
    Ellipse(cr, 640 + std::cos(a) * r, 432 + std::sin(a) * r, 3 + rng.Next() * 7, 2 + rng.Next() * 5);
    cairo_fill(cr);
  }
  // The grooves: a dark channel with a faint moonlit edge.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& path : kChipPaths) {
      const auto [ax, ay] = px(kChipPlaces[path[0]]);
      const auto [bx, by] = px(kChipPlaces[path[1]]);
      cairo_move_to(cr, ax, ay + (pass ? 0 : 3));
      cairo_line_to(cr, bx, by + (pass ? 0 : 3));
    }
    Rgb(cr, pass ? 0x1c1a18 : 0xa9a493, pass ? 1.0 : 0.5);
    cairo_set_line_width(cr, pass ? 26 : 30);
    cairo_stroke(cr);
  }
  // The sockets, the empty centre one with a faint glow of old magic.
  for (const ChipPlace& q : kChipPlaces) {
    const auto [x, y] = px(q);
    Rgb(cr, 0x9e9986, 0.7);
    cairo_arc(cr, x, y + 2, 60, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, x, y, 56, 0, 2 * kPi);
    LayGradient(cr, cairo_pattern_create_radial(x, y - 10, 5, x, y, 58), {{0, 0x24221f}, {1, 0x0e0d0c}});
  }
  const auto [cx, cy] = px(kChipPlaces[6]);
  Glow(cr, cx, cy, 70, 0x8fd0ff, 0.25);
  // Each socket's own rune, carved faintly on the slab outside it: where its stone belongs.
  for (int k = 0; k < 6; ++k) {
    const auto [x, y] = px(kChipPlaces[k]);
    const double dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
    const double rx = cx + dx * (d + 60) / d, ry = cy + dy * (d + 60) / d;
    Rgb(cr, 0x1c1a18, 0.8);
    Rune(cr, k, rx + 1.5, ry + 1.5, 0.5, 4);
    Rgb(cr, kRuneColours[k], 0.55);
    Rune(cr, k, rx, ry, 0.5, 4);
  }
  return c.Save(p);
}

// Rune stone k (0..5): a rounded grey stone with its own glowing mark.
bool ChipStone(const fs::path& folder, int k) {
  Canvas c(128, 128);
  cairo_t* cr = c.cr;
  StoneDisc(cr, {64, 64, 58, 56}, {50, 44, 6}, {0xc9c4b6, 0x8b867a, 0x4f4b44}, 0.7, {0x2f2c28, 0.8, 3});
  Glow(cr, 64, 64, 44, kRuneColours[k], 0.35);
  Rgb(cr, kRuneColours[k]);
  Rune(cr, k, 64, 64, 1.0, 7);
  return c.SaveFrame(folder, "fishka_", k + 1);
}

// The name placeholder of a scene file: drawn plainly so that a scene showing it stands out.
bool ModelName(const fs::path& p) {
  Canvas c(360, 60);
  cairo_t* cr = c.cr;
  Rgb(cr, 0xff00ff);
  cairo_paint(cr);
  Rgb(cr, 0x000000);
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 36);
  cairo_move_to(cr, 60, 44);
  cairo_show_text(cr, "Model_Name");
  return c.Save(p);
}

bool ChipsPictures(const fs::path& textures) {
  bool ok = ChipsBack(textures / "chips_back.png") && ModelName(textures / "model_name.png");
  for (int k = 0; k < 6 && ok; ++k) ok = ChipStone(textures, k);
  return ok;
}

// The tutorial room's map of the moor, pinned to the wall: parchment with the path from the
// cottage past the windmill, and a brass pin.
bool MoorMap(const fs::path& file) {
  Canvas c(160, 120);
  cairo_t* cr = c.cr;
  RoundRect(cr, 6, 8, 148, 106, 6);
  LayGradient(cr, cairo_pattern_create_radial(80, 56, 10, 80, 60, 110), {{0, 0xf1e2bd}, {1, 0xc9ad78}},
              Lay::kFillKeep);
  Rgb(cr, 0x6b4a24, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Hills and the path.
  Rgb(cr, 0x7d6a48, 0.7);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, 14, 80);
  cairo_curve_to(cr, 50, 60, 90, 92, 146, 70);
  cairo_stroke(cr);
  Rgb(cr, 0x8a2a1a, 0.85);
  cairo_set_line_width(cr, 2);
  const double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 34, 92);
  cairo_curve_to(cr, 60, 70, 96, 78, 122, 44);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  // The cottage where the path starts, the windmill where it leads.
  Rgb(cr, 0x4a3420);
  cairo_rectangle(cr, 24, 88, 16, 12);
  cairo_fill(cr);
  cairo_move_to(cr, 21, 89);
  cairo_line_to(cr, 32, 80);
  cairo_line_to(cr, 43, 89);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 122, 56);
  cairo_line_to(cr, 122, 40);
  cairo_stroke(cr);
  for (int k = 0; k < 4; ++k) {
    const double a = k * kPi / 2 + kPi / 4;
    cairo_move_to(cr, 122, 40);
    cairo_line_to(cr, 122 + 11 * std::cos(a), 40 + 11 * std::sin(a));
  }
  cairo_stroke(cr);
  // The pin.
  GlowDisc(cr, 80, 14, 5, {{0, 0xfff0b0}, {0.6, 0xc9a24a}, {1, 0x6b4a1a}});
  return c.Save(file);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  const fs::path cursors = fs::path(argv[2]) / "Data" / "Cursors";
  fs::create_directories(textures);
  fs::create_directories(cursors);
  Canvas back(1280, 960);
  Moor(back.cr, 1280, 960, 0);
  const bool ok = back.Save(textures / "moor_back.png") && Lantern(textures / "lantern.png") &&
                  Key(textures / "key.png") && Book(textures / "book.png") && LoadingPictures(textures) &&
                  Cup(textures / "cup.png") && OilCan(textures / "oil_can.png") &&
                  LocketHalf(textures / "locket_half.png") && Sails(textures / "sails.png") &&
                  Firefly(textures / "firefly.png") && SceneParticles(textures) &&
                  CottageRoom(textures / "cottage_back.png") &&
                  Chest(textures / "chest.png") && ChestInside(textures / "chest_inside.png") &&
                  Candle(textures / "candle.png") && RegionFrame(textures / "region_frame.png") &&
                  RegionClose(textures / "region_close.png") &&
                  HearthFire(textures) && Embers(textures) && Mist(textures / "mist.png") &&
                  Moth(textures / "moth.png") && Mouse(textures / "mouse.png") && Cat(textures) &&
                  Lamp(textures) && Portrait(textures) && Clock(textures) && CandleFrames(textures) &&
                  NaturePictures(textures) && FireSparks(textures) && LightRays(textures) &&
                  LampGlow(textures) && RainDrop(textures) && Clouds(textures) && Glints(textures) &&
                  PanelPictures(textures) && MenuPictures(textures) && ChipsPictures(textures) &&
                  MoorMap(textures / "moor_map.png") &&
                  Cursors(cursors);
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures: pictures in " << textures << " and " << cursors << "\n";
  return 0;
}
