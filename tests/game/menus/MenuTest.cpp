// The shipped menu scene on a scratch save store: the title's chain, side picking and
// the tutorial, the stage strips of both modes, the costume pickers, the sliding
// scenery, the single leave for the battle, and the info pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include <nlohmann/json.hpp>

#include "game/campaign/StageData.h"
#include "game/flow/GameManager.h"
#include "game/flow/PauseManager.h"
#include "game/menus/InfoDetailsPage.h"
#include "game/menus/MenuCostumeManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuStageContent.h"
#include "game/menus/MenuUIStageBox.h"
#include "game/persistence/SaveData.h"
#include "game/run/RunReport.h"
#include "game/stage/FreeMissionData.h"
#include "tests/kit/TempDir.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::UI::ResetPointers();
    engine::Random::Seed(3);
    engine::Physics::LoadSettings();
    dir_ = kit::OwnTempDir("menu");
    std::filesystem::remove_all(dir_);
    store_.Open(dir_);
    SaveData::UseStore(&store_);
    engine::SceneManager::SetLoader([this](const std::string& name, engine::Scene& scene) {
      loads_.push_back(name);
      return engine::LoadSceneFile("scenes/" + name + ".json", scene);
    });
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    SaveData::UseStore(nullptr);
    engine::Time::Reset();
    std::filesystem::remove_all(dir_);
  }

  // Opens the menu as a player with `hero` and `villain` stages unlocked; -1 for a first start.
  MenuManager& Open(int hero = -1, int villain = 0) {
    if (hero >= 0) {
      store_.SetInt(SaveData::kTutorialDone, 1);
      store_.SetInt(SaveData::kUnlockedHeroStage, hero);
      store_.SetInt(SaveData::kUnlockedVillainStage, villain);
    }
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
    Step(0.1f);
    return *MenuManager::instance;
  }
  static void Step(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) engine::SceneManager::Step(kFrame);
  }
  static engine::GameObject* Find(const std::string& path) {
    for (engine::GameObject* root : engine::SceneManager::activeScene()->rootObjects())
      if (engine::Transform* t = root->transform().Find(path)) return &t->gameObject();
    return nullptr;
  }
  // Side, mode and stage panel, as the buttons lead there.
  MenuStageContent& OpenPanel(MenuManager& m, int side, bool campaign) {
    m.GoToMenu("SelectSide");
    Step(1.2f);
    m.SelectSide(side);
    m.ChoosenModeIsCampaign(campaign);
    m.GoToMenu("ChooseStage");
    Step(0.1f);
    return *Find(side == 0 ? "Canvas/Hero Stage Panel" : "Canvas/Villain Stage Panel")->GetComponent<MenuStageContent>();
  }
  MenuCostumeManager& Picker(int side) {
    return *Find(side == 0 ? "Canvas/Hero Stage Panel/Costume Picker" : "Canvas/Villain Stage Panel/Costume Picker")
                ->GetComponent<MenuCostumeManager>();
  }

  std::filesystem::path dir_;
  engine::SettingsStore store_;
  std::vector<std::string> loads_;
};

TEST_F(MenuTest, TheTitleUnitesAfterTheCameraArrivesAndThenTheMenuButtonsAppear) {
  Open(0);
  auto* title = Find("Canvas/Title Mover/Title")->GetComponent<engine::CanvasGroup>();
  EXPECT_FALSE(Find("Canvas/Play Button")->activeSelf());
  Step(1.3f);
  EXPECT_FALSE(Find("Canvas/Play Button")->activeSelf()) << "the camera is still coming down";
  Step(1.4f);
  EXPECT_FLOAT_EQ(title->alpha, 1.0f) << "the unite clip fades the title in";
  EXPECT_TRUE(Find("Canvas/Play Button")->activeSelf());
  ASSERT_NE(engine::UI::FindElement("Play Button"), nullptr);
}

