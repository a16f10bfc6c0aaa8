// The pictures of the fifth hall of games: the hall (a library with a games table, an easel
// and a water board), the nardi board and its pieces, the picture puzzle's frame and its two
// photographs ("MG_Puzzles_1.jpg", "MG_Puzzles_2.jpg", JPEG as the puzzle loads them), and the
// water board's taps, levers and streams.
//
// Usage: gen_pictures_hall5 ASSETS_FOLDER SAMPLE_FOLDER (writes SAMPLE_FOLDER/Data/Textures).
#include <vector>

#include "Image/ImageSave.h"
#include "PictureKit.h"

namespace {

// The canvas written as a JPEG file (its pixels are cairo's B, G, R, A bytes).
bool SaveJpeg(Canvas& c, const fs::path& p) {
  cairo_surface_flush(c.surface);
  platform::SImage image;
  image.width = cairo_image_surface_get_width(c.surface);
  image.height = cairo_image_surface_get_height(c.surface);
  const int stride = cairo_image_surface_get_stride(c.surface);
  const unsigned char* data = cairo_image_surface_get_data(c.surface);
  image.bgra.resize(static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y)
    std::copy(data + y * stride, data + y * stride + image.width * 4, image.bgra.begin() + static_cast<long>(y) * image.width * 4);
  std::string error;
  if (platform::SaveImageJpeg(image, p.string(), 90, error)) return true;
  std::cerr << "cannot write " << p << ": " << error << "\n";
  return false;
}

// The board's point i (from 0) in the board picture: its x and the edge it stands on.
double PointX(int i) {
  const double x = i < 6 ? 295 - i * 50 : i < 12 ? -45 - (i - 6) * 50 : i < 18 ? -295 + (i - 12) * 50 : 45 + (i - 18) * 50;
  return x + 360;
}

// The nardi board: an oak case with two fields of twelve spikes and a bar between; the goal
// points of the white pieces carry a pearl at their tip, those of the black ones a jet stone.
bool NardiBoard(const fs::path& p) {
  Canvas c(720, 520);
  cairo_t* cr = c.cr;
  Rng rng{505};
  RoundRect(cr, 4, 4, 712, 512, 18);
  Wood(cr, 4, 4, 712, 512, 0x7a4a26, 0x4a2a14, rng);
  Brass(cr, 4);
  for (double x0 : {28.0, 382.0}) {
    cairo_rectangle(cr, x0, 30, 310, 460);
    LayGradient(cr, cairo_pattern_create_linear(0, 30, 0, 490), {{0, 0x2f5a3a}, {0.5, 0x3c6e48}, {1, 0x2f5a3a}});
  }
  cairo_rectangle(cr, 340, 30, 40, 460);
  Wood(cr, 340, 30, 40, 460, 0x5a3418, 0x301a0a, rng);
  const int whiteGoals[] = {11, 13, 14, 22}, blackGoals[] = {0, 3, 6, 23};
  for (int i = 0; i < 24; ++i) {
    const double x = PointX(i);
    const bool bottom = i < 12;
    const double base = bottom ? 490 : 30, tip = bottom ? 290 : 230;
    cairo_move_to(cr, x - 24, base);
    cairo_line_to(cr, x + 24, base);
    cairo_line_to(cr, x, tip);
    cairo_close_path(cr);
    const uint32_t near = i % 2 ? 0xe8d8b0u : 0x8a2a1cu, far = i % 2 ? 0xbfa878u : 0x5a160eu;
    LayGradient(cr, cairo_pattern_create_linear(0, base, 0, tip), {{0, near}, {1, far}}, Lay::kFillKeep);
    Rgb(cr, 0x1a0f08, 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  for (int i : whiteGoals) {
    const double y = i < 12 ? 300 : 220;
    GlowDisc(cr, PointX(i), y, 11, {{0, 0xffffff}, {0.7, 0xe8e0d0}, {1, 0x9a9080}});
    Glow(cr, PointX(i), y, 22, 0xfff8d0, 0.45);
  }
  for (int i : blackGoals) {
    const double y = i < 12 ? 300 : 220;
    Glow(cr, PointX(i), y, 22, 0xfff8d0, 0.45);
    GlowDisc(cr, PointX(i), y, 11, {{0, 0x6a6a78}, {0.6, 0x1c1c24}, {1, 0x050508}});
  }
  return c.Save(p);
}

// A piece: a turned disc of ivory or ebony, lit from the left or the right, or lifted (a
// little larger, with its shadow below it).
bool Piece(const fs::path& p, bool white, int light) {
  Canvas c(64, 64);
  cairo_t* cr = c.cr;
  if (light == 2) Glow(cr, 36, 38, 30, 0x000000, 0.55);
  const double lx = light == 0 ? 22 : light == 1 ? 42 : 28;
  const uint32_t hi = white ? 0xfffcf0 : 0x707080, mid = white ? 0xe2d6b8 : 0x2a2a34, lo = white ? 0xa89670 : 0x0a0a10;
  cairo_arc(cr, 32, 32, 28, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(lx, 22, 2, 32, 32, 30), {{0, hi}, {0.55, mid}, {1, lo}});
  for (double r : {20.0, 12.0}) {
    cairo_arc(cr, 32, 32, r, 0, 2 * kPi);
    Rgb(cr, white ? 0x8a7650 : 0x9090a0, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  return c.Save(p);
}

// The lamp's light over the board: warm in the middle, nothing at the rim.
bool BoardLight(const fs::path& p) {
  Canvas c(360, 260);
  Glow(c.cr, 180, 120, 200, 0xfff0c0, 0.16);
  return c.Save(p);
}

// A photograph of the puzzle: 0 the moor at dusk with a windmill, 1 a lighthouse over the sea.
bool Photograph(const fs::path& p, int kind) {
  Canvas c(770, 440);
  cairo_t* cr = c.cr;
  Rng rng{static_cast<uint32_t>(900 + kind)};
  if (kind == 0) {
    cairo_rectangle(cr, 0, 0, 770, 440);
    LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 300), {{0, 0x1c2450}, {0.55, 0xb0486a}, {1, 0xf4a84a}});
    CoreGlow(cr, 560, 260, 90, 0xfff2b0, 0xff9040, 0.95);
    for (int i = 0; i < 40; ++i) {
      Rgb(cr, 0xffffff, 0.4 + 0.5 * rng.Next());
      cairo_arc(cr, rng.Next() * 770, rng.Next() * 120, 1 + rng.Next(), 0, 2 * kPi);
      cairo_fill(cr);
    }
    cairo_move_to(cr, 0, 300);
    for (double x = 0; x <= 770; x += 35) cairo_line_to(cr, x, 290 + 18 * std::sin(x * 0.012) + 8 * rng.Next());
    cairo_line_to(cr, 770, 440);
    cairo_line_to(cr, 0, 440);
    cairo_close_path(cr);
    LayGradient(cr, cairo_pattern_create_linear(0, 280, 0, 440), {{0, 0x5a4a6a}, {0.4, 0x6a4a2a}, {1, 0x2a1a10}});
    // Heather in tufts.
    for (int i = 0; i < 160; ++i) {
      Rgb(cr, i % 3 ? 0x9a3a7a : 0xc8609a, 0.5 + 0.4 * rng.Next());
      cairo_arc(cr, rng.Next() * 770, 330 + rng.Next() * 110, 2 + 3 * rng.Next(), 0, 2 * kPi);
      cairo_fill(cr);
    }
    // The windmill.
    Rgb(cr, 0x20141c);
    cairo_move_to(cr, 170, 310);
    cairo_line_to(cr, 185, 190);
    cairo_line_to(cr, 215, 190);
    cairo_line_to(cr, 230, 310);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 9);
    for (int k = 0; k < 4; ++k) {
      const double a = 0.4 + k * kPi / 2;
      cairo_move_to(cr, 200, 195);
      cairo_line_to(cr, 200 + 95 * std::cos(a), 195 + 95 * std::sin(a));
    }
    cairo_stroke(cr);
    Rgb(cr, 0xffd070, 0.9);
    cairo_rectangle(cr, 195, 240, 10, 14);
    cairo_fill(cr);
  } else {
    cairo_rectangle(cr, 0, 0, 770, 440);
    LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 260), {{0, 0x3a7ac8}, {0.7, 0x9ad0f0}, {1, 0xe8f4f8}});
    for (int i = 0; i < 6; ++i) {
      const double x = 80 + rng.Next() * 600, y = 40 + rng.Next() * 110;
      for (int k = 0; k < 5; ++k) Glow(cr, x + k * 26, y + 8 * std::sin(k), 34, 0xffffff, 0.55);
    }
    cairo_rectangle(cr, 0, 250, 770, 190);
    LayGradient(cr, cairo_pattern_create_linear(0, 250, 0, 440), {{0, 0x1e6a8a}, {1, 0x0a2a40}});
    Rgb(cr, 0xd8f0ff, 0.5);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 50; ++i) {
      const double x = rng.Next() * 770, y = 262 + rng.Next() * 170;
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 8, y - 4, x + 16, y - 4, x + 24, y);
      cairo_stroke(cr);
    }
    // The rocks and the lighthouse.
    cairo_move_to(cr, 420, 440);
    cairo_curve_to(cr, 440, 330, 520, 290, 600, 300);
    cairo_curve_to(cr, 680, 300, 740, 360, 770, 440);
    cairo_close_path(cr);
    LayGradient(cr, cairo_pattern_create_linear(0, 290, 0, 440), {{0, 0x6a6258}, {1, 0x2a2420}});
    for (int band = 0; band < 5; ++band) {
      const double y0 = 120 + band * 36;
      cairo_move_to(cr, 560 - 20 - band * 4, y0);
      cairo_line_to(cr, 560 + 20 + band * 4, y0);
      cairo_line_to(cr, 560 + 24 + band * 4, y0 + 36);
      cairo_line_to(cr, 560 - 24 - band * 4, y0 + 36);
      cairo_close_path(cr);
      Rgb(cr, band % 2 ? 0xf4f0e8 : 0xc8322a);
      cairo_fill(cr);
    }
    Rgb(cr, 0x2a2a30);
    cairo_rectangle(cr, 536, 90, 48, 30);
    cairo_fill(cr);
    CoreGlow(cr, 560, 102, 60, 0xfffbe0, 0xffe070, 0.9);
    Rgb(cr, 0x1a3a20);
    cairo_move_to(cr, 0, 440);
    cairo_curve_to(cr, 60, 360, 160, 350, 260, 440);
    cairo_fill(cr);
  }
  return SaveJpeg(c, p);
}

