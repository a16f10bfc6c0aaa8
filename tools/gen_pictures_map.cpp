// The location map's and the diary's pictures: the painted map of Brackenmoor with its
// four places, their glows, the mark of work left, the stepping footprints, the name
// plate and the legend's check box; the open diary, its glints and the sketches on its
// pages. Writes SAMPLE_FOLDER/Data/Textures.
#include "PictureKit.h"

#include <string>

namespace {

// Parchment over the whole canvas: a warm gradient with darker stains and a burnt rim.
void Parchment(cairo_t* cr, int w, int h, Rng& rng) {
  LayGradient(cr, cairo_pattern_create_radial(w / 2.0, h / 2.0, 50, w / 2.0, h / 2.0, w * 0.7),
              {{0, 0xf1e2bc}, {0.7, 0xe0c896}, {1, 0xa8834e}}, Lay::kPaint);
  for (int i = 0; i < 40; ++i) {
    const double x = rng.Next() * w, y = rng.Next() * h, r = 20 + rng.Next() * 70;
    Glow(cr, x, y, r, 0x9a7440, 0.08 + rng.Next() * 0.06);
  }
  cairo_rectangle(cr, 0, 0, w, h);
  LayGradient(cr, cairo_pattern_create_radial(w / 2.0, h / 2.0, w * 0.42, w / 2.0, h / 2.0, w * 0.62),
              {{0, 0x5a3a18, 0}, {1, 0x3a220c, 0.55}});
}

void Ink(cairo_t* cr, double a = 0.85, double width = 2.0) {
  Rgb(cr, 0x4a2e16, a);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void Text(cairo_t* cr, const char* text, double x, double y, double size, uint32_t rgb, bool italic = true) {
  cairo_select_font_face(cr, "serif", italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y);
  Rgb(cr, rgb);
  cairo_show_text(cr, text);
}

// A small hill of the map: an arc with hatching beneath.
void Hill(cairo_t* cr, double x, double y, double w) {
  Ink(cr, 0.55, 1.6);
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w / 4, y - w * 0.35, x + w / 4, y - w * 0.35, x + w / 2, y);
  cairo_stroke(cr);
  for (int i = 1; i < 4; ++i) {
    const double hx = x - w / 4 + i * w / 8;
    cairo_move_to(cr, hx, y - w * 0.12);
    cairo_line_to(cr, hx - 4, y - 2);
  }
  cairo_stroke(cr);
}

// The locations' centres on the 1024 x 768 map, in picture pixels (y down).
struct Place {
  double x, y;
};
constexpr Place kRoom{212, 234}, kMoor{512, 404}, kCottage{792, 244}, kStones{732, 584};

bool MapBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  Rng rng{2024};
  Parchment(cr, 1024, 768, rng);
  // The brook from the hills to the sea, and the sea along the bottom left.
  Rgb(cr, 0x5f7f8a, 0.55);
  cairo_set_line_width(cr, 5);
  cairo_move_to(cr, 980, 120);
  cairo_curve_to(cr, 860, 330, 640, 300, 600, 470);
  cairo_curve_to(cr, 560, 620, 300, 600, 120, 700);
  cairo_stroke(cr);
  cairo_move_to(cr, 0, 560);
  cairo_curve_to(cr, 80, 590, 120, 660, 200, 768);
  cairo_line_to(cr, 0, 768);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(0, 560, 0, 768), {{0, 0x6f8f96, 0.35}, {1, 0x3d5d68, 0.6}});
  Ink(cr, 0.35, 1.2);
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, 20 + i * 18, 640 + i * 22);
    cairo_curve_to(cr, 30 + i * 18, 634 + i * 22, 40 + i * 18, 646 + i * 22, 50 + i * 18, 640 + i * 22);
  }
  cairo_stroke(cr);
  for (int i = 0; i < 14; ++i) Hill(cr, 80 + rng.Next() * 880, 90 + rng.Next() * 600, 40 + rng.Next() * 40);
  // Tufts of heather.
  for (int i = 0; i < 120; ++i) {
    const double x = 40 + rng.Next() * 940, y = 60 + rng.Next() * 660;
    Rgb(cr, rng.Next() < 0.5 ? 0x7a4a6a : 0x5a6a3a, 0.35);
    cairo_arc(cr, x, y, 2 + rng.Next() * 3, 0, 2 * kPi);
    cairo_fill(cr);
  }
  // The paths between the places: dashed ink.
  Ink(cr, 0.75, 3);
  const double dash[] = {10, 8};
  cairo_set_dash(cr, dash, 2, 0);
  auto path = [&](Place a, Place b, double bend) {
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, (a.x + b.x) / 2 + bend, a.y, (a.x + b.x) / 2 - bend, b.y, b.x, b.y);
    cairo_stroke(cr);
  };
  path(kRoom, kMoor, 40);
  path(kMoor, kCottage, -30);
  path(kMoor, kStones, 20);
  cairo_set_dash(cr, nullptr, 0, 0);
  // A compass rose in the top right corner.
  cairo_save(cr);
  cairo_translate(cr, 920, 110);
  for (int i = 0; i < 8; ++i) {
    const double len = i % 2 ? 26 : 52;
    cairo_move_to(cr, 0, -len);
    cairo_line_to(cr, 7, 0);
    cairo_line_to(cr, -7, 0);
    cairo_close_path(cr);
    Rgb(cr, i % 2 ? 0x8a6a3a : 0x5a2e16, 0.85);
    cairo_fill(cr);
    cairo_rotate(cr, kPi / 4);
  }
  cairo_restore(cr);
  Text(cr, "N", 920, 44, 22, 0x4a2e16, false);
  // The cartouche with the map's title (a fresh path: the letter above left its point).
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 512, 70);
  cairo_scale(cr, 1, 0.32);
  cairo_arc(cr, 0, 0, 170, 0, 2 * kPi);
  cairo_restore(cr);
  LayGradient(cr, cairo_pattern_create_linear(0, 20, 0, 120), {{0, 0xf6ebcc}, {1, 0xd8bf88}}, Lay::kFillKeep);
  Ink(cr, 0.9, 3);
  cairo_stroke(cr);
  Text(cr, "Brackenmoor", 512, 84, 38, 0x4a2410);
  // A burnt double border.
  Ink(cr, 0.8, 4);
  cairo_rectangle(cr, 18, 18, 988, 732);
  cairo_stroke(cr);
  Ink(cr, 0.5, 1.5);
  cairo_rectangle(cr, 28, 28, 968, 712);
  cairo_stroke(cr);
  return c.Save(p);
}