TEST_F(MenuTest, ASideIsPickedByATapOnItsFighterAndCancelledByATapElsewhere) {
  MenuManager& m = Open(2, 2);
  m.GoToMenu("SelectSide");
  Step(1.6f);
  auto at = [](const char* path) { return Find(path)->transform().position() + engine::Vec2{0, 2}; };
  const engine::Vec2 hero = at("World/Side Frames/Hero Frame/Hero Character");
  const engine::Vec2 villain = at("World/Side Frames/Villain Frame/Villain Character");
  m.TapWorld(villain);
  EXPECT_TRUE(m.isSideSelected);
  EXPECT_EQ(m.currentSelected, 1);
  EXPECT_EQ(m.currentMenu, "SideSelected");
  EXPECT_TRUE(Find("Canvas/Villain Mode Panel")->activeSelf());
  m.TapWorld(villain);
  EXPECT_TRUE(m.isSideSelected) << "the chosen fighter again changes nothing";
  m.TapWorld(hero);
  EXPECT_FALSE(m.isSideSelected) << "the other fighter cancels";
  EXPECT_FALSE(Find("Canvas/Villain Mode Panel")->activeSelf());
  m.TapWorld(hero);
  EXPECT_EQ(m.currentSelected, 0);
  m.TapWorld({0, 17});
  EXPECT_FALSE(m.isSideSelected) << "the sky behind cancels";

  auto* label = m.txtShowHideUI.Get();
  m.ShowUI();
  EXPECT_EQ(label->text, "Show Interface");
  m.ShowUI();
  EXPECT_EQ(label->text, "Hide Interface");
  EXPECT_TRUE(Find("Canvas/Title Mover")->activeSelf());
}

TEST_F(MenuTest, ThePressThatWorksAMenuButtonDoesNotAlsoPickOrCancelASide) {
  MenuManager& m = Open(2, 2);
  OpenPanel(m, 1, true);
  Step(0.5f);
  // A press over empty sky, handled as a back button would handle it, then released.
  engine::Input::PointerDown(1, {640, 690});
  m.MenuBack("BackFromStageSelect");
  engine::Input::PointerUp(1, {640, 690});
  Step(0.1f);
  EXPECT_EQ(m.currentMenu, "SideSelected");
  EXPECT_TRUE(m.isSideSelected) << "the sky behind a vanished button must not cancel the side";
  EXPECT_EQ(m.currentSelected, 1);
}

TEST_F(MenuTest, AFirstStartPlaysTheSidesTutorialStageAtOnce) {
  for (int side : {0, 1}) {
    MenuManager& m = Open();
    m.GoToMenu("SelectSide");
    Step(1.2f);
    m.SelectSide(side);
    SaveData& save = *SaveData::instance;
    EXPECT_TRUE(save.isPlayingTutorial);
    EXPECT_EQ(save.isHeroStage, side == 0);
    ASSERT_GE(save.stagesData.size(), 13u);
    EXPECT_EQ(save.currentStageData, save.stagesData[side == 0 ? 0 : 12]);
    Step(2.5f);
    EXPECT_EQ(engine::SceneManager::activeScene()->name(), "Building Arena");
    engine::SceneManager::Shutdown();
  }
}

TEST_F(MenuTest, CampaignBoxesOpenUpToTheSidesUnlockCounter) {
  struct Case {
    int side, unlocked;
  } cases[] = {{0, 0}, {0, 3}, {0, 12}, {1, 5}};
  for (const Case& c : cases) {
    MenuManager& m = Open(c.side == 0 ? c.unlocked : 1, c.side == 1 ? c.unlocked : 1);
    MenuStageContent& panel = OpenPanel(m, c.side, true);
    auto boxes = panel.Boxes();
    ASSERT_EQ(boxes.size(), 12u);
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(boxes[i]->isUnlocked, i <= c.unlocked) << "side " << c.side << " counter " << c.unlocked << " box " << i;
      EXPECT_EQ(boxes[i]->stageIndex, i);
      EXPECT_EQ(boxes[i]->lockedUI.Get()->activeSelf(), i > c.unlocked);
    }
    if (c.unlocked < 11) {
      EXPECT_EQ(boxes[c.unlocked + 1]->txtUnlockedAtStage.Get()->text, "Complete Stage " + std::to_string(c.unlocked + 1));
    }
    EXPECT_EQ(panel.txtMode.Get()->text, "CAMPAIGN");
    engine::SceneManager::Shutdown();
  }
}