// The cuts between the puzzle's 7 x 4 pieces over the rectangle, in the current colour.
void PieceGrid(cairo_t* cr, double x, double y, double w, double h, double line) {
  cairo_set_line_width(cr, line);
  for (int k = 1; k < 7; ++k) {
    cairo_move_to(cr, x + k * w / 7, y);
    cairo_line_to(cr, x + k * w / 7, y + h);
  }
  for (int k = 1; k < 4; ++k) {
    cairo_move_to(cr, x, y + k * h / 4);
    cairo_line_to(cr, x + w, y + k * h / 4);
  }
  cairo_stroke(cr);
}

// The puzzle's frame: a dark panel with a carved gilt frame round the place of the picture
// (770 x 440 about the centre, lifted by 20), its grid of 28 places faintly cut in.
bool PuzzleBack(const fs::path& p) {
  Canvas c(1280, 960);
  cairo_t* cr = c.cr;
  Rng rng{77};
  cairo_rectangle(cr, 0, 0, 1280, 960);
  Wood(cr, 0, 0, 1280, 960, 0x4a2c18, 0x26160a, rng);
  RoundRect(cr, 215, 200, 850, 520, 22);
  LayGradient(cr, cairo_pattern_create_linear(0, 200, 0, 720), {{0, 0xe8c060}, {0.5, 0x9a6a20}, {1, 0xe0b850}});
  Brass(cr, 3);
  cairo_rectangle(cr, 255, 240, 770, 440);
  Rgb(cr, 0x1a120c);
  cairo_fill(cr);
  Rgb(cr, 0x6a5030, 0.6);
  PieceGrid(cr, 255, 240, 770, 440, 1.5);
  CoreGlow(cr, 640, 120, 260, 0xfff0c0, 0xffa040, 0.18);
  return c.Save(p);
}

