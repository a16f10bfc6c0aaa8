// The pictures of the third hall of games and its games (tools/assets/models/hall3.txt):
// the clockmaker's vault, the dial lock behind its strongroom door, the button panel on
// its pedestal and the clock in its tall case.
//
// Usage: gen_pictures_hall3 ASSETS_FOLDER SAMPLE_FOLDER (writes SAMPLE_FOLDER/Data/Textures).
#include "PictureKit.h"

namespace {

// Shared by the two faces in DialPlate. Entry k stands k eighths of a turn clockwise from the top,
// so DialArrow's 1-based k points at entry k - 1.
const char* const kNumerals[8] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};

// Centres the inked box of the text on (x, y), not its baseline. The bearings are subtracted
// because the ink rarely starts at the text origin: a word 15 high with a y_bearing of -15 gets
// its baseline at y + 7.5. The current point is left at the end of the text.
void Text(cairo_t* cr, const char* text, double x, double y, double size, uint32_t rgb, double a = 1) {
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  Rgb(cr, rgb, a);
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, text);
}


// Dressed stone blocks in rows, each a little different, over the whole picture.
void StoneWall(cairo_t* cr, int w, int h, uint32_t seed, double dark) {
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, h), {{0, 0x3a3530}, {1, 0x1d1a17}}, Lay::kPaint);
  Rng rng{seed};
  // Twelve rows always fill the height. On a 768-high picture a row is 64, and a block is 60 with
  // its joint.
  const double bh = h / 12.0;
  for (int row = 0; row < 12; ++row) {
    // Odd rows start half a block to the left, so vertical joints do not line up from row to row.
    // The first and last blocks may cross the picture's edges and are cropped there.
    const double off = (row % 2) * 40;
    for (double x = -off; x < w; x += 80) {
      const double v = 0.75 + rng.Next() * 0.25;
      // Each channel is scaled separately, then packed as 0xRRGGBB. With v 0.75 and dark 1.0 the
      // red 0x5a (90) becomes 67. A product above 255 would spill into the next channel, so dark
      // has to stay below about 2.8 when v is 1.
      const uint32_t c = static_cast<uint32_t>(0x5a * v * dark) << 16 | static_cast<uint32_t>(0x52 * v * dark) << 8 |
                         static_cast<uint32_t>(0x4a * v * dark);
      RoundRect(cr, x + 2, row * bh + 2, 76, bh - 4, 4);
      LayGradient(cr, cairo_pattern_create_linear(0, row * bh, 0, (row + 1) * bh), {{0, c}, {1, 0x1a1714}});
    }
  }
}

// A warm pool of lamplight.
void LampLight(cairo_t* cr, double x, double y, double r, double a) { Glow(cr, x, y, r, 0xffc46a, a); }

// Painted from back to front: wall, floor, arches, lamps, title. The arches end at y 560, where
// the floor begins, so those two numbers belong together.
bool HallBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1024, 768, 0x3a11u, 1.0);
  // The floor: worn flagstones in perspective.
  cairo_rectangle(cr, 0, 560, 1024, 208);
  LayGradient(cr, cairo_pattern_create_linear(0, 560, 0, 768), {{0, 0x4a4038}, {1, 0x221d19}});
  Rgb(cr, 0x14110f, 0.6);
  cairo_set_line_width(cr, 2);
  // The joints fan out from 40 apart at the wall to 150 apart at the front edge. The outermost, k
  // = 6, runs from x 752 to x 1412 and is cropped by the picture.
  for (int k = -6; k <= 6; ++k) {
    cairo_move_to(cr, 512 + k * 40, 560);
    cairo_line_to(cr, 512 + k * 150, 768);
  }
  // The rows deepen towards the viewer, 40, 50 and then 60 high, which gives the floor its
  // perspective.
  for (double y : {600.0, 650.0, 710.0}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 1024, y);
  }
  // All joints are gathered into one path and stroked once, so the 0.6 alpha does not build up
  // where lines cross.
  cairo_stroke(cr);
  // Six arches over the six games, and a lamp between each two.
  for (int k = 0; k < 6; ++k) {
    // Centres run 72, 248, ... 952. With a half width of 78 this leaves 20 between neighbours, and
    // the outermost jambs fall 6 outside the picture.
    const double x = 72 + k * 176;
    cairo_move_to(cr, x - 78, 560);
    cairo_line_to(cr, x - 78, 240);
    // Angles grow clockwise on screen because y points down, so going from pi to 2 pi passes over
    // the top and joins the left jamb to the right one.
    cairo_arc(cr, x, 240, 78, kPi, 2 * kPi);
    cairo_line_to(cr, x + 78, 560);
    cairo_close_path(cr);
    // The path is kept after the fill because the stroke below outlines the same arch.
    LayGradient(cr, cairo_pattern_create_radial(x, 360, 20, x, 360, 220), {{0, 0x2c2520}, {1, 0x0c0a09}},
                Lay::kFillKeep);
    Rgb(cr, 0x8a7a62, 0.8);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  }
  for (int k = 0; k < 5; ++k) {
    // Halfway between two arch centres: 160 lies between 72 and 248. A new arch spacing has to be
    // applied here too.
    const double x = 160 + k * 176;
    LampLight(cr, x, 170, 120, 0.3);
    GlowDisc(cr, x, 180, 11, {{0, 0xfff4c8}, {0.6, 0xffb347}, {1, 0x8a4a10}});
  }
  Text(cr, "THE CLOCKMAKER'S VAULT", 512, 60, 34, 0xd9c08a, 0.9);
  return c.Save(p);
}

// The strongroom door: iron-bound oak with a round lock.
bool HallVault(const fs::path& p) {
  Canvas c(208, 336);
  cairo_t* cr = c.cr;
  RoundRect(cr, 8, 8, 192, 320, 16);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 208, 0), {{0, 0x4a3020}, {0.5, 0x7a5234}, {1, 0x3a2418}},
              Lay::kFillKeep);
  Rgb(cr, 0x1e140c);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The bands are spaced evenly about the door's middle, 168. The lock below fits between the
  // first two: it covers y 86 to 154, while the bands leave 70 to 158 free.
  for (double y : {60.0, 168.0, 276.0}) {
    cairo_rectangle(cr, 8, y - 10, 192, 20);
    LayGradient(cr, cairo_pattern_create_linear(0, y - 10, 0, y + 10), {{0, 0x8a8a8a}, {1, 0x3a3a3a}});
    // Five rivets, at 24, 64, 104, 144 and 184, so the middle one is on the door's centre line.
    for (double x = 24; x < 200; x += 40) GlowDisc(cr, x, y, 5, {{0, 0xe0e0e0}, {1, 0x505050}});
  }
  GlowDisc(cr, 104, 120, 34, {{0, 0xf0d080}, {0.7, 0xa07a30}, {1, 0x4a3410}});
  GlowDisc(cr, 104, 120, 12, {{0, 0x100c08}, {1, 0x2a2010}});
  return c.Save(p);
}

