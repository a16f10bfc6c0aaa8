#pragma once
// A frame's batches as the device queued them, kept to be handed straight back to the
// device: the floor of a frame benchmark is submitting the same batches, with nothing of
// the engine's work before them.
#include <cstdint>
#include <vector>

#include "Device/RenderDevice.h"

struct SRecordedFrame {
  std::vector<platform::SDeviceVertex> vertices;
  std::vector<platform::SBatch> batches;
  std::vector<std::vector<uint16_t>> indices;  // empty: the batch's vertices in order
  // Kept from frame to frame: taking a frame again allocates nothing once it has grown. A
  // batch whose indices are its vertices in order is submitted without indices, as the
  // engine submits a list of sprites.
  void Take(const platform::CDrawBatcher& frame) {
    Clear();
    Append(frame);
  }
  void Clear() {
    vertices.clear();
    batches.clear();
  }
  // A device that flushes its queue within a frame hands it over in parts.
  void Append(const platform::CDrawBatcher& frame) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const size_t first = batches.size();
    vertices.insert(vertices.end(), frame.Vertices().begin(), frame.Vertices().end());
    batches.insert(batches.end(), frame.Batches(), frame.Batches() + frame.BatchCount());
    if (indices.size() < batches.size()) indices.resize(batches.size());
    for (size_t k = first; k < batches.size(); ++k) {
      platform::SBatch& b = batches[k];
      std::vector<uint16_t>& own = indices[k];
      own.clear();
      bool ordered = b.indexCount == b.vertexCount;
      for (uint32_t i = 0; !b.quads && i < b.indexCount; ++i) {
        own.push_back(static_cast<uint16_t>(frame.Indices()[b.firstIndex + i]));
        ordered = ordered && own.back() == i;
      }
      if (ordered) own.clear();
      b.firstVertex += base;
    }
  }
  void Submit(platform::IRenderDevice& device) const {
    device.Clear(0xFF000000u);
    device.BeginFrame();
    for (size_t i = 0; i < batches.size(); ++i) {
      const platform::SBatch& b = batches[i];
      platform::SDrawCall d;
      d.texture = b.texture;
      d.setting = b.setting;
      d.state = b.state;
      d.tint = b.tint;
      d.primitive = b.lines    ? platform::EPrimitive::kLineList
                    : b.points ? platform::EPrimitive::kPointList
                               : platform::EPrimitive::kTriangleList;
      d.transform = b.transform;
      d.texture1 = b.texture1;
      d.texTransform1 = b.texTransform1;
      d.vertices = vertices.data() + b.firstVertex;
      d.vertexCount = b.vertexCount;
      if (b.quads) {
        device.DrawQuads(d);
      } else {
        d.indices = indices[i].empty() ? nullptr : indices[i].data();
        d.indexCount = static_cast<uint32_t>(indices[i].size());
        device.Draw(d);
      }
    }
    device.Present();
  }
};
