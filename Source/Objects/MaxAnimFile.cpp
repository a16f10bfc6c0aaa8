/*
 * Fills an SMaxAnimTrack with one record per frame from either of two sources. ReadBakedAnim
 * copies finished records out of a binary file and hands them to the track once the size checks
 * have passed. BakeMaxAnimDocument works from XML: it takes rate and ticks first, then lays the
 * named node's samples down as frames and writes the controllers' keys over them. The parent
 * node's controllers go on last, so they win on frames both have keyed. ReadKeys sorts and clamps
 * the keys, which BakeChannel relies on.
 */
#include "Objects/MaxAnimFile.h"

#include <tinyxml.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "qvrlog/Log.h"
#include "qvrcore/Mesh.h"
#include "Xml/TinyXmlWide.h"

static_assert(std::endian::native == std::endian::little, "the baked file is read as it lies in memory");

// The vertex count must go to 0 together with the positions, because FrameVertices indexes them
// whenever the count is above 0.
void SMaxAnimTrack::ClearFrames() {
  mFrameCount = 0;
  mFrames.clear();
  mFrames.shrink_to_fit();
  mVertexCount = 0;
  mVertexPositions.clear();
  mVertexPositions.shrink_to_fit();
}

std::wstring BakedAnimFileName(const std::wstring& fileAnim, const std::wstring& nameAnim) {
  return fileAnim.substr(0, fileAnim.find(L'.')) + L"." + nameAnim + L".anim";
}

// --- binary baked file ---

namespace {

class CByteReader {
 public:
  explicit CByteReader(const std::string& bytes) : mBytes(bytes) {}
  uint64_t Remaining() const { return mBytes.size() - mAt; }
  template <class T>
  bool Get(T& value) {
    return Raw(&value, sizeof(T));
  }
  bool Raw(void* out, uint64_t size) {
    // Compared with what is left rather than as mAt + size, which could wrap for a huge size.
    if (size > Remaining()) return false;
    if (size) std::memcpy(out, mBytes.data() + mAt, size);
    mAt += size;
    return true;
  }

 private:
  const std::string& mBytes;
  uint64_t mAt = 0;
};

}  // namespace

bool ReadBakedAnim(const std::string& bytes, const std::wstring& file, SMaxAnimTrack& track) {
  track.ClearFrames();
  CByteReader in(bytes);
  int32_t count = 0, rate = 0, ticks = 0, texFlag = 0, vertexFlag = 0, vertexCount = 0;
  float endTime = 0;
  if (!in.Get(count) || !in.Get(rate) || !in.Get(ticks) || !in.Get(texFlag) || !in.Get(endTime)) {
    LOG_ERROR(L"Baked animation %s is too short.", file.c_str());
    return false;
  }
  if (count <= 0 || count > SMaxAnimLimits::kMaxFrames) {
    LOG_ERROR(L"Baked animation %s: frame count %d out of range.", file.c_str(), count);
    return false;
  }
  if (rate <= 0 || !std::isfinite(endTime) || endTime <= 0.0f) {
    LOG_ERROR(L"Baked animation %s: frame rate %d or end time %g cannot be played.", file.c_str(), rate,
              static_cast<double>(endTime));
    return false;
  }
  const uint64_t frameBytes = sizeof(SMaxAnimFrame) * static_cast<uint64_t>(count);
  // The extra 4 bytes are the vertex flag, so neither read below can fail and their results go
  // unchecked. With 10 frames, 640 + 4 bytes must follow the 20 of the header.
  if (frameBytes + sizeof(int32_t) > in.Remaining()) {
    LOG_ERROR(L"Baked animation %s is shorter than its %d frames.", file.c_str(), count);
    return false;
  }
  std::vector<SMaxAnimFrame> frames(static_cast<size_t>(count));
  in.Raw(frames.data(), frameBytes);
  in.Get(vertexFlag);
  std::vector<qvrmath::Vec3<float>> positions;
  if (vertexFlag) {
    if (!in.Get(vertexCount)) {
      LOG_ERROR(L"Baked animation %s has no vertex count.", file.c_str());
      return false;
    }
    // Worked out in 64 bits: 12 * 2^31 * 2^18 stays below 2^53, so the largest counts cannot wrap
    // past the bound. A negative count is taken as 0 here and refused on the next line.
    const uint64_t positionBytes = 12ull * static_cast<uint64_t>(vertexCount < 0 ? 0 : vertexCount) * count;
    if (vertexCount < 0 || positionBytes > SMaxAnimLimits::kMaxVertexBytes) {
      LOG_ERROR(L"Baked animation %s: vertex count %d out of range.", file.c_str(), vertexCount);
      return false;
    }
    if (positionBytes > in.Remaining()) {
      LOG_ERROR(L"Baked animation %s is shorter than its vertex positions.", file.c_str());
      return false;
    }
    static_assert(sizeof(qvrmath::Vec3<float>) == 12);
    positions.resize(static_cast<size_t>(vertexCount) * count);
    in.Raw(positions.data(), positionBytes);
  }
  for (SMaxAnimFrame& f : frames) f.mVertexWord = 0;
  // From here nothing fails: the track's header fields change only once the whole file has been
  // accepted.
  track.mFrameCount = count;
  track.mFrameRate = rate;
  track.mTicksPerFrame = ticks;
  track.mTexOffset = texFlag != 0;
  track.mEndTime = endTime;
  track.mFrames = std::move(frames);
  track.mHasVertexTrack = vertexFlag != 0;
  track.mVertexCount = vertexCount;
  track.mVertexPositions = std::move(positions);
  return true;
}

