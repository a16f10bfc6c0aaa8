/*
 * Reads model files into shared, read-only geometry and implements the meshes that stand on it.
 * ParseModelFile checks sizes and counts before it reserves memory, hands each SubMesh element to
 * ParseSubMesh, and gives up on the whole file at the first error. A mesh holds the parsed file
 * through a shared pointer next to a plain pointer to its model, so the two must be set and
 * dropped together. Materials, textures and settings belong to each mesh's own sub-meshes and can
 * be changed without touching the geometry. The colour helpers convert between packed ARGB and
 * float materials.
 */
#include "qvrcore/Mesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "qvrlog/Log.h"
#include "qvrcore/RenderSystem.h"
#include "Xml/TinyXmlWide.h"

namespace qvrcore {
namespace {

// Commas count as blanks, so "1,2 3" is three numbers and "1,,2" is two.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// Reads exactly count numbers from text into out (reserved only after count is bounded
// by the caller). False when there are fewer, more, or one does not parse.
template <typename T>
bool ReadNumbers(const char* text, size_t count, std::vector<T>& out, int base = 10) {
  out.clear();
  out.reserve(count);
  const char* p = text ? text : "";
  const char* end = p + std::strlen(p);
  while (true) {
    while (p < end && IsSpace(*p)) ++p;
    if (p == end) break;
    // Tested before the next number is parsed, so surplus input ends the read at once and out
    // never outgrows its reservation.
    if (out.size() == count) return false;
    T value{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
      // from_chars takes a leading minus but no plus, so the plus is stepped over here.
      if (*p == '+') ++p;
      r = std::from_chars(p, end, value);
      // from_chars also accepts "inf" and "nan"; neither may reach the geometry or the boxes.
      if (r.ec == std::errc() && !std::isfinite(value)) return false;
    } else {
      // In base 16 no "0x" prefix is understood: "0xFF" would read as 0, stop at the x and fail
      // the separator test below.
      r = std::from_chars(p, end, value, base);
    }
    // A number must end at a separator or at the end of the text, so "12abc" is refused rather
    // than read as 12. Overflow is caught through r.ec.
    if (r.ec != std::errc() || (r.ptr < end && !IsSpace(*r.ptr))) return false;
    out.push_back(value);
    p = r.ptr;
  }
  return out.size() == count;
}

// A count attribute: a whole number from 0 to max; false otherwise.
bool ReadCount(const TiXmlElement* e, const char* name, size_t max, size_t& out, bool required) {
  const TiXmlAttribute* a = FindAttributeUpper(e, name);
  // A missing attribute reads as 0, and is an error only where it is required.
  if (!a) {
    out = 0;
    return !required;
  }
  const char* s = a->Value();
  uint64_t v = 0;
  const auto r = std::from_chars(s, s + std::strlen(s), v);
  // The string ends in a null, so r.ptr can be read even when the digits run to the end. The limit
  // is tested on the 64-bit value, before it is narrowed to size_t.
  if (r.ec != std::errc() || *r.ptr != '\0' || v > max) return false;
  out = static_cast<size_t>(v);
  return true;
}

// Keeps a missing child (null) apart from one without text (""). ParseSubMesh relies on this:
// leaving UV out is allowed, while an empty UV element fails for want of numbers.
const char* ChildText(const TiXmlElement* e, const char* name) {
  const TiXmlElement* child = FirstChildElementUpper(e, name);
  if (!child) return nullptr;
  const char* t = child->GetText();
  return t ? t : "";
}

void Grow(SAABBox& box, bool& first, const qvrmath::Vec3<float>& p) {
  // The first point sets both corners; growing from the zeroed box instead would always take in
  // the origin.
  if (first) {
    box.mMin = box.mMax = p;
    first = false;
    return;
  }
  box.mMin.x = std::min(box.mMin.x, p.x), box.mMin.y = std::min(box.mMin.y, p.y), box.mMin.z = std::min(box.mMin.z, p.z);
  box.mMax.x = std::max(box.mMax.x, p.x), box.mMax.y = std::max(box.mMax.y, p.y), box.mMax.z = std::max(box.mMax.z, p.z);
}

// Checks the counts first, as they fix how many numbers each list must hold, then reads the lists
// into temporaries and only then fills out. A bad Colour is found after that, so out is meaningful
// only when the result is true.
bool ParseSubMesh(const TiXmlElement* e, const std::wstring& file, const std::wstring& model, SSubMeshData& out) {
  size_t vertices = 0, indices = 0;
  if (!ReadCount(e, "Vertices", SModelLimits::kMaxVertices, vertices, true) || vertices == 0) {
    LOG_ERROR(L"Model file %s, model %s: SubMesh needs Vertices from 1 to %i.", file.c_str(), model.c_str(),
              static_cast<int>(SModelLimits::kMaxVertices));
    return false;
  }
  if (!ReadCount(e, "Indices", SModelLimits::kMaxIndices, indices, false)) {
    LOG_ERROR(L"Model file %s, model %s: bad Indices count.", file.c_str(), model.c_str());
    return false;
  }
  std::vector<float> positions, uvs;
  if (!ReadNumbers(ChildText(e, "Positions"), vertices * 3, positions)) {
    LOG_ERROR(L"Model file %s, model %s: Positions must hold %i numbers.", file.c_str(), model.c_str(),
              static_cast<int>(vertices * 3));
    return false;
  }
  const char* uvText = ChildText(e, "UV");
  if (uvText && !ReadNumbers(uvText, vertices * 2, uvs)) {
    LOG_ERROR(L"Model file %s, model %s: UV must hold %i numbers.", file.c_str(), model.c_str(),
              static_cast<int>(vertices * 2));
    return false;
  }
  std::vector<uint32_t> colours;
  const char* colourText = ChildText(e, "Colours");
  if (colourText && !ReadNumbers(colourText, vertices, colours, 16)) {
    LOG_ERROR(L"Model file %s, model %s: Colours must hold %i hexadecimal ARGB values.", file.c_str(),
              model.c_str(), static_cast<int>(vertices));
    return false;
  }
  std::vector<uint32_t> idx;
  // Entered also when a count is given without the element: the null text then yields no numbers
  // and the mismatch is reported.
  if (const char* indexText = ChildText(e, "Indices"); indexText || indices) {
    if (!ReadNumbers(indexText, indices, idx) || indices % 3 != 0) {
      LOG_ERROR(L"Model file %s, model %s: Indices must hold %i numbers, a multiple of 3.", file.c_str(),
                model.c_str(), static_cast<int>(indices));
      return false;
    }
    for (uint32_t i : idx) {
      // With at most 65535 vertices the highest index let through is 65534, so the narrowing to
      // uint16_t below loses nothing.
      if (i >= vertices) {
        LOG_ERROR(L"Model file %s, model %s: index %u beyond %i vertices.", file.c_str(), model.c_str(), i,
                  static_cast<int>(vertices));
        return false;
      }
    }
  } else if (vertices % 3 != 0) {
    LOG_ERROR(L"Model file %s, model %s: without Indices the vertices must be whole triangles.", file.c_str(),
              model.c_str());
    return false;
  }
  out.mVertices.resize(vertices);
  for (size_t i = 0; i < vertices; ++i) {
    platform::SDeviceVertex& v = out.mVertices[i];
    v.x = positions[3 * i], v.y = positions[3 * i + 1], v.z = positions[3 * i + 2];
    // Without UV every vertex maps to the texture's origin, and without Colours it is opaque
    // white.
    v.u = uvs.empty() ? 0.0f : uvs[2 * i];
    v.v = uvs.empty() ? 0.0f : uvs[2 * i + 1];
    v.colour = colours.empty() ? 0xFFFFFFFFu : colours[i];
  }
  out.mIndices.assign(idx.begin(), idx.end());
  out.mTexture = AttributeUtf8(e, "Texture");
  out.mSetting = AttributeUtf8(e, "Setting");
  // Left out, the attribute leaves mColour at its opaque white default.
  if (const TiXmlAttribute* c = FindAttributeUpper(e, "Colour")) {
    std::vector<uint32_t> one;
    if (!ReadNumbers(c->Value(), 1, one, 16)) {
      LOG_ERROR(L"Model file %s, model %s: Colour must be a hexadecimal ARGB value.", file.c_str(), model.c_str());
      return false;
    }
    out.mColour = one[0];
  }
  return true;
}

}  // namespace

// Scales each byte to 0..1: 0x80FF0000 gives red 1, green and blue 0, alpha 128/255, about 0.502.
// Specular, emissive and power stay zero.
SD3DMaterial MaterialFromArgb(uint32_t argb) {
  SD3DMaterial m;
  const SColourValue c{((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                       ((argb >> 24) & 0xFF) / 255.0f};
  m.Diffuse = c;
  m.Ambient = c;
  return m;
}

namespace {
uint8_t Channel(float v) {
  // Written as a negated test so that NaN, for which every comparison is false, also gives 0 and
  // never reaches the cast.
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  // Adding a half rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}
}  // namespace

// A white ambient material under 0xFF808080 gives 128 in each colour channel. Sums above 1 are
// clamped by Channel, and the alpha of the ambient colour is ignored.
uint32_t LitTint(const SD3DMaterial& m, uint32_t ambient) {
  const float ar = ((ambient >> 16) & 0xFF) / 255.0f, ag = ((ambient >> 8) & 0xFF) / 255.0f,
              ab = (ambient & 0xFF) / 255.0f;
  return (static_cast<uint32_t>(Channel(m.Diffuse.a)) << 24) |
         (static_cast<uint32_t>(Channel(m.Ambient.r * ar + m.Emissive.r)) << 16) |
         (static_cast<uint32_t>(Channel(m.Ambient.g * ag + m.Emissive.g)) << 8) | Channel(m.Ambient.b * ab + m.Emissive.b);
}

qvrmath::Vec3<float> TransformPoint(const qvrmath::Vec3<float>& p, const qvrmath::Mat4<float>& m) {
  // The fourth component of 1 lets the matrix's translation act on the point.
  const qvrmath::Vec4<float> r = qvrmath::Vec4Transform(qvrmath::Vec4<float>{p.x, p.y, p.z, 1.0f}, m);
  // Divides only when the matrix changed w to something other than 1; a w of 0 is left undivided.
  if (r.w != 0.0f && r.w != 1.0f) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return {r.x, r.y, r.z};
}

bool ParseModelFile(const std::string& bytes, const std::wstring& file, SModelFile& out) {
  // Starts from an empty result, so nothing from an earlier parse survives. After a failure out
  // may still hold the models read so far, so use it only when true is returned.
  out = SModelFile();
  out.mFile = file;
  if (bytes.size() > SModelLimits::kMaxFileBytes) {
    LOG_ERROR(L"Model file %s is too large.", file.c_str());
    return false;
  }
  TiXmlDocument doc;
  doc.SetTabSize(0);  // only an error's line is reported, and that one is still known
  if (!ParseXmlBytes(doc, bytes)) {
    LOG_ERROR(L"Bad model file %s: %S (line %d).", file.c_str(), doc.ErrorDesc(), doc.ErrorRow());
    return false;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "Models");
  if (!root) {
    LOG_ERROR(L"No Models element in model file %s.", file.c_str());
    return false;
  }
  // A first pass counts the models, so that the limit is enforced and the reservations below are
  // exact before any model is built.
  size_t models = 0;
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Model", nullptr); e;
       e = IterateChildrenElementUpper(root, "Model", e)) {
    if (++models > SModelLimits::kMaxModels) {
      LOG_ERROR(L"Model file %s holds more than %i models.", file.c_str(), static_cast<int>(SModelLimits::kMaxModels));
      return false;
    }
  }
  out.mModels.reserve(models);
  out.mByName.Reserve(models);
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Model", nullptr); e;
       e = IterateChildrenElementUpper(root, "Model", e)) {
    SModelData model;
    model.mName = AttributeUtf8(e, "Name");
    qvrmath::Mat4Identity(model.mTransform);
    if (const TiXmlAttribute* t = FindAttributeUpper(e, "Transform")) {
      std::vector<float> m;
      if (!ReadNumbers(t->Value(), 16, m)) {
        LOG_ERROR(L"Model file %s, model %s: Transform must hold 16 numbers.", file.c_str(), model.mName.c_str());
        return false;
      }
      // ReadNumbers has made sure of 16 floats; they are copied in the matrix's own storage order,
      // without transposing.
      std::memcpy(model.mTransform.m, m.data(), sizeof model.mTransform.m);
    }
    // Shared by the three geometry kinds below, so that whichever point comes first starts the
    // box.
    bool first = true;
    size_t subs = 0;
    for (const TiXmlElement* s = IterateChildrenElementUpper(e, "SubMesh", nullptr); s;
         s = IterateChildrenElementUpper(e, "SubMesh", s)) {
      if (++subs > SModelLimits::kMaxSubMeshes) {
        LOG_ERROR(L"Model file %s, model %s: more than %i sub-meshes.", file.c_str(), model.mName.c_str(),
                  static_cast<int>(SModelLimits::kMaxSubMeshes));
        return false;
      }
      SSubMeshData sub;
      if (!ParseSubMesh(s, file, model.mName, sub)) return false;
      for (const platform::SDeviceVertex& v : sub.mVertices) Grow(model.mBox, first, {v.x, v.y, v.z});
      model.mSubMeshes.push_back(std::move(sub));
    }
    if (const TiXmlElement* t = FirstChildElementUpper(e, "Triangles")) {
      size_t count = 0;
      std::vector<float> v;
      // The order matters: count is known to be within its limit before count * 9 sizes the read.
      if (!ReadCount(t, "Count", SModelLimits::kMaxTriangles, count, true) ||
          !ReadNumbers(t->GetText(), count * 9, v)) {
        LOG_ERROR(L"Model file %s, model %s: Triangles needs a Count (at most %i) and 9 numbers each.",
                  file.c_str(), model.mName.c_str(), static_cast<int>(SModelLimits::kMaxTriangles));
        return false;
      }
      model.mTriangles.resize(count);
      for (size_t i = 0; i < count; ++i) {
        // Nine floats a triangle: triangle 2 starts at v[18]. With a count of 0 the loop never
        // runs, so the empty vector is not indexed.
        const float* f = &v[9 * i];
        model.mTriangles[i] = {{f[0], f[1], f[2]}, {f[3], f[4], f[5]}, {f[6], f[7], f[8]}};
        // Triangles shape the box only in a model without sub-meshes; otherwise the drawn vertices
        // alone decide it.
        if (model.mSubMeshes.empty()) {
          Grow(model.mBox, first, model.mTriangles[i].a);
          Grow(model.mBox, first, model.mTriangles[i].b);
          Grow(model.mBox, first, model.mTriangles[i].c);
        }
      }
    }
    if (const TiXmlElement* p = FirstChildElementUpper(e, "Points")) {
      size_t count = 0;
      std::vector<float> v;
      if (!ReadCount(p, "Count", SModelLimits::kMaxPoints, count, true) || !ReadNumbers(p->GetText(), count * 3, v)) {
        LOG_ERROR(L"Model file %s, model %s: Points needs a Count (at most %i) and 3 numbers each.", file.c_str(),
                  model.mName.c_str(), static_cast<int>(SModelLimits::kMaxPoints));
        return false;
      }
      model.mPoints.resize(count);
      for (size_t i = 0; i < count; ++i) {
        model.mPoints[i] = {v[3 * i], v[3 * i + 1], v[3 * i + 2]};
        // Points come last: they count towards the box only when there are neither sub-meshes nor
        // triangles.
        if (model.mSubMeshes.empty() && model.mTriangles.empty()) Grow(model.mBox, first, model.mPoints[i]);
      }
    }
    // Done before the push, while size() is still the place this model will take and its name has
    // not been moved away.
    out.mByName.Insert(model.mName, out.mModels.size());
    out.mModels.push_back(std::move(model));
  }
  return true;
}


// ---------------------------------------------------------------- meshes

void CBaseMesh::Attach(std::shared_ptr<const SModelFile> file, const SModelData* model) {
  mFile = std::move(file);
  mModel = model;
}

void CBaseMesh::Detach() { Attach(nullptr, nullptr); }

// A failed texture does not stop the others from loading; the result is -1 if any failed. Unnamed
// textures are skipped, and flags without a texture bit do nothing and succeed.
long CMesh::Load(unsigned long flags) {
  if (!(flags & kTextureFlags)) return 0;
  long result = 0;
  for (CSubMesh& s : mSubs) {
    for (CTexture& t : s.mTexture) {
      if (!t.mName.empty() && t.Load() < 0) result = -1;
    }
  }
  return result;
}

long CMesh::UnLoad(unsigned long flags) {
  if (!(flags & kTextureFlags)) return 0;
  for (CSubMesh& s : mSubs) {
    for (CTexture& t : s.mTexture) t.UnLoad();
  }
  return 0;
}

long CMesh::Release(unsigned long flags) {
  (void)flags;
  mSubs.clear();
  Detach();
  return 0;
}

// Copies the file pointer along with the model pointer, so the copy stays valid after other is
// released. An empty other still replaces this mesh's contents, but the result is -1.
long CMesh::Clone(const CMesh& other) {
  if (this == &other) return 0;
  mFile = other.mFile;
  mModel = other.mModel;
  mRender = other.mRender;
  mSubs = other.mSubs;
  return other.Empty() ? -1 : 0;
}

// Goes through SetAlpha, which also drops the sub-mesh's cached tint; writing the material
// directly would leave the old tint in use.
void CMesh::SetAlphaAll(float alpha) {
  for (CSubMesh& s : mSubs) s.SetAlpha(alpha);
}

void CMesh::SetAllSmooth(int on) {
  for (CSubMesh& s : mSubs) s.mSmooth = on != 0;
}

void CMesh::SetAllTextureClamp(bool on) {
  for (CSubMesh& s : mSubs) s.mClamp = on;
}

// Each sub-mesh has two stages, 0 and 1. A null texture resets the stage to an empty CTexture.
long CMesh::SetTexture(size_t sub, int stage, const CTexture* texture) {
  if (sub >= mSubs.size() || stage < 0 || stage > 1) return -1;
  if (texture)
    mSubs[sub].mTexture[stage] = *texture;
  else
    mSubs[sub].mTexture[stage] = CTexture();
  return 0;
}

long CMesh::GetTexture(size_t sub, int stage, CTexture* texture) const {
  if (sub >= mSubs.size() || stage < 0 || stage > 1 || !texture) return -1;
  *texture = mSubs[sub].mTexture[stage];
  return 0;
}

// Only sub is checked; the id is stored as given.
long CMesh::SetRenderSeting(size_t sub, int id) {
  if (sub >= mSubs.size()) return -1;
  mSubs[sub].mSetting = id;
  return 0;
}

long CMesh::SetD3DMaterial(size_t sub, const SD3DMaterial& material) {
  if (sub >= mSubs.size()) return -1;
  mSubs[sub].SetMaterial(material);
  return 0;
}

// Out of range gives a default material, all zero.
SD3DMaterial CMesh::GetD3DMaterial(size_t sub) const { return sub < mSubs.size() ? mSubs[sub].Material() : SD3DMaterial(); }

// A missing model and an index past the end both give the zero point, which a caller cannot tell
// from a real point at the origin.
qvrmath::Vec3<float> CMeshPoint::GetPoint(size_t i, bool transformed) const {
  if (!mModel || i >= mModel->mPoints.size()) return {};
  return transformed ? TransformPoint(mModel->mPoints[i], GetTransform()) : mModel->mPoints[i];
}

void CMeshPoint::GetListPoint(std::vector<qvrmath::Vec3<float>>& points) const {
  // Cleared before the model test, so that a mesh without a model returns an empty list and not
  // the caller's old points.
  points.clear();
  if (!mModel) return;
  points.reserve(mModel->mPoints.size());
  for (const auto& p : mModel->mPoints) points.push_back(TransformPoint(p, GetTransform()));
}

const std::vector<STriangle>& CMeshTriangle::Triangles() const {
  // Static, so the reference returned without a model stays valid. With a model, the reference
  // lasts only while something holds its file.
  static const std::vector<STriangle> kNone;
  return mModel ? mModel->mTriangles : kNone;
}

}  // namespace qvrcore
