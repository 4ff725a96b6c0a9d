#pragma once
// One of the two big side characters of the side selection. It glides between its
// resting place, its slot on screen (an interface rectangle, read anew every step so a
// moving camera keeps it there) and an off-screen point.
#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

namespace game {

class MenuManager;

class MenuCharacterInWorld : public engine::Component {
 public:
  static constexpr float kLerpSeconds = 0.5f;
  static constexpr float kHomeSeconds = 0.1f;

  int sideIndex = 0;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::GameObject> selection, selected;
  engine::Vec2 defaultPosition;
  engine::Ref<engine::Transform> outPosCharacter;

  void Start() override;
  void OffSelection();
  void SideSelection();
  void SideSelected();
  void LerpToPosition(bool endPos);

  // The world point under the slot's centre (the character's feet go there).
  engine::Vec2 SlotPosition() const;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("sideIndex", &MenuCharacterInWorld::sideIndex)
        .Range(0, 1)
        .Field("rect", &MenuCharacterInWorld::rect)
        .Field("selection", &MenuCharacterInWorld::selection)
        .Field("selected", &MenuCharacterInWorld::selected)
        .Field("outPosCharacter", &MenuCharacterInWorld::outPosCharacter);
  }

 private:
  engine::Routine LerpTo(bool endPos);
  engine::RoutineHandle routine_;
};

}  // namespace game
