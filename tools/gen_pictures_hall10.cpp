// The pictures of the tenth hall, the gallery of scripted scenes: the gallery wall, its
// gilded frames and curtains, the exit plaque, and the scenes behind the frames: the
// watching head, the stone face's mouth, the night of the flying pieces, the chapel's light,
// the hiding place with its gear and stone, and the misty pond. It also writes the flying
// pieces' three lines (a point model file), which wind across the night from x -700 to 700.
//
// Usage: gen_pictures_hall10 ASSETS_FOLDER SAMPLE_FOLDER (writes SAMPLE_FOLDER/Data/Textures
// and SAMPLE_FOLDER/Data/ModelsCE/Level/Back_56.QVRP).
#include "PictureKit.h"

#include <sstream>

namespace {

// A dim wall of ashlar blocks in the given stone colour, lit from the given point.
void Ashlar(cairo_t* cr, int w, int h, uint32_t stone, double lx, double ly, uint32_t light, uint32_t seed) {
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, h), {{0, 0x1c1816}, {1, 0x0e0c0b}}, Lay::kPaint);
  Rng rng{seed};
  const double bw = w / 10.0, bh = h / 14.0;
  for (int row = 0; row < 14; ++row) {
    for (int col = -1; col < 11; ++col) {
      const double x = col * bw + (row % 2) * bw / 2, y = row * bh;
      Rgb(cr, stone, 0.22 + rng.Next() * 0.2);
      RoundRect(cr, x + 3, y + 3, bw - 6, bh - 6, 4);
      cairo_fill(cr);
    }
  }
  Glow(cr, lx, ly, w * 0.55, light, 0.35);
}

// The gallery: a wine-red damask wall over dark panelling, lamps above each frame.
bool GalleryBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 768), {{0, 0x3a0f14}, {0.75, 0x24080c}, {1, 0x140406}}, Lay::kPaint);
  // The damask: rows of faint lozenges.
  for (int row = 0; row < 14; ++row) {
    for (int col = 0; col < 18; ++col) {
      const double x = col * 60 + (row % 2) * 30, y = row * 48;
      cairo_move_to(cr, x, y - 16);
      cairo_line_to(cr, x + 12, y);
      cairo_line_to(cr, x, y + 16);
      cairo_line_to(cr, x - 12, y);
      cairo_close_path(cr);
      Rgb(cr, 0x6a2028, 0.35);
      cairo_fill(cr);
    }
  }
  // The panelling and the floor.
  cairo_rectangle(cr, 0, 640, 1024, 128);
  Rng rng{0x10a1u};
  Wood(cr, 0, 640, 1024, 128, 0x4a2c18, 0x24140a, rng);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 636, 1024, 8);
  Rgb(cr, 0xc9a24a, 0.8);
  cairo_fill(cr);
  // A picture lamp over each of the six frames.
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) {
      const double x = 192 + col * 320, y = row == 0 ? 60 : 356;
      Glow(cr, x, y + 60, 200, 0xffd890, 0.22);
      RoundRect(cr, x - 40, y - 6, 80, 12, 6);
      Rgb(cr, 0xc9a24a);
      cairo_fill(cr);
    }
  }
  return c.Save(p);
}

// A gilded frame with an empty middle (the painting, the scene's own picture, shows through).
bool GildedFrame(const fs::path& p) {
  Canvas c(340, 266);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, 0, 340, 266);
  cairo_rectangle(cr, 26, 26, 288, 214);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 340, 266),
              {{0, 0xf3dc8c}, {0.3, 0xa87a2a}, {0.55, 0xf0d488}, {0.8, 0x8a5e1c}, {1, 0xe8c870}});
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (double inset : {6.0, 20.0}) {
    cairo_rectangle(cr, inset, inset, 340 - 2 * inset, 266 - 2 * inset);
    Rgb(cr, 0x4a300c, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  for (auto [x, y] : {std::pair{13.0, 13.0}, {327.0, 13.0}, {13.0, 253.0}, {327.0, 253.0}}) {
    GlowDisc(cr, x, y, 9, {{0, 0xfff4c0}, {1, 0xa87a2a}});
  }
  return c.Save(p);
}

// Heavy velvet drawn over a frame not yet open, tied with a gold rope.
bool Curtain(const fs::path& p) {
  Canvas c(320, 250);
  cairo_t* cr = c.cr;
  for (int fold = 0; fold < 8; ++fold) {
    const double x = fold * 40;
    cairo_rectangle(cr, x, 0, 40, 250);
    LayGradient(cr, cairo_pattern_create_linear(x, 0, x + 40, 0), {{0, 0x2a0a10}, {0.5, 0x7a1a28}, {1, 0x2a0a10}});
  }
  cairo_rectangle(cr, 0, 0, 320, 22);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 22), {{0, 0xf0d488}, {1, 0x8a5e1c}});
  cairo_move_to(cr, 0, 150);
  cairo_curve_to(cr, 100, 175, 220, 175, 320, 150);
  Rgb(cr, 0xe8c870);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  GlowDisc(cr, 160, 170, 14, {{0, 0xfff0b0}, {1, 0xb08030}});
  return c.Save(p);
}

