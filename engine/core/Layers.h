#pragma once
// Named layers (up to 32) and tags. Layer names come from content (the physics file);
// layer 0 is "Default". Masks are bit sets of layers.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  // Clears every name but "Default".
  static void Reset();
};

struct LayerMask {
  uint32_t bits = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t b) : bits(b) {}
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits | o.bits); }
  constexpr bool operator==(const LayerMask&) const = default;
  static constexpr LayerMask All() { return LayerMask(0xffffffffu); }
  static constexpr LayerMask Of(int layer) { return layer < 0 ? LayerMask() : LayerMask(1u << layer); }
  // Unknown names are skipped (and logged once by name).
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