// The fifth hall: a library, its shelves behind a games table with the nardi board, an
// easel with the picture puzzle and a water board of taps on the wall.
bool HallBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  Rng rng{55};
  cairo_rectangle(cr, 0, 0, 1024, 768);
  Wood(cr, 0, 0, 1024, 560, 0x4a2e1a, 0x2a180c, rng);
  const uint32_t spines[] = {0x7a1e1e, 0x1e4a6a, 0x2e5a2e, 0x8a6a20, 0x4a2a5a, 0x9a4a1a};
  for (double shelf = 60; shelf < 520; shelf += 110) {
    for (double x = 20; x < 1004;) {
      const double w = 12 + rng.Next() * 16, h = 70 + rng.Next() * 28;
      Rgb(cr, spines[static_cast<int>(rng.Next() * 6) % 6], 0.85);
      cairo_rectangle(cr, x, shelf + 96 - h, w, h);
      cairo_fill(cr);
      x += w + 2;
    }
    Rgb(cr, 0x1a0e06);
    cairo_rectangle(cr, 0, shelf + 96, 1024, 12);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 560, 1024, 208);
  LayGradient(cr, cairo_pattern_create_linear(0, 560, 0, 768), {{0, 0x5a3a22}, {1, 0x20140a}});
  cairo_rectangle(cr, 0, 0, 1024, 768);
  LayGradient(cr, cairo_pattern_create_radial(512, 380, 100, 512, 380, 700), {{0, 0x000000, 0}, {1, 0x000000, 0.55}});
  CoreGlow(cr, 512, 60, 120, 0xfff4c8, 0xffa040, 0.6);
  return c.Save(p);
}