TEST_F(MenuTest, TappingAnOpenBoxLeavesOnceForItsStageAndALockedBoxDoesNothing) {
  MenuManager& m = Open(3);
  MenuStageContent& panel = OpenPanel(m, 0, true);
  auto boxes = panel.Boxes();
  boxes[4]->SelectStage();
  EXPECT_FALSE(m.isLeaving()) << "box 5 is locked with three stages cleared";
  boxes[1]->SelectStage();
  boxes[1]->SelectStage();  // a second tap during the fade
  boxes[2]->SelectStage();
  SaveData& save = *SaveData::instance;
  EXPECT_EQ(save.currentStageData, save.stagesData[1]);
  EXPECT_EQ(save.currentHeroStageIndex, 1);
  Step(3.0f);
  EXPECT_EQ(engine::SceneManager::activeScene()->name(), "Building Arena");
  EXPECT_EQ(std::count(loads_.begin(), loads_.end(), "Building Arena"), 1);
  EXPECT_EQ(save.currentStageData, save.stagesData[1]);
}

TEST_F(MenuTest, TheReportNamesTheScreenTheBoxesAndTheButtonsOnShow) {
  MenuManager& m = Open(3);
  OpenPanel(m, 0, true);
  nlohmann::json r = RunReport::Build();
  EXPECT_EQ(r["menu"]["screen"], "ChooseStage");
  EXPECT_EQ(r["menu"]["side"], "hero");
  EXPECT_EQ(r["menu"]["mode"], "campaign");
  ASSERT_EQ(r["menu"]["stageBoxes"].size(), 12u);
  EXPECT_EQ(r["menu"]["stageBoxes"][3]["unlocked"], true);
  EXPECT_EQ(r["menu"]["stageBoxes"][4]["unlocked"], false);
  EXPECT_EQ(r["menu"]["stageBoxes"][1]["name"], "Stage Box 2");
  bool back = false;
  for (const auto& b : r["ui"]["buttons"])
    if (b["name"] == "Stage Back Button") {
      back = true;
      // Top-down reference pixels: pinned 80 px right of and 62 px below the top-left corner.
      EXPECT_FLOAT_EQ(b["rect"][0].get<float>() + b["rect"][2].get<float>() / 2, 80.0f);
      EXPECT_FLOAT_EQ(b["rect"][1].get<float>() + b["rect"][3].get<float>() / 2, 62.0f);
    }
  EXPECT_TRUE(back);
}

TEST_F(MenuTest, AWonStageAndTheWayBackToTheMenuOpenTheNextBox) {
  MenuManager& m = Open(0);
  OpenPanel(m, 0, true).Boxes()[0]->SelectStage();
  auto in = [](const char* name) { return engine::SceneManager::activeScene()->name() == name; };
  for (int i = 0; i < 400 && !(in("Building Arena") && GameManager::instance && GameManager::IsReady()); ++i) Step(kFrame);
  ASSERT_TRUE(GameManager::instance && GameManager::IsReady());
  GameManager::instance->GameOver(true);
  Step(6.0f);
  EXPECT_EQ(store_.GetInt(SaveData::kUnlockedHeroStage, -1), 1);
  ASSERT_NE(PauseManager::instance, nullptr);
  PauseManager::instance->BackToMenu();
  for (int i = 0; i < 400 && !(in("Menu") && MenuManager::instance); ++i) Step(kFrame);
  ASSERT_NE(MenuManager::instance, nullptr);
  Step(0.2f);
  auto boxes = OpenPanel(*MenuManager::instance, 0, true).Boxes();
  EXPECT_TRUE(boxes[1]->isUnlocked);
  EXPECT_FALSE(boxes[2]->isUnlocked);
}