// A stone pedestal with a brass panel of six buttons on its slanted top.
bool HallPedestal(const fs::path& p) {
  Canvas c(192, 272);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 40, 90);
  cairo_line_to(cr, 152, 90);
  cairo_line_to(cr, 136, 262);
  cairo_line_to(cr, 56, 262);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(40, 0, 152, 0), {{0, 0x5a544c}, {0.5, 0x8a8478}, {1, 0x4a443c}});
  // Laid after the pedestal's body, so the panel hides the body's top edge between y 90 and 100.
  RoundRect(cr, 12, 30, 168, 70, 10);
  LayGradient(cr, cairo_pattern_create_linear(0, 30, 0, 100), {{0, 0xd8b060}, {1, 0x7a5a20}});
  // The same six colours in the same order as kSignColours, which is declared further down. Change
  // both together, or the small panel will no longer match the buttons of its close-up.
  const uint32_t colours[6] = {0xd04030, 0x40a0d0, 0x50c060, 0xe0c040, 0xb060d0, 0xe08030};
  // k % 3 picks the column and the integer k / 3 the row: k = 4 lands at (96, 80), the middle of
  // the lower row.
  for (int k = 0; k < 6; ++k) GlowDisc(cr, 40 + (k % 3) * 56, 50 + (k / 3) * 30, 10, {{0, 0xffffff}, {0.4, colours[k]}, {1, 0x302010}});
  return c.Save(p);
}

// A tall clock case with its face and pendulum.
bool HallClockCase(const fs::path& p) {
  Canvas c(208, 336);
  cairo_t* cr = c.cr;
  RoundRect(cr, 30, 10, 148, 316, 20);
  LayGradient(cr, cairo_pattern_create_linear(30, 0, 178, 0), {{0, 0x3a2010}, {0.5, 0x6a3c20}, {1, 0x2a1608}});
  GlowDisc(cr, 104, 80, 54, {{0, 0xfff6e0}, {0.85, 0xe0d0a8}, {1, 0x8a6a30}});
  Rgb(cr, 0x2a2010);
  for (int h = 0; h < 12; ++h) {
    // Hour h clockwise from the top: sine goes to x and the negated cosine to y, since y grows
    // downwards. h = 3 gives (148, 80), straight to the right.
    const double a = h * kPi / 6;
    cairo_arc(cr, 104 + 44 * std::sin(a), 80 - 44 * std::cos(a), 3, 0, 2 * kPi);
    // Filled dot by dot. Without this, each cairo_arc would be joined by a line to the end of the
    // one before.
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, 104, 80);
  cairo_line_to(cr, 80, 62);
  cairo_move_to(cr, 104, 80);
  cairo_line_to(cr, 124, 56);
  cairo_stroke(cr);
  cairo_rectangle(cr, 74, 160, 60, 150);
  LayGradient(cr, cairo_pattern_create_linear(0, 160, 0, 310), {{0, 0x140a04}, {1, 0x2a160a}});
  cairo_set_line_width(cr, 3);
  Rgb(cr, 0xc9a24a);
  cairo_move_to(cr, 104, 165);
  cairo_line_to(cr, 96, 270);
  cairo_stroke(cr);
  // Drawn last, so the bob covers the lower end of the rod.
  GlowDisc(cr, 96, 278, 14, {{0, 0xfff0b0}, {0.6, 0xc9a24a}, {1, 0x6b4a1a}});
  return c.Save(p);
}

// Iron chains crossed over a closed game, with a padlock.
bool HallSeal(const fs::path& p) {
  Canvas c(200, 240);
  cairo_t* cr = c.cr;
  cairo_set_line_width(cr, 5);
  for (int d = 0; d < 2; ++d) {
    for (int k = 0; k < 12; ++k) {
      // The half step centres each link in its twelfth of the chain, so the links keep clear of
      // the picture's corners: k = 0 gives t of about 0.042, not 0.
      const double t = (k + 0.5) / 12;
      // d = 1 runs from the top left to the bottom right, and d = 0 is its mirror image.
      const double x = d ? 10 + 180 * t : 190 - 180 * t, y = 10 + 220 * t;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // 0.88 radians is close to the slope of the chain, atan(220 / 180), so each link lies along
      // its line. Changing the chain's run means changing this angle too.
      cairo_rotate(cr, d ? 0.88 : -0.88);
      Ellipse(cr, 0, 0, 13, 7);
      // cairo_restore takes back the translation and rotation but leaves the path in place, so the
      // link can still be coloured and stroked afterwards.
      cairo_restore(cr);
      Rgb(cr, k % 2 ? 0x6a6a6a : 0xa0a0a0);
      cairo_stroke(cr);
    }
  }
  cairo_set_line_width(cr, 7);
  Rgb(cr, 0x8a8a8a);
  // The upper half circle forms the shackle. Its ends stop at y 112, just under the top of the
  // lock body drawn next, which hides them.
  cairo_arc(cr, 100, 112, 18, kPi, 2 * kPi);
  cairo_stroke(cr);
  RoundRect(cr, 74, 110, 52, 44, 8);
  LayGradient(cr, cairo_pattern_create_linear(0, 110, 0, 154), {{0, 0xd8b060}, {1, 0x6a4a18}});
  GlowDisc(cr, 100, 130, 5, {{0, 0x100c08}, {1, 0x302010}});
  return c.Save(p);
}

// Built up in depth: wall, alcove, glow, then the box over the glow, so the light seems to come
// from behind it. The sign on the box is centred at (512, 425), the middle of the 120 by 90
// rectangle.
bool DialBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1024, 768, 0x1616u, 0.8);
  // The alcove behind the shafts, and the reliquary that glows in it.
  RoundRect(cr, 240, 150, 544, 420, 30);
  LayGradient(cr, cairo_pattern_create_radial(512, 380, 30, 512, 380, 320), {{0, 0x3a2c1c}, {1, 0x0a0806}});
  Glow(cr, 512, 420, 190, 0xffd070, 0.45);
  RoundRect(cr, 452, 380, 120, 90, 10);
  LayGradient(cr, cairo_pattern_create_linear(0, 380, 0, 470), {{0, 0xf0c860}, {1, 0x8a6020}});
  Text(cr, "+", 512, 425, 52, 0x5a3a10);
  return c.Save(p);
}