// The games table with the nardi board closed on it.
bool HallTable(const fs::path& p) {
  Canvas c(320, 240);
  cairo_t* cr = c.cr;
  Rng rng{56};
  cairo_rectangle(cr, 30, 110, 18, 130);
  cairo_rectangle(cr, 272, 110, 18, 130);
  Rgb(cr, 0x2a160a);
  cairo_fill(cr);
  RoundRect(cr, 6, 90, 308, 34, 8);
  Wood(cr, 6, 90, 308, 34, 0x8a5a30, 0x4a2a12, rng);
  RoundRect(cr, 50, 26, 220, 74, 8);
  Wood(cr, 50, 26, 220, 74, 0x7a4a26, 0x3a200e, rng);
  Brass(cr, 3);
  for (int k = 0; k < 6; ++k) {
    cairo_move_to(cr, 66 + k * 34, 94);
    cairo_line_to(cr, 82 + k * 34, 94);
    cairo_line_to(cr, 74 + k * 34, 50);
    cairo_close_path(cr);
    Rgb(cr, k % 2 ? 0xe8d8b0 : 0x8a2a1c);
    cairo_fill(cr);
  }
  GlowDisc(cr, 130, 62, 10, {{0, 0xfffcf0}, {1, 0xa89670}});
  GlowDisc(cr, 196, 62, 10, {{0, 0x707080}, {1, 0x0a0a10}});
  return c.Save(p);
}