TEST_F(MenuTest, ATapOnABoxWhileItsCostumePopUpIsOpenOnlyClosesIt) {
  MenuManager& m = Open(6);
  MenuStageContent& panel = OpenPanel(m, 0, true);
  MenuUIStageBox& box = *panel.Boxes()[3];
  ASSERT_TRUE(box.isCostumeUnlocked) << "the fourth stage opens the second costume";
  box.OpenCostumeInfo();
  Step(0.05f);
  EXPECT_TRUE(box.costumeInfo.Get()->activeSelf());
  engine::Input::PointerDown(1, {640, 360});
  engine::Input::PointerUp(1, {640, 360});
  Step(kFrame);
  EXPECT_FALSE(box.costumeInfo.Get()->activeSelf()) << "any press closes the pop-up";
  box.SelectStage();
  EXPECT_FALSE(m.isLeaving()) << "the closing tap does not also pick the stage";
  Step(0.6f);
  box.SelectStage();
  EXPECT_TRUE(m.isLeaving());
}

TEST_F(MenuTest, CostumeIOpensAtFourIStagesAndALockedOneIsShownDarkButNotStored) {
  for (int i = 0; i < 3; ++i)
    for (int stages : {0, 3, 4, 7, 8, 12})
      EXPECT_EQ(MenuCostumeManager::IsUnlocked(i, stages), stages >= 4 * i) << i << " " << stages;

  MenuManager& m = Open(5);
  OpenPanel(m, 0, true);
  MenuCostumeManager& p = Picker(0);
  SaveData& save = *SaveData::instance;
  EXPECT_EQ(p.costumeIndex, 0);
  EXPECT_FALSE(p.arrowSelection[0].Get()->activeSelf());
  p.SwitchCostume(1);
  EXPECT_EQ(save.selectedHeroCostume, 1);
  EXPECT_EQ(store_.GetInt(SaveData::kSelectedHeroCostume, -1), 1) << "an open costume is stored at once";
  p.SwitchCostume(1);
  EXPECT_EQ(p.costumeIndex, 2);
  EXPECT_TRUE(p.isShownLocked());
  EXPECT_TRUE(p.lockedIcon.Get()->activeSelf());
  EXPECT_EQ(save.selectedHeroCostume, 1) << "a locked costume is not stored";
  EXPECT_EQ(p.txtLockedHint.Get()->text, "Clear 8 stages");
  EXPECT_FALSE(p.arrowSelection[1].Get()->activeSelf());
  p.SwitchCostume(1);
  EXPECT_EQ(p.costumeIndex, 2) << "the right arrow on the last costume keeps it";
  bool dark = false;
  for (auto* s : p.characterCostume[2].Get()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    dark = dark || (s->color.r < 0.25f && s->color.g < 0.25f && s->color.b < 0.25f);
  EXPECT_TRUE(dark) << "the locked figure is darkened";
  EXPECT_FALSE(p.characterCostume[1].Get()->activeSelf());
}

TEST_F(MenuTest, AStoredCostumeNotYetEarnedFallsBackToTheBestEarnedOne) {
  store_.SetInt(SaveData::kSelectedVillainCostume, 2);
  MenuManager& m = Open(0, 5);
  OpenPanel(m, 1, true);
  EXPECT_EQ(Picker(1).costumeIndex, 1);
  EXPECT_EQ(SaveData::instance->selectedVillainCostume, 1);
  EXPECT_EQ(store_.GetInt(SaveData::kSelectedVillainCostume, -1), 1);
}

TEST_F(MenuTest, OnAFirstStartThePickerShowsTheFirstCostumeWithoutArrows) {
  Open();
  MenuCostumeManager& p = Picker(0);
  Find("Canvas/Hero Stage Panel")->SetActive(true);
  Step(0.05f);
  EXPECT_EQ(p.costumeIndex, 0);
  EXPECT_FALSE(p.arrowSelection[0].Get()->activeSelf());
  EXPECT_FALSE(p.arrowSelection[1].Get()->activeSelf());
}

TEST_F(MenuTest, AFreeModeSetStaysOnOfferUntilEveryMissionOfItIsCleared) {
  MenuManager& m = Open(1, 1);
  MenuStageContent& panel = OpenPanel(m, 0, false);
  SaveData& save = *SaveData::instance;
  const std::vector<FreeMissionData*> first = save.freeMissionHero;
  ASSERT_EQ(first.size(), std::min<size_t>(panel.freeMissionStageDatabase.size() - 1, MenuStageContent::kMaxFreeMissions))
      << "one mission sits the set out, more when the database is longer than the strip";
  EXPECT_EQ(first.back(), panel.freeMissionStageDatabase.back()) << "never the last";
  EXPECT_EQ(panel.txtMode.Get()->text, "FREE MODE");
  // Shown easiest first, equal difficulties in the order drawn.
  auto boxes = panel.Boxes();
  ASSERT_EQ(boxes.size(), std::min<size_t>(first.size(), 6));
  for (size_t i = 1; i < boxes.size(); ++i) EXPECT_LE(boxes[i - 1]->difficultyIndex, boxes[i]->difficultyIndex);

  for (size_t i = 0; i + 1 < first.size(); ++i) first[i]->stage->isFreeMissionClear = true;
  m.MenuBack("BackFromStageSelect");
  m.GoToMenu("ChooseStage");
  Step(0.1f);
  EXPECT_EQ(save.freeMissionHero, first) << "one mission left to clear keeps the set";
  int complete = 0;
  for (MenuUIStageBox* b : panel.Boxes()) complete += b->txtUnlockedAtStage.Get()->text == "COMPLETE";
  EXPECT_EQ(complete, static_cast<int>(panel.Boxes().size()) - 1);

  first.back()->stage->isFreeMissionClear = true;
  m.MenuBack("BackFromStageSelect");
  m.GoToMenu("ChooseStage");
  Step(0.1f);
  for (FreeMissionData* f : save.freeMissionHero) EXPECT_FALSE(f->stage->isFreeMissionClear) << "a new set starts afresh";
  EXPECT_TRUE(panel.isResetMissionHero);
}

// Where a label's lines are drawn: the width of its rectangle, and the height of its
// lines placed in it by its alignment.
engine::Rect InkBand(const engine::Text& t) {
  const auto* rt = t.GetComponent<engine::RectTransform>();
  engine::Rect r = rt->GetScreenRect();
  const float perUnit = rt->GetSize().y > 0.0f ? r.height / rt->GetSize().y : 1.0f;
  const float lines = 1.0f + static_cast<float>(std::count(t.text.begin(), t.text.end(), '\n'));
  const float h = std::min(r.height, t.fontSize * perUnit * lines);
  const int row = static_cast<int>(t.alignment) / 3;  // 0 upper, 1 middle, 2 lower (y up)
  r.y += row == 0 ? r.height - h : row == 1 ? (r.height - h) * 0.5f : 0.0f;
  r.height = h;
  return r;
}

// Every box of a strip, open, locked or cleared, shows each of its texts clear of the
// others: a locked box's "Complete Stage …" and a cleared mission's "COMPLETE" stand
// where the name was, not over it.
TEST_F(MenuTest, NoTwoTextsOfAStageBoxDrawOverEachOther) {
  struct Case {
    int side;
    bool campaign;
    int clearedMissions;
  } cases[] = {{0, true, 0}, {1, true, 0}, {0, false, 2}, {1, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + (c.campaign ? " campaign" : " free"));
    MenuManager& m = Open(1, 1);
    MenuStageContent& panel = OpenPanel(m, c.side, c.campaign);
    if (c.clearedMissions > 0) {
      const std::vector<FreeMissionData*>& set =
          c.side == 0 ? SaveData::instance->freeMissionHero : SaveData::instance->freeMissionVillain;
      for (int i = 0; i < c.clearedMissions && i < static_cast<int>(set.size()); ++i)
        set[static_cast<size_t>(i)]->stage->isFreeMissionClear = true;
      m.MenuBack("BackFromStageSelect");
      m.GoToMenu("ChooseStage");
      Step(0.1f);
    }
    int locked = 0;
    for (MenuUIStageBox* box : panel.Boxes()) {
      locked += !box->isUnlocked;
      std::vector<const engine::Text*> shown;
      for (const engine::Text* t : box->gameObject().GetComponentsInChildren<engine::Text>())
        if (t->gameObject().activeInHierarchy() && !t->text.empty()) shown.push_back(t);
      for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
          const engine::Rect a = InkBand(*shown[i]), b = InkBand(*shown[j]);
          const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
          EXPECT_TRUE(apart) << box->gameObject().name() << ": \"" << shown[i]->text << "\" over \"" << shown[j]->text << "\"";
        }
    }
    EXPECT_GT(locked, 0) << "a locked or cleared box among them";
    engine::SceneManager::Shutdown();
  }
}