// A brass plaque with an arrow pointing back: the way out of a scene.
bool ExitPlaque(const fs::path& p) {
  Canvas c(200, 96);
  cairo_t* cr = c.cr;
  RoundRect(cr, 4, 4, 192, 88, 16);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 96), {{0, 0x5a3a1c}, {1, 0x2a180a}}, Lay::kFillKeep);
  Brass(cr, 4);
  cairo_move_to(cr, 40, 48);
  cairo_line_to(cr, 84, 20);
  cairo_line_to(cr, 84, 36);
  cairo_line_to(cr, 160, 36);
  cairo_line_to(cr, 160, 60);
  cairo_line_to(cr, 84, 60);
  cairo_line_to(cr, 84, 76);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(0, 20, 0, 76), {{0, 0xfff0b0}, {1, 0xc9a24a}});
  return c.Save(p);
}

// The great stone head; `up`: raised, its eyes higher and its mouth open. Its eye sockets
// are pale so the pupils, drawn over them, show.
bool Head(const fs::path& p, bool up) {
  Canvas c(512, 512);
  cairo_t* cr = c.cr;
  const double eyeY = up ? 190 : 230;
  Ellipse(cr, 256, 270, 190, 230);
  LayGradient(cr, cairo_pattern_create_radial(220, 200, 40, 256, 270, 260), {{0, 0xa89a86}, {0.6, 0x6a6054}, {1, 0x3a342c}});
  // The brow, the nose and the mouth.
  cairo_move_to(cr, 120, eyeY - 46);
  cairo_curve_to(cr, 200, eyeY - 76, 312, eyeY - 76, 392, eyeY - 46);
  Rgb(cr, 0x2a241e, 0.8);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  cairo_move_to(cr, 256, eyeY + 10);
  cairo_line_to(cr, 226, eyeY + 110);
  cairo_line_to(cr, 286, eyeY + 110);
  Rgb(cr, 0x4a4238, 0.9);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  Ellipse(cr, 256, eyeY + 170, 70, up ? 30 : 10);
  Rgb(cr, 0x1a1410);
  cairo_fill(cr);
  for (double x : {166.0, 346.0}) {
    Ellipse(cr, x, eyeY, 50, 30);
    LayGradient(cr, cairo_pattern_create_radial(x, eyeY, 5, x, eyeY, 52), {{0, 0xf4ecd8}, {1, 0xb8ae98}}, Lay::kFillKeep);
    Rgb(cr, 0x2a241e);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  // Moss in the cracks, on the stone only.
  cairo_save(cr);
  Ellipse(cr, 256, 270, 186, 226);
  cairo_clip(cr);
  Rng rng{up ? 0x33u : 0x34u};
  for (int i = 0; i < 60; ++i) Glow(cr, 90 + rng.Next() * 330, 80 + rng.Next() * 380, 8 + rng.Next() * 10, 0x4a6a2a, 0.35);
  cairo_restore(cr);
  return c.Save(p);
}

// The two pupils of a pose, at its eyes in the head's picture.
bool Pupils(const fs::path& p, bool up) {
  Canvas c(512, 512);
  const double eyeY = up ? 190 : 230;
  for (double x : {166.0, 346.0}) {
    GlowDisc(c.cr, x, eyeY, 20, {{0, 0x101820}, {0.6, 0x2a4a6a}, {1, 0x0a0a0a}});
    Glow(c.cr, x - 6, eyeY - 6, 6, 0xffffff, 0.9);
  }
  return c.Save(p);
}

// The hall of the head: a temple wall lit by two braziers.
bool TempleBack(const fs::path& p) {
  Canvas c(1024, 768);
  Ashlar(c.cr, 1024, 768, 0x9a8870, 512, 300, 0xff9a40, 0x33a1u);
  for (double x : {110.0, 914.0}) {
    cairo_rectangle(c.cr, x - 30, 520, 60, 248);
    Rgb(c.cr, 0x2a2018);
    cairo_fill(c.cr);
    CoreGlow(c.cr, x, 500, 80, 0xffffc0, 0xff7020, 0.95);
  }
  return c.Save(p);
}

// The placeholder of a scene's name: never shown in play.
bool ModelName(const fs::path& p) {
  Canvas c(256, 64);
  cairo_rectangle(c.cr, 0, 0, 256, 64);
  Rgb(c.cr, 0xff00ff);
  cairo_fill(c.cr);
  return c.Save(p);
}

// The stone face of the close-up, without its mouth.
bool FaceBack(const fs::path& p) {
  Canvas c(720, 520);
  cairo_t* cr = c.cr;
  Ashlar(cr, 720, 520, 0x8a8070, 360, 160, 0xffc880, 0x10b1u);
  Ellipse(cr, 360, 250, 210, 240);
  LayGradient(cr, cairo_pattern_create_radial(320, 180, 30, 360, 250, 260), {{0, 0xb0a48e}, {1, 0x4a4236}});
  for (double x : {280.0, 440.0}) {
    Ellipse(cr, x, 190, 44, 22);
    Rgb(cr, 0x14100c);
    cairo_fill(cr);
    Glow(cr, x, 190, 18, 0xffb040, 0.8);
  }
  cairo_move_to(cr, 360, 210);
  cairo_line_to(cr, 330, 300);
  cairo_line_to(cr, 390, 300);
  Rgb(cr, 0x3a3228);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_rectangle(cr, 4, 4, 712, 512);
  Brass(cr, 6);
  return c.Save(p);
}

// The mouth, opened by `open` (0 shut .. 1 wide).
bool Mouth(const fs::path& p, double open) {
  Canvas c(240, 160);
  cairo_t* cr = c.cr;
  Ellipse(cr, 120, 80, 100, 10 + 56 * open);
  LayGradient(cr, cairo_pattern_create_radial(120, 80, 4, 120, 80, 100), {{0, 0x3a0a08}, {1, 0x0c0404}}, Lay::kFillKeep);
  Rgb(cr, 0x6a5444);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  for (int t = 0; t < 6 && open > 0.2; ++t) {
    const double x = 60 + t * 24;
    cairo_rectangle(cr, x, 80 - 56 * open, 16, 14);
    Rgb(cr, 0xe0d8c0);
    cairo_fill(cr);
  }
  return c.Save(p);
}

// The night of the flying pieces: stars over broken arches.
bool NightBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 768), {{0, 0x060818}, {0.6, 0x141c3a}, {1, 0x20182a}}, Lay::kPaint);
  Rng rng{0x56u};
  for (int i = 0; i < 220; ++i) Glow(cr, rng.Next() * 1024, rng.Next() * 520, 1.5 + rng.Next() * 2.5, 0xdfe8ff, 0.5 + rng.Next() * 0.5);
  Glow(cr, 800, 140, 160, 0xb0c4ff, 0.25);
  GlowDisc(cr, 800, 140, 46, {{0, 0xfffff0}, {1, 0xd0d8e8}});
  for (int a = 0; a < 5; ++a) {
    const double x = 80 + a * 220;
    cairo_rectangle(cr, x, 480, 50, 288);
    cairo_rectangle(cr, x + 150, 480, 50, 288);
    cairo_move_to(cr, x, 480);
    cairo_arc_negative(cr, x + 100, 480, 100, kPi, 0);
    cairo_line_to(cr, x + 150, 480);
    cairo_arc(cr, x + 100, 480, 50, 0, kPi);
    cairo_close_path(cr);
    Rgb(cr, 0x0a0a12);
    cairo_fill(cr);
  }
  return c.Save(p);
}