// The easel with the puzzle's picture in pieces.
bool HallEasel(const fs::path& p) {
  Canvas c(240, 320);
  cairo_t* cr = c.cr;
  Rgb(cr, 0x3a2210);
  cairo_set_line_width(cr, 10);
  cairo_move_to(cr, 120, 10);
  cairo_line_to(cr, 40, 316);
  cairo_move_to(cr, 120, 10);
  cairo_line_to(cr, 200, 316);
  cairo_move_to(cr, 120, 10);
  cairo_line_to(cr, 120, 300);
  cairo_stroke(cr);
  RoundRect(cr, 20, 40, 200, 150, 6);
  LayGradient(cr, cairo_pattern_create_linear(0, 40, 0, 190), {{0, 0xe8c060}, {1, 0x9a6a20}});
  cairo_rectangle(cr, 32, 52, 176, 126);
  LayGradient(cr, cairo_pattern_create_linear(0, 52, 0, 178), {{0, 0x1c2450}, {0.6, 0xb0486a}, {1, 0x6a4a2a}});
  Rgb(cr, 0x1a120c, 0.8);
  PieceGrid(cr, 32, 52, 176, 126, 2);
  Rgb(cr, 0x3a2210);
  cairo_rectangle(cr, 24, 190, 192, 12);
  cairo_fill(cr);
  return c.Save(p);
}

// The chains that keep a game closed until the one before it is done.
bool HallChains(const fs::path& p) {
  Canvas c(240, 240);
  cairo_t* cr = c.cr;
  for (int d = 0; d < 2; ++d) {
    for (int k = 0; k < 9; ++k) {
      const double t = (k + 0.5) / 9;
      const double x = d ? 240 - 240 * t : 240 * t, y = 240 * t;
      Ellipse(cr, x, y, 15, 9);
      Rgb(cr, 0x2a2a2a);
      cairo_set_line_width(cr, 6);
      cairo_stroke_preserve(cr);
      Rgb(cr, 0x9a9a9a);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  }
  cairo_arc(cr, 120, 120, 26, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(112, 110, 4, 120, 120, 26), {{0, 0xe8c060}, {1, 0x6a4a10}});
  Rgb(cr, 0x1a1008);
  cairo_rectangle(cr, 116, 118, 8, 14);
  cairo_fill(cr);
  return c.Save(p);
}

// The streams each lever switches, painted under its tap (taps from 1, streams from 1).
constexpr const char* kTapLabels[14] = {"1 3 5", "1 9", "7 9", "2 8", "3 5 7", "4 5", "2 4 6",
                                        "6 8",   "3 7 8", "4 6", "2", "1 4 7", "1 7", "1 4 6"};

// A label centred at (x, y).
void Label(cairo_t* cr, const char* text, double x, double y, double size, uint32_t rgb) {
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  Rgb(cr, rgb);
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, text);
}

