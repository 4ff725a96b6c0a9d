#pragma once
// What the three effect pools share: the authored templates (`objPool`, whose index
// is the item id and whose name is the effect name), the instances made of each
// (`fxPoolingList`, same order), and taking a free instance or growing by one.
// Instances are children of the pool and are never destroyed by it.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "game/props/FxPoolingList.h"

namespace game {

class EffectPoolBase : public engine::Component {
 public:
  std::vector<const engine::Template*> objPool;
  std::vector<FxPoolingList> fxPoolingList;

  void Awake() override;

  // Index of the first / last template of that name (exact, case-sensitive); -1 if none.
  int FirstIndexOf(std::string_view name) const;
  int LastIndexOf(std::string_view name) const;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("objPool", &EffectPoolBase::objPool).Field("fxPoolingList", &EffectPoolBase::fxPoolingList);
  }

 protected:
  // The first instance of template itemId that still exists and is switched off,
  // switched on and (when given) moved to pos; otherwise a new one, created at pos or at
  // the template's own placement. nullptr for an index out of range.
  engine::GameObject* Take(int itemId, std::optional<engine::Vec2> pos);
};

}  // namespace game
