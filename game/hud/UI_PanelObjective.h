#pragma once
// One stack of in-game objective lines (the win side's or the lose side's). The lines go
// under `content`, whose layout group stacks them and sizes the panel; each line's check
// mark is the descendant named "Image Checkmark". With `missionClear` every mark shows.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace game {

class UI_PanelObjective : public engine::Component {
 public:
  static constexpr const char* kCheckMarkName = "Image Checkmark";

  engine::Ref<engine::GameObject> content;       // where lines go; the rectangle's object
  engine::Ref<engine::RectTransform> rectContent;
  std::vector<engine::Ref<engine::GameObject>> contents;
  std::vector<engine::Ref<engine::GameObject>> objectiveCheckMark;
  bool missionClear = false;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("rectContent", &UI_PanelObjective::rectContent).Field("missionClear", &UI_PanelObjective::missionClear);
  }

  void Awake() override;
  void Update() override;

  // Remembers the check mark of line `obj` (nothing when it has none).
  void GetCheckMark(engine::GameObject* obj);
  // The first object named `name` below `root` (itself excluded), switched on or off.
  static engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name);
  // Where lines go: `content`, or the panel itself without one.
  engine::Transform& LineParent();
};

}  // namespace game