// Each side's strip is clipped clear of the column its figure and costume picker stand
// in, so a box dragged past the strip's edge is cut there instead of drawing over them;
// the first box still shows whole before any drag.
TEST_F(MenuTest, EachSidesStageStripIsClippedClearOfItsFigure) {
  for (int side : {0, 1}) {
    SCOPED_TRACE(side == 0 ? "hero" : "villain");
    MenuManager& m = Open(3, 3);
    MenuStageContent& panel = OpenPanel(m, side, true);
    const engine::Rect strip = Find(side == 0 ? "Canvas/Hero Stage Panel/Stage Strip" : "Canvas/Villain Stage Panel/Stage Strip")
                                   ->GetComponent<engine::RectTransform>()
                                   ->GetScreenRect();
    const engine::Rect picker = Picker(side).gameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
    const float column = picker.Center().x;  // the figure stands over its picker
    EXPECT_TRUE(column < strip.x || column > strip.x + strip.width)
        << "strip " << strip.x << ".." << strip.x + strip.width << ", figure at " << column;
    const engine::Rect first = panel.Boxes().front()->gameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_GE(first.x, strip.x);
    EXPECT_LE(first.x + first.width, strip.x + strip.width);
    engine::SceneManager::Shutdown();
  }
}

TEST_F(MenuTest, FreeMissionSetRules) {
  // A database of its own: a new set drops one mission (never the last) and resets them.
  std::vector<std::unique_ptr<StageData>> stages;
  std::vector<std::unique_ptr<FreeMissionData>> owned;
  std::vector<FreeMissionData*> db;
  for (int i = 0; i < 6; ++i) {
    stages.push_back(std::make_unique<StageData>());
    stages.back()->isFreeMissionClear = true;
    owned.push_back(std::make_unique<FreeMissionData>());
    owned.back()->stage = stages.back().get();
    db.push_back(owned.back().get());
  }
  for (int seed = 0; seed < 30; ++seed) {
    engine::Random::Seed(seed);
    auto set = MenuStageContent::DrawNewSet(db);
    ASSERT_EQ(set.size(), 5u);
    EXPECT_EQ(set.back(), db.back());
    for (FreeMissionData* f : set) {
      EXPECT_FALSE(f->stage->isFreeMissionClear);
      EXPECT_GE(f->difficultyIndex, 0);
      EXPECT_LE(f->difficultyIndex, 2);
    }
  }
  EXPECT_EQ(MenuStageContent::DrawNewSet({db[0]}), (std::vector<FreeMissionData*>{db[0]})) << "one mission: none dropped";
  {
    // A database of twelve: each set holds six in database order, the last among them, and
    // over a few sets every mission comes up.
    std::vector<std::unique_ptr<StageData>> longStages;
    std::vector<std::unique_ptr<FreeMissionData>> longOwned;
    std::vector<FreeMissionData*> longDb;
    for (int i = 0; i < 12; ++i) {
      longStages.push_back(std::make_unique<StageData>());
      longOwned.push_back(std::make_unique<FreeMissionData>());
      longOwned.back()->stage = longStages.back().get();
      longDb.push_back(longOwned.back().get());
    }
    std::set<FreeMissionData*> seen;
    for (int seed = 0; seed < 40; ++seed) {
      engine::Random::Seed(seed);
      auto set = MenuStageContent::DrawNewSet(longDb);
      ASSERT_EQ(set.size(), static_cast<size_t>(MenuStageContent::kMaxFreeMissions));
      EXPECT_EQ(set.back(), longDb.back());
      for (size_t i = 1; i < set.size(); ++i)
        EXPECT_LT(std::find(longDb.begin(), longDb.end(), set[i - 1]), std::find(longDb.begin(), longDb.end(), set[i]));
      seen.insert(set.begin(), set.end());
    }
    EXPECT_EQ(seen.size(), longDb.size()) << "a mission of the long database never came up";
  }
  EXPECT_TRUE(MenuStageContent::DrawNewSet({}).empty());
  EXPECT_EQ(MenuStageContent::DifficultyOrder({2, 0, 1, 0, 2, 1}), (std::vector<size_t>{1, 3, 2, 5, 0, 4}));

  // At most six on offer, in the set and in the save.
  MenuManager& m = Open(1, 1);
  auto* panel = Find("Canvas/Hero Stage Panel")->GetComponent<MenuStageContent>();
  panel->freeMissionStageDatabase.clear();
  std::vector<std::unique_ptr<StageData>> more;
  std::vector<std::unique_ptr<FreeMissionData>> moreMissions;
  for (int i = 0; i < 9; ++i) {
    more.push_back(std::make_unique<StageData>());
    moreMissions.push_back(std::make_unique<FreeMissionData>());
    moreMissions.back()->stage = more.back().get();
    panel->freeMissionStageDatabase.push_back(moreMissions.back().get());
  }
  OpenPanel(m, 0, false);
  EXPECT_EQ(panel->Boxes().size(), 6u);
  EXPECT_EQ(SaveData::instance->freeMissionHero.size(), 6u);
}