// A spear shaft: a dark iron pole with a bright point at its top.
bool DialBar(const fs::path& p) {
  Canvas c(32, 256);
  cairo_t* cr = c.cr;
  // The shaft runs to the bottom edge, so the picture has no lower end of its own. It starts at y
  // 30, under the point's base at y 34, which leaves no gap between them.
  cairo_rectangle(cr, 11, 30, 10, 226);
  LayGradient(cr, cairo_pattern_create_linear(11, 0, 21, 0), {{0, 0x3a3a40}, {0.5, 0x9a9aa8}, {1, 0x2a2a30}});
  cairo_move_to(cr, 16, 0);
  cairo_line_to(cr, 28, 34);
  cairo_line_to(cr, 4, 34);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(4, 0, 28, 0), {{0, 0x8a8a90}, {0.5, 0xf0f0ff}, {1, 0x6a6a70}});
  return c.Save(p);
}

// The lock plate: bronze, with the two dial faces of eight numerals and the plaque between.
bool DialPlate(const fs::path& p) {
  Canvas c(1024, 336);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, 1024, 336);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 336), {{0, 0x8a6a38}, {0.1, 0x5a4020}, {1, 0x2a1c0e}});
  Rgb(cr, 0xd8b070, 0.8);
  cairo_rectangle(cr, 0, 0, 1024, 6);
  cairo_fill(cr);
  // The two faces lie 192 to either side of the picture's middle, 512.
  for (double cx : {320.0, 704.0}) {
    GlowDisc(cr, cx, 152, 112, {{0, 0xe8d0a0}, {0.8, 0xb08a50}, {1, 0x4a3418}});
    for (int k = 0; k < 8; ++k) {
      // An eighth of a turn per numeral, clockwise from the top: k = 2 puts "III" at (cx + 86,
      // 152), on the right.
      const double a = k * kPi / 4;
      Text(cr, kNumerals[k], cx + 86 * std::sin(a), 152 - 86 * std::cos(a), 20, 0x3a2410);
    }
  }
  RoundRect(cr, 432, 94, 160, 116, 12);
  LayGradient(cr, cairo_pattern_create_linear(0, 94, 0, 210), {{0, 0x2a2018}, {1, 0x14100c}});
  Text(cr, "IV", 476, 152, 36, 0xf0d080);
  Text(cr, "VII", 550, 152, 36, 0xf0d080);
  return c.Save(p);
}

// Arrow k (1..8): a dial's pointer aimed at numeral k, clockwise from the top.
bool DialArrow(const fs::path& folder, int k) {
  Canvas c(256, 256);
  cairo_t* cr = c.cr;
  // The origin is moved to the picture's centre first, so that the rotation turns the arrow about
  // its hub. The shape is then given relative to the hub, with its point up.
  cairo_translate(cr, 128, 128);
  // k = 1 leaves the arrow upright, and k = 3 turns it a quarter clockwise to the right, where
  // DialPlate puts "III".
  cairo_rotate(cr, (k - 1) * kPi / 4);
  cairo_move_to(cr, 0, -68);
  cairo_line_to(cr, 13, -30);
  cairo_line_to(cr, 6, -30);
  cairo_line_to(cr, 6, 18);
  cairo_line_to(cr, -6, 18);
  cairo_line_to(cr, -6, -30);
  cairo_line_to(cr, -13, -30);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(-13, 0, 13, 0), {{0, 0x5a0a08}, {0.5, 0xe04a30}, {1, 0x5a0a08}});
  GlowDisc(cr, 0, 0, 18, {{0, 0xfff0c0}, {0.6, 0xc9a24a}, {1, 0x5a3a10}});
  return c.SaveFrame(folder, "b16_arrow_", k);
}

// The board seams are 64 apart and stroked as one path. The lamplight goes on last so that it also
// warms the seams.
bool ClockBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, 1024, 768);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 1024, 0), {{0, 0x1e0e06}, {0.5, 0x4a2812}, {1, 0x1e0e06}});
  Rgb(cr, 0x140804, 0.7);
  cairo_set_line_width(cr, 3);
  for (double x = 40; x < 1024; x += 64) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, 768);
  }
  cairo_stroke(cr);
  LampLight(cr, 512, 330, 400, 0.25);
  return c.Save(p);
}

// The clock face: twelve hour marks, the angel carved at ten and the heart at two.
bool ClockFace(const fs::path& p) {
  Canvas c(512, 512);
  cairo_t* cr = c.cr;
  GlowDisc(cr, 256, 256, 250, {{0, 0x6a4a1a}, {0.9, 0xc9a24a}, {1, 0x3a2408}});
  // Smaller than the disc beneath it, so 24 of the darker one stays visible as the clock's rim.
  GlowDisc(cr, 256, 256, 226, {{0, 0xfffaf0}, {0.8, 0xf0e4c8}, {1, 0xb8a070}});
  for (int h = 0; h < 12; ++h) {
    const double a = h * kPi / 6;
    const double x = 256 + 196 * std::sin(a), y = 256 - 196 * std::cos(a);
    // h % 3 is 0 at twelve, three, six and nine, which get the larger dots.
    cairo_arc(cr, x, y, h % 3 ? 7 : 11, 0, 2 * kPi);
    Rgb(cr, 0x2a1a0a);
    cairo_fill(cr);
  }
  // The angel at ten: a halo and two wings.
  const double ax = 256 + 160 * std::sin(-kPi / 3), ay = 256 - 160 * std::cos(kPi / 3);
  // The angle of -60 degrees is ten o'clock, giving about (117, 176). The radius of 160 keeps the
  // figure inside the ring of hour marks at 196.
  Glow(cr, ax, ay, 34, 0x7ab0ff, 0.6);
  Rgb(cr, 0x3a5a9a);
  cairo_set_line_width(cr, 3);
  Ellipse(cr, ax, ay - 14, 10, 4);
  cairo_stroke(cr);
  // s takes the values -1 and 1 only, mirroring one wing outline to the left and right. The fill
  // uses the colour set for the halo.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, ax, ay);
    cairo_curve_to(cr, ax + s * 12, ay - 18, ax + s * 26, ay - 8, ax + s * 22, ay + 12);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // The heart at two.
  const double hx = 256 + 160 * std::sin(kPi / 3), hy = 256 - 160 * std::cos(kPi / 3);
  Glow(cr, hx, hy, 34, 0xff6a6a, 0.6);
  Rgb(cr, 0xb0202a);
  // The outline starts at the heart's lower point, climbs the left lobe to the notch at hy - 8 and
  // returns down the right lobe.
  cairo_move_to(cr, hx, hy + 14);
  cairo_curve_to(cr, hx - 26, hy - 4, hx - 12, hy - 22, hx, hy - 8);
  cairo_curve_to(cr, hx + 12, hy - 22, hx + 26, hy - 4, hx, hy + 14);
  cairo_fill(cr);
  GlowDisc(cr, 256, 256, 16, {{0, 0xfff0b0}, {0.6, 0xc9a24a}, {1, 0x6b4a1a}});
  return c.Save(p);
}

