// The main menu's and the profile windows' pictures: the moor at dusk behind the menu, the
// start screen, the title logo and its glint, the rowan, thistle down, mist and the
// lantern's light, the menu board and a tall dialog board, and the glint's line texture.
#include "PictureKit.h"

namespace {

// Paints a set of menu pictures with cairo and writes them into the sample's Data/Textures folder.
// Each painter builds its own canvas, draws from back to front so later shapes cover earlier ones,
// and returns whether saving worked; DuskMoor instead paints on a canvas its caller owns, which
// lets the menu and the start screen share one landscape. main chains the painters and turns the
// first failure into exit code 1. Random details come from generators with fixed seeds, so adding
// or moving a draw shifts the details drawn after it.
constexpr uint32_t kGold = 0xF2D48A;

// The dusk moor: a sky from violet to amber, three ranges of hills, a cottage with a lit window.
void DuskMoor(cairo_t* cr, int w, int h, bool dark) {
  cairo_rectangle(cr, 0, 0, w, h);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, h * 0.7),
              {{0, dark ? 0x0C0A18u : 0x1E1A3Au}, {0.55, dark ? 0x2A1E30u : 0x6A4468u}, {1, dark ? 0x4A3024u : 0xE09A5Au}});
  Glow(cr, w * 0.62, h * 0.55, h * 0.35, 0xFFD9A0, dark ? 0.25 : 0.55);
  Rng rng{7};
  const uint32_t ranges[] = {0x4A3A4E, 0x33283A, 0x1E1822};
  for (int r = 0; r < 3; ++r) {
    // At h = 960 the ridges lie around y = 557, 653 and 749, so each nearer, darker range leaves a
    // strip of the one behind it showing.
    const double base = h * (0.58 + 0.1 * r);
    cairo_move_to(cr, 0, h);
    // The width should be a multiple of 32: 1280 / 32 = 40 puts the last point exactly on the
    // right edge, while another width would end the ridge early and slope it down to the corner.
    for (int x = 0; x <= w; x += 32) {
      const double y = base - 40 * std::sin(x * 0.004 + r * 1.7) - 18 * std::sin(x * 0.013 + r) - 10 * rng.Next();
      cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    Rgb(cr, ranges[r], dark ? 0.8 : 1.0);
    cairo_fill(cr);
  }
  // The cottage on the middle hill, its window lit.
  const double cx = w * 0.36, cy = h * 0.66;
  Rgb(cr, 0x140F16);
  cairo_rectangle(cr, cx - 50, cy - 40, 100, 50);
  cairo_fill(cr);
  // The eaves sit 2 below the top of the wall, so no sky shows between them. The open path is
  // closed by the fill, in the wall's colour.
  cairo_move_to(cr, cx - 62, cy - 38);
  cairo_line_to(cr, cx, cy - 80);
  cairo_line_to(cr, cx + 62, cy - 38);
  cairo_fill(cr);
  Glow(cr, cx + 18, cy - 18, 30, 0xFFC860, 0.8);
  Rgb(cr, 0xFFD070);
  cairo_rectangle(cr, cx + 10, cy - 26, 16, 14);
  cairo_fill(cr);
  // Heather along the bottom.
  for (int i = 0; i < 400; ++i) {
    const double x = rng.Next() * w, y = h * 0.86 + rng.Next() * h * 0.14;
    Rgb(cr, rng.Next() < 0.5 ? 0x6A3A5Au : 0x4A2A44u, 0.7);
    Ellipse(cr, x, y, 3 + 4 * rng.Next(), 2 + 2 * rng.Next());
    cairo_fill(cr);
  }
  // These draws come last, so hills and heather use the same random numbers in both versions.
  if (!dark) {
    for (int i = 0; i < 70; ++i) Glow(cr, rng.Next() * w, rng.Next() * h * 0.35, 2.5, 0xFFFFF0, 0.8);
  }
}

void Text(cairo_t* cr, const char* text, double x, double y, double size, uint32_t rgb, double a, bool bold = true) {
  cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // Centres the inked box, not the baseline, on (x, y). With y = 96, height 60 and y_bearing -58,
  // the baseline lands at 96 - 30 + 58 = 124 and the ink spans 66 to 126. The extents hold only
  // for the font and size set above.
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
  Rgb(cr, rgb, a);
  cairo_show_text(cr, text);
}