TEST_F(MenuTest, AFreeMissionPlayedAgainRebuildsItsSectionsAndAnEmptyRangeDrawsNothing) {
  StageData stage;
  FreeMissionData mission;
  mission.stage = &stage;
  SectionData a, b, duel0, duel1, duel2;
  mission.primarySection = {&duel0, &duel1, &duel2};
  mission.relatedSection = {&a, &b};
  mission.minSectionCount = 2;
  mission.maxSectionCount = 5;
  mission.isSectionPrimaryLast = true;
  mission.difficultyIndex = 0;
  for (int replay = 0; replay < 5; ++replay) {
    MenuStageContent::DefineRelatedSections(mission);
    ASSERT_GE(stage.sections.size(), 2u);
    EXPECT_LE(stage.sections.size(), 2u) << "Easy caps the count below 3, and a replay does not append";
  }
  mission.title = "Duel";
  mission.difficultyIndex = 2;
  mission.minSectionCount = 1;
  mission.maxSectionCount = 2;
  MenuStageContent::DefineRelatedSections(mission);
  ASSERT_EQ(stage.sections.size(), 1u);
  EXPECT_EQ(mission.drawnSections()[0], &duel2) << "a Duel takes the primary section of its difficulty";
  mission.minSectionCount = 3;
  mission.maxSectionCount = 3;
  mission.isSectionPrimaryLast = false;
  MenuStageContent::DefineRelatedSections(mission);
  EXPECT_EQ(stage.sections.size(), 3u) << "an empty range gives its minimum without a draw";
  mission.relatedSection.clear();
  mission.primarySection.clear();
  MenuStageContent::DefineRelatedSections(mission);
  EXPECT_TRUE(stage.sections.empty()) << "nothing to draw from adds nothing";
}

