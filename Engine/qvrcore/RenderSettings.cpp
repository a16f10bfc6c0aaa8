/*
 * Turns settings files into render states that the rest of the engine names by small integer ids.
 * LoadSetingsFromXml reads and parses a file and walks its Seting elements; ReadState fills one
 * state from an element's attributes, and ReadChoice turns each attribute's text into a number.
 * Names and states sit in two vectors with the id as their common place, and a map leads from name
 * to id. The generation number moves when a state behind a known id is replaced or the manager is
 * cleared, so holders of ids can tell that their copies are old.
 */
#include "qvrcore/RenderSettings.h"

#include <cstdlib>
#include <iterator>

#include "qvrlog/Log.h"
#include "qvrfile/FileSystem.h"
#include "Xml/TinyXmlWide.h"

namespace qvrcore {
namespace {

// The bound handed to ReadWholeFile: 64 << 20 is 67,108,864 bytes.
constexpr uint64_t kMaxSettingsFileBytes = 64ull << 20;

// Folds A to Z alone, so the locale has no say. The loop stops at the end of the shorter text and
// the last line tells whether both ended there: "on" against "one" stops at '\0' against 'e' and
// gives false.
bool EqualsAsciiNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a + 32) : *a;
    const char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b + 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

struct SKeyword {
  const char* name;
  int value;
};

// Attribute value as one of the keywords (case-blind) or as a decimal number within
// [lo, hi]; false (with a warning naming file and setting) otherwise.
bool ReadChoice(const TiXmlElement* e, const char* attribute, const SKeyword* words, size_t count,
                int lo, int hi, int& out, bool& present, const wchar_t* file, const std::wstring& name) {
  const TiXmlAttribute* a = FindAttributeUpper(e, attribute);
  // A missing attribute is a success that leaves out alone. Callers load out with the current
  // value first, so storing it back changes nothing.
  if (!a) return true;
  const char* raw = a->Value();
  // Set before the value is judged: an attribute with a bad value still counts as state given, and
  // a repeated Seting then replaces the stored one.
  present = true;
  for (size_t i = 0; i < count; ++i) {
    if (EqualsAsciiNoCase(raw, words[i].name)) {
      out = words[i].value;
      return true;
    }
  }
  char* end = nullptr;
  const long v = std::strtol(raw, &end, 10);
  // The whole text has to be a number: "5x" leaves end at the x and an empty text leaves it at
  // raw, so both are refused. A number too big for a long comes back as the largest long and fails
  // the range.
  if (end != raw && *end == '\0' && v >= lo && v <= hi) {
    out = static_cast<int>(v);
    return true;
  }
  LOG_WARNING(L"Render setings file %s: bad %S=\"%S\" in setting %s; default kept.", file, attribute, raw,
              name.c_str());
  return false;
}

constexpr SKeyword kBool[] = {{"true", 1}, {"false", 0}, {"on", 1}, {"off", 0}};
constexpr SKeyword kCull[] = {{"none", 1}, {"cw", 2}, {"ccw", 3}};
constexpr SKeyword kAddress[] = {{"clamp", 1}, {"wrap", 0}};
constexpr SKeyword kFilter[] = {{"linear", 1}, {"point", 0}};
constexpr SKeyword kOp[] = {{"modulate", 4}, {"texture", 2}, {"diffuse", 3}, {"add", 7}};
// The second stage: "current" is the first stage's result.
constexpr SKeyword kOp1[] = {{"disable", 1}, {"modulate", 4}, {"texture", 2}, {"current", 3}, {"add", 7}};
constexpr SKeyword kBlendFactor[] = {{"zero", 1},        {"one", 2},          {"srccolor", 3},
                                     {"invsrccolor", 4}, {"srcalpha", 5},     {"invsrcalpha", 6},
                                     {"destalpha", 7},   {"invdestalpha", 8}, {"destcolor", 9},
                                     {"invdestcolor", 10}};
// Blend presets: enable, source, destination.
constexpr SKeyword kBlend[] = {{"none", 0}, {"alpha", 1}, {"add", 2}, {"multiply", 3}, {"premultiplied", 4}};

// Reads the state attributes of one Seting; true when it carried any.
bool ReadState(const TiXmlElement* e, SRenderSetingState& s, const wchar_t* file, const std::wstring& name) {
  bool present = false;
  platform::SRenderState& d = s.mDevice;
  // Without a Blend attribute ReadChoice succeeds and v stays 1, so the switch below sets alpha
  // blending, source 5 (srcalpha) and destination 6 (invsrcalpha). A bad value skips the switch.
  int v = 1;
  if (ReadChoice(e, "Blend", kBlend, std::size(kBlend), 0, 4, v, present, file, name)) {
    switch (v) {
      case 0: d.blend = 0; break;
      case 1: d.blend = 1, d.srcBlend = 5, d.dstBlend = 6; break;
      case 2: d.blend = 1, d.srcBlend = 5, d.dstBlend = 2; break;
      case 3: d.blend = 1, d.srcBlend = 9, d.dstBlend = 1; break;
      case 4: d.blend = 1, d.srcBlend = 2, d.dstBlend = 6; break;
    }
  }
  // The single factors are read after the preset so that they can replace its choice: Blend "add"
  // gives 5 and 2, and a DestBlend of "one" or "zero" then changes just the second.
  v = d.srcBlend;
  if (ReadChoice(e, "SrcBlend", kBlendFactor, std::size(kBlendFactor), 1, 11, v, present, file, name))
    d.srcBlend = static_cast<uint8_t>(v);
  v = d.dstBlend;
  if (ReadChoice(e, "DestBlend", kBlendFactor, std::size(kBlendFactor), 1, 11, v, present, file, name))
    d.dstBlend = static_cast<uint8_t>(v);
  v = d.depthTest;
  if (ReadChoice(e, "ZTest", kBool, std::size(kBool), 0, 1, v, present, file, name)) d.depthTest = static_cast<uint8_t>(v);
  v = d.depthWrite;
  if (ReadChoice(e, "ZWrite", kBool, std::size(kBool), 0, 1, v, present, file, name)) d.depthWrite = static_cast<uint8_t>(v);
  v = d.cull;
  if (ReadChoice(e, "Cull", kCull, std::size(kCull), 1, 3, v, present, file, name)) d.cull = static_cast<uint8_t>(v);
  v = d.alphaRef;
  // There are no words here, just 0 to 255. The reference also works the test's switch: 0 turns it
  // off and a greater value turns it on.
  if (ReadChoice(e, "AlphaRef", nullptr, 0, 0, 255, v, present, file, name)) {
    d.alphaRef = static_cast<uint8_t>(v);
    d.alphaTest = v > 0;
  }
  v = d.clamp;
  if (ReadChoice(e, "Address", kAddress, std::size(kAddress), 0, 1, v, present, file, name)) d.clamp = static_cast<uint8_t>(v);
  v = d.linear;
  if (ReadChoice(e, "Filter", kFilter, std::size(kFilter), 0, 1, v, present, file, name)) d.linear = static_cast<uint8_t>(v);
  v = d.colourOp;
  if (ReadChoice(e, "ColorOp", kOp, std::size(kOp), 1, 26, v, present, file, name)) d.colourOp = static_cast<uint8_t>(v);
  v = d.alphaOp;
  if (ReadChoice(e, "AlphaOp", kOp, std::size(kOp), 1, 26, v, present, file, name)) d.alphaOp = static_cast<uint8_t>(v);
  v = d.colourOp1;
  // The number range is 1 to 1, so of plain numbers just 1 ("disable") is taken for the second
  // stage; its other operations go by their words.
  if (ReadChoice(e, "ColorOp1", kOp1, std::size(kOp1), 1, 1, v, present, file, name)) d.colourOp1 = static_cast<uint8_t>(v);
  v = d.alphaOp1;
  if (ReadChoice(e, "AlphaOp1", kOp1, std::size(kOp1), 1, 1, v, present, file, name)) d.alphaOp1 = static_cast<uint8_t>(v);
  // A stored -1 means that lighting is left alone, which v cannot say. The separate flag keeps an
  // absent attribute from turning -1 into 0.
  v = s.mLighting < 0 ? 0 : s.mLighting;
  bool lighting = false;
  if (ReadChoice(e, "Lighting", kBool, std::size(kBool), 0, 1, v, lighting, file, name) && lighting)
    s.mLighting = static_cast<int8_t>(v);
  return present || lighting;
}

SRenderSetingState DefaultState() {
  SRenderSetingState s;
  s.mDevice.blend = 1;  // a 2D game: pictures with alpha unless a setting says otherwise
  return s;
}

}  // namespace

