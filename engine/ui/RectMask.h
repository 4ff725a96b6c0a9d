#pragma once
// Clips its object's branch to its rectangle: what lies outside is neither drawn nor
// touched (the window of a scrolling strip).
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
 public:
  static constexpr bool kOnePerObject = true;
  template <class C>
  static void Describe(Fields<C>&) {}
};

}  // namespace engine
