#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Rig.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "game/character/CharacterSkill.h"
#include "game/run/LaunchOptions.h"
#include "game/units/CharacterData.h"
#include "game/units/UnitBase.h"

namespace {

// The whole road of an attack with real clips: the D key queues it, the hub hands it to
// the basic attacks, the clip's events land the steps, the dummy's unit takes them.
TEST(SparringSceneTest, AttackKeyPlaysTheComboIntoTheDummyWithEachStepsDamage) {
  engine::Time::Reset();
  engine::Input::Reset();
  engine::UI::ResetPointers();
  engine::Physics::LoadSettings();
  engine::UseSceneFiles();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Sparring"));
  engine::Scene& scene = *engine::SceneManager::activeScene();
  // Gives the scene half a second to run before the fighters are looked up and the first key is
  // pressed.
  scene.StepSeconds(0.5f);
  engine::GameObject* hero = scene.Find("DarerodIro");
  engine::GameObject* dummy = scene.Find("Training Dummy");
  ASSERT_TRUE(hero && dummy);
  std::vector<float> amounts;
  dummy->GetComponent<game::UnitBase>()->OnTakeHit.Connect([&](const game::Hit* h, engine::GameObject*) {
    // Counts only hits whose source is the hero, so damage from elsewhere can't pass for a combo
    // step.
    if (h && h->hitSource.Get() == hero) amounts.push_back(h->amount);
  }).Release();

  // Six presses, each followed by 0.2 s, spread over a little more than 1.2 s: more than the three
  // steps need, so the combo is kept fed.
  for (int i = 0; i < 6; ++i) {
    engine::Input::KeyDown(engine::Input::KeyFromName("D"));
    scene.StepFrames(1);
    engine::Input::KeyUp(engine::Input::KeyFromName("D"));
    scene.StepSeconds(0.2f);
  }
  engine::Input::Reset();

  const game::CharacterData* data = hero->GetComponent<game::UnitBase>()->unitData;
  ASSERT_TRUE(data);
  // At least three and not exactly three, since the spare presses may land further hits. It also
  // guards the indexing in the loop below.
  ASSERT_GE(amounts.size(), 3u);
  for (size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(amounts[k], data->Damage * data->damageComboPercent[k]) << "step " << k;
  engine::SceneManager::Shutdown();
}

// Sparring plays the --fighter it is given, with its skills ready as in Training,
// against the training dummy as its template draws it.
TEST(SparringSceneTest, PlaysTheChosenFighterWithSkillsReadyAgainstTheShippedDummy) {
  engine::Time::Reset();
  engine::Input::Reset();
  engine::Physics::LoadSettings();
  engine::UseSceneFiles();
  // Must be set before the load for the scene to take it up. It is global, so it is cleared again
  // after the first 0.2 s to keep the choice out of later tests.
  game::Launch().fighter = "templates/fighters/ReravarPrime.json";
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Sparring"));
  engine::Scene& scene = *engine::SceneManager::activeScene();
  scene.StepSeconds(0.2f);
  game::Launch().fighter.clear();

  engine::GameObject* player = nullptr;
  // Looks the player up by faction because the object's name depends on the chosen fighter.
  for (auto* unit : scene.FindObjectsOfType<game::UnitBase>())
    if (unit->unitFaction == game::Faction::player) player = &unit->gameObject();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetComponent<game::UnitBase>()->unitData->assetPath(), "characters/ReravarPrime.json");
  auto* skill = player->GetComponent<game::CharacterSkill>();
  // A cooldown at or below zero means the skill is ready.
  EXPECT_LE(skill->cdSkillA, 0.0f);
  EXPECT_LE(skill->cdSkillD, 0.0f);

  engine::GameObject* dummy = scene.Find("Training Dummy");
  ASSERT_NE(dummy, nullptr);
  auto shipped = engine::Assets::ReadJson("templates/fighters/TrainingDummy.json");
  ASSERT_TRUE(shipped);
  std::string rig;
  // Reads the expected rig from the template itself, so giving the dummy another rig there needs
  // no change here. The defaults let children without components, and components without a type,
  // pass by.
  for (const auto& child : (*shipped)["children"])
    for (const auto& c : child.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "RigBuilder") rig = c["rig"].get<std::string>();
  auto* look = dummy->GetComponentInChildren<engine::RigBuilder>();
  ASSERT_TRUE(look && look->rig);
  EXPECT_EQ(look->rig->assetPath(), rig);
  // Unlike the rig, this colour is written out here, so recolouring the dummy's suit means
  // changing this line too.
  EXPECT_EQ(look->palette.at("suit"), engine::Color::Hex(0xd8c08e)) << "the dummy wears its own colours";
  engine::SceneManager::Shutdown();
}

}  // namespace
