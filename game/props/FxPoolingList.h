#pragma once
// The instances one pool has made of one effect template, in creation order.
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"

namespace game {

struct FxPoolingList {
  std::vector<engine::Ref<engine::GameObject>> effectPooled;

  template <class C>
  static void Describe(engine::Fields<C>& f) { f.Field("effectPooled", &FxPoolingList::effectPooled); }
};

}  // namespace game
