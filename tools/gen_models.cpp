// Builds the sample's model (".qvrm"), pick-mesh (".qvrt") and point (".QVRP") files from
// short descriptions (tools/assets/models/*.txt), and checks each file it writes with the
// engine's own reader.
//
//   file NAME                              start the output file NAME
//   quad MODEL TEXTURE X Y Z W H [key=value...]
//        a picture: W x H in the X-Z plane at depth Y, placed at (X, Y, Z); keys:
//        setting=NAME, colour=AARRGGBB, anchor=centre|left|right|top|bottom (where the place is),
//        offset=DX,DZ (the picture moved off the model's origin, which stays at X Y Z),
//        uv=U0,V0,U1,V1 (the part of the picture shown; the whole one by default)
//   grid MODEL TEXTURE X Y Z W H COLS ROWS [key=value...]
//        a picture as a quad of COLS x ROWS vertices (for effects that move vertices); keys
//        as for quad, without anchor
//   rect MODEL X Y Z W H                   a pick mesh: the rectangle as two triangles
//   poly MODEL Y X1 Z1 X2 Z2 ... [at=X,Z]  a pick mesh: a convex outline at depth Y; with at=,
//        the outline is given about its own origin, placed at (X, Z) (it turns about there)
//   points MODEL X1 Y1 Z1 X2 Y2 Z2 ...     a point set
//   ring MODEL X Y Z INNER OUTER SEGMENTS  a flat annulus of pick triangles
//
// Usage: gen_models ASSETS_FOLDER SAMPLE_FOLDER (writes SAMPLE_FOLDER/Data/Models).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "qvrcore/Mesh.h"
#include "Text/WideText.h"

namespace fs = std::filesystem;