// --- XML keyframe file ---

EMaxAnimRange MaxAnimRangeMode(const std::wstring& word) {
  if (word == L"constant") return kRangeConstant;
  if (word == L"oscillate") return kRangeOscillate;
  if (word == L"loop" || word == L"cycle") return kRangeLoop;
  if (word == L"linear") return kRangeLinear;
  if (word == L"relativeRepeat") return kRangeRelativeRepeat;
  return kRangeNone;
}

namespace {

// Up to `max` numbers of a blank-separated list; answers how many were read (a token that
// is not a finite number ends the list).
int ParseNumbers(const char* text, float* out, int max) {
  if (!text) return 0;
  const char* p = text;
  const char* end = text + std::strlen(text);
  int n = 0;
  while (n < max) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ',')) ++p;
    if (p == end) break;
    if (*p == '+') ++p;  // from_chars takes no leading plus
    float v = 0;
    const auto [next, ec] = std::from_chars(p, end, v);
    // from_chars also accepts "inf" and "nan", hence the finite test. "1 2 x 4" gives 2 numbers,
    // and the rest of out keeps the caller's zeros.
    if (ec != std::errc() || !std::isfinite(v)) break;
    out[n++] = v;
    p = next;
  }
  return n;
}

int ParseValues(const TiXmlElement* element, float* out, int max) {
  const TiXmlAttribute* v = FindUpper(element, "v");
  return v ? ParseNumbers(v->Value(), out, max) : 0;
}

std::vector<std::wstring> Words(const std::wstring& text) {
  std::vector<std::wstring> words;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(L" \t", at);
    if (start == std::wstring::npos) break;
    const size_t stop = text.find_first_of(L" \t", start);
    words.push_back(text.substr(start, stop == std::wstring::npos ? std::wstring::npos : stop - start));
    at = stop == std::wstring::npos ? text.size() : stop;
  }
  return words;
}