// A place's picture: an ink vignette in an oval of lighter parchment.
template <class Draw>
bool Vignette(const fs::path& p, Draw draw) {
  Canvas c(128, 96);
  cairo_t* cr = c.cr;
  Ellipse(cr, 64, 48, 60, 44);
  LayGradient(cr, cairo_pattern_create_radial(64, 48, 10, 64, 48, 62), {{0, 0xfbf2d8}, {0.8, 0xead6a6}, {1, 0xd0b07a, 0.9}},
              Lay::kFillKeep);
  Ink(cr, 0.9, 2.5);
  cairo_stroke(cr);
  Ellipse(cr, 64, 48, 58, 42);
  cairo_clip(cr);
  draw(cr);
  return c.Save(p);
}

bool Places(const fs::path& t) {
  const bool room = Vignette(t / "map_loc_room.png", [](cairo_t* cr) {
    // The keeper's room: a window with its lantern hook and a table.
    cairo_rectangle(cr, 40, 18, 48, 40);
    Rgb(cr, 0x8aa0b0, 0.5);
    cairo_fill_preserve(cr);
    Ink(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, 64, 18);
    cairo_line_to(cr, 64, 58);
    cairo_move_to(cr, 40, 38);
    cairo_line_to(cr, 88, 38);
    cairo_move_to(cr, 24, 70);
    cairo_line_to(cr, 104, 70);
    cairo_move_to(cr, 32, 70);
    cairo_line_to(cr, 32, 90);
    cairo_move_to(cr, 96, 70);
    cairo_line_to(cr, 96, 90);
    cairo_stroke(cr);
    Glow(cr, 64, 64, 12, 0xffc860, 0.8);
  });
  const bool moor = Vignette(t / "map_loc_moor.png", [](cairo_t* cr) {
    // The moor: the windmill on its hill and a sea chest in the heather.
    cairo_move_to(cr, 0, 80);
    cairo_curve_to(cr, 40, 56, 88, 56, 128, 76);
    cairo_line_to(cr, 128, 96);
    cairo_line_to(cr, 0, 96);
    cairo_close_path(cr);
    Rgb(cr, 0x7a6a3a, 0.55);
    cairo_fill(cr);
    Ink(cr);
    cairo_move_to(cr, 58, 62);
    cairo_line_to(cr, 62, 30);
    cairo_line_to(cr, 70, 30);
    cairo_line_to(cr, 74, 62);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      const double a = kPi / 4 + i * kPi / 2;
      cairo_move_to(cr, 66, 28);
      cairo_line_to(cr, 66 + 24 * std::cos(a), 28 + 24 * std::sin(a));
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 22, 70, 18, 10);
    Rgb(cr, 0x6a3a1a, 0.9);
    cairo_fill(cr);
  });
  const bool cottage = Vignette(t / "map_loc_cottage.png", [](cairo_t* cr) {
    // The cottage: a thatched roof, a lit window and smoke from the chimney.
    cairo_move_to(cr, 30, 52);
    cairo_line_to(cr, 64, 22);
    cairo_line_to(cr, 98, 52);
    cairo_close_path(cr);
    Rgb(cr, 0xa07a3a, 0.9);
    cairo_fill_preserve(cr);
    Ink(cr);
    cairo_stroke(cr);
    cairo_rectangle(cr, 36, 52, 56, 32);
    Rgb(cr, 0xe8d8b0);
    cairo_fill_preserve(cr);
    Ink(cr);
    cairo_stroke(cr);
    cairo_rectangle(cr, 46, 60, 14, 12);
    Rgb(cr, 0xffc860);
    cairo_fill(cr);
    cairo_rectangle(cr, 70, 62, 12, 22);
    Rgb(cr, 0x6a3a1a);
    cairo_fill(cr);
    Ink(cr, 0.4, 2);
    cairo_move_to(cr, 84, 30);
    cairo_curve_to(cr, 90, 20, 80, 14, 88, 4);
    cairo_stroke(cr);
  });
  const bool stones = Vignette(t / "map_loc_stones.png", [](cairo_t* cr) {
    // The standing stones: a ring of grey stones with runes.
    for (int i = 0; i < 5; ++i) {
      const double x = 22 + i * 21, h = 30 + (i % 2) * 12;
      cairo_move_to(cr, x - 7, 80);
      cairo_line_to(cr, x - 5, 80 - h);
      cairo_curve_to(cr, x - 2, 80 - h - 5, x + 2, 80 - h - 5, x + 5, 80 - h);
      cairo_line_to(cr, x + 7, 80);
      cairo_close_path(cr);
      Rgb(cr, 0x8a8a86);
      cairo_fill_preserve(cr);
      Ink(cr, 0.8, 1.5);
      cairo_stroke(cr);
      cairo_move_to(cr, x - 2, 80 - h * 0.7);
      cairo_line_to(cr, x + 2, 80 - h * 0.5);
      cairo_line_to(cr, x - 2, 80 - h * 0.3);
      cairo_stroke(cr);
    }
  });
  return room && moor && cottage && stones;
}