bool Logo(const fs::path& file, bool glint) {
  Canvas c(720, 200);
  if (glint) {
    // The glint layer: the letters' bright edge only, swept by the line texture.
    Text(c.cr, "Brackenmoor", 360, 96, 96, 0xFFFFFF, 0.9);
    return c.Save(file);
  }
  Glow(c.cr, 360, 100, 300, 0x000000, 0.45);
  // The shadow goes first, 4 right and 4 down of the title that covers it.
  Text(c.cr, "Brackenmoor", 364, 100, 96, 0x1A0E08, 0.8);
  Text(c.cr, "Brackenmoor", 360, 96, 96, kGold, 1.0);
  Text(c.cr, "The Lantern on the Heath", 360, 170, 28, 0xE8D0A0, 0.95, false);
  return c.Save(file);
}

bool Board(const fs::path& file, int w, int h) {
  Canvas c(w, h);
  cairo_rectangle(c.cr, 8, 8, w - 16, h - 16);
  // The path must survive this fill, because the border stroke below reuses it. That stroke is 10
  // wide and centred on the edge at 8, so it covers 3 to 13 and stays on the canvas.
  LayGradient(c.cr, cairo_pattern_create_linear(0, 0, 0, h), {{0, 0xF4E2BE}, {1, 0xD8B984}}, Lay::kFillKeep);
  Rgb(c.cr, 0x6A4420);
  cairo_set_line_width(c.cr, 10);
  cairo_stroke(c.cr);
  cairo_rectangle(c.cr, 20, 20, w - 40, h - 40);
  Rgb(c.cr, 0x8A6030, 0.7);
  cairo_set_line_width(c.cr, 2);
  cairo_stroke(c.cr);
  // Both values must be doubles, since a braced list of mixed types does not compile here.
  for (double x : {22.0, w - 22.0})
    for (double y : {22.0, h - 22.0}) GlowDisc(c.cr, x, y, 9, {{0, 0xE8C070}, {1, 0x7A5020}});
  return c.Save(file);
}

bool Tree(const fs::path& file) {
  Canvas c(420, 640);
  cairo_t* cr = c.cr;
  Rgb(cr, 0x1A1210);
  cairo_move_to(cr, 190, 640);
  cairo_curve_to(cr, 200, 500, 170, 380, 210, 260);
  cairo_line_to(cr, 232, 262);
  cairo_curve_to(cr, 205, 380, 235, 500, 240, 640);
  cairo_fill(cr);
  Rng rng{11};
  for (int i = 0; i < 60; ++i) {
    const double x = 80 + rng.Next() * 260, y = 60 + rng.Next() * 260;
    Rgb(cr, rng.Next() < 0.6 ? 0x1E2418u : 0x2A2A1Cu, 0.9);
    Ellipse(cr, x, y, 30 + 30 * rng.Next(), 20 + 20 * rng.Next());
    cairo_fill(cr);
  }
  for (int i = 0; i < 24; ++i) {
    Rgb(cr, 0xA02818, 0.9);  // rowan berries
    // cairo_arc draws a line from the current point if there is one; the fill after each berry
    // clears the path and keeps them separate.
    cairo_arc(cr, 120 + rng.Next() * 200, 150 + rng.Next() * 180, 5, 0, 2 * kPi);
    cairo_fill(cr);
  }
  return c.Save(file);
}

bool Soft(const fs::path& file, int w, int h, uint32_t rgb, double a) {
  Canvas c(w, h);
  cairo_save(c.cr);
  // Squashes a circle into an ellipse that fills the canvas. For 560 x 110 the centre and radius
  // are 280, and the factor 110 / 560 turns both into 55 vertically. Without the cast, integer
  // division would give 0.
  cairo_scale(c.cr, 1.0, static_cast<double>(h) / w);
  Glow(c.cr, w / 2.0, w / 2.0, w / 2.0, rgb, a);
  cairo_restore(c.cr);
  return c.Save(file);
}