// A hand pointing up from the picture's centre; the lower half is empty so that it turns
// about the face's centre. The tip: wings for the Angel hand, a heart for the Heart hand.
bool ClockHand(const fs::path& p, int h, bool angel) {
  Canvas c(64, h);
  cairo_t* cr = c.cr;
  // The tip stays 26 below the top edge, so the height alone sets the length: 448 gives a hand of
  // 198 from the pivot, 320 one of 134. h must be well above 92, or the pivot would rise to the
  // start of the blade.
  const double mid = h / 2.0, tip = 26;
  const uint32_t dark = angel ? 0x1a2a4a : 0x4a0a10, light = angel ? 0x6a8ad0 : 0xd04050;
  // The blade starts 20 below the tip, where the wings or the heart drawn later cover its sharp
  // end.
  cairo_move_to(cr, 32, tip + 20);
  cairo_line_to(cr, 38, mid);
  cairo_line_to(cr, 26, mid);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(26, 0, 38, 0), {{0, dark}, {0.5, light}, {1, dark}});
  if (angel) {
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, 32, tip + 22);
      // All control points lie between x 2 and 62, so the curve cannot leave the 64-wide picture.
      cairo_curve_to(cr, 32 + s * 14, tip - 4, 32 + s * 30, tip + 4, 32 + s * 26, tip + 30);
      cairo_close_path(cr);
      Rgb(cr, light);
      cairo_fill(cr);
    }
  } else {
    cairo_move_to(cr, 32, tip + 24);
    cairo_curve_to(cr, 8, tip + 6, 20, tip - 14, 32, tip);
    cairo_curve_to(cr, 44, tip - 14, 56, tip + 6, 32, tip + 24);
    Rgb(cr, light);
    cairo_fill(cr);
  }
  GlowDisc(cr, 32, mid, 12, {{0, 0xfff0b0}, {0.6, 0xc9a24a}, {1, 0x6b4a1a}});
  return c.Save(p);
}

// The button panel's close-up: dark velvet behind the brass panel.
bool PanelBack(const fs::path& p) {
  Canvas c(720, 520);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, 720, 520);
  // The outer radius of 460 exceeds the distance from the centre to a corner, about 444, so the
  // darkening goes on right into the corners.
  LayGradient(cr, cairo_pattern_create_radial(360, 260, 40, 360, 260, 460), {{0, 0x4a1a2a}, {1, 0x12060a}});
  return c.Save(p);
}

// Button sign k (0..5): circle, triangle, square, diamond, star, cross.
void Sign(cairo_t* cr, int k, double x, double y, double r) {
  // Drops any path left over from earlier drawing, which would otherwise be filled along with the
  // sign. The colour is the caller's: it has to be set before the call.
  cairo_new_path(cr);
  switch (k) {
    case 0: cairo_arc(cr, x, y, r, 0, 2 * kPi); break;
    case 1:
      cairo_move_to(cr, x, y - r);
      cairo_line_to(cr, x + r, y + r * 0.8);
      cairo_line_to(cr, x - r, y + r * 0.8);
      cairo_close_path(cr);
      break;
    case 2: cairo_rectangle(cr, x - r * 0.8, y - r * 0.8, r * 1.6, r * 1.6); break;
    case 3:
      cairo_move_to(cr, x, y - r);
      cairo_line_to(cr, x + r, y);
      cairo_line_to(cr, x, y + r);
      cairo_line_to(cr, x - r, y);
      cairo_close_path(cr);
      break;
    case 4:
      // Ten corners, 36 degrees apart, alternate between the full radius and 0.45 of it. i = 0 is
      // the top point and i = 1 the first inner corner.
      for (int i = 0; i < 10; ++i) {
        const double a = i * kPi / 5, rr = i % 2 ? r * 0.45 : r;
        if (i == 0) cairo_move_to(cr, x + rr * std::sin(a), y - rr * std::cos(a));
        else cairo_line_to(cr, x + rr * std::sin(a), y - rr * std::cos(a));
      }
      cairo_close_path(cr);
      break;
    default:
      // The two bars overlap in the middle. Both run in the same direction, so cairo's default
      // winding rule fills the overlap; under the even-odd rule it would become a hole. Values of
      // k above 5 also end here.
      cairo_rectangle(cr, x - r, y - r * 0.3, 2 * r, r * 0.6);
      cairo_rectangle(cr, x - r * 0.3, y - r, r * 0.6, 2 * r);
      break;
  }
  cairo_fill(cr);
}

// Indexed by the same k as Sign, so a sign has one colour on the strip and on its button.
const uint32_t kSignColours[6] = {0xd04030, 0x40a0d0, 0x50c060, 0xe0c040, 0xb060d0, 0xe08030};

// The brass panel with the strip of the three signs to press: triangle, star, diamond.
bool PanelPlate(const fs::path& p) {
  Canvas c(560, 380);
  cairo_t* cr = c.cr;
  RoundRect(cr, 6, 6, 548, 368, 24);
  LayGradient(cr, cairo_pattern_create_linear(0, 6, 0, 374), {{0, 0xe0b868}, {0.5, 0xa07a30}, {1, 0x5a3e14}},
              Lay::kFillKeep);
  Rgb(cr, 0x3a2408);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  RoundRect(cr, 170, 18, 220, 56, 10);
  LayGradient(cr, cairo_pattern_create_linear(0, 18, 0, 74), {{0, 0x2a1c10}, {1, 0x140c06}});
  // Indices into both Sign and kSignColours. The signs stand at x 210, 280 and 350, centred on the
  // panel's middle, 280.
  const int order[3] = {1, 4, 3};
  for (int i = 0; i < 3; ++i) {
    Rgb(cr, kSignColours[order[i]]);
    Sign(cr, order[i], 210 + i * 70, 46, 16);
  }
  Rgb(cr, 0x8a6a38);
  // The arrows fall halfway between neighbouring signs, at 245 and 315.
  for (int i = 0; i < 2; ++i) Text(cr, ">", 245 + i * 70, 46, 20, 0xc9a24a);
  // The six sockets the buttons sit in.
  for (int k = 0; k < 6; ++k) GlowDisc(cr, 120 + (k % 3) * 160, 160 + (k / 3) * 150, 62, {{0, 0x140c06}, {1, 0x3a2810}});
  return c.Save(p);
}