bool Marks(const fs::path& t) {
  {  // The glow round a place with work left: warm gold.
    Canvas c(176, 140);
    Ellipse(c.cr, 88, 70, 84, 66);
    LayGradient(c.cr, cairo_pattern_create_radial(88, 70, 40, 88, 70, 86),
                {{0, 0xffd060, 0}, {0.72, 0xffc040, 0.85}, {1, 0xffa020, 0}});
    if (!c.Save(t / "map_glow_work.png")) return false;
  }
  {  // The glow round the current place: moonlit silver.
    Canvas c(176, 140);
    Ellipse(c.cr, 88, 70, 84, 66);
    LayGradient(c.cr, cairo_pattern_create_radial(88, 70, 40, 88, 70, 86),
                {{0, 0xd8f0ff, 0}, {0.72, 0xe8f6ff, 0.9}, {1, 0x9ad0ff, 0}});
    if (!c.Save(t / "map_glow_current.png")) return false;
  }
  {  // Something to do: a red wax seal with an exclamation mark.
    Canvas c(40, 48);
    cairo_t* cr = c.cr;
    GlowDisc(cr, 20, 26, 18, {{0, 0xc03a2a}, {0.85, 0x8a1a10}, {1, 0x5a0a06}});
    Rgb(cr, 0xfff0d0);
    cairo_rectangle(cr, 17, 12, 6, 16);
    cairo_fill(cr);
    cairo_arc(cr, 20, 35, 3.5, 0, 2 * kPi);
    cairo_fill(cr);
    if (!c.Save(t / "map_mark.png")) return false;
  }
  {  // Where the footprints step: a faint trodden patch.
    Canvas c(120, 40);
    Ellipse(c.cr, 60, 20, 58, 16);
    LayGradient(c.cr, cairo_pattern_create_radial(60, 20, 4, 60, 20, 58), {{0, 0x6a4a2a, 0.25}, {1, 0x6a4a2a, 0}});
    if (!c.Save(t / "map_foot_base.png")) return false;
  }
  // The footprints: four steps across the patch, each frame one step on, the oldest fading.
  for (int f = 0; f < 16; ++f) {
    Canvas c(120, 40);
    cairo_t* cr = c.cr;
    const double phase = f / 16.0;
    for (int s = 0; s < 5; ++s) {
      const double k = s + phase - 1;  // step position, 0 .. 4
      if (k < 0 || k > 4) continue;
      const double x = 12 + k * 24, y = s % 2 ? 14 : 26;
      const double a = 0.9 * std::min(1.0, std::min(k, 4 - k));
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, kPi / 2);
      Ellipse(cr, 0, 0, 4, 7);
      Rgb(cr, 0x3a2410, a);
      cairo_fill(cr);
      Ellipse(cr, 0, -9, 3, 3);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    if (!c.SaveFrame(t, "map_foot", f + 1)) return false;
  }
  {  // The name plate: a parchment ribbon with dark ends.
    Canvas c(200, 40);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 0, 8);
    cairo_line_to(cr, 200, 8);
    cairo_line_to(cr, 192, 20);
    cairo_line_to(cr, 200, 32);
    cairo_line_to(cr, 0, 32);
    cairo_line_to(cr, 8, 20);
    cairo_close_path(cr);
    LayGradient(cr, cairo_pattern_create_linear(0, 8, 0, 32), {{0, 0xf8ecc8}, {1, 0xd8bc86}}, Lay::kFillKeep);
    Ink(cr, 0.9, 1.5);
    cairo_stroke(cr);
    if (!c.Save(t / "map_plate.png")) return false;
  }
  {  // The legend's check box and its tick.
    Canvas box(32, 32);
    cairo_rectangle(box.cr, 4, 4, 24, 24);
    Rgb(box.cr, 0xf6ebcc);
    cairo_fill_preserve(box.cr);
    Ink(box.cr, 0.9, 2.5);
    cairo_stroke(box.cr);
    Canvas tick(32, 32);
    Rgb(tick.cr, 0x2a6a2a);
    cairo_set_line_width(tick.cr, 4.5);
    cairo_set_line_cap(tick.cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(tick.cr, 7, 16);
    cairo_line_to(tick.cr, 14, 24);
    cairo_line_to(tick.cr, 27, 5);
    cairo_stroke(tick.cr);
    if (!box.Save(t / "map_checkbox.png") || !tick.Save(t / "map_check.png")) return false;
  }
  {  // The legend's panel.
    Canvas c(300, 130);
    cairo_rectangle(c.cr, 3, 3, 294, 124);
    LayGradient(c.cr, cairo_pattern_create_linear(0, 0, 0, 130), {{0, 0xf4e6c0, 0.95}, {1, 0xdcc28e, 0.95}}, Lay::kFillKeep);
    Ink(c.cr, 0.85, 2.5);
    cairo_stroke(c.cr);
    if (!c.Save(t / "map_legend.png")) return false;
  }
  {  // Back to the scene: a curled arrow on a seal.
    Canvas c(80, 64);
    cairo_t* cr = c.cr;
    GlowDisc(cr, 40, 32, 28, {{0, 0x7a5a2a}, {0.9, 0x4a3016}, {1, 0x2a1a0a}});
    Rgb(cr, 0xf6e6b0);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc_negative(cr, 42, 36, 13, 0, kPi * 1.1);
    cairo_stroke(cr);
    cairo_move_to(cr, 22, 28);
    cairo_line_to(cr, 28, 40);
    cairo_line_to(cr, 36, 30);
    cairo_stroke(cr);
    if (!c.Save(t / "map_back_arrow.png")) return false;
  }
  return true;
}

