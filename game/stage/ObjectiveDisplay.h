#pragma once
// What the section sequencing tells the objective display (the battle HUD's objective
// lines), which lives above the stage code. Without one, play still becomes ready on the
// sequencer's own clock, so a bare test scene works.
namespace game {

class ObjectiveDisplay {
 public:
  static inline ObjectiveDisplay* instance = nullptr;
  virtual ~ObjectiveDisplay() = default;
  // Section `stage` begins: show its objectives and make play ready.
  virtual void StageRegister(int stage) = 0;
  // A counted unit left: refresh the counters.
  virtual void UpdateObjectivesProgress() = 0;
  // The section is cleared.
  virtual void StageComplete() = 0;
};

}  // namespace game
