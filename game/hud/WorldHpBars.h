#pragma once
// Hangs a world health bar (CharacterWorldHpBar, from `barTemplate`) over every fighter
// the unit registry announces that does not carry one yet, so a scene lists one object
// instead of every fighter template carrying its own.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CharacterCounter;

class WorldHpBars : public engine::Component {
 public:
  std::string barTemplate = "templates/hud/CharacterWorldHpBar.json";
  bool includePlayer = true;
  engine::Ref<CharacterCounter> charCounter;  // the scene's registry when not authored

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("barTemplate", &WorldHpBars::barTemplate)
        .Field("includePlayer", &WorldHpBars::includePlayer)
        .Field("charCounter", &WorldHpBars::charCounter);
  }

  void Start() override;
  // Gives `fighter` a bar unless it has one.
  void Attach(engine::GameObject* fighter);
};

}  // namespace game
