#pragma once
// Lit windows: every picture under it is a window's light, and about 30 % of them are
// switched on when the scene starts, differently on every building.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class WindowRandomize : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> windows;  // collected at creation
  float litChance = 0.3f;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("litChance", &WindowRandomize::litChance).Range(0, 1);
  }

  void Awake() override;
  void Start() override;
  int litCount() const { return lit_; }

 private:
  int lit_ = 0;
};

}  // namespace game
