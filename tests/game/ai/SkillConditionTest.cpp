// The brains' skill conditions on the shipped fighters: a skill that waits for its
// fighter to be staggered must belong to a fighter that some shipped attack staggers,
// or the skill is never used at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/units/CharacterBase.h"
#include "game/units/CharacterData.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

TEST(ShippedSkillConditions, ASkillWaitingForAStaggerBelongsToAFighterThatCanBeStaggered) {
  kit::Arena arena;
  arena.Floor(-400, 400);
  std::vector<kit::Fighter> fighters;
  float x = -390.0f;
  for (const auto& e : std::filesystem::directory_iterator(engine::Assets::root() / "templates/fighters")) {
    if (e.path().extension() != ".json") continue;
    const std::string path = "templates/fighters/" + e.path().filename().string();
    kit::Fighter f = arena.Spawn(path, x);
    x += 6.0f;
    if (f && f.takeHit) fighters.push_back(f);
  }
  arena.scene().StepFrames(2);
  // The strongest stagger a basic combo of any shipped kind gives.
  float strongest = 0.0f;
  for (const kit::Fighter& f : fighters)
    if (const CharacterData* d = f.unit->unitData)
      for (float s : d->staggerGive) strongest = std::max(strongest, s);
  ASSERT_GT(strongest, 0.0f);

  for (const kit::Fighter& f : fighters) {
    const AI_Basic* brain = f.go->GetComponent<AI_Basic>();
    if (!brain) continue;
    for (const auto* list : {&brain->SkillAConditions, &brain->SkillDConditions, &brain->SkillUConditions})
      for (const Condition& c : *list) {
        if (c.type != ConditionType::isHit || !c.isTrue) continue;
        EXPECT_LT(f.takeHit->staggerResistance, strongest) << f.go->name() << " waits for a stagger it never gets";
      }
  }
}

}  // namespace
}  // namespace game