// Button k (0..5), raised or pressed in.
bool PanelButton(const fs::path& folder, int k, bool pressed) {
  Canvas c(128, 128);
  cairo_t* cr = c.cr;
  // A pressed button sits 6 lower and is 4 smaller in radius. It also loses its shadow, gets
  // duller colours and glows in its sign's colour.
  const double y = pressed ? 68 : 62, r = pressed ? 50 : 54;
  // The shadow is drawn before the face and offset from it by (2, 8), so only its lower right edge
  // shows.
  if (!pressed) GlowDisc(cr, 66, 70, 58, {{0, 0x000000, 0.6}, {1, 0x000000, 0}});
  const uint32_t face = pressed ? 0x8a7050u : 0xfff0d0u, rim = pressed ? 0x5a4020u : 0xb89050u;
  GlowDisc(cr, 64, y, r, {{0, face}, {0.7, rim}, {1, 0x3a2408}});
  Rgb(cr, kSignColours[k], pressed ? 0.6 : 1.0);
  Sign(cr, k, 64, y, 24);
  if (pressed) Glow(cr, 64, y, 40, kSignColours[k], 0.35);
  // k counts from 0 for the sign and colour tables, but the frames are numbered from 1.
  return c.SaveFrame(folder, pressed ? "b9r1_pushed_" : "b9r1_button_", k + 1);
}

// The water taps' shelf: three glass jars of water under a brass pipe with taps.
bool HallTaps(const fs::path& p) {
  Canvas c(152, 200);
  cairo_t* cr = c.cr;
  Rgb(cr, 0xb08a40);
  cairo_set_line_width(cr, 6);
  cairo_move_to(cr, 14, 30);
  cairo_line_to(cr, 138, 30);
  cairo_stroke(cr);
  for (int k = 0; k < 3; ++k) {
    // The jar heights are 70, 110 and 70, and each is measured up from y 190, so the jars share
    // one floor.
    const double x = 32 + k * 44, h = 70 + (k % 2) * 40;
    cairo_move_to(cr, x, 30);
    cairo_line_to(cr, x, 50);
    cairo_stroke(cr);
    RoundRect(cr, x - 16, 190 - h, 32, h, 5);
    Rgb(cr, 0xd0f0ff, 0.5);
    cairo_fill(cr);
    // The water takes up 60 per cent of the jar and ends at y 188, the top of the shelf. For h =
    // 70 it starts at y 148.
    cairo_rectangle(cr, x - 14, 190 - h * 0.6, 28, h * 0.6 - 2);
    Rgb(cr, 0x3a90d0, 0.9);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 4, 188, 144, 10);
  Rgb(cr, 0x5a3a20);
  cairo_fill(cr);
  return c.Save(p);
}

// The ossuary chest: a stone box with a skull carved on its lid.
bool HallOssuary(const fs::path& p) {
  Canvas c(160, 200);
  cairo_t* cr = c.cr;
  RoundRect(cr, 10, 60, 140, 130, 10);
  LayGradient(cr, cairo_pattern_create_linear(10, 0, 150, 0), {{0, 0x5a544c}, {0.5, 0x9a9488}, {1, 0x4a443c}});
  RoundRect(cr, 4, 44, 152, 30, 8);
  LayGradient(cr, cairo_pattern_create_linear(0, 44, 0, 74), {{0, 0xb0aa9c}, {1, 0x5a544c}});
  GlowDisc(cr, 80, 120, 30, {{0, 0xf0e8d8}, {0.8, 0xc8bca8}, {1, 0x6a6050}});
  Rgb(cr, 0x2a2418);
  // Both eyes are one path, so cairo joins them with a line. Both arcs start at angle 0, so that
  // line runs level at y 116 and encloses no area when filled. A stroke would show it.
  cairo_arc(cr, 68, 116, 7, 0, 2 * kPi);
  cairo_arc(cr, 92, 116, 7, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_rectangle(cr, 70, 134, 20, 8);
  cairo_fill(cr);
  return c.Save(p);
}

// The sun lock's cabinet: a bronze panel of three rails and the sun across them.
bool HallCabinet(const fs::path& p) {
  Canvas c(152, 264);
  cairo_t* cr = c.cr;
  RoundRect(cr, 6, 6, 140, 252, 12);
  LayGradient(cr, cairo_pattern_create_linear(0, 6, 0, 258), {{0, 0x8a6a38}, {1, 0x3a2810}}, Lay::kFillKeep);
  Rgb(cr, 0x2a1a08);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int r = 0; r < 3; ++r) {
    // Rails are 44 high and 56 apart, leaving gaps of 12. The middle one is centred on y 138, the
    // height of the glow below.
    cairo_rectangle(cr, 16, 60 + r * 56, 120, 44);
    LayGradient(cr, cairo_pattern_create_linear(0, 60 + r * 56, 0, 104 + r * 56), {{0, 0xd8b070}, {1, 0x7a5a28}});
  }
  Glow(cr, 76, 138, 70, 0xffd070, 0.5);
  GlowDisc(cr, 76 + 10, 138 - 4, 26, {{0, 0xfff0b0}, {0.7, 0xe0a030}, {1, 0x8a5a10}});
  return c.Save(p);
}

// The ossuary tray: dark wood with ten pale outlines, two rows of five, each with its
// numeral: the places of the bones.
bool BonesBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1024, 768, 0x2727u, 0.6);
  RoundRect(cr, 90, 150, 844, 470, 30);
  LayGradient(cr, cairo_pattern_create_linear(0, 150, 0, 620), {{0, 0x4a2c18}, {1, 0x24140a}}, Lay::kFillKeep);
  Rgb(cr, 0xa07a48);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // Bone holds the same ten numerals. Keep the two lists alike, or a bone's number will not match
  // the one on its outline.
  const char* numerals[10] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
  for (int i = 0; i < 10; ++i) {
    // Scene places become pixels at 0.8 per unit about the centre (512, 384), with scene Z
    // pointing up. i = 0 is at scene (-420, 150), pixel (176, 264); i = 5 starts the lower row at
    // y 520.
    const double x = 512 + (-420 + 210 * (i % 5)) * 0.8, y = 384 - (i < 5 ? 150 : -170) * 0.8;
    Rgb(cr, 0xe8dcc0, 0.25);
    RoundRect(cr, x - 70, y - 26, 140, 52, 24);
    cairo_fill(cr);
    Text(cr, numerals[i], x, y + 50, 22, 0xd8c8a0, 0.8);
  }
  return c.Save(p);
}