// The water board (1024 x 768, drawn at 1280 x 960: a scene point (x, z) is at
// ((x + 640) * 0.8, (480 - z) * 0.8)): a slate wall, a copper header with nine numbered
// spouts, the stone basin, and a brass plate under each tap naming its streams.
bool WaterBoard(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  Rng rng{320};
  cairo_rectangle(cr, 0, 0, 1024, 768);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 768), {{0, 0x3a4450}, {1, 0x1c2228}});
  for (int i = 0; i < 60; ++i) {
    Rgb(cr, 0x101418, 0.35);
    cairo_rectangle(cr, (i % 8) * 128 + (i / 8 % 2) * 64, (i / 8) * 96, 126, 94);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  auto X = [](double x) { return (x + 640) * 0.8; };
  auto Y = [](double z) { return (480 - z) * 0.8; };
  // The basin.
  RoundRect(cr, X(-470), Y(40), 0.8 * 940, 0.8 * 90, 14);
  LayGradient(cr, cairo_pattern_create_linear(0, Y(40), 0, Y(-50)), {{0, 0x8a8478}, {1, 0x4a463e}});
  cairo_rectangle(cr, X(-450), Y(20), 0.8 * 900, 0.8 * 30);
  LayGradient(cr, cairo_pattern_create_linear(0, Y(20), 0, Y(-10)), {{0, 0x5ab0d8}, {1, 0x1e5a80}});
  // The header and its spouts.
  cairo_rectangle(cr, X(-500), Y(350), 0.8 * 1000, 0.8 * 50);
  LayGradient(cr, cairo_pattern_create_linear(0, Y(350), 0, Y(300)), {{0, 0xe09050}, {0.5, 0xa0582a}, {1, 0x6a3418}});
  for (int k = 0; k < 9; ++k) {
    const double x = X(-400 + k * 100);
    cairo_rectangle(cr, x - 12, Y(300), 24, 0.8 * 14);
    LayGradient(cr, cairo_pattern_create_linear(x - 12, 0, x + 12, 0), {{0, 0x6a3418}, {0.5, 0xe09050}, {1, 0x6a3418}});
    cairo_arc(cr, x, Y(380), 17, 0, 2 * kPi);
    LayGradient(cr, cairo_pattern_create_radial(x - 4, Y(380) - 4, 2, x, Y(380), 17), {{0, 0xf3dc8c}, {1, 0x8a6a20}});
    const char digit[2] = {static_cast<char>('1' + k), 0};
    Label(cr, digit, x, Y(380), 20, 0x2a1a08);
  }
  // The taps' plates.
  for (int n = 0; n < 14; ++n) {
    const double x = X(-360 + (n % 7) * 120), y = Y(-170 - (n / 7) * 170 - 70);
    RoundRect(cr, x - 42, y - 13, 84, 26, 6);
    LayGradient(cr, cairo_pattern_create_linear(0, y - 13, 0, y + 13), {{0, 0xf3dc8c}, {1, 0x9a7a30}});
    Label(cr, kTapLabels[n], x, y, 16, 0x2a1a08);
  }
  Glow(cr, 512, 120, 300, 0xc8e8ff, 0.12);
  (void)rng;
  return c.Save(p);
}

// The water of a stream: bright ripples down a translucent band, repeating top to bottom.
bool StreamWater(const fs::path& p) {
  Canvas c(32, 128);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, 32, 128);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 32, 0), {{0, 0x5ab0e8, 0.1}, {0.5, 0xc8ecff, 0.85}, {1, 0x5ab0e8, 0.1}});
  for (int k = 0; k < 8; ++k) {
    Rgb(cr, 0xffffff, 0.45);
    Ellipse(cr, 10 + (k % 3) * 6, k * 16 + 8, 3, 7);
    cairo_fill(cr);
  }
  return c.Save(p);
}

// The spray at a stream's foot.
bool Spray(const fs::path& p) {
  Canvas c(128, 64);
  cairo_t* cr = c.cr;
  Rng rng{321};
  Glow(cr, 64, 40, 56, 0xe8f6ff, 0.6);
  for (int i = 0; i < 30; ++i) {
    Rgb(cr, 0xffffff, 0.5 + 0.4 * rng.Next());
    cairo_arc(cr, 30 + rng.Next() * 68, 14 + rng.Next() * 40, 1 + 2 * rng.Next(), 0, 2 * kPi);
    cairo_fill(cr);
  }
  return c.Save(p);
}

// A tap: a brass wheel on a pipe's elbow.
bool Tap(const fs::path& p) {
  Canvas c(96, 96);
  cairo_t* cr = c.cr;
  cairo_arc(cr, 48, 48, 40, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(38, 36, 4, 48, 48, 42), {{0, 0xf3dc8c}, {0.6, 0xb08a3a}, {1, 0x5a4010}});
  Rgb(cr, 0x3a2410);
  cairo_set_line_width(cr, 3);
  cairo_arc(cr, 48, 48, 40, 0, 2 * kPi);
  cairo_stroke(cr);
  for (int k = 0; k < 6; ++k) {
    const double a = k * kPi / 3;
    cairo_move_to(cr, 48, 48);
    cairo_line_to(cr, 48 + 34 * std::cos(a), 48 + 34 * std::sin(a));
  }
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_arc(cr, 48, 48, 10, 0, 2 * kPi);
  Rgb(cr, 0x6a4a18);
  cairo_fill(cr);
  return c.Save(p);
}