bool IsNumberWord(const std::wstring& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

struct SKey {
  int frame = 0;
  float v[3] = {0, 0, 0};
};

// The keys named keyName under the controller's "Keys", with their frames clamped to the
// animation (one warning for the controller when any is out of it), ordered by frame.
std::vector<SKey> ReadKeys(const TiXmlElement* controller, const char* keyName, int values, bool swapYZ,
                           const SMaxAnimTrack& track, const wchar_t* rangeWarning) {
  // The caller must have made sure of at least one frame and of positive ticks: clamp needs last
  // >= 0 and the key time is divided by ticks.
  std::vector<SKey> keys;
  const TiXmlElement* list = FirstChildElementUpper(controller, "Keys");
  if (!list) return keys;
  const int ticks = track.mTicksPerFrame;
  const int last = track.mFrameCount - 1;
  bool outOfRange = false;
  for (const TiXmlElement* k = FirstChildElementUpper(list, keyName); k;
       k = IterateChildrenElementUpper(list, keyName, k)) {
    SKey key;
    const int t = AttributeInt(k, "t", 0);
    // Whole frames only, cut toward zero: at 160 ticks a frame, t = 400 lands on frame 2, and t =
    // 320 and t = 479 share that frame.
    key.frame = t / ticks;
    if (key.frame < 0 || key.frame > last) {
      outOfRange = true;
      key.frame = std::clamp(key.frame, 0, last);
    }
    float v[3] = {0, 0, 0};
    ParseValues(k, v, values);
    if (swapYZ) {
      // The same swap as BakeSamples makes, so keys and samples share one axis order: "1 2 3"
      // becomes 1, 3, 2.
      key.v[0] = v[0], key.v[1] = v[2], key.v[2] = v[1];
    } else {
      std::copy(v, v + 3, key.v);
    }
    keys.push_back(key);
  }
  if (outOfRange) LOG_WARNING(L"%s", rangeWarning);
  // BakeChannel needs rising frames. The sort is stable so that keys on one frame stay in document
  // order and the later one wins there.
  std::stable_sort(keys.begin(), keys.end(), [](const SKey& a, const SKey& b) { return a.frame < b.frame; });
  return keys;
}

// The frame that a periodic range mode reads next: oscillate turns around at either end of
// the keyed frames, loop starts again one frame inside the end it came from.
struct SRangeSource {
  // With first 10, last 14 and a positive step, oscillate reads 13, 14, 13, 12 and loop reads 13,
  // 14, 11, 12, the wrapped-to end being skipped.
  int first, last, at, step;
  void Advance(bool oscillate) {
    if (first == last) return;  // one keyed frame: it is repeated
    if (oscillate) {
      if (at + step > last || at + step < first) step = -step;
      at += step;
    } else if (step < 0) {
      at = at == first ? last - 1 : at - 1;
    } else {
      at = at == last ? first + 1 : at + 1;
    }
  }
};

// Bakes one channel of `comps` numbers from its keys: linear between keys, then the frames
// before the first and after the last key by their range modes.
template <class At>
void BakeChannel(std::vector<SKey>& keys, int comps, EMaxAnimRange before, EMaxAnimRange after, int frames,
                 At at) {
  // Keys must be sorted and lie within 0 to frames - 1; at(f, c) gives a writable reference to
  // component c of frame f. With fewer than 2 keys the channel keeps its values.
  if (keys.size() < 2 || frames <= 0) return;
  for (size_t k = 0; k + 1 < keys.size(); ++k) {
    const int fk = keys[k].frame, fk1 = keys[k + 1].frame;
    for (int c = 0; c < comps; ++c) {
      const float a = keys[k].v[c], b = keys[k + 1].v[c];
      if (fk1 == fk) {
        at(fk, c) = b;  // two keys on one frame: the later one holds
        continue;
      }
      // Both ends are written, so neighbouring segments write their shared frame twice with its
      // key's value. Keys 0 at frame 10 and 1 at frame 14 give 0.25 at frame 11.
      for (int f = fk; f <= fk1; ++f) at(f, c) = a + (b - a) * static_cast<float>(f - fk) / static_cast<float>(fk1 - fk);
    }
  }
  const int f0 = keys.front().frame, fl = keys.back().frame;
  for (int c = 0; c < comps; ++c) {
    const float vf = keys.front().v[c], vl = keys.back().v[c];
    const float offset = vl - vf;
    switch (before) {
      case kRangeConstant:
        for (int f = 0; f < f0; ++f) at(f, c) = vf;
        break;
      case kRangeOscillate:
      case kRangeLoop:
      case kRangeRelativeRepeat: {
        const bool osc = before == kRangeOscillate;
        SRangeSource src{f0, fl, f0, osc ? 1 : -1};
        // src.at is the frame that f0 - 1 reads. With keys on 10 to 14, frame 9 takes frame 11
        // under oscillate, frame 14 under loop and frame 13, less the offset, under
        // relativeRepeat.
        if (f0 != fl) src.at = osc ? f0 + 1 : (before == kRangeLoop ? fl : fl - 1);
        const float shift = before == kRangeRelativeRepeat ? -offset : 0.0f;
        for (int f = f0 - 1; f >= 0; --f) {
          at(f, c) = at(src.at, c) + shift;
          src.Advance(osc);
        }
        break;
      }
      case kRangeLinear: {
        // The slope of the first keyed step is carried on backwards: values 5 at f0 and 7 at f0 +
        // 1 give 3 at f0 - 1 and 1 before that.
        const float d = f0 + 1 < frames ? at(f0 + 1, c) - at(f0, c) : 0.0f;
        for (int f = f0 - 1; f >= 0; --f) at(f, c) = at(f + 1, c) - d;
        break;
      }
      // The frames before the first key keep what they had: the value set by BakeSamples or by an
      // earlier controller.
      case kRangeNone:
        break;
    }
    switch (after) {
      case kRangeConstant:
        for (int f = fl; f < frames; ++f) at(f, c) = vl;
        break;
      case kRangeOscillate:
      case kRangeLoop:
      case kRangeRelativeRepeat: {
        const bool osc = after == kRangeOscillate;
        SRangeSource src{f0, fl, f0, osc ? -1 : 1};
        // The turn has already happened at fl, so oscillate starts one frame inside it. With keys
        // on 10 to 14, frames 15 to 19 read 13, 12, 11, 10, 11; a loop reads 10, 11, 12, 13, 14.
        if (osc && f0 != fl) src.at = fl - 1;
        const float shift = after == kRangeRelativeRepeat ? offset : 0.0f;
        for (int f = fl + 1; f < frames; ++f) {
          at(f, c) = at(src.at, c) + shift;
          src.Advance(osc);
        }
        break;
      }
      case kRangeLinear: {
        const float d = fl > 0 ? at(fl, c) - at(fl - 1, c) : 0.0f;
        for (int f = fl + 1; f < frames; ++f) at(f, c) = at(f - 1, c) + d;
        break;
      }
      case kRangeNone:
        break;
    }
  }
}

void BakeVertexController(const TiXmlElement* controller, const qvrcore::SSubMeshData* mesh,
                          SMaxAnimTrack& track) {
  const int frames = track.mFrameCount;
  if (frames <= 0) return;
  if (!mesh || mesh->mVertices.empty()) {
    LOG_WARNING(L"Vertex keys without a model to move: %s", AttributeUtf8(controller, "name").c_str());
    return;
  }
  const size_t vertices = mesh->mVertices.size();
  // The first vertex controller fills every frame with the model's own positions, so vertices no
  // key reaches stay in place. Later ones find the count set and write over the same array.
  if (track.mVertexCount == 0) {
    if (12ull * vertices * static_cast<uint64_t>(frames) > SMaxAnimLimits::kMaxVertexBytes) {
      LOG_WARNING(L"Vertex keys of %d vertices over %d frames are too many; skipped.", static_cast<int>(vertices),
                  frames);
      return;
    }
    track.mVertexPositions.resize(vertices * static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f) {
      for (size_t i = 0; i < vertices; ++i) {
        const auto& v = mesh->mVertices[i];
        track.mVertexPositions[static_cast<size_t>(f) * vertices + i] = {v.x, v.y, v.z};
      }
    }
    track.mVertexCount = static_cast<int32_t>(vertices);
    track.mHasVertexTrack = 1;
  }
  std::vector<SKey> keys = ReadKeys(controller, "K", 3, true, track, L"AnimKeyVertex out of range");
  if (keys.size() < 2) return;
  const size_t count = std::min(vertices, static_cast<size_t>(track.mVertexCount));
  const SKey& first = keys.front();
  for (size_t i = 0; i < count; ++i) {
    const auto& v = mesh->mVertices[i];
    const float dx = v.x - first.v[0], dy = v.y - first.v[1], dz = v.z - first.v[2];
    // Vertices are matched by place, not by the number in the controller's name: each one closer
    // than 1 unit to the first key follows the keys. The squared distance is compared, so offsets
    // 0.6, 0, 0.7 (0.85) pass.
    if (dx * dx + dy * dy + dz * dz >= 1.0f) continue;
    BakeChannel(keys, 3, kRangeNone, kRangeNone, frames, [&](int f, int c) -> float& {
      qvrmath::Vec3<float>& p = track.mVertexPositions[static_cast<size_t>(f) * track.mVertexCount + i];
      return c == 0 ? p.x : (c == 1 ? p.y : p.z);
    });
  }
}

void BakeSamples(const TiXmlElement* node, SMaxAnimTrack& track) {
  const TiXmlElement* samples = FirstChildElementUpper(node, "Samples");
  const int declared = samples ? AttributeInt(samples, "count", 0) : 0;
  int present = 0;
  // Counting stops at the declared number, so extra samples are ignored: 100 present with a count
  // of 40 give 40.
  for (const TiXmlElement* s = samples ? FirstChildElementUpper(samples, "S") : nullptr;
       s && present < declared && present < SMaxAnimLimits::kMaxFrames; s = IterateChildrenElementUpper(samples, "S", s))
    ++present;
  if (declared > present) {
    LOG_WARNING(L"Animation node %s: %d samples declared, %d used.", AttributeUtf8(node, "name").c_str(), declared,
                present);
  }
  const int count = std::max(0, std::min(declared, present));
  track.mFrameCount = count;
  track.mFrames.assign(static_cast<size_t>(count), SMaxAnimFrame{});
  // The first sample is at time 0, so 31 samples at 30 frames a second end at 1 second.
  track.mEndTime = static_cast<float>(count - 1) / static_cast<float>(track.mFrameRate);
  int f = 0;
  bool shortSample = false;
  for (const TiXmlElement* s = count ? FirstChildElementUpper(samples, "S") : nullptr; s && f < count;
       s = IterateChildrenElementUpper(samples, "S", s), ++f) {
    float v[12] = {};
    if (ParseValues(s, v, 12) < 12) shortSample = true;
    SMaxAnimFrame& frame = track.mFrames[static_cast<size_t>(f)];
    // The twelve numbers are four groups of three. The first group is not used; the other three
    // are direction, up and position, each with its second and third number swapped.
    frame.mPosition = {v[9], v[11], v[10]};
    frame.mDirection = {v[3], v[5], v[4]};
    frame.mUp = {v[6], v[8], v[7]};
    // Samples carry neither scale nor alpha. A new record has alpha 0, so a node without a
    // Visibility controller needs the 1 set here.
    frame.mScale = {1, 1, 1};
    frame.mAlpha = 1;
  }
  if (shortSample) LOG_WARNING(L"Animation node %s: a sample with fewer than 12 numbers.", AttributeUtf8(node, "name").c_str());
}

enum class EChannel { kNone, kAlpha, kScale, kTexU, kTexV, kVertex };

// Goes by the last two words: "Door U Offset" is a texture offset, "Door Scale" a scale and
// "Vertex 12" a vertex. "X Scale" has no channel; scale keys hold three numbers.
EChannel ControllerChannel(const std::wstring& name) {
  const std::vector<std::wstring> w = Words(name);
  if (w.empty()) return EChannel::kNone;
  const std::wstring& last = w.back();
  const std::wstring before = w.size() >= 2 ? w[w.size() - 2] : std::wstring();
  if (last == L"Visibility") return EChannel::kAlpha;
  if (last == L"Scale" && before != L"X" && before != L"Y" && before != L"Z") return EChannel::kScale;
  if (last == L"Offset" && before == L"U") return EChannel::kTexU;
  if (last == L"Offset" && before == L"V") return EChannel::kTexV;
  if (before == L"Vertex" && IsNumberWord(last)) return EChannel::kVertex;
  return EChannel::kNone;
}

}  // namespace