TEST_F(MenuTest, TheOtherSidesFrameSlidesAwayAndBackToItsOwnPlaceEvenWhenInterrupted) {
  MenuManager& m = Open(2, 2);
  engine::Transform& villain = Find("World/Side Frames/Villain Frame")->transform();
  const engine::Vec2 rest = villain.localPosition();
  OpenPanel(m, 0, true);
  ASSERT_EQ(m.tempStageSelectWorldPos1.size(), 1u);
  EXPECT_EQ(m.tempStageSelectWorldPos1[0], rest);
  Step(0.7f);
  EXPECT_NEAR(villain.localPosition().x, rest.x + MenuManager::kSlideDistance, 1e-3);
  m.MenuBack("BackFromStageSelect");
  Step(0.2f);
  m.GoToMenu("ChooseStage");  // out again before it is back
  Step(0.1f);
  m.MenuBack("BackFromStageSelect");
  Step(0.7f);
  EXPECT_NEAR(villain.localPosition().x, rest.x, 1e-3);
  EXPECT_NEAR(villain.localPosition().y, m.slideFrameY, 1e-3);
  EXPECT_EQ(m.tempStageSelectWorldPos1.size(), 1u) << "positions are recorded on the first entry only";
}

// Each line of every info page fits the width of its label: a longer one is cut off at
// both ends by the page's mask.
TEST_F(MenuTest, EveryInfoPageLineFitsItsLabel) {
  Open(0);
  engine::GameObject* panel = Find("Canvas/Info Panel");
  ASSERT_NE(panel, nullptr);
  engine::NullRenderer renderer;
  engine::Painter painter(renderer);
  int measured = 0;
  for (const engine::Text* t : panel->GetComponentsInChildren<engine::Text>(true)) {
    if (t->text.empty() || t->bestFit) continue;
    painter.SetFontWeight(t->bold ? engine::FontWeight::Bold : engine::FontWeight::Regular);
    const float wide = painter.MeasureText(t->text, t->fontSize).x;
    ASSERT_GT(wide, 0.0f) << "the DejaVu font should be installed";
    EXPECT_LE(wide, t->GetComponent<engine::RectTransform>()->GetSize().x) << "\"" << t->text << "\"";
    ++measured;
  }
  EXPECT_GT(measured, 0);
}