// A lever from the tap's hub, pointing up (closed, a red knob) or down (open, a green one).
bool Lever(const fs::path& p, bool up) {
  Canvas c(40, 80);
  cairo_t* cr = c.cr;
  const double hub = up ? 76 : 4, knob = up ? 14 : 66;
  cairo_move_to(cr, 20, hub);
  cairo_line_to(cr, 20, knob);
  Rgb(cr, 0x2a2a2a);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  cairo_move_to(cr, 20, hub);
  cairo_line_to(cr, 20, knob);
  Rgb(cr, 0xb0b0b8);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_arc(cr, 20, knob, 12, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(16, knob - 4, 2, 20, knob, 12),
              {{0, up ? 0xff9080u : 0xa0ff90u}, {1, up ? 0x8a1a10u : 0x1a6a10u}});
  return c.Save(p);
}

// The water board as the hall shows it: a slate panel with its header, three spouts and taps.
bool HallWaterBoard(const fs::path& p) {
  Canvas c(240, 272);
  cairo_t* cr = c.cr;
  RoundRect(cr, 4, 4, 232, 264, 12);
  LayGradient(cr, cairo_pattern_create_linear(0, 4, 0, 268), {{0, 0x4a5460}, {1, 0x222a30}}, Lay::kFillKeep);
  Brass(cr, 4);
  cairo_rectangle(cr, 20, 24, 200, 20);
  LayGradient(cr, cairo_pattern_create_linear(0, 24, 0, 44), {{0, 0xe09050}, {1, 0x6a3418}});
  for (int k = 0; k < 3; ++k) {
    const double x = 60 + k * 60;
    cairo_rectangle(cr, x - 6, 44, 12, 110);
    LayGradient(cr, cairo_pattern_create_linear(x - 6, 0, x + 6, 0), {{0, 0x5ab0e8, 0.2}, {0.5, 0xc8ecff, 0.9}, {1, 0x5ab0e8, 0.2}});
    cairo_arc(cr, x, 210, 18, 0, 2 * kPi);
    LayGradient(cr, cairo_pattern_create_radial(x - 4, 206, 2, x, 210, 18), {{0, 0xf3dc8c}, {1, 0x6a4a10}});
    cairo_move_to(cr, x, 210);
    cairo_line_to(cr, x, 180);
    Rgb(cr, 0xb0b0b8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 20, 150, 200, 16);
  LayGradient(cr, cairo_pattern_create_linear(0, 150, 0, 166), {{0, 0x5ab0d8}, {1, 0x1e5a80}});
  return c.Save(p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_hall5 ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  bool ok = NardiBoard(textures / "b10r1_board.png") && BoardLight(textures / "b10r1_light.png");
  for (bool white : {true, false}) {
    const std::string colour = white ? "white" : "black";
    ok = ok && Piece(textures / ("b10r1_" + colour + "_left.png"), white, 0) &&
         Piece(textures / ("b10r1_" + colour + "_right.png"), white, 1) &&
         Piece(textures / ("b10r1_" + colour + "_lifted.png"), white, 2);
  }
  ok = ok && PuzzleBack(textures / "puzzle_back.png") && Photograph(textures / "MG_Puzzles_1.jpg", 0) &&
       Photograph(textures / "MG_Puzzles_2.jpg", 1) && HallBack(textures / "hall5_back.png") &&
       HallTable(textures / "hall5_table.png") && HallEasel(textures / "hall5_easel.png") &&
       HallChains(textures / "hall5_chains.png") && WaterBoard(textures / "b32_back.png") &&
       StreamWater(textures / "b32_stream.png") && Spray(textures / "b32_spray.png") && Tap(textures / "b32_tap.png") &&
       Lever(textures / "b32_lever_up.png", true) && Lever(textures / "b32_lever_down.png", false) &&
       HallWaterBoard(textures / "hall5_waterboard.png");
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_hall5: pictures in " << textures << "\n";
  return 0;
}