// Bone k (1..10): a long bone with knobbed ends, its numeral scratched on the shaft.
bool Bone(const fs::path& folder, int k) {
  const char* numerals[10] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
  Canvas c(180, 90);
  cairo_t* cr = c.cr;
  // Half the shaft's length, in three sizes: 64 for k = 1, 70 for k = 2, 58 for k = 3. Even the
  // longest, with knobs of radius 16, reaches 86 from the centre and fits the half width of 90.
  const double len = 58 + (k % 3) * 6;
  cairo_rectangle(cr, 90 - len, 34, 2 * len, 22);
  LayGradient(cr, cairo_pattern_create_linear(0, 34, 0, 56), {{0, 0xfff8e8}, {1, 0xc8b890}});
  for (int s = -1; s <= 1; s += 2) {
    for (int d = -1; d <= 1; d += 2) GlowDisc(cr, 90 + s * len, 45 + d * 12, 16, {{0, 0xfffaf0}, {1, 0xb8a880}});
  }
  // k counts from 1, hence k - 1. A value outside 1 to 10 would read past the table.
  Text(cr, numerals[k - 1], 90, 45, 20, 0x5a4020);
  return c.SaveFrame(folder, "b27_bone_", k);
}

bool BoneGlow(const fs::path& p) {
  Canvas c(200, 110);
  cairo_t* cr = c.cr;
  cairo_save(cr);
  // Squashing y by 0.55 turns the round glow into an ellipse. Its centre moves from y 100 to 55
  // and its height becomes 110, so it fits the picture exactly.
  cairo_scale(cr, 1.0, 0.55);
  Glow(cr, 100, 100, 100, 0xfff0a0, 0.8);
  cairo_restore(cr);
  return c.Save(p);
}

bool Skull(const fs::path& p) {
  Canvas c(120, 120);
  cairo_t* cr = c.cr;
  GlowDisc(cr, 60, 52, 42, {{0, 0xfffaf0}, {0.8, 0xd8ccb0}, {1, 0x8a7a60}});
  cairo_rectangle(cr, 38, 80, 44, 24);
  LayGradient(cr, cairo_pattern_create_linear(0, 80, 0, 104), {{0, 0xe8dcc0}, {1, 0xa89878}});
  Rgb(cr, 0x1a140c);
  cairo_arc(cr, 44, 52, 11, 0, 2 * kPi);
  cairo_arc(cr, 76, 52, 11, 0, 2 * kPi);
  cairo_fill(cr);
  // Four narrow slits at x 42, 52, 62 and 72, each running to the bottom of the jaw, part the
  // teeth.
  for (int t = 0; t < 4; ++t) {
    cairo_rectangle(cr, 42 + t * 10, 90, 3, 14);
    cairo_fill(cr);
  }
  return c.Save(p);
}

// The sun lock: three rails in a bronze frame, the sun's outline faintly across them.
bool PlatesBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1024, 768, 0x2714u, 0.7);
  RoundRect(cr, 300, 150, 424, 380, 20);
  LayGradient(cr, cairo_pattern_create_linear(0, 150, 0, 530), {{0, 0x5a4020}, {1, 0x2a1c0c}}, Lay::kFillKeep);
  Rgb(cr, 0xc9a24a);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  for (int r = 0; r < 3; ++r) {
    // Rails at scene Z 130, 10 and -110, which give y 280, 376 and 472. These are the rows in
    // SunPlate, so a change there has to be made here as well.
    const double y = 384 - (130 - r * 120) * 0.8;
    cairo_rectangle(cr, 300, y - 4, 424, 8);
    Rgb(cr, 0x140c06, 0.9);
    cairo_fill(cr);
  }
  Rgb(cr, 0xffd070, 0.25);
  cairo_set_line_width(cr, 3);
  // The centre is scene (0, 10). The radius of 120 is the 150 reach of SunPlate's rays at this
  // picture's 0.8 pixels per unit.
  cairo_arc(cr, 512, 384 - 10 * 0.8, 120, 0, 2 * kPi);
  cairo_stroke(cr);
  return c.Save(p);
}

