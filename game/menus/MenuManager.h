#pragma once
// The menu's navigation, from the title to the battle: the main menu, the side picked by
// a tap on that side's fighter, the game mode, the stage panel of the chosen side, and
// the load of "Building Arena". It shows the chosen costumes on the duelists fighting in
// the background, starts the tutorial stage the first time, and walks back again.
//
// Menus by name (`GoToMenu`, which stores the name in `currentMenu` and raises
// OnMenuSwitch): "MainMenu", "SelectSide", "SideSelected", "ChooseStage". Back names
// (`MenuBack`): "BackFromStageSelect", "BackToMainMenu". Buttons and animation events
// reach these by name from the scene's content.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider2D;
class Image;
class Text;
}  // namespace engine

namespace game {

class AI_Basic;
class AnimationMenuManager;
class MenuCharacterInWorld;
class MenuSelectionIndicator;
class MenuStageSelection;

class MenuManager : public engine::Component {
 public:
  static inline MenuManager* instance = nullptr;
  static constexpr const char* kBattleScene = "Building Arena";
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kSlideDistance = 13.0f;  // world units a frame slides off screen

  AnimationMenuManager* animManager = nullptr;
  std::string currentMenu = "MainMenu";
  bool isSideSelected = false;
  int currentSelected = 0;  // 0 hero, 1 villain
  engine::Ref<engine::GameObject> chooseYourSuper;
  std::vector<engine::Ref<AI_Basic>> characterAI;
  int fingerID = -1;
  std::vector<engine::Ref<engine::GameObject>> blackOverlay, side0SelectMode, side1SelectMode;
  engine::Ref<MenuStageSelection> stageSelection;
  std::vector<engine::Ref<engine::GameObject>> objToDisableWhenStageSelection;
  std::vector<engine::Ref<engine::GameObject>> side0ObjToDisableWhenStageSelection;
  std::vector<engine::Ref<engine::GameObject>> side1ObjToDisableWhenStageSelection;
  std::vector<engine::Vec2> tempStageSelectWorldPos0, tempStageSelectWorldPos1;
  bool flagTempPos = false;
  int fightMode = 0;  // 0 campaign, 1 free mode
  std::vector<engine::Ref<engine::GameObject>> menuButtons;
  std::vector<engine::Ref<MenuCharacterInWorld>> characterSideSelection;
  engine::Ref<engine::GameObject> characterSideHandler;
  std::vector<engine::Ref<engine::GameObject>> sideSelection;
  std::vector<engine::Ref<engine::Collider2D>> colSideSelection;  // hero area, villain area, background
  std::vector<engine::Ref<MenuSelectionIndicator>> selectIndicator;
  std::vector<engine::Ref<engine::GameObject>> headerChooseHero, chooseGameMode;
  std::array<engine::Vec2, 2> characterStartPos{};
  std::vector<engine::Ref<engine::GameObject>> heroCostumeDuelist, villainCostumeDuelist;
  engine::Ref<engine::Text> txtShowHideUI;
  std::vector<engine::Ref<engine::GameObject>> uiMainMenuToHide;
  bool showInterface = true;
  std::vector<engine::Ref<engine::Image>> selectionHandlerBlack;
  // The local y every sliding frame keeps (world units).
  float slideFrameY = -2.11f;

  engine::Event<const std::string&> OnMenuSwitch;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Bound to buttons and animation events.
  void GoToMenu(const std::string& name);
  void MenuBack(const std::string& name);
  void ChoosenModeIsCampaign(bool isCampaign) { fightMode = isCampaign ? 0 : 1; }
  void PlayTutorial(int index);
  void ShowUI();
  // Called by the title and camera hooks and the side characters.
  void ActivateMenu(const std::string& name);
  void CharacterSideSelection_Action(bool isEndPos);
  void CharacterSideHandler(bool isEnable);
  // Leaves for the battle; once, however often it is asked while the fade runs.
  void StagePlay();
  // A tap on the world at `world` (world units): the side picking of the side menus.
  void TapWorld(engine::Vec2 world);
  void SelectSide(int index);
  void CancelSelection();

  bool isLeaving() const { return leaving_; }

  static void Describe(engine::Fields<MenuManager>& f);

 private:
  void SideSelectedStep();
  void StagePanelStep();
  void PlaceDuelists();
  void ShowDuelists(std::vector<engine::Ref<engine::GameObject>>& list, int selected, bool registerPlayer);
  void SetBlockers(bool acceptTaps);
  void SetBrains(bool on);
  void BringOtherSide(bool out);
  engine::Routine Slide(engine::Ref<engine::Transform> frame, engine::Vec2 target);
  void StartSlide(engine::Transform& frame, engine::Vec2 target);
  // Which frames slide: those without an animator or a title animation above them.
  static bool Slides(engine::GameObject& g);

  // Remembers the press that worked a menu button, so it does not also pick a side.
  void ConsumePress();
  bool leaving_ = false;
  uint64_t consumedPress_ = 0;
  std::vector<std::pair<engine::Ref<engine::Transform>, engine::RoutineHandle>> slides_;
};

// Leaves for a scene through the game's fading loader; the one place the menu loads.
void MenuLoadScene(const std::string& name);

}  // namespace game
