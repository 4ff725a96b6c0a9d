#pragma once
// A summary of the city a scene laid: the pieces and a checksum of their offsets.
#include <cstdint>

namespace engine {
class Scene;
}

namespace game {

struct BackgroundLayout {
  int count = 0;
  uint32_t checksum = 0;
};

BackgroundLayout MeasureBackground(const engine::Scene& scene);

}  // namespace game