// Plate k (1..3): a bronze plate carrying its slice of the sun, drawn where the sun's centre
// (scene X 0, Z 10) lies when the plate rests on its solved place.
bool SunPlate(const fs::path& folder, int k) {
  // The scene X and Z of each plate's centre when solved. Rows are 120 apart, the height of a
  // plate picture, so the slices meet.
  const double targets[3] = {62, -70, -37}, rows[3] = {130, 10, -110};
  Canvas c(320, 120);
  cairo_t* cr = c.cr;
  RoundRect(cr, 4, 8, 312, 104, 10);
  LayGradient(cr, cairo_pattern_create_linear(0, 8, 0, 112), {{0, 0xd8b070}, {0.5, 0xa07a38}, {1, 0x5a3e14}},
              Lay::kFillKeep);
  Rgb(cr, 0x3a2408);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_save(cr);
  RoundRect(cr, 4, 8, 312, 104, 10);
  // Everything up to the cairo_restore is cut to the plate's rounded outline, as the sun is far
  // larger than one plate.
  cairo_clip(cr);
  // Finds the sun's centre in the plate's own pixels, here one per scene unit, with (160, 60) the
  // plate's middle. Plate 1 gets (98, 180), below its edge; plate 2 (230, 60); plate 3 (197, -60),
  // above its edge. Each plate then draws the whole sun and the clip keeps its slice.
  const double sx = 160 - targets[k - 1], sy = 60 - (10 - rows[k - 1]);
  Glow(cr, sx, sy, 170, 0xffe080, 0.5);
  for (int r = 0; r < 16; ++r) {
    const double a = r * kPi / 8;
    // Each ray is a thin triangle from radius 100 to 150. The disc drawn later has radius 96, so a
    // narrow gap stays between them.
    cairo_move_to(cr, sx + 100 * std::cos(a - 0.08), sy + 100 * std::sin(a - 0.08));
    cairo_line_to(cr, sx + 150 * std::cos(a), sy + 150 * std::sin(a));
    cairo_line_to(cr, sx + 100 * std::cos(a + 0.08), sy + 100 * std::sin(a + 0.08));
    cairo_close_path(cr);
    Rgb(cr, 0xf0a020);
    cairo_fill(cr);
  }
  GlowDisc(cr, sx, sy, 96, {{0, 0xfff6c0}, {0.7, 0xf0b030}, {1, 0xa06010}});
  Rgb(cr, 0x8a4a08);
  cairo_arc(cr, sx - 32, sy - 20, 10, 0, 2 * kPi);
  cairo_arc(cr, sx + 32, sy - 20, 10, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_set_line_width(cr, 7);
  // With y pointing down, the arc from 0.2 pi to 0.8 pi passes through the bottom of the circle,
  // which makes a smile.
  cairo_arc(cr, sx, sy + 8, 44, 0.2 * kPi, 0.8 * kPi);
  cairo_stroke(cr);
  cairo_restore(cr);
  return c.SaveFrame(folder, "b2714_plate_", k);
}

// The water taps' room: five glass vessels on a shelf, each with a brass tap over it and a
// red mark at its target, the pipe that joins the taps, and the reset button's plate.
constexpr double kVesselX[5] = {-440, -220, 0, 220, 440};
// One unit of water is 10 scene units high, or 8 pixels. The vessel of 40 is therefore 320 pixels
// tall.
constexpr double kVesselCap[5] = {30, 20, 40, 20, 30};
// In the same units as kVesselCap; each target is half of its vessel's capacity.
constexpr double kVesselTarget[5] = {15, 10, 20, 10, 15};

bool TapsBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  StoneWall(cr, 1024, 768, 0x2918u, 0.7);
  // px and py turn scene X and Z into pixels, at 0.8 per unit about (512, 384) and with Z up:
  // py(250) is 184 and py(-250) is 584, the top of the shelf.
  auto px = [](double x) { return 512 + x * 0.8; };
  auto py = [](double z) { return 384 - z * 0.8; };
  cairo_rectangle(cr, 40, py(-250), 944, 24);
  LayGradient(cr, cairo_pattern_create_linear(0, py(-250), 0, py(-250) + 24), {{0, 0x7a5a38}, {1, 0x3a2410}});
  Rgb(cr, 0x8a8a90);
  cairo_set_line_width(cr, 10);
  cairo_move_to(cr, px(-440), py(250) - 10);
  cairo_line_to(cr, px(440), py(250) - 10);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    // Every vessel stands on the shelf and only its top varies: a capacity of 40 gives a top of
    // 264, 30 gives 344 and 20 gives 424.
    const double x = px(kVesselX[i]), top = py(-250 + kVesselCap[i] * 10), bottom = py(-250);
    RoundRect(cr, x - 44, top, 88, bottom - top, 8);
    LayGradient(cr, cairo_pattern_create_linear(x - 44, 0, x + 44, 0), {{0, 0x2a3a44, 0.8}, {0.5, 0x14202a, 0.8}, {1, 0x2a3a44, 0.8}});
    // The tap and its pipe up to the main.
    Rgb(cr, 0xb08a40);
    cairo_set_line_width(cr, 8);
    cairo_move_to(cr, x, py(250) - 10);
    cairo_line_to(cr, x, top - 30);
    cairo_stroke(cr);
    GlowDisc(cr, x, top - 34, 18, {{0, 0xfff0b0}, {0.6, 0xc9a24a}, {1, 0x6b4a1a}});
    cairo_rectangle(cr, x - 4, top - 20, 8, 16);
    cairo_fill(cr);
    // The target mark.
    const double mark = py(-250 + kVesselTarget[i] * 10);
    // The mark is 50 to either side, 6 wider than the vessel, so its ends stick out past the
    // glass. For a target of 20 it lies at y 424.
    Rgb(cr, 0xe03020);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, x - 50, mark);
    cairo_line_to(cr, x + 50, mark);
    cairo_stroke(cr);
  }
  RoundRect(cr, px(560) - 60, py(-150) - 60, 120, 120, 16);
  LayGradient(cr, cairo_pattern_create_linear(0, py(-150) - 60, 0, py(-150) + 60), {{0, 0x5a4020}, {1, 0x2a1c0c}});
  Text(cr, "RESET", px(560), py(-150) + 70, 18, 0xd9c08a);
  return c.Save(p);
}

bool TapsWater(const fs::path& p) {
  Canvas c(64, 256);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, 64, 256);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 64, 0), {{0, 0x1a5a9a, 0.85}, {0.5, 0x4aa0e0, 0.85}, {1, 0x1a5a9a, 0.85}});
  // A bright strip along the top edge stands for the water's surface; the body below is
  // translucent.
  cairo_rectangle(cr, 0, 0, 64, 6);
  Rgb(cr, 0xc0e8ff, 0.9);
  cairo_fill(cr);
  return c.Save(p);
}

// A triangle with its point to the left, at (2, 12).
bool TapsMarker(const fs::path& p) {
  Canvas c(40, 24);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 2, 12);
  cairo_line_to(cr, 38, 2);
  cairo_line_to(cr, 38, 22);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 24), {{0, 0xfff0b0}, {1, 0xc9a24a}});
  return c.Save(p);
}

// The reset button: up, lit by the pointer, or pressed in.
bool TapsReset(const fs::path& p, int look) {
  Canvas c(128, 128);
  cairo_t* cr = c.cr;
  // look 0 is up, 1 is lit and 2 is pressed. Pressed shrinks the disc and darkens its middle,
  // while lit only adds a glow behind the normal disc.
  const double r = look == 2 ? 44 : 48;
  if (look == 1) Glow(cr, 64, 64, 64, 0xfff0a0, 0.7);
  GlowDisc(cr, 64, 64, r, {{0, look == 2 ? 0x8a3020u : 0xff8060u}, {0.7, 0xc03020}, {1, 0x4a1008}});
  Rgb(cr, 0xfff0e0, 0.9);
  cairo_set_line_width(cr, 6);
  // The ring covers 1.6 pi and leaves a gap of 0.4 pi near the top, so it reads as a turning-back
  // sign.
  cairo_arc(cr, 64, 64, 22, -kPi * 0.2, kPi * 1.4);
  cairo_stroke(cr);
  return c.Save(p);
}

// The vessels' glass fronts, drawn over the water: a rim and a streak of light each.
bool TapsGlass(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  for (int i = 0; i < 5; ++i) {
    // The same places as in TapsBack, with its px and py written out. The two must agree, or the
    // rims will not lie on the vessels behind them.
    const double x = 512 + kVesselX[i] * 0.8, top = 384 - (-250 + kVesselCap[i] * 10) * 0.8, bottom = 384 + 250 * 0.8;
    RoundRect(cr, x - 44, top, 88, bottom - top, 8);
    Rgb(cr, 0xd0f0ff, 0.6);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_rectangle(cr, x - 30, top + 10, 8, bottom - top - 20);
    Rgb(cr, 0xffffff, 0.25);
    cairo_fill(cr);
  }
  return c.Save(p);
}

