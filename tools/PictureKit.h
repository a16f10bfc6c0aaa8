// What the sample's picture tools share: a cairo canvas saved as PNG or TGA, colours and
// gradients, glows, and a fixed random generator so every build paints the same pictures.
// Each gen_pictures*.cpp tool includes this once.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>

namespace fs = std::filesystem;

// Cairo's text goes through fontconfig, whose caches live until the process ends; under
// the sanitizers that would fail the build, so this one-shot tool does not count leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

constexpr double kPi = 3.14159265358979;

// An ellipse path centred at (x, y) with radii rx and ry (the caller fills or strokes it).
inline void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// A small fixed generator so the pictures never change between builds.
struct Rng {
  uint32_t s;
  double Next() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0;
  }
};

struct Canvas {
  cairo_surface_t* surface;
  cairo_t* cr;
  Canvas(int w, int h) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
  }
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  bool Save(const fs::path& p) {
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, p.string().c_str()) != CAIRO_STATUS_SUCCESS) {
      std::cerr << "cannot write " << p << "\n";
      return false;
    }
    return true;
  }
  // Frame `number` of a numbered picture: prefix, two digits, ".png" ("lamp01.png").
  bool SaveFrame(const fs::path& folder, const char* prefix, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%02d.png", prefix, number);
    return Save(folder / name);
  }
};

inline void Rgb(cairo_t* cr, uint32_t rgb, double a = 1) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a);
}

// A colour stop of a gradient: where it stands (0 to 1), its colour and its alpha.
struct ColourStop {
  double at;
  uint32_t rgb;
  double a = 1;
};

// Makes `pattern`, a gradient given its stops here, the source; the source keeps it alive.
inline void SetGradient(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<ColourStop> stops) {
  for (const ColourStop& s : stops)
    cairo_pattern_add_color_stop_rgba(pattern, s.at, ((s.rgb >> 16) & 255) / 255.0, ((s.rgb >> 8) & 255) / 255.0,
                                      (s.rgb & 255) / 255.0, s.a);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

// How a gradient is laid on: filling the current path, filling it and keeping the path for a
// stroke, or over the whole picture.
enum class Lay { kFill, kFillKeep, kPaint };

inline void LayGradient(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<ColourStop> stops, Lay how = Lay::kFill) {
  SetGradient(cr, pattern, stops);
  if (how == Lay::kPaint) {
    cairo_paint(cr);
  } else if (how == Lay::kFillKeep) {
    cairo_fill_preserve(cr);
  } else {
    cairo_fill(cr);
  }
}

// A disc of radius r at (x, y) glowing out from its middle: a radial gradient from radius r0
// to r with the given stops.
inline void GlowDisc(cairo_t* cr, double x, double y, double r, std::initializer_list<ColourStop> stops, double r0 = 0) {
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  LayGradient(cr, cairo_pattern_create_radial(x, y, r0, x, y, r), stops);
}

// One colour fading out from alpha a in the middle.
inline void Glow(cairo_t* cr, double x, double y, double r, uint32_t rgb, double a) {
  GlowDisc(cr, x, y, r, {{0, rgb, a}, {1, rgb, 0}});
}

// A core of one colour (alpha a) turning into a halo of another a third of the way out, then
// fading.
inline void CoreGlow(cairo_t* cr, double x, double y, double r, uint32_t core, uint32_t halo, double a) {
  GlowDisc(cr, x, y, r, {{0, core, a}, {0.35, halo, a * 0.55}, {1, halo, 0}});
}

// A 32-bit TGA file of the canvas (the particle engine reads its textures so).
inline bool SaveTga(Canvas& c, const fs::path& p) {
  cairo_surface_flush(c.surface);
  const int w = cairo_image_surface_get_width(c.surface), h = cairo_image_surface_get_height(c.surface);
  const int stride = cairo_image_surface_get_stride(c.surface);
  const unsigned char* data = cairo_image_surface_get_data(c.surface);
  std::ofstream out(p, std::ios::binary);
  const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<unsigned char>(w & 255),
                                    static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(h & 255),
                                    static_cast<unsigned char>(h >> 8), 32, 0x28};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  for (int y = 0; y < h; ++y) out.write(reinterpret_cast<const char*>(data + y * stride), w * 4);
  if (!out) std::cerr << "cannot write " << p << "\n";
  return static_cast<bool>(out);
}

// The sample's carved boards: rounded frames, oak and brass.
// A rounded rectangle path.
inline void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Dark oak with a grain, filling the current path.
inline void Wood(cairo_t* cr, double x, double y, double w, double h, uint32_t light, uint32_t dark, Rng& rng) {
  LayGradient(cr, cairo_pattern_create_linear(0, y, 0, y + h), {{0, light}, {0.5, dark}, {1, light}}, Lay::kFillKeep);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  for (int i = 0; i < 40; ++i) {
    const double yy = y + rng.Next() * h;
    Rgb(cr, 0x1a0f08, 0.25 + 0.2 * rng.Next());
    cairo_set_line_width(cr, 0.6 + rng.Next());
    cairo_move_to(cr, x, yy);
    for (double xx = x; xx <= x + w; xx += 40) cairo_line_to(cr, xx, yy + 2.5 * std::sin(xx * 0.02 + i));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A brass edge along the current path.
inline void Brass(cairo_t* cr, double width) {
  Rgb(cr, 0x3a2410);
  cairo_set_line_width(cr, width + 2);
  cairo_stroke_preserve(cr);
  Rgb(cr, 0xc9a24a);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  Rgb(cr, 0xf3dc8c, 0.6);
  cairo_set_line_width(cr, width / 3);
  cairo_stroke(cr);
}

// A carved board with a parchment inset, the windows' backs.
inline bool CarvedBoard(const fs::path& file, int w, int h, uint32_t light, uint32_t dark, Rng& rng) {
  Canvas c(w, h);
  RoundRect(c.cr, 4, 4, w - 8, h - 8, 24);
  Wood(c.cr, 4, 4, w - 8, h - 8, light, dark, rng);
  Brass(c.cr, 4);
  RoundRect(c.cr, 24, 24, w - 48, h - 48, 14);
  LayGradient(c.cr, cairo_pattern_create_radial(w / 2.0, h * 0.43, 30, w / 2.0, h / 2.0, w * 0.6),
              {{0, 0xf2e4c4}, {1, 0xc2a474}});
  return c.Save(file);
}

// A round-headed stone arch on a 208 x 264 picture (the halls' doors), its stone lit from the
// middle with `light`; the opening's path is left for the caller to fill.
inline void StoneArch(cairo_t* cr, uint32_t light) {
  cairo_move_to(cr, 4, 264);
  cairo_line_to(cr, 4, 100);
  cairo_arc(cr, 104, 100, 100, kPi, 2 * kPi);
  cairo_line_to(cr, 204, 264);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 208, 0), {{0, 0x5a5a66}, {0.5, light}, {1, 0x4a4a56}});
  cairo_move_to(cr, 24, 264);
  cairo_line_to(cr, 24, 104);
  cairo_arc(cr, 104, 104, 80, kPi, 2 * kPi);
  cairo_line_to(cr, 184, 264);
  cairo_close_path(cr);
}
