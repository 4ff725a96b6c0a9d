#include "game/menus/MenuManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentMethods.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/ads/AdsManager.h"
#include "game/ai/AI_Basic.h"
#include "game/audio/UISfxManager.h"
#include "game/battle/GameTime.h"
#include "game/campaign/StageData.h"
#include "game/flow/CanvasLoader.h"
#include "game/menus/AnimationMenu.h"
#include "game/menus/AnimationMenuManager.h"
#include "game/menus/MenuCharacterInWorld.h"
#include "game/menus/MenuSelectionIndicator.h"
#include "game/menus/MenuStageSelection.h"
#include "game/menus/MenuTween.h"
#include "game/persistence/SaveData.h"
#include "game/units/CharacterCounter.h"

namespace game {

SIDEBRAWL_COMPONENT(MenuManager);
SIDEBRAWL_METHOD(MenuManager, GoToMenu);
SIDEBRAWL_METHOD(MenuManager, MenuBack);
SIDEBRAWL_METHOD(MenuManager, ChoosenModeIsCampaign);
SIDEBRAWL_METHOD(MenuManager, PlayTutorial);
SIDEBRAWL_METHOD(MenuManager, ShowUI);
SIDEBRAWL_METHOD(MenuManager, ActivateMenu);
SIDEBRAWL_METHOD(MenuManager, StagePlay);

namespace {

void UiClick() {
  if (UISfxManager* sfx = UISfxManager::instance) sfx->Play("Click");
}

// The bottom banner, through the scene's ad manager when it has one.
void Banner(bool show) {
  if (AdsManager* ads = AdsManager::instance) {
    if (show) ads->ShowBanner();
    else ads->HideBanner();
  }
}

template <class T>
void SetAll(std::vector<engine::Ref<T>>& list, bool on) {
  for (auto& r : list)
    if (T* t = r.Get()) {
      if constexpr (std::is_same_v<T, engine::GameObject>) t->SetActive(on);
      else t->gameObject().SetActive(on);
    }
}

void SetOne(engine::Ref<engine::GameObject>& r, bool on) {
  if (engine::GameObject* g = r.Get()) g->SetActive(on);
}

template <class T>
T* InParents(engine::GameObject& g) {
  for (engine::Transform* t = &g.transform(); t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace

void MenuLoadScene(const std::string& name) { CanvasLoader::Go(name); }

void MenuManager::Describe(engine::Fields<MenuManager>& f) {
  f.Field("chooseYourSuper", &MenuManager::chooseYourSuper)
      .Field("characterAI", &MenuManager::characterAI)
      .Field("blackOverlay", &MenuManager::blackOverlay)
      .Field("side0SelectMode", &MenuManager::side0SelectMode)
      .Field("side1SelectMode", &MenuManager::side1SelectMode)
      .Field("stageSelection", &MenuManager::stageSelection)
      .Field("objToDisableWhenStageSelection", &MenuManager::objToDisableWhenStageSelection)
      .Field("side0ObjToDisableWhenStageSelection", &MenuManager::side0ObjToDisableWhenStageSelection)
      .Field("side1ObjToDisableWhenStageSelection", &MenuManager::side1ObjToDisableWhenStageSelection)
      .Field("menuButtons", &MenuManager::menuButtons)
      .Field("characterSideSelection", &MenuManager::characterSideSelection)
      .Field("characterSideHandler", &MenuManager::characterSideHandler)
      .Field("sideSelection", &MenuManager::sideSelection)
      .Field("colSideSelection", &MenuManager::colSideSelection)
      .Field("selectIndicator", &MenuManager::selectIndicator)
      .Field("headerChooseHero", &MenuManager::headerChooseHero)
      .Field("chooseGameMode", &MenuManager::chooseGameMode)
      .Field("heroCostumeDuelist", &MenuManager::heroCostumeDuelist)
      .Field("villainCostumeDuelist", &MenuManager::villainCostumeDuelist)
      .Field("txtShowHideUI", &MenuManager::txtShowHideUI)
      .Field("uiMainMenuToHide", &MenuManager::uiMainMenuToHide)
      .Field("selectionHandlerBlack", &MenuManager::selectionHandlerBlack)
      .Field("slideFrameY", &MenuManager::slideFrameY)
      .Range(-engine::Limits::kDistance, engine::Limits::kDistance);
}

void MenuManager::Awake() {
  fingerID = 0;
  instance = this;
  SetAll(menuButtons, false);
  SetBrains(false);
}

void MenuManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MenuManager::Start() {
  if (SaveData* save = SaveData::instance) {
    save->isPlayingTutorial = false;
    save->currentHeroStageIndex = 0;
    save->currentVillainStageIndex = 0;
  }
  GameTime::Reset();
  animManager = AnimationMenuManager::instance;
  PlaceDuelists();
  SetBlockers(false);
  // The registry takes its player a moment after the fighters register themselves.
  Invoke("RegisterPlayer", 1.0f, [this] {
    SaveData* save = SaveData::instance;
    ShowDuelists(heroCostumeDuelist, save ? save->selectedHeroCostume : 0, true);
  });
}

void MenuManager::SetBrains(bool on) {
  for (auto& b : characterAI)
    if (AI_Basic* brain = b.Get()) brain->SetEnabled(on);
}

void MenuManager::SetBlockers(bool acceptTaps) {
  for (auto& b : selectionHandlerBlack)
    if (engine::Image* img = b.Get()) img->raycastTarget = acceptTaps;
}

void MenuManager::ShowDuelists(std::vector<engine::Ref<engine::GameObject>>& list, int selected, bool registerPlayer) {
  // A stored index beyond the duelists on hand shows the last one, never an empty street.
  const int n = static_cast<int>(list.size());
  const int shown = n == 0 ? -1 : std::clamp(selected, 0, n - 1);
  for (int i = 0; i < n; ++i)
    if (engine::GameObject* g = list[i].Get()) g->SetActive(i == shown);
  if (registerPlayer && shown >= 0)
    if (engine::GameObject* g = list[shown].Get(); g && CharacterCounter::instance)
      CharacterCounter::instance->player = g;
}

void MenuManager::PlaceDuelists() {
  if (!characterAI.empty())
    if (AI_Basic* b = characterAI[0].Get()) characterStartPos[0] = b->transform().position();
  if (characterAI.size() > 3)
    if (AI_Basic* b = characterAI[3].Get()) characterStartPos[1] = b->transform().position();
  SaveData* save = SaveData::instance;
  ShowDuelists(heroCostumeDuelist, save ? save->selectedHeroCostume : 0, true);
  ShowDuelists(villainCostumeDuelist, save ? save->selectedVillainCostume : 0, false);
}

void MenuManager::Update() {
  if (engine::Input::GetKeyDown("1")) GoToMenu("MainMenu");
  else if (engine::Input::GetKeyDown("2")) GoToMenu("SelectSide");
  else if (engine::Input::GetKeyDown("3")) GoToMenu("SideSelected");
  else if (engine::Input::GetKeyDown("4")) GoToMenu("ChooseStage");
  if (engine::Input::GetKeyDown("C")) Banner(false);

  if (currentMenu != "SelectSide" && currentMenu != "SideSelected") return;
  if (!engine::Input::GetPrimaryPointerDown()) return;
  // A press that worked a menu button (gone from under it by now) picks nothing.
  if (const engine::Pointer* p = engine::Input::primaryPointer(); p && p->order == consumedPress_) return;
  if (engine::UI::IsPointerOverUI(fingerID)) {
    engine::Log::Info("HIT UI: {}", fingerID);
    return;
  }
  const engine::Camera2D* cam = engine::Camera2D::main();
  if (!cam) return;
  const engine::Vec2 ui = engine::Input::primaryPosition();
  TapWorld(cam->ScreenToWorld(engine::UI::ToCameraScreen(ui)));
}

void MenuManager::TapWorld(engine::Vec2 world) {
  // The side areas lie over the background area: a tap on a fighter is that side's.
  auto hits = engine::Physics2D::OverlapPointAll(scene(), world, engine::LayerMask::All(), engine::QueryTriggers::Collide);
  auto area = [&](size_t i) {
    if (i >= colSideSelection.size() || !colSideSelection[i].Get()) return false;
    return std::find(hits.begin(), hits.end(), colSideSelection[i].Get()) != hits.end();
  };
  if (hits.empty()) {
    engine::Log::Info("Nothing to HIT");
    return;
  }
  if (isSideSelected) {
    if (!area(static_cast<size_t>(currentSelected))) CancelSelection();
    return;
  }
  if (area(0)) {
    engine::Log::Info("Select Side 0");
    SelectSide(0);
  } else if (area(1)) {
    engine::Log::Info("Select Side 1");
    SelectSide(1);
  } else if (area(2)) {
    engine::Log::Info("Select BG");
    CancelSelection();
  }
}

void MenuManager::SelectSide(int index) {
  SaveData* save = SaveData::instance;
  if (save && !save->isTutorialDone) {
    PlayTutorial(index);
    return;
  }
  isSideSelected = true;
  SetOne(chooseYourSuper, false);
  currentSelected = index;
  GoToMenu("SideSelected");
}

void MenuManager::PlayTutorial(int index) {
  SaveData* save = SaveData::instance;
  if (!save) return;
  const bool hero = index == 0;
  save->isHeroStage = hero;
  if (hero) save->currentHeroStageIndex = 0;
  else save->currentVillainStageIndex = 0;
  const size_t entry = hero ? 0 : SaveData::kStagesPerSide;
  // A campaign too short for the side leaves the stage as it was; the battle then
  // plays its default instead of reading past the list.
  if (entry < save->stagesData.size()) save->currentStageData = save->stagesData[entry];
  else engine::Log::Warn("menu: the campaign has no stage {} for the tutorial", entry);
  save->isPlayingTutorial = true;
  StagePlay();
}

void MenuManager::CancelSelection() {
  isSideSelected = false;
  SetOne(chooseYourSuper, true);
  SetAll(side0SelectMode, false);
  SetAll(side1SelectMode, false);
  for (auto& i : selectIndicator)
    if (MenuSelectionIndicator* s = i.Get()) s->Selection();
}

void MenuManager::ConsumePress() {
  if (const engine::Pointer* p = engine::Input::primaryPointer()) consumedPress_ = p->order;
}

void MenuManager::GoToMenu(const std::string& name) {
  ConsumePress();
  currentMenu = name;
  if (name == "MainMenu") {
    if (animManager) animManager->DoAnimation("Camera Default");
    Banner(true);
  } else if (name == "SelectSide") {
    GameTime::Reset();
    SetAll(blackOverlay, false);
    SetAll(menuButtons, false);
    if (animManager) animManager->DoAnimation("Camera Up");
    SetBrains(false);
    Banner(false);
    SetOne(chooseYourSuper, false);
  } else if (name == "SideSelected") {
    GameTime::Reset();
    UiClick();
    SideSelectedStep();
  } else if (name == "ChooseStage") {
    StagePanelStep();
  }
  OnMenuSwitch.Invoke(name);
}

void MenuManager::SideSelectedStep() {
  SetBlockers(false);
  const bool hero = currentSelected == 0;
  SetAll(side0SelectMode, hero);
  SetAll(side1SelectMode, !hero);
  for (size_t i = 0; i < selectIndicator.size(); ++i)
    if (MenuSelectionIndicator* s = selectIndicator[i].Get()) {
      if (static_cast<int>(i) == currentSelected) s->SideSelected();
      else s->HideSelection();
    }
  if (flagTempPos) return;
  flagTempPos = true;
  for (auto& r : side0ObjToDisableWhenStageSelection)
    if (engine::GameObject* g = r.Get(); g && Slides(*g)) tempStageSelectWorldPos0.push_back(g->transform().localPosition());
  for (auto& r : side1ObjToDisableWhenStageSelection)
    if (engine::GameObject* g = r.Get(); g && Slides(*g)) tempStageSelectWorldPos1.push_back(g->transform().localPosition());
}

bool MenuManager::Slides(engine::GameObject& g) {
  return !InParents<engine::Animator>(g) && !InParents<AnimationMenuTitle>(g);
}

void MenuManager::StagePanelStep() {
  SetBlockers(true);
  SetAll(objToDisableWhenStageSelection, false);
  BringOtherSide(true);
  if (MenuStageSelection* s = stageSelection.Get()) s->Show(currentSelected);
}

// Sends the side not chosen off screen (out) or brings it back: title halves play
// their action, animated scenery fires its trigger, the rest slides.
void MenuManager::BringOtherSide(bool out) {
  const bool otherIsVillain = currentSelected == 0;
  auto& list = otherIsVillain ? side1ObjToDisableWhenStageSelection : side0ObjToDisableWhenStageSelection;
  const auto& recorded = otherIsVillain ? tempStageSelectWorldPos1 : tempStageSelectWorldPos0;
  size_t slideIndex = 0;
  for (auto& r : list) {
    engine::GameObject* g = r.Get();
    if (!g) continue;
    if (AnimationMenuTitle* title = InParents<AnimationMenuTitle>(*g)) {
      if (engine::Animator* a = title->anim.Get()) a->SetEnabled(false);
      if (otherIsVillain) title->VillainAction(out);
      else title->HeroAction(out);
    } else if (engine::Animator* a = InParents<engine::Animator>(*g)) {
      a->SetTrigger(out ? "Action" : "Back");
    } else {
      // Each frame goes back to where it itself rested, not to another frame's place.
      if (slideIndex >= recorded.size()) continue;
      engine::Vec2 home = recorded[slideIndex++];
      const float away = otherIsVillain ? kSlideDistance : -kSlideDistance;
      StartSlide(g->transform(), out ? engine::Vec2{home.x + away, home.y} : home);
    }
  }
}

void MenuManager::StartSlide(engine::Transform& frame, engine::Vec2 target) {
  // A new slide of a frame stops the one still running, so two never fight over it.
  for (auto it = slides_.begin(); it != slides_.end();) {
    if (it->first.Get() == &frame || !it->first.Get()) {
      StopCoroutine(it->second);
      it = slides_.erase(it);
    } else {
      ++it;
    }
  }
  slides_.emplace_back(engine::Ref<engine::Transform>(&frame), StartCoroutine(Slide(&frame, target)));
}

engine::Routine MenuManager::Slide(engine::Ref<engine::Transform> frame, engine::Vec2 target) {
  engine::Transform* t = frame.Get();
  if (!t) co_return;
  const engine::Vec2 from = t->localPosition();
  const float y = slideFrameY;
  co_await MenuTween(kSlideSeconds, false, [frame, from, target, y](float k) {
    engine::Transform* f = frame.Get();
    if (!f) return false;
    const engine::Vec2 p = from + (target - from) * k;
    f->SetLocalPosition({p.x, y});
    return true;
  });
}

void MenuManager::MenuBack(const std::string& name) {
  ConsumePress();
  if (name == "BackFromStageSelect") {
    SetBlockers(false);
    if (MenuStageSelection* s = stageSelection.Get()) s->Hide();
    SetAll(headerChooseHero, true);
    GoToMenu("SideSelected");
    BringOtherSide(false);
    SetOne(chooseYourSuper, false);
  } else if (name == "BackToMainMenu") {
    for (auto& r : side0ObjToDisableWhenStageSelection)
      if (engine::GameObject* g = r.Get())
        if (AnimationMenuTitle* title = InParents<AnimationMenuTitle>(*g))
          if (engine::Animator* a = title->anim.Get()) a->SetEnabled(true);
    SetAll(sideSelection, false);
    SetAll(chooseGameMode, false);
    CharacterSideSelection_Action(false);
    SetOne(characterSideHandler, false);
    if (animManager) animManager->DoAnimation("Camera Default");
    // The duelists start again from their stands, in the chosen costumes.
    for (size_t i = 0; i < characterAI.size(); ++i)
      if (AI_Basic* b = characterAI[i].Get()) b->transform().SetPosition(characterStartPos[i < 3 ? 0 : 1]);
    PlaceDuelists();
    isSideSelected = false;
    SetOne(chooseYourSuper, false);
    currentMenu = "MainMenu";
    for (auto& i : selectIndicator)
      if (MenuSelectionIndicator* s = i.Get()) s->HideSelection();
    Banner(true);
    OnMenuSwitch.Invoke(currentMenu);
  }
}

void MenuManager::ActivateMenu(const std::string& name) {
  if (name == "Menu Button") SetAll(menuButtons, true);
}

void MenuManager::CharacterSideSelection_Action(bool isEndPos) {
  for (auto& c : characterSideSelection)
    if (MenuCharacterInWorld* m = c.Get()) m->LerpToPosition(isEndPos);
}

void MenuManager::CharacterSideHandler(bool isEnable) {
  SetOne(characterSideHandler, isEnable);
  SetAll(sideSelection, isEnable);
  for (auto& i : selectIndicator)
    if (MenuSelectionIndicator* s = i.Get()) s->Selection();
}

void MenuManager::ShowUI() {
  showInterface = !showInterface;
  if (engine::Text* t = txtShowHideUI.Get()) t->text = showInterface ? "Hide Interface" : "Show Interface";
  SetAll(uiMainMenuToHide, showInterface);
}

void MenuManager::StagePlay() {
  if (leaving_) return;
  leaving_ = true;
  MenuLoadScene(kBattleScene);
}

}  // namespace game