// The symbol lock: the little chest in the hall, and its close-up: a cabinet with a strip of
// the order (circle, diamond, star, triangle, square), five symbol buttons, their glow, and
// the bezel with a hole for each button.
constexpr double kSymbolX[5] = {-240, -120, 0, 120, 240};
// Indexed by Sign's k, 0 to 4; the cross is not used in this lock. The chest, the strip and the
// buttons all take their colours from here.
const uint32_t kSymbolColours[5] = {0xe0e0ff, 0xffd080, 0xa0ffb0, 0xffa0a0, 0xa0d0ff};

bool HallChest(const fs::path& p) {
  Canvas c(220, 120);
  cairo_t* cr = c.cr;
  RoundRect(cr, 8, 30, 204, 84, 10);
  LayGradient(cr, cairo_pattern_create_linear(0, 30, 0, 114), {{0, 0x7a4a24}, {1, 0x3a200c}});
  RoundRect(cr, 4, 14, 212, 30, 10);
  LayGradient(cr, cairo_pattern_create_linear(0, 14, 0, 44), {{0, 0x9a6a3a}, {1, 0x5a3818}});
  for (int k = 0; k < 5; ++k) {
    Rgb(cr, kSymbolColours[k]);
    Sign(cr, k, 40 + k * 35, 78, 10);
  }
  return c.Save(p);
}

bool SymbolsBack(const fs::path& p) {
  Canvas c(720, 520);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, 720, 520);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 520), {{0, 0x5a3418}, {1, 0x24140a}}, Lay::kPaint);
  RoundRect(cr, 200, 70, 320, 70, 12);
  LayGradient(cr, cairo_pattern_create_linear(0, 70, 0, 140), {{0, 0x2a1c10}, {1, 0x140c06}});
  // Indices into Sign and kSymbolColours, from left to right. Steps of 60 from 240 put the middle
  // sign at 360, the centre of the strip.
  const int order[5] = {0, 3, 4, 1, 2};
  for (int i = 0; i < 5; ++i) {
    Rgb(cr, kSymbolColours[order[i]]);
    Sign(cr, order[i], 240 + i * 60, 105, 16);
  }
  return c.Save(p);
}

// k runs from 0 to 4, the range of kSymbolColours, and the saved frame is numbered k + 1.
bool SymbolButton(const fs::path& folder, int k) {
  Canvas c(96, 96);
  cairo_t* cr = c.cr;
  GlowDisc(cr, 48, 48, 44, {{0, 0x4a3a2a}, {0.8, 0x2a1c10}, {1, 0x140c06}});
  Rgb(cr, kSymbolColours[k]);
  Sign(cr, k, 48, 48, 24);
  return c.SaveFrame(folder, "b40r1_button_", k + 1);
}

bool SymbolGlow(const fs::path& p) {
  Canvas c(128, 128);
  CoreGlow(c.cr, 64, 64, 64, 0xffffff, 0xffd070, 0.9);
  return c.Save(p);
}

bool SymbolBezel(const fs::path& p) {
  Canvas c(720, 520);
  cairo_t* cr = c.cr;
  // Under the even-odd rule a point inside both the plate and a circle counts as outside, which
  // cuts the holes. The default winding rule would fill the circles as well.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  RoundRect(cr, 80, 200, 560, 200, 20);
  for (double x : kSymbolX) {
    // Starts each circle on its own. Without it cairo would draw a line from the previous outline
    // to the circle, and the even-odd fill would show it as stray wedges.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 360 + x, 300, 50, 0, 2 * kPi);
  }
  // The plate and its five holes have to be filled in this single step, because the holes exist
  // only as parts of the same path.
  LayGradient(cr, cairo_pattern_create_linear(0, 200, 0, 400), {{0, 0xd8b070}, {0.5, 0x9a7034}, {1, 0x5a3e14}});
  return c.Save(p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_hall3 ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path t = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(t);
  // The chain stops at the first picture that fails. Those saved before it stay on disk, and the
  // numbered frames below are skipped.
  bool ok = HallBack(t / "hall3_back.png") && HallVault(t / "hall3_vault.png") &&
            HallPedestal(t / "hall3_pedestal.png") && HallClockCase(t / "hall3_clockcase.png") &&
            HallSeal(t / "hall3_seal.png") && DialBack(t / "b16_back.png") && DialBar(t / "b16_bar.png") &&
            DialPlate(t / "b16_plate.png") && ClockBack(t / "b11_back.png") && ClockFace(t / "b11_face.png") &&
            ClockHand(t / "b11_hand_angel.png", 448, true) && ClockHand(t / "b11_hand_heart.png", 320, false) &&
            PanelBack(t / "b9r1_back.png") && PanelPlate(t / "b9r1_panel.png") &&
            HallOssuary(t / "hall3_ossuary.png") && HallCabinet(t / "hall3_cabinet.png") &&
            BonesBack(t / "b27_back.png") && BoneGlow(t / "b27_bone_glow.png") && Skull(t / "b27_skull.png") &&
            PlatesBack(t / "b2714_back.png") && TapsBack(t / "b29_back.png") && TapsWater(t / "b29_water.png") &&
            TapsMarker(t / "b29_marker.png") && TapsReset(t / "b29_reset.png", 0) &&
            TapsReset(t / "b29_reset_sel.png", 1) && TapsReset(t / "b29_reset_down.png", 2) &&
            TapsGlass(t / "b29_glass.png") && HallTaps(t / "hall3_taps.png") && HallChest(t / "hall3_chest.png") &&
            SymbolsBack(t / "b40r1_back.png") && SymbolGlow(t / "b40r1_glow.png") && SymbolBezel(t / "b40r1_bezel.png");
  // The loop ranges follow each function's own counting: arrows, bones and plates from 1, the two
  // kinds of buttons from 0. Testing ok in the conditions ends everything after a failure.
  for (int k = 1; k <= 8 && ok; ++k) ok = DialArrow(t, k);
  for (int k = 0; k < 6 && ok; ++k) ok = PanelButton(t, k, false) && PanelButton(t, k, true);
  for (int k = 1; k <= 10 && ok; ++k) ok = Bone(t, k);
  for (int k = 1; k <= 3 && ok; ++k) ok = SunPlate(t, k);
  for (int k = 0; k < 5 && ok; ++k) ok = SymbolButton(t, k);
  // Frees cairo's internal caches. It may run only when no cairo object is in use any more, so it
  // comes after all the pictures, and before the return so that a failed run does it too.
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_hall3: pictures in " << t << "\n";
  return 0;
}
