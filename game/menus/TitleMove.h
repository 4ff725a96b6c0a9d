#pragma once
// Moves the title away when the sides are to be chosen and back on the main menu: with
// `isFade`, it grows and fades out (0.3 s) or shrinks back in; otherwise it slides
// (0.2 s) between two authored rectangles.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class TitleMove : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kMoveSeconds = 0.2f;
  bool isFade = true;
  engine::Ref<engine::RectTransform> defaultPos, endPos;

  void Start() override;
  void MenuManager_OnMenuSwitch(const std::string& name);

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("isFade", &TitleMove::isFade).Field("defaultPos", &TitleMove::defaultPos).Field("endPos", &TitleMove::endPos);
  }

 private:
  engine::Routine Fade(bool out);
  engine::Routine Move(engine::Vec2 target);
  engine::RoutineHandle routine_;
  engine::Connection menuSwitch_;
};

}  // namespace game
