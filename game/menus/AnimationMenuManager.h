#pragma once
// The one place the menu asks for its staging animations by name: "Camera Default",
// "Camera Up", "Title Unite" (the duelists start fighting), "Title Clash".
#include <string>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"

namespace game {

class AnimationMenuCamera;
class AnimationMenuTitle;

class AnimationMenuManager : public engine::Component {
 public:
  static inline AnimationMenuManager* instance = nullptr;
  engine::Ref<AnimationMenuCamera> cam;
  engine::Ref<AnimationMenuTitle> title;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void DoAnimation(const std::string& name);

  static void Describe(engine::Fields<AnimationMenuManager>& f);
};

}  // namespace game
