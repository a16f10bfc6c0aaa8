// Paints the cottage's kettle into the sample's Data/Textures: gen_pictures_hint ASSETS_FOLDER
// SAMPLE_FOLDER (the assets folder is not read: everything is drawn here).
//   kettle.png        the sooty kettle standing on the floor by the door (picked up)
//   kettle_hung.png   the kettle hung on its hook over the hearth's fire, steam rising
#include "PictureKit.h"

namespace {

// A squat iron kettle with its bail handle and spout, its base at (cx, base).
void Kettle(cairo_t* cr, double cx, double base, double r, bool warm) {
  // The bail handle over the lid.
  cairo_set_line_width(cr, r * 0.12);
  Rgb(cr, 0x2a2622);
  cairo_arc(cr, cx, base - r * 1.05, r * 0.72, kPi * 1.08, kPi * 1.92);
  cairo_stroke(cr);
  // The spout, rising to the right.
  cairo_move_to(cr, cx + r * 0.7, base - r * 0.55);
  cairo_curve_to(cr, cx + r * 1.2, base - r * 0.6, cx + r * 1.35, base - r * 1.0, cx + r * 1.55, base - r * 1.25);
  cairo_line_to(cr, cx + r * 1.45, base - r * 1.35);
  cairo_curve_to(cr, cx + r * 1.2, base - r * 1.05, cx + r * 1.05, base - r * 0.95, cx + r * 0.7, base - r * 0.95);
  cairo_close_path(cr);
  Rgb(cr, 0x33302c);
  cairo_fill(cr);
  // The body: a flattened sphere, lit from the fire's side when hung.
  Ellipse(cr, cx, base - r * 0.62, r, r * 0.62);
  LayGradient(cr, cairo_pattern_create_radial(cx - r * 0.35, base - r * 0.9, r * 0.1, cx, base - r * 0.62, r * 1.1),
              warm ? std::initializer_list<ColourStop>{{0, 0x8a6a4a}, {0.5, 0x3a2e26}, {1, 0x16120f}}
                   : std::initializer_list<ColourStop>{{0, 0x6e6a66}, {0.5, 0x34312e}, {1, 0x141210}});
  // The lid and its knob.
  Ellipse(cr, cx, base - r * 1.2, r * 0.45, r * 0.12);
  Rgb(cr, 0x24211e);
  cairo_fill(cr);
  Ellipse(cr, cx, base - r * 1.32, r * 0.1, r * 0.08);
  Rgb(cr, 0x5a5450);
  cairo_fill(cr);
  // A rim of highlight along the top edge.
  cairo_set_line_width(cr, r * 0.05);
  Rgb(cr, warm ? 0xe0a060 : 0xb0aaa4, 0.45);
  cairo_arc(cr, cx, base - r * 0.62, r * 0.92, kPi * 1.15, kPi * 1.55);
  cairo_stroke(cr);
}

bool Standing(const fs::path& p) {
  Canvas c(128, 128);
  // Its shadow on the boards.
  Ellipse(c.cr, 64, 112, 44, 8);
  Rgb(c.cr, 0x000000, 0.45);
  cairo_fill(c.cr);
  Kettle(c.cr, 60, 112, 38, false);
  return c.Save(p);
}

bool Hung(const fs::path& p) {
  Canvas c(128, 192);
  // The chain down from the chimney's hook.
  cairo_set_line_width(c.cr, 3);
  Rgb(c.cr, 0x1e1b18);
  for (int i = 0; i < 6; ++i) {
    Ellipse(c.cr, 60, 8 + i * 11, 3, 6);
    cairo_stroke(c.cr);
  }
  Kettle(c.cr, 60, 150, 36, true);
  // Steam curling up from the spout.
  for (int i = 0; i < 7; ++i) {
    const double y = 92 - i * 11.0, x = 114 + 6 * std::sin(i * 1.3);
    Glow(c.cr, x, y, 7 + i * 1.5, 0xf4efe8, 0.28 - i * 0.03);
  }
  return c.Save(p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_hint ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  const bool ok = Standing(textures / "kettle.png") && Hung(textures / "kettle_hung.png");
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_hint: pictures in " << textures << "\n";
  return 0;
}