// Returns how many named Seting elements were read, repeats included, or -1 when the file cannot
// be read or parsed or has no RenderSetings root. Settings of earlier files stay.
long CRenderSettingsManager::LoadSetingsFromXml(const wchar_t* file, int flag) {
  (void)flag;
  if (!file || !*file) {
    LOG_ERROR(L"Render setings: no file name.");
    return -1;
  }
  std::string bytes;
  const bool read = mFileSystem
                        ? mFileSystem->ReadWholeFile(file, qvrfile::kFileAnyType, bytes,
                                                     kMaxSettingsFileBytes)
                        : ReadXmlFileBytes(file, bytes);
  if (!read) {
    LOG_ERROR(L"No open render setings file %s.", file);
    return -1;
  }
  TiXmlDocument doc;
  if (!ParseXmlBytes(doc, bytes)) {
    LOG_ERROR(L"Bad render setings file %s: %S (line %d).", file, doc.ErrorDesc(), doc.ErrorRow());
    return -1;
  }
  const TiXmlElement* root = FirstChildElementUpper(&doc, "RenderSetings");
  if (!root) {
    LOG_ERROR(L"No RenderSetings element in file %s.", file);
    return -1;
  }
  long count = 0;
  for (const TiXmlElement* seting = IterateChildrenElementUpper(root, "Seting", nullptr); seting;
       seting = IterateChildrenElementUpper(root, "Seting", seting)) {
    const std::wstring name = AttributeUtf8(seting, "Name");
    if (name.empty()) {
      LOG_WARNING(L"Seting without Name in render setings file %s.", file);
      continue;
    }
    // Each element starts from the defaults, so a repeated name replaces the whole earlier state;
    // the two are not merged.
    SRenderSetingState state = DefaultState();
    const bool hasState = ReadState(seting, state, file, name);
    // A name seen before keeps its id, so a later file may repeat a shared setting; its
    // states change only when the later entry gives some.
    const auto [it, added] = mIds.emplace(name, static_cast<int>(mNames.size()));
    // The id was taken from mNames.size() before the push, so both vectors must grow together for
    // it to stay the place of the name and of its state.
    if (added) {
      mNames.push_back(name);
      mStates.push_back(state);
    } else if (hasState) {
      mStates[it->second] = state;
      ++mGeneration;
    }
    ++count;
  }
  return count;
}

int CRenderSettingsManager::GetRenderSetingID(std::wstring_view name) const {
  const auto it = mIds.find(name);
  return it == mIds.end() ? -1 : it->second;
}

// The pointer leads into the vector, so a later load that adds names, or Clear, may leave it
// dangling.
const std::wstring* CRenderSettingsManager::GetName(int id) const {
  return id >= 0 && static_cast<size_t>(id) < mNames.size() ? &mNames[id] : nullptr;
}

// Ids start from 0 again after this. The generation moves on and is not reset, so an id looked up
// before is seen to be old.
void CRenderSettingsManager::Clear() {
  mNames.clear();
  mStates.clear();
  ++mGeneration;
  mIds.clear();
}

}  // namespace qvrcore