TEST_F(MenuTest, InfoPagesStepWithinTheirEndsAndShowNoStrayButtons) {
  Open(0);
  engine::GameObject* panel = Find("Canvas/Info Panel");
  panel->SetActive(true);
  Step(0.05f);
  InfoDetailsPage& info = *panel->GetComponent<InfoDetailsPage>();
  const int last = static_cast<int>(info.content.size()) - 1;
  ASSERT_GE(last, 1);
  auto prev = [&] { return info.buttonControl[0].Get()->activeSelf(); };
  auto next = [&] { return info.buttonControl[1].Get()->activeSelf(); };
  info.MoveDirect(-3);
  EXPECT_EQ(info.currentPageIndex, 0);
  EXPECT_FALSE(prev());
  EXPECT_TRUE(next());
  info.MoveDirect(last);
  info.MovePage(1);
  EXPECT_EQ(info.currentPageIndex, last);
  EXPECT_FALSE(next());
  EXPECT_TRUE(prev());
  EXPECT_EQ(info.headerTitle.Get()->text, info.strTitle[last]);
  for (int i = 0; i <= last; ++i) EXPECT_EQ(info.content[i].Get()->gameObject().activeSelf(), i == last);

  info.content.resize(1);
  info.MovePage(1);
  EXPECT_EQ(info.currentPageIndex, 0);
  EXPECT_FALSE(prev());
  EXPECT_FALSE(next()) << "one page has nowhere to step";
}

}  // namespace
}  // namespace game
