// Paints the pictures of the dialogue letterbox and of the cut-scene overlay into the sample's
// Data/Textures: gen_pictures_dialog ASSETS_FOLDER SAMPLE_FOLDER (the assets folder is not
// read: everything is drawn here).
//   dialog_bar_top.png, dialog_bar_bottom.png   the dialogue mode's bars (1280 x 200 units)
//   rolik_bar_top.png, rolik_bar_bottom.png     the overlay's bars "Back1" and "Back2"
//                                               (1280 x 1536 units, opaque beyond 256 units
//                                               from their centre)
//   rolik_skip.png, rolik_skip_over.png         the overlay's skip button and its look under
//                                               the pointer
#include <algorithm>

#include "PictureKit.h"

namespace {

// A black band whose inner edge (toward the picture, at row `edge`, going `inward` +1 down or
// -1 up) carries a thin gilt rule and a soft shadow falling onto the picture.
void Band(cairo_t* cr, int w, int h, double edge, int inward) {
  const double shadow = 10.0;
  // The black, a touch lighter toward the rule so it does not read as a hole.
  const double far = inward > 0 ? 0 : h;
  cairo_rectangle(cr, 0, std::min(far, edge), w, std::abs(edge - far));
  LayGradient(cr, cairo_pattern_create_linear(0, far, 0, edge), {{0, 0x000000}, {0.85, 0x050408}, {1, 0x0d0a12}});
  // The shadow just past the rule.
  cairo_rectangle(cr, 0, inward > 0 ? edge : edge - shadow, w, shadow);
  LayGradient(cr, cairo_pattern_create_linear(0, edge, 0, edge + inward * shadow),
              {{0, 0x000000, 0.55}, {1, 0x000000, 0}});
  // The rule: a bright line between two darker golds.
  const double rule = edge - inward * 2.5;
  cairo_rectangle(cr, 0, rule - 1.5, w, 3);
  LayGradient(cr, cairo_pattern_create_linear(0, rule - 1.5, 0, rule + 1.5),
              {{0, 0x6a4a1c}, {0.5, 0xe8c777}, {1, 0x6a4a1c}});
}

bool Bars(const fs::path& t, const char* topName, const char* bottomName, int w, int h, double topEdge) {
  {
    Canvas c(w, h);
    Band(c.cr, w, h, topEdge, +1);
    if (!c.Save(t / topName)) return false;
  }
  Canvas c(w, h);
  Band(c.cr, w, h, h - topEdge, -1);
  return c.Save(t / bottomName);
}

// A rounded plate of dark glass with a gilt border; brighter under the pointer.
bool SkipButton(const fs::path& p, bool over) {
  const int w = 140, h = 40;
  Canvas c(w, h);
  cairo_t* cr = c.cr;
  const double r = 9, x = 2, y = 2, bw = w - 4, bh = h - 4;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + bw - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + bw - r, y + bh - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + bh - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(0, y, 0, y + bh),
              over ? std::initializer_list<ColourStop>{{0, 0x4a3a26, 0.95}, {1, 0x1c140c, 0.95}}
                   : std::initializer_list<ColourStop>{{0, 0x2a2118, 0.85}, {1, 0x0c0906, 0.85}},
              Lay::kFillKeep);
  cairo_set_line_width(cr, 2);
  Rgb(cr, over ? 0xf0d488 : 0xb08a44);
  cairo_stroke(cr);
  // A small double chevron at the right end: "onward".
  Rgb(cr, over ? 0xf6e3a8 : 0xc9a24a, 0.9);
  for (int i = 0; i < 2; ++i) {
    const double cx = w - 26 + i * 7;
    cairo_move_to(cr, cx - 3, h / 2.0 - 6);
    cairo_line_to(cr, cx + 3, h / 2.0);
    cairo_line_to(cr, cx - 3, h / 2.0 + 6);
  }
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return c.Save(p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_dialog ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  // The dialogue bars: 1280 x 200 units on 256 x 80 pixels, the rule at the inner edge.
  // The overlay's bars: 1536 units on 768 pixels, opaque over the outer third (512 units).
  const bool ok = Bars(textures, "dialog_bar_top.png", "dialog_bar_bottom.png", 256, 80, 80) &&
                  Bars(textures, "rolik_bar_top.png", "rolik_bar_bottom.png", 16, 768, 256) &&
                  SkipButton(textures / "rolik_skip.png", false) && SkipButton(textures / "rolik_skip_over.png", true);
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_dialog: pictures in " << textures << "\n";
  return 0;
}