namespace {

std::string Num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

std::string Transform(float x, float y, float z) {
  return "1 0 0 0  0 1 0 0  0 0 1 0  " + Num(x) + " " + Num(y) + " " + Num(z) + " 1";
}

struct Output {
  std::string name;
  std::string body;
};

bool Fail(const std::string& where, const std::string& why) {
  std::cerr << "gen_models: " << where << ": " << why << "\n";
  return false;
}

bool BuildLine(const std::string& where, std::istringstream& in, const std::string& kind, Output& out) {
  std::string model;
  if (!(in >> model)) return Fail(where, "no model name");
  if (kind == "quad") {
    std::string texture;
    float x, y, z, w, h;
    if (!(in >> texture >> x >> y >> z >> w >> h) || w <= 0 || h <= 0) return Fail(where, "quad needs TEXTURE X Y Z W H");
    std::map<std::string, std::string> keys;
    for (std::string kv; in >> kv;) {
      const size_t eq = kv.find('=');
      if (eq == std::string::npos) return Fail(where, "bad key " + kv);
      keys[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    float left = -w / 2, right = w / 2;
    if (keys["anchor"] == "left") left = 0, right = w;
    if (keys["anchor"] == "right") left = -w, right = 0;
    float top = h / 2, bottom = -h / 2;
    if (keys["anchor"] == "top") top = 0, bottom = -h;
    if (keys["anchor"] == "bottom") top = h, bottom = 0;
    if (keys.count("offset")) {
      // The picture stands this far from the model's origin (a piece that turns about a
      // shared centre).
      float dx = 0, dz = 0;
      if (std::sscanf(keys["offset"].c_str(), "%f,%f", &dx, &dz) != 2) return Fail(where, "offset needs DX,DZ");
      left += dx, right += dx, top += dz, bottom += dz;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (keys.count("uv") && std::sscanf(keys["uv"].c_str(), "%f,%f,%f,%f", &u0, &v0, &u1, &v1) != 4)
      return Fail(where, "uv needs U0,V0,U1,V1");
    out.body += "  <Model Name=\"" + model + "\" Transform=\"" + Transform(x, y, z) + "\">\n";
    out.body += "    <SubMesh Texture=\"" + texture + "\"";
    if (keys.count("setting")) out.body += " Setting=\"" + keys["setting"] + "\"";
    if (keys.count("colour")) out.body += " Colour=\"" + keys["colour"] + "\"";
    out.body += " Vertices=\"4\" Indices=\"6\">\n      <Positions>" + Num(left) + " 0 " + Num(top) + "  " + Num(right) +
                " 0 " + Num(top) + "  " + Num(right) + " 0 " + Num(bottom) + "  " + Num(left) + " 0 " + Num(bottom) +
                "</Positions>\n      <UV>" + Num(u0) + " " + Num(v0) + "  " + Num(u1) + " " + Num(v0) + "  " + Num(u1) + " " +
                Num(v1) + "  " + Num(u0) + " " + Num(v1) + "</UV>\n      <Indices>0 1 2  0 2 3</Indices>\n    </SubMesh>\n  </Model>\n";
    return true;
  }
  if (kind == "grid") {
    std::string texture;
    float x, y, z, w, h;
    int cols, rows;
    if (!(in >> texture >> x >> y >> z >> w >> h >> cols >> rows) || w <= 0 || h <= 0 || cols < 2 || rows < 2 ||
        cols * rows > 4096)
      return Fail(where, "grid needs TEXTURE X Y Z W H COLS ROWS (2 or more each)");
    std::map<std::string, std::string> keys;
    for (std::string kv; in >> kv;) {
      const size_t eq = kv.find('=');
      if (eq == std::string::npos) return Fail(where, "bad key " + kv);
      keys[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    std::string positions, uv, indices;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const float u = static_cast<float>(c) / (cols - 1), v = static_cast<float>(r) / (rows - 1);
        positions += Num(-w / 2 + w * u) + " 0 " + Num(h / 2 - h * v) + "  ";
        uv += Num(u) + " " + Num(v) + "  ";
      }
    }
    for (int r = 0; r + 1 < rows; ++r) {
      for (int c = 0; c + 1 < cols; ++c) {
        const int a = r * cols + c, b = a + 1, d = a + cols, e = d + 1;
        for (int k : {a, b, e, a, e, d}) indices += std::to_string(k) + " ";
      }
    }
    out.body += "  <Model Name=\"" + model + "\" Transform=\"" + Transform(x, y, z) + "\">\n    <SubMesh Texture=\"" +
                texture + "\"";
    if (keys.count("setting")) out.body += " Setting=\"" + keys["setting"] + "\"";
    if (keys.count("colour")) out.body += " Colour=\"" + keys["colour"] + "\"";
    out.body += " Vertices=\"" + std::to_string(cols * rows) + "\" Indices=\"" +
                std::to_string(6 * (cols - 1) * (rows - 1)) + "\">\n      <Positions>" + positions +
                "</Positions>\n      <UV>" + uv + "</UV>\n      <Indices>" + indices + "</Indices>\n    </SubMesh>\n  </Model>\n";
    return true;
  }
  if (kind == "rect") {
    float x, y, z, w, h;
    if (!(in >> x >> y >> z >> w >> h) || w <= 0 || h <= 0) return Fail(where, "rect needs X Y Z W H");
    const std::string l = Num(-w / 2), r = Num(w / 2), t = Num(h / 2), b = Num(-h / 2);
    out.body += "  <Model Name=\"" + model + "\" Transform=\"" + Transform(x, y, z) + "\">\n    <Triangles Count=\"2\">" +
                l + " 0 " + t + "  " + r + " 0 " + t + "  " + r + " 0 " + b + "  " + l + " 0 " + t + "  " + r + " 0 " + b +
                "  " + l + " 0 " + b + "</Triangles>\n  </Model>\n";
    return true;
  }
  if (kind == "poly") {
    float y;
    std::vector<float> xz;
    if (!(in >> y)) return Fail(where, "poly needs Y");
    for (float v; in >> v;) xz.push_back(v);
    if (xz.size() < 6 || xz.size() % 2) return Fail(where, "poly needs at least three X Z pairs");
    in.clear();
    std::string at;
    float ax = 0, az = 0;
    if (in >> at && (at.rfind("at=", 0) != 0 || std::sscanf(at.c_str() + 3, "%f,%f", &ax, &az) != 2))
      return Fail(where, "poly takes at=X,Z after its outline");
    const std::string transform = at.empty() ? "" : " Transform=\"" + Transform(ax, 0, az) + "\"";
    const size_t n = xz.size() / 2;
    out.body += "  <Model Name=\"" + model + "\"" + transform + ">\n    <Triangles Count=\"" + std::to_string(n - 2) + "\">";
    for (size_t i = 1; i + 1 < n; ++i) {
      for (size_t k : {size_t(0), i, i + 1}) out.body += Num(xz[2 * k]) + " " + Num(y) + " " + Num(xz[2 * k + 1]) + "  ";
    }
    out.body += "</Triangles>\n  </Model>\n";
    return true;
  }
  if (kind == "points") {
    std::vector<float> p;
    for (float v; in >> v;) p.push_back(v);
    if (p.empty() || p.size() % 3) return Fail(where, "points needs X Y Z triples");
    out.body += "  <Model Name=\"" + model + "\">\n    <Points Count=\"" + std::to_string(p.size() / 3) + "\">";
    for (float v : p) out.body += Num(v) + " ";
    out.body += "</Points>\n  </Model>\n";
    return true;
  }
  if (kind == "ring") {
    // A flat annulus of pick triangles about (x, y, z): inner and outer radius, segments.
    float x, y, z, inner, outer;
    int segments;
    if (!(in >> x >> y >> z >> inner >> outer >> segments) || inner < 0 || outer <= inner || segments < 3 ||
        segments > 1024)
      return Fail(where, "ring needs X Y Z INNER OUTER SEGMENTS (3 or more)");
    out.body += "  <Model Name=\"" + model + "\" Transform=\"" + Transform(x, y, z) + "\">\n    <Triangles Count=\"" +
                std::to_string(2 * segments) + "\">";
    auto corner = [&](float r, int i) {
      const double a = 6.283185307179586 * i / segments;
      return Num(static_cast<float>(r * std::cos(a))) + " 0 " + Num(static_cast<float>(r * std::sin(a))) + "  ";
    };
    for (int i = 0; i < segments; ++i) {
      out.body += corner(inner, i) + corner(outer, i) + corner(outer, i + 1);
      out.body += corner(inner, i) + corner(outer, i + 1) + corner(inner, i + 1);
    }
    out.body += "</Triangles>\n  </Model>\n";
    return true;
  }
  return Fail(where, "unknown line kind " + kind);
}

bool WriteChecked(const fs::path& folder, const Output& o) {
  const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Made by tools/gen_models. -->\n<Models>\n" +
                           o.body + "</Models>\n";
  qvrcore::SModelFile check;
  if (!qvrcore::ParseModelFile(text, text::Utf8ToWide(o.name), check))
    return Fail(o.name, "the engine does not read what was built");
  std::ofstream(folder / o.name, std::ios::binary) << text;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_models ASSETS_FOLDER SAMPLE_FOLDER\n";
    return 2;
  }
  const fs::path out = fs::path(argv[2]) / "Data" / "Models";
  fs::create_directories(out);
  std::vector<fs::path> sources;
  for (const auto& e : fs::directory_iterator(fs::path(argv[1]) / "models"))
    if (e.path().extension() == ".txt") sources.push_back(e.path());
  std::sort(sources.begin(), sources.end());
  int files = 0;
  for (const fs::path& src : sources) {
    std::ifstream in(src);
    Output current;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      const std::string where = src.filename().string() + ":" + std::to_string(n);
      if (line.empty() || line[0] == '#') continue;
      std::istringstream words(line);
      std::string kind;
      if (!(words >> kind)) continue;
      if (kind == "file") {
        if (!current.name.empty() && !WriteChecked(out, current)) return 1;
        if (!current.name.empty()) ++files;
        current = Output();
        if (!(words >> current.name)) return Fail(where, "file needs a name"), 1;
        continue;
      }
      if (current.name.empty()) return Fail(where, "no file line before it"), 1;
      if (!BuildLine(where, words, kind, current)) return 1;
    }
    if (!current.name.empty()) {
      if (!WriteChecked(out, current)) return 1;
      ++files;
    }
  }
  std::cout << "gen_models: " << files << " files in " << out << "\n";
  return 0;
}
