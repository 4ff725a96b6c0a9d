#pragma once
// A button of the pause and end panels: on click it asks the scene's pause manager or
// game manager for its action.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace game {

enum class FlowButtonAction { Pause, Resume, NextStage, RestartGame, BackToMenu, CloseCostumeRewardPanel };

class UI_FlowButton : public engine::Component {
 public:
  FlowButtonAction action = FlowButtonAction::Resume;

  void Awake() override;
  // What a click does; also what a test calls.
  void Run() const;

  template <class C>
  static void Describe(engine::Fields<C>& f) { f.Field("action", &UI_FlowButton::action); }
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::FlowButtonAction, "Pause", "Resume", "NextStage", "RestartGame", "BackToMenu",
                     "CloseCostumeRewardPanel");
