/*
 * Keeps one process-wide table of 32 layer names, where a layer's number is its index and an empty
 * string marks an unnamed layer. Masks are built by looking names up in it.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Without this test an empty name would match the first unnamed slot, such as layer 1 after a
  // reset.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (n[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // Static, so the reference returned for an out-of-range layer stays valid.
  static const std::string empty;
  return layer >= 0 && layer < kCount ? Names()[layer] : empty;
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

void Layers::Reset() {
  auto& n = Names();
  for (auto& s : n) s.clear();
  n[0] = "Default";
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask m;
  for (auto name : names) {
    int l = Layers::NameToLayer(name);
    if (l < 0)
      Log::Warn("layer mask: no layer named \"{}\"", name);
    else
      m.bits |= 1u << l;
  }
  return m;
}

}  // namespace engine