// The particle of a flying piece: a warm glowing mote.
bool Mote(const fs::path& p) {
  Canvas c(32, 32);
  CoreGlow(c.cr, 16, 16, 16, 0xffffff, 0xffc860, 1.0);
  return SaveTga(c, p);
}

// Nothing to see: the anchor the pieces are drawn at.
bool Clear(const fs::path& p) {
  Canvas c(4, 4);
  return c.Save(p);
}

// The chapel of scene 37: a tall window throwing light across the flags.
bool ChapelBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  Ashlar(cr, 1024, 768, 0x8a7c68, 700, 160, 0xfff0c0, 0x37u);
  cairo_move_to(cr, 640, 420);
  cairo_line_to(cr, 640, 140);
  cairo_arc(cr, 700, 140, 60, kPi, 0);
  cairo_line_to(cr, 760, 420);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(0, 80, 0, 420), {{0, 0xd8e8ff}, {1, 0x8aa0c8}});
  cairo_rectangle(cr, 0, 560, 1024, 208);
  Rgb(cr, 0x2a2420);
  cairo_fill(cr);
  // An altar with a candle pair.
  cairo_rectangle(cr, 160, 440, 260, 160);
  LayGradient(cr, cairo_pattern_create_linear(0, 440, 0, 600), {{0, 0x6a5c4c}, {1, 0x3a3028}});
  for (double x : {200.0, 380.0}) {
    cairo_rectangle(cr, x - 8, 380, 16, 60);
    Rgb(cr, 0xf0e8d0);
    cairo_fill(cr);
    CoreGlow(cr, x, 370, 30, 0xffffe0, 0xffa030, 0.9);
  }
  return c.Save(p);
}

