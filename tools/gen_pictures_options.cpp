// Pictures of the options, the credits and the more-games window: the two tall boards, the
// sliders' track and thumb, the credits' emblem and the more-games banner, painted like the
// other windows (oak, brass, parchment).
#include "PictureKit.h"

namespace {

// A groove of dark wood with a brass rim, and a brass knob with a lamp-lit face.
bool Slider(const fs::path& t) {
  {
    Canvas c(300, 28);
    RoundRect(c.cr, 2, 8, 296, 12, 6);
    LayGradient(c.cr, cairo_pattern_create_linear(0, 8, 0, 20), {{0, 0x1e1008}, {1, 0x4a2c14}}, Lay::kFillKeep);
    Brass(c.cr, 1.5);
    if (!c.Save(t / "slider_track.png")) return false;
  }
  Canvas c(32, 32);
  Ellipse(c.cr, 16, 16, 13, 13);
  LayGradient(c.cr, cairo_pattern_create_radial(12, 11, 2, 16, 16, 14), {{0, 0xfff2b0}, {0.5, 0xd0a040}, {1, 0x6a4418}},
              Lay::kFillKeep);
  Rgb(c.cr, 0x3a2410);
  cairo_set_line_width(c.cr, 2);
  cairo_stroke(c.cr);
  return c.Save(t / "slider_thumb.png");
}

// The credits' emblem: a lantern's glow over three hills in a brass ring.
bool Emblem(const fs::path& p) {
  Canvas c(240, 240);
  Ellipse(c.cr, 120, 120, 112, 112);
  LayGradient(c.cr, cairo_pattern_create_linear(0, 8, 0, 232), {{0, 0x27304a}, {0.6, 0x4a4a5a}, {1, 0x6a5a3a}},
              Lay::kFillKeep);
  cairo_save(c.cr);
  cairo_clip(c.cr);
  Glow(c.cr, 120, 100, 70, 0xffd890, 0.7);
  const uint32_t hills[] = {0x3a4a2a, 0x2c3a20, 0x1e2a16};
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(c.cr, 0, 240);
    for (int x = 0; x <= 240; x += 8)
      cairo_line_to(c.cr, x, 150 + i * 22 - 18 * std::sin(x * 0.02 + i * 1.7));
    cairo_line_to(c.cr, 240, 240);
    cairo_close_path(c.cr);
    Rgb(c.cr, hills[i]);
    cairo_fill(c.cr);
  }
  CoreGlow(c.cr, 120, 100, 10, 0xfff8e0, 0xffc060, 1.0);
  cairo_restore(c.cr);
  Ellipse(c.cr, 120, 120, 112, 112);
  Brass(c.cr, 8);
  return c.Save(p);
}

// One game card of the banner: a painted scene in a frame and its name below.
void Card(cairo_t* cr, double x, double y, double w, double h, uint32_t sky, uint32_t land, const char* name,
          Rng& rng) {
  RoundRect(cr, x, y, w, h, 16);
  Wood(cr, x, y, w, h, 0x61402a, 0x2a180b, rng);
  Brass(cr, 3);
  const double ix = x + 18, iy = y + 18, iw = w - 36, ih = h - 90;
  cairo_rectangle(cr, ix, iy, iw, ih);
  LayGradient(cr, cairo_pattern_create_linear(0, iy, 0, iy + ih), {{0, sky}, {1, land}}, Lay::kFillKeep);
  cairo_save(cr);
  cairo_clip(cr);
  for (int i = 0; i < 7; ++i) Glow(cr, ix + rng.Next() * iw, iy + rng.Next() * ih * 0.6, 18, 0xfff0c0, 0.5);
  cairo_move_to(cr, ix, iy + ih);
  for (double xx = ix; xx <= ix + iw; xx += 10) cairo_line_to(cr, xx, iy + ih * 0.72 - 16 * std::sin(xx * 0.03));
  cairo_line_to(cr, ix + iw, iy + ih);
  cairo_close_path(cr);
  Rgb(cr, 0x1a140c, 0.85);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 28);
  cairo_text_extents_t e;
  cairo_text_extents(cr, name, &e);
  cairo_move_to(cr, x + (w - e.width) / 2 - e.x_bearing, y + h - 30);
  Rgb(cr, 0xf6e6b0);
  cairo_show_text(cr, name);
}

// The more-games banner, 800 x 600: a title over two game cards, whose places are the
// rectangles of the sample's "mmg.xml".
bool Banner(const fs::path& p) {
  Rng rng{1618};
  Canvas c(800, 600);
  RoundRect(c.cr, 4, 4, 792, 592, 28);
  LayGradient(c.cr, cairo_pattern_create_radial(400, 260, 60, 400, 300, 560), {{0, 0xf2e4c4}, {1, 0xb89868}},
              Lay::kFillKeep);
  Brass(c.cr, 6);
  cairo_select_font_face(c.cr, "serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(c.cr, 46);
  const char* title = "More tales from Mervale";
  cairo_text_extents_t e;
  cairo_text_extents(c.cr, title, &e);
  cairo_move_to(c.cr, (800 - e.width) / 2 - e.x_bearing, 100);
  Rgb(c.cr, 0x3a2410);
  cairo_show_text(c.cr, title);
  Card(c.cr, 40, 150, 340, 360, 0x1a2444, 0x4a3a5a, "Fenwick Lights", rng);
  Card(c.cr, 420, 150, 340, 360, 0x6a8aa8, 0x2a4a4a, "Saltmarsh Bells", rng);
  cairo_select_font_face(c.cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(c.cr, 20);
  const char* note = "Click a game to learn more";
  cairo_text_extents(c.cr, note, &e);
  cairo_move_to(c.cr, (800 - e.width) / 2 - e.x_bearing, 556);
  Rgb(c.cr, 0x5a3a1a);
  cairo_show_text(c.cr, note);
  return c.Save(p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_options ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  Rng rng{4242};
  const bool ok = CarvedBoard(textures / "options_window.png", 620, 580, 0x61402a, 0x2a180b, rng) &&
                  CarvedBoard(textures / "credits_window.png", 700, 580, 0x5a3a24, 0x26150a, rng) && Slider(textures) &&
                  Emblem(textures / "credits_emblem.png") && Banner(textures / "moregames_banner.png");
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_options: pictures in " << textures << "\n";
  return 0;
}
