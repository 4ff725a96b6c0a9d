#pragma once
// Procedural pictures that an Image can show by name (its `sprite`): the game draws
// every icon with shapes, so a "sprite" is a drawing function. Built in: "sword",
// "shield", "bolt", "star", "pause", "arrow-up", "arrow-down", "arrow-left",
// "arrow-right". Game code registers its own (hero and villain skill icons) at start-up.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Painter;

class Icons {
 public:
  // Draws into `box` (reference pixels, y up) in colour `c`, centred, keeping proportions.
  using DrawFn = std::function<void(Painter&, Rect box, Color c)>;
  static void Register(std::string name, DrawFn fn);
  static bool Has(std::string_view name);
  // False (and nothing drawn) for an unknown name.
  static bool Draw(std::string_view name, Painter& p, Rect box, Color c);
};

}  // namespace engine