bool DiaryBook(const fs::path& p) {
  Canvas c(900, 620);
  cairo_t* cr = c.cr;
  Rng rng{77};
  // The leather cover behind the pages.
  cairo_rectangle(cr, 0, 0, 900, 620);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 620), {{0, 0x5a2a14}, {1, 0x3a1a0a}}, Lay::kFillKeep);
  Rgb(cr, 0xb08a3e, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Two pages, curving into the spine.
  for (int side = 0; side < 2; ++side) {
    const double x0 = side ? 452 : 24, x1 = side ? 876 : 448;
    cairo_move_to(cr, x0, 30);
    cairo_curve_to(cr, x0 + 120, 20, x1 - 120, 20, x1, 30);
    cairo_line_to(cr, x1, 590);
    cairo_curve_to(cr, x1 - 120, 600, x0 + 120, 600, x0, 590);
    cairo_close_path(cr);
    LayGradient(cr, cairo_pattern_create_linear(x0, 0, x1, 0),
                side ? std::initializer_list<ColourStop>{{0, 0xcdb88a}, {0.12, 0xf3e6c6}, {1, 0xf6ead0}}
                     : std::initializer_list<ColourStop>{{0, 0xf6ead0}, {0.88, 0xf3e6c6}, {1, 0xcdb88a}},
                Lay::kFill);
  }
  for (int i = 0; i < 30; ++i) Glow(cr, 40 + rng.Next() * 820, 40 + rng.Next() * 540, 20 + rng.Next() * 40, 0xa08050, 0.05);
  // Faint ruled lines on both pages.
  Rgb(cr, 0x8aa0b0, 0.25);
  cairo_set_line_width(cr, 1);
  for (int side = 0; side < 2; ++side) {
    for (int y = 80; y < 560; y += 28) {
      cairo_move_to(cr, side ? 486 : 56, y);
      cairo_line_to(cr, side ? 846 : 416, y);
    }
  }
  cairo_stroke(cr);
  // The ribbon bookmark.
  cairo_move_to(cr, 440, 0);
  cairo_line_to(cr, 458, 0);
  cairo_line_to(cr, 458, 660);
  cairo_line_to(cr, 449, 640);
  cairo_line_to(cr, 440, 660);
  cairo_close_path(cr);
  Rgb(cr, 0x8a1a1a, 0.85);
  cairo_fill(cr);
  return c.Save(p);
}