bool Puh(const fs::path& file) {
  Canvas c(28, 28);
  cairo_set_line_width(c.cr, 1);
  for (int i = 0; i < 12; ++i) {
    const double t = i * kPi / 6;
    cairo_move_to(c.cr, 14, 14);
    cairo_line_to(c.cr, 14 + 12 * std::cos(t), 14 + 12 * std::sin(t));
  }
  Rgb(c.cr, 0xFFFFF4, 0.8);
  // One stroke for all twelve spokes keeps the opacity even where they cross at the centre.
  cairo_stroke(c.cr);
  Glow(c.cr, 14, 14, 5, 0xFFFFFF, 0.9);
  return c.Save(file);
}

bool StartScreen(const fs::path& folder) {
  Canvas back(1280, 960);
  DuskMoor(back.cr, 1280, 960, true);
  Canvas edge(1280, 120);
  cairo_rectangle(edge.cr, 0, 0, 1280, 120);
  LayGradient(edge.cr, cairo_pattern_create_linear(0, 0, 0, 120), {{0, 0x000000, 0}, {1, 0x000000, 0.6}});
  Canvas click(480, 64);
  Text(click.cr, "Click to begin", 240, 32, 38, kGold, 1.0, false);
  // Centred on each other, the bar leaves 10 at the sides and 8 above and below on the base, and
  // the frame's opening, 529 x 37 inside its stroke, just clears the 520 x 36 base.
  Canvas base(520, 36), glow(520, 36), bar(500, 20), frame(540, 48);
  cairo_rectangle(base.cr, 0, 0, 520, 36);
  Rgb(base.cr, 0x1A1010, 0.8);
  cairo_fill(base.cr);
  Glow(glow.cr, 260, 18, 260, 0xFFD080, 0.5);
  cairo_rectangle(bar.cr, 0, 0, 500, 20);
  LayGradient(bar.cr, cairo_pattern_create_linear(0, 0, 500, 0), {{0, 0xA06020}, {1, 0xF2D48A}});
  cairo_rectangle(frame.cr, 3, 3, 534, 42);
  Rgb(frame.cr, 0x8A6030);
  cairo_set_line_width(frame.cr, 5);
  cairo_stroke(frame.cr);
  return back.Save(folder / "mm_start.png") && edge.Save(folder / "mm_back_edge.png") &&
         click.Save(folder / "mm_click.png") && base.Save(folder / "mm_loader_base.png") &&
         glow.Save(folder / "mm_loader_glow.png") && bar.Save(folder / "mm_loader_bar.png") &&
         frame.Save(folder / "mm_loader_frame.png");
}

// The glint's line: a bright band across the middle of a clear strip.
bool GlintLine(const fs::path& file) {
  Canvas c(256, 32);
  cairo_rectangle(c.cr, 0, 0, 256, 32);
  // The band is clear up to x = 115.2, peaks at 128 and is clear again from 140.8, so both ends of
  // the strip are transparent.
  LayGradient(c.cr, cairo_pattern_create_linear(0, 0, 256, 0),
              {{0, 0xFFFFFF, 0}, {0.45, 0xFFF4D0, 0}, {0.5, 0xFFFFFF, 1}, {0.55, 0xFFF4D0, 0}, {1, 0xFFFFFF, 0}});
  return SaveTga(c, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_menus ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path textures = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(textures);
  Canvas back(1280, 960);
  DuskMoor(back.cr, 1280, 960, false);
  // The chain stops at the first failure: later pictures are not painted, and those already saved
  // stay on disk.
  const bool ok = back.Save(textures / "mm_back.png") && StartScreen(textures) &&
                  Logo(textures / "mm_logo.png", false) && Logo(textures / "mm_logo_glint.png", true) &&
                  Tree(textures / "mm_tree.png") && Puh(textures / "mm_puh.png") &&
                  Soft(textures / "mm_mist.png", 560, 110, 0xD8D0E8, 0.35) &&
                  Soft(textures / "mm_cloud.png", 520, 150, 0x8A6A8A, 0.45) &&
                  Soft(textures / "mm_lantern.png", 90, 90, 0xFFD070, 0.9) && Board(textures / "mm_panel.png", 300, 440) &&
                  Board(textures / "dialog_window_tall.png", 520, 480) && GlintLine(textures / "MM_Start_Screenline.tga");
  if (!ok) return 1;
  std::cout << "gen_pictures_menus: pictures in " << textures << "\n";
  return 0;
}