void BakeMaxAnimNode(const TiXmlElement* node, bool withSamples, const qvrcore::SSubMeshData* mesh,
                     SMaxAnimTrack& track) {
  if (!node) return;
  // Both are divisors, in BakeSamples and ReadKeys. ReadBakedAnim does not check the ticks, so a
  // track may hold 0 or less.
  if (track.mFrameRate <= 0) track.mFrameRate = 30;
  if (track.mTicksPerFrame <= 0) track.mTicksPerFrame = 160;
  if (withSamples) {
    track.ClearFrames();
    track.mHasVertexTrack = 0;
    BakeSamples(node, track);
  }
  const int frames = track.mFrameCount;
  for (const TiXmlElement* c = FirstChildElementUpper(node, "Controller"); c;
       c = IterateChildrenElementUpper(node, "Controller", c)) {
    const EChannel channel = ControllerChannel(AttributeUtf8(c, "name"));
    if (channel == EChannel::kNone) continue;
    if (channel == EChannel::kVertex) {
      BakeVertexController(c, mesh, track);
      continue;
    }
    if (channel == EChannel::kTexU || channel == EChannel::kTexV) track.mTexOffset = 1;
    if (frames <= 0) continue;
    const bool scale = channel == EChannel::kScale;
    const wchar_t* warning = channel == EChannel::kAlpha ? L"AnimKeyAlpha out of range"
                             : scale                     ? L"AnimKeyScale out of range"
                             : channel == EChannel::kTexU ? L"AnimKeyU out of range"
                                                          : L"AnimKeyV out of range";
    std::vector<SKey> keys = ReadKeys(c, scale ? "K" : "Key", scale ? 3 : 1, scale, track, warning);
    if (keys.size() < 2) continue;
    const EMaxAnimRange before = MaxAnimRangeMode(AttributeUtf8(c, "outOfRangeBefore"));
    const EMaxAnimRange after = MaxAnimRangeMode(AttributeUtf8(c, "outOfRangeAfter"));
    BakeChannel(keys, scale ? 3 : 1, before, after, frames, [&](int f, int comp) -> float& {
      SMaxAnimFrame& fr = track.mFrames[static_cast<size_t>(f)];
      switch (channel) {
        case EChannel::kAlpha: return fr.mAlpha;
        case EChannel::kTexU: return fr.mTexU;
        case EChannel::kTexV: return fr.mTexV;
        default: return comp == 0 ? fr.mScale.x : (comp == 1 ? fr.mScale.y : fr.mScale.z);
      }
    });
  }
}