// A wedge of light falling from the upper right.
bool Rays(const fs::path& p) {
  Canvas c(512, 512);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 380, 0);
  cairo_line_to(cr, 500, 0);
  cairo_line_to(cr, 200, 512);
  cairo_line_to(cr, 0, 512);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_linear(440, 0, 100, 512), {{0, 0xfff4d0, 0.85}, {1, 0xfff4d0, 0.05}});
  return c.Save(p);
}

// The hiding place of scene 51: a wall with a niche whose stone door has come open.
bool NicheBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  Ashlar(cr, 1024, 768, 0x7a7068, 420, 300, 0xffd8a0, 0x51u);
  RoundRect(cr, 300, 240, 240, 240, 12);
  LayGradient(cr, cairo_pattern_create_radial(420, 360, 10, 420, 360, 170), {{0, 0x3a2a1a}, {1, 0x0a0806}});
  return c.Save(p);
}

bool NicheDoor(const fs::path& p) {
  Canvas c(200, 256);
  cairo_t* cr = c.cr;
  RoundRect(cr, 6, 6, 188, 244, 10);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 200, 0), {{0, 0x5a544c}, {0.5, 0x9a9082}, {1, 0x4a443c}}, Lay::kFillKeep);
  Rgb(cr, 0x2a2620);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_arc(cr, 100, 128, 44, 0, 2 * kPi);
  Rgb(cr, 0x3a3630, 0.8);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  return c.Save(p);
}

// A brass gear of twelve teeth.
bool Gear(const fs::path& p) {
  Canvas c(128, 128);
  cairo_t* cr = c.cr;
  for (int t = 0; t < 24; ++t) {
    const double a = t * kPi / 12, r = t % 2 ? 50 : 62;
    if (t == 0) cairo_move_to(cr, 64 + r * std::cos(a), 64 + r * std::sin(a));
    else cairo_line_to(cr, 64 + r * std::cos(a), 64 + r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 64, 64, 16, 2 * kPi, 0);
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 128, 128), {{0, 0xf3dc8c}, {0.5, 0xa87a2a}, {1, 0xe8c870}}, Lay::kFillKeep);
  Rgb(cr, 0x4a300c);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return c.Save(p);
}

// A soft light of the given colour (the hiding place's glow, the stone's).
bool SoftLight(const fs::path& p, uint32_t rgb) {
  Canvas c(256, 256);
  Glow(c.cr, 128, 128, 128, rgb, 0.9);
  return c.Save(p);
}

// A smooth river stone with a carved rune.
bool Stone(const fs::path& p) {
  Canvas c(128, 96);
  cairo_t* cr = c.cr;
  Ellipse(cr, 64, 50, 58, 40);
  LayGradient(cr, cairo_pattern_create_radial(50, 36, 4, 64, 50, 64), {{0, 0xc0d0d8}, {1, 0x4a5a66}});
  cairo_move_to(cr, 52, 30);
  cairo_line_to(cr, 64, 70);
  cairo_line_to(cr, 76, 30);
  Rgb(cr, 0x80f0ff);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  return c.Save(p);
}