// A diary sketch in sepia ink on a transparent ground, with a pasted-in look.
template <class Draw>
bool Sketch(const fs::path& p, Draw draw) {
  Canvas c(320, 240);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 10, 10, 300, 220);
  Rgb(cr, 0xfaf0d8, 0.9);
  cairo_fill_preserve(cr);
  Ink(cr, 0.6, 1.5);
  cairo_stroke(cr);
  draw(cr);
  return c.Save(p);
}

bool Sketches(const fs::path& t) {
  const bool windmill = Sketch(t / "note_windmill.png", [](cairo_t* cr) {
    Ink(cr, 0.85, 2.5);
    cairo_move_to(cr, 20, 200);
    cairo_curve_to(cr, 100, 160, 220, 160, 300, 196);
    cairo_stroke(cr);
    cairo_move_to(cr, 140, 176);
    cairo_line_to(cr, 148, 90);
    cairo_line_to(cr, 172, 90);
    cairo_line_to(cr, 180, 176);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      const double a = 0.4 + i * kPi / 2;
      cairo_move_to(cr, 160, 86);
      cairo_line_to(cr, 160 + 70 * std::cos(a), 86 + 70 * std::sin(a));
    }
    cairo_stroke(cr);
  });
  const bool chest = Sketch(t / "note_chest.png", [](cairo_t* cr) {
    Ink(cr, 0.85, 2.5);
    cairo_rectangle(cr, 80, 110, 160, 80);
    cairo_stroke(cr);
    cairo_move_to(cr, 80, 110);
    cairo_curve_to(cr, 90, 60, 230, 60, 240, 110);
    cairo_stroke(cr);
    cairo_rectangle(cr, 150, 120, 20, 26);
    cairo_stroke(cr);
    Glow(cr, 160, 60, 30, 0xffc860, 0.6);
    Ink(cr, 0.85, 2);
    cairo_move_to(cr, 160, 74);
    cairo_line_to(cr, 160, 56);
    cairo_stroke(cr);
  });
  const bool stones = Sketch(t / "note_stones.png", [](cairo_t* cr) {
    Ink(cr, 0.85, 2.5);
    for (int i = 0; i < 5; ++i) {
      const double x = 60 + i * 50, h = 70 + (i % 2) * 30;
      cairo_move_to(cr, x - 16, 200);
      cairo_line_to(cr, x - 12, 200 - h);
      cairo_curve_to(cr, x - 4, 200 - h - 12, x + 4, 200 - h - 12, x + 12, 200 - h);
      cairo_line_to(cr, x + 16, 200);
      cairo_stroke(cr);
      cairo_move_to(cr, x - 5, 200 - h * 0.7);
      cairo_line_to(cr, x + 5, 200 - h * 0.5);
      cairo_line_to(cr, x - 5, 200 - h * 0.3);
      cairo_stroke(cr);
    }
  });
  return windmill && chest && stones;
}