void BakeMaxAnimDocument(const TiXmlElement* root, const std::wstring& nameAnim, const qvrcore::SSubMeshData* mesh,
                         SMaxAnimTrack& track) {
  if (!root) return;
  // Has to come before any node: ReadKeys turns ticks into frames and BakeSamples gets the end
  // time from the rate. A value of zero or less leaves the one the track had.
  if (const TiXmlElement* info = FirstChildElementUpper(root, "SceneInfo")) {
    const int rate = AttributeInt(info, "frameRate", track.mFrameRate);
    const int ticks = AttributeInt(info, "ticksPerFrame", track.mTicksPerFrame);
    if (rate > 0) {
      track.mFrameRate = rate;
    } else {
      LOG_WARNING(L"Animation frame rate %d ignored.", rate);
    }
    if (ticks > 0) {
      track.mTicksPerFrame = ticks;
    } else {
      LOG_WARNING(L"Animation ticks per frame %d ignored.", ticks);
    }
  }
  auto findNode = [root](const std::wstring& name) -> const TiXmlElement* {
    for (const TiXmlElement* n = FirstChildElementUpper(root, "Node"); n; n = IterateChildrenElementUpper(root, "Node", n))
      if (AttributeUtf8(n, "name") == name) return n;
    return nullptr;
  };
  const TiXmlElement* node = findNode(nameAnim);
  if (!node) return;
  BakeMaxAnimNode(node, true, mesh, track);
  const std::wstring parent = AttributeUtf8(node, "parentNode");
  // The parent adds only its controllers, the frames being the named node's own. A name shorter
  // than 2 characters counts as no parent, and the parent's own parent is not followed.
  if (parent.size() >= 2 && parent != L"Scene Root") BakeMaxAnimNode(findNode(parent), false, mesh, track);
}
