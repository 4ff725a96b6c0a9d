#pragma once
// The objective display of a battle. As a section begins (StageRegister) it lists the
// section's objectives in an intro, one line every half second of game time; half a
// second in, play is ready (and the first battle's tutorial opens); once the intro has
// had a second per objective, compact in-game lines take its place: a countdown per
// timed side, counters "name (done/total)", specified-unit lines with a row per unit, an
// escape line, or a boss-fight banner. A line's check mark shows while its objective is
// met. The evaluators ask for refreshes (UpdateObjectivesProgress) and report the section
// cleared (StageComplete); the lines then show their marks a moment and go, and the
// prompt to move on comes up.
//
// Hook-up: on the battle HUD's canvas; `objectiveManager` gets the lines, the intro is
// made under it. Unit placement stays with SectionPlacement, which forwards here.
#include <array>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/stage/ObjectiveDisplay.h"

namespace engine {
class Text;
}

namespace game {

class GameObjective;
class PanelTutorial;
class SaveData;
class UI_ObjectiveManager;
struct Objective;

class HUD_Objectives : public engine::Component, public ObjectiveDisplay {
 public:
  static inline HUD_Objectives* instance = nullptr;

  static constexpr float kIntroStartToReady = 0.5f;  // seconds of game time
  static constexpr float kIntroSecondsPerObjective = 1.0f;
  // A cleared section's lines stay this long with their marks before they go (s, real time).
  static constexpr float kClearedLinesHold = 1.2f;
  static constexpr float kClockGap = 6.0f;  // canvas units between two countdowns

  const engine::Template* objectiveIntroPrefab = nullptr;  // carries UI_ObjectiveIntro
  engine::Ref<engine::GameObject> goToNextStage;
  std::array<engine::Ref<GameObjective>, 2> gameObjective;  // 0 the section's win side, 1 its lose side
  engine::Ref<engine::Text> time;                          // the countdown's value text
  engine::Ref<UI_ObjectiveManager> objectiveManager;
  std::vector<engine::Ref<engine::GameObject>> objectiveIntroQueue;
  engine::Ref<PanelTutorial> panelTutorial;
  bool flagPanelTutorial = false;
  // The name of a lose side's countdown (a time limit) reads in this colour.
  engine::Color loseClockColor{1.0f, 0.55f, 0.47f, 1.0f};
  std::vector<engine::Ref<engine::Text>> unitCountInGameObjectiveWIN;
  std::vector<engine::Ref<engine::Text>> specifiedInGameObjectiveWIN;
  std::vector<engine::Ref<engine::Text>> unitCountInGameObjectiveLOSE;
  std::vector<engine::Ref<engine::Text>> SpecifiedInGameObjectiveLOSE;

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("objectiveIntroPrefab", &HUD_Objectives::objectiveIntroPrefab)
        .Required()
        .Field("goToNextStage", &HUD_Objectives::goToNextStage)
        .Field("objectiveManager", &HUD_Objectives::objectiveManager)
        .Required()
        .Field("panelTutorial", &HUD_Objectives::panelTutorial)
        .Field("loseClockColor", &HUD_Objectives::loseClockColor);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Section `stage` begins: its objectives' intro, then its in-game lines.
  void StageRegister(int stage) override;
  void UpdateObjectivesProgress() override;
  void StageComplete() override;

  // "mm:ss" of a countdown; below zero (or not a number) reads 00:00.
  static std::string FormatCountdown(float seconds);

  // One in-game line as the player sees it.
  struct LineView {
    std::string kind;  // "Text", "Specified", "Time", "Escape", "BossFight"
    bool win = true;
    std::string text;
    bool met = false;
    int rows = 0;  // unit rows of a specified line
  };
  std::vector<LineView> Lines() const;
  std::vector<std::string> IntroLinesShown() const;
  int introLinesSeen() const { return introLinesSeen_; }
  bool isIntroRunning() const { return introRunning_; }
  bool isBosFight() const { return isBos; }
  bool isUsingTimeNow() const { return isUsingTime; }

 private:
  struct Line {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<engine::Text> value;  // the countdown's value, the counter's text
    std::string kind;
    bool win = true;
    int objective = -1;  // index in its side's list
  };

  engine::Routine Intro();
  engine::Routine ClearLinesLater();
  void BuildInGameLines();
  void AddLine(bool win, const char* kind, int objective, engine::GameObject* line, engine::Text* value);
  bool BuildSide(bool win);
  void RefreshCountdowns();
  void RefreshCheckMarks();
  bool IsLineMet(const Line& line) const;
  void ResetLists();
  GameObjective* Side(bool win) const;
  const std::vector<Objective>* Objectives(bool win) const;
  SaveData* Save() const;

  bool isUsingTime = false;
  bool isBos = false;
  bool introRunning_ = false;
  bool cleared_ = false;       // the section's lines are done: marks and texts stay as they were
  int introLinesSeen_ = 0;     // lines the last intro had
  bool missingTimeLogged_ = false;
  int specifiedUnitStartCountWIN = 0;
  int specifiedUnitStartCountLOSE = 0;
  std::vector<Line> lines_;
  engine::RoutineHandle introRoutine_{}, clearRoutine_{};
  engine::Ref<engine::GameObject> intro_;
};

}  // namespace game
