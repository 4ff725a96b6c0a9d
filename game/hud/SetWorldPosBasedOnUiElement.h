#pragma once
// Pins a scene object, once before the first frame, to the world place under an
// interface rectangle's centre (as the main camera sees it), so world pieces line up
// with the interface that frames them.
//
// Hook-up: on the world object; `rectRefrence` links the rectangle.
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

class SetWorldPosBasedOnUiElement : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rectRefrence;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("rectRefrence", &SetWorldPosBasedOnUiElement::rectRefrence);
  }

  void Start() override;
};

}  // namespace game
