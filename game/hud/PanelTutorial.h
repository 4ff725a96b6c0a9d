#pragma once
// The first battle's step-by-step overlay. It holds the game (world time stopped through
// the pause manager) while it shows, and only while the save says the tutorial is being
// played. A fresh press moves to the next step once `nextStepDelay` seconds of real time
// have passed since the last (so a touch still held from the fight, or a finger that
// stays down, never skips a step). After the last step the overlay closes, time runs
// again and the save records the tutorial as done.
//
// Steps are the panel's authored children; step 0 shows when the panel opens.
// `stepMission` is the part about the section's objectives, which the objective
// display shows with the panel.
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SaveData;

class PanelTutorial : public engine::Component {
 public:
  engine::Ref<SaveData> saveData;  // the scene's save data when not authored
  std::vector<engine::Ref<engine::GameObject>> steps;
  engine::Ref<engine::GameObject> stepMission;
  int stepCounter = 1;
  float nextStepDelay = 0.5f;  // seconds of real time
  float currentDelay = 0.0f;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("saveData", &PanelTutorial::saveData)
        .Field("steps", &PanelTutorial::steps)
        .Field("stepMission", &PanelTutorial::stepMission)
        .Field("nextStepDelay", &PanelTutorial::nextStepDelay)
        .AtLeast(0);
  }

  void OnEnable() override;
  void Update() override;

  void NextTutorial();
  // Holds the game, while the tutorial is on screen.
  void Pause();
  void ShowMission();
  bool isOpen() const { return open_; }

 private:
  SaveData* Save() const;
  bool Playing() const;
  void ShowOnly(int index);
  void Close();
  bool open_ = false;
  static constexpr float kAutoplayStepSeconds = 2.0f;  // real time per step, unattended
  float autoplayShown_ = 0.0f;
};

}  // namespace game