bool DiaryGlints(const fs::path& t) {
  for (int f = 0; f < 6; ++f) {
    Canvas c(48, 48);
    const double k = std::sin((f + 0.5) / 6.0 * kPi);
    CoreGlow(c.cr, 24, 24, 6 + 18 * k, 0xffffff, 0xffe0a0, 0.9 * k);
    Rgb(c.cr, 0xffffff, 0.8 * k);
    cairo_set_line_width(c.cr, 1.5);
    cairo_move_to(c.cr, 24 - 20 * k, 24);
    cairo_line_to(c.cr, 24 + 20 * k, 24);
    cairo_move_to(c.cr, 24, 24 - 20 * k);
    cairo_line_to(c.cr, 24, 24 + 20 * k);
    cairo_stroke(c.cr);
    if (!c.SaveFrame(t, "diary_blick", f + 1)) return false;
  }
  Canvas strip(1024, 48);
  cairo_rectangle(strip.cr, 0, 0, 1024, 48);
  LayGradient(strip.cr, cairo_pattern_create_linear(0, 0, 0, 48), {{0, 0xffe8b0, 0.25}, {1, 0xffe8b0, 0}});
  return strip.Save(t / "diary_back_strip.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_map ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  const bool ok = MapBack(textures / "map_back.png") && Places(textures) && Marks(textures) &&
                  DiaryBook(textures / "diary_book.png") && Sketches(textures) && DiaryGlints(textures);
  return ok ? 0 : 1;
}