// The misty pond of scene 10MG3: reeds at the water's edge under a pale sky.
bool PondBack(const fs::path& p) {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr;
  LayGradient(cr, cairo_pattern_create_linear(0, 0, 0, 768), {{0, 0xa8b8b0}, {0.45, 0x6a8078}, {0.5, 0x2a4048}, {1, 0x0e1a20}}, Lay::kPaint);
  Rng rng{0x10a3u};
  for (int i = 0; i < 14; ++i) Glow(cr, rng.Next() * 1024, 300 + rng.Next() * 120, 120, 0xe0ece8, 0.25);
  for (int i = 0; i < 90; ++i) {
    const double x = rng.Next() * 1024, y = 380 + rng.Next() * 40;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 4, y - 60, x - 6, y - 100, x + 2 * rng.Next(), y - 120 - rng.Next() * 60);
    Rgb(cr, 0x1a2a18, 0.8);
    cairo_set_line_width(cr, 2 + rng.Next() * 2);
    cairo_stroke(cr);
  }
  return c.Save(p);
}

// A water-lily pad with a pale flower.
bool LilyPad(const fs::path& p) {
  Canvas c(192, 96);
  cairo_t* cr = c.cr;
  cairo_move_to(cr, 96, 48);
  cairo_save(cr);
  cairo_translate(cr, 96, 48);
  cairo_scale(cr, 90, 40);
  cairo_arc(cr, 0, 0, 1, 0.3, 2 * kPi - 0.3);
  cairo_restore(cr);
  cairo_close_path(cr);
  LayGradient(cr, cairo_pattern_create_radial(96, 48, 4, 96, 48, 90), {{0, 0x6aa84a}, {1, 0x2a5a24}});
  for (int k = 0; k < 6; ++k) {
    const double a = k * kPi / 3;
    Ellipse(cr, 86 + 14 * std::cos(a), 40 + 8 * std::sin(a), 12, 7);
    Rgb(cr, 0xfff0f4);
    cairo_fill(cr);
  }
  Glow(cr, 86, 40, 10, 0xffe070, 1.0);
  return c.Save(p);
}

// The three lines of the flying pieces, winding across the scene from x -700 to 700 (five
// units a point), in the model file form.
bool Lines(const fs::path& p) {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Made by gen_pictures_hall10. -->\n<Models>\n";
  const double heights[3] = {220, 20, -170}, waves[3] = {80, 120, 60};
  for (int k = 0; k < 3; ++k) {
    xml << "  <Model Name=\"Line0" << k + 1 << "\"><Points Count=\"281\">";
    for (int i = 0; i <= 280; ++i) {
      const double x = -700 + 5.0 * i;
      xml << (i ? "  " : "") << x << " 5 " << heights[k] + waves[k] * std::sin(x / (180.0 + 40 * k) + k);
    }
    xml << "</Points></Model>\n";
  }
  xml << "</Models>\n";
  fs::create_directories(p.parent_path());
  std::ofstream out(p);
  out << xml.str();
  if (!out) std::cerr << "cannot write " << p << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_pictures_hall10 ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path t = fs::path(argv[2]) / "Data" / "Textures";
  fs::create_directories(t);
  const bool ok =
      GalleryBack(t / "hall10_back.png") && GildedFrame(t / "hall10_frame.png") && Curtain(t / "hall10_curtain.png") &&
      ExitPlaque(t / "hall10_exit.png") && Head(t / "b33_head_down.png", false) && Head(t / "b33_head_up.png", true) &&
      Pupils(t / "b33_pupils_down.png", false) && Pupils(t / "b33_pupils_up.png", true) &&
      ModelName(t / "hall10_model_name.png") && TempleBack(t / "b33_back.png") && FaceBack(t / "b10r1_back.png") &&
      Mouth(t / "b10r1_mouth_1.png", 0) && Mouth(t / "b10r1_mouth_2.png", 0.5) && Mouth(t / "b10r1_mouth_3.png", 1) &&
      NightBack(t / "b56_back.png") && Mote(t / "b56_mote.tga") && Clear(t / "hall10_clear.png") &&
      ChapelBack(t / "b37_back.png") && Rays(t / "b37_rays.png") && NicheBack(t / "b51_back.png") &&
      NicheDoor(t / "b51_door.png") && Gear(t / "b51_gear.png") && SoftLight(t / "b51_light.png", 0xffd890) &&
      SoftLight(t / "b51_glow.png", 0x80f0ff) && Stone(t / "b51_stone.png") && PondBack(t / "b10mg3_back.png") &&
      LilyPad(t / "b10mg3_lily.png") && Lines(fs::path(argv[2]) / "Data" / "ModelsCE" / "Level" / "Back_56.QVRP");
  cairo_debug_reset_static_data();
  if (!ok) return 1;
  std::cout << "gen_pictures_hall10: pictures in " << t << "\n";
  return 0;
}
