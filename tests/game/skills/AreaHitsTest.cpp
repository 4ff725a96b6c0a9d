// Area hits: who is inside, one new unit per call, and which way each is pushed.
#include <vector>

#include "game/skills/AreaQuery.h"
#include "game/skills/CombatAttack.h"
#include "game/skills/SkillBlast.h"
#include "game/skills/SkillBuff.h"
#include "game/units/UnitStatusEffect.h"
#include "tests/game/skills/SkillsTestKit.h"

namespace game::testing {
namespace {

// Area hits are checked in two stages: area::PushForce as a plain calculation over a table of
// these rows, then the skill classes on dummies around one box. The skill classes pick units by
// box and mask, and the caller passes in the list of units already served, adding each returned
// one itself. Both parts of the authored force are negative here, so a row shows whether a sign
// was kept or chosen; the sizes 4 and 2 stay the same.
struct PushCase {
  const char* name;
  SkillDirection direction;
  // Only the sign counts, as the facing: 1.2 gives the same push as 1.
  float sourceScaleX;
  engine::Vec2 unitPos;  // the box sits at (0, 0); force authored as (-4, -2)
  engine::Vec2 expected;
};

TEST(PushForceTest, SignsThePushBySkillDirection) {
  // The first two forward rows put the unit on the side away from the push, which shows that its
  // place is ignored. For "horizontal up" a unit at x -2 is left of the box, so (-4, -2) becomes
  // (-4, 2).
  const PushCase cases[] = {
      {"forward, facing right", SkillDirection::forward, 1.0f, {-3, 0}, {4, -2}},
      {"forward, facing left", SkillDirection::forward, -1.0f, {3, 0}, {-4, -2}},
      {"forward, a source scaled to 1.2 still faces right", SkillDirection::forward, 1.2f, {3, 0}, {4, -2}},
      {"horizontal, unit right", SkillDirection::blastHorinzontal, -1.0f, {2, 1}, {4, -2}},
      {"horizontal, unit left", SkillDirection::blastHorinzontal, 1.0f, {-2, 1}, {-4, -2}},
      {"horizontal, unit at the box's x goes right", SkillDirection::blastHorinzontal, 1.0f, {0, 0}, {4, -2}},
      {"horizontal up, unit left", SkillDirection::blastHorizontalUp, 1.0f, {-2, 0}, {-4, 2}},
      {"all axis, unit below", SkillDirection::blastAllAxis, 1.0f, {2, -1}, {4, -2}},
      {"all axis, unit above left", SkillDirection::blastAllAxis, 1.0f, {-2, 1}, {-4, 2}},
      {"all axis, unit at the box's y goes up", SkillDirection::blastAllAxis, 1.0f, {-2, 0}, {-4, 2}},
      {"origin keeps the push", SkillDirection::origin, -1.0f, {5, 5}, {-4, -2}},
  };
  for (const auto& c : cases) {
    engine::Vec2 got = area::PushForce(c.direction, {-4, -2}, c.sourceScaleX, {0, 0}, c.unitPos);
    EXPECT_EQ(got.x, c.expected.x) << c.name;
    EXPECT_EQ(got.y, c.expected.y) << c.name;
  }
}

// The box spans x -3 to 3 with three enemies in it, and a fourth stands outside at 8. The friendly
// unit at 0.5 is nearer the centre than any enemy, so a search that ignored the mask would return
// it first.
class AreaHitsTest : public SkillsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines below use its scene.
    SkillsTest::SetUp();
    mask = engine::LayerMask::GetMask({"Enemy", "DestroyableItem"});
    source = scene->CreateGameObject("Source");
    box = AddHitBox(nullptr, {0, 0}, {6, 3});
    for (float x : {-2.0f, 1.0f, 2.5f}) inside.push_back(AddDummy({x, 0}));
    outside = AddDummy({8, 0});
    friendly = AddDummy({0.5f, 0}, Faction::player);
    hit.amount = 10;
    hit.force = {5, 1};
    hit.hitType = AttackType::Skill;
    // One frame passes so that the new objects are in place before the first query.
    scene->StepFrames(1);
  }
  engine::LayerMask mask;
  engine::GameObject* source = nullptr;
  HitBox* box = nullptr;
  std::vector<UnitBase*> inside;
  UnitBase* outside = nullptr;
  UnitBase* friendly = nullptr;
  Hit hit;
};

TEST_F(AreaHitsTest, SkillHitsOneNewUnitPerCallNearestFirst) {
  std::vector<engine::Ref<engine::GameObject>> hitted;
  SkillBlast blast;
  // Five calls for three units: the last two must return null. Skill does not extend the list
  // itself, so without the emplace_back below the nearest unit would be found again.
  for (int call = 0; call < 5; ++call)
    if (engine::GameObject* g = blast.Skill(hitted, SkillDirection::blastHorinzontal, &source->transform(), box, hit, mask))
      hitted.emplace_back(g);
  ASSERT_EQ(hitted.size(), 3u);
  // The distances from the box's centre are 1, 2 and 2.5, so the dummy at x 1 comes before the one
  // at -2.
  EXPECT_EQ(hitted[0].Get(), &inside[1]->gameObject()) << "nearest first";
  for (UnitBase* u : inside) EXPECT_FLOAT_EQ(Damage(u), 10.0f) << "each once";
  EXPECT_FLOAT_EQ(Damage(outside), 0.0f);
  EXPECT_FLOAT_EQ(Damage(friendly), 0.0f) << "its own side is not on the mask";
  // The record is passed by reference and its force is rewritten for each unit: the one at -2
  // turned it to -5, the last one back to 5.
  EXPECT_EQ(hit.force.x, 5.0f) << "the shared record keeps the last unit's push (x = 2.5, right of the box)";
}

TEST_F(AreaHitsTest, UltimateHitsEveryUnitInTheBoxAtOnce) {
  // No list is passed, since one call serves all three units and nothing has to be remembered
  // between calls.
  SkillBlast().Ultimate(SkillDirection::forward, &source->transform(), box, hit, mask);
  for (UnitBase* u : inside) EXPECT_FLOAT_EQ(Damage(u), 10.0f);
  EXPECT_FLOAT_EQ(Damage(outside), 0.0f);
}

TEST_F(AreaHitsTest, LongHitFramesAndBuffsFollowTheSameOneNewUnitRule) {
  std::vector<engine::Ref<engine::GameObject>> hitted;
  CombatAttack attack;
  engine::GameObject* first = attack.HitXForce(hitted, SkillDirection::forward, &source->transform(), box, hit, mask);
  ASSERT_NE(first, nullptr);
  hitted.emplace_back(first);
  EXPECT_NE(attack.HitXForce(hitted, SkillDirection::forward, &source->transform(), box, hit, mask), first);

  // The buff keeps a list of its own. The loop below ends only because each buffed unit is added
  // to it, until the call finds no new one and returns null.
  std::vector<engine::Ref<engine::GameObject>> buffed;
  GiveStatus buff{"DamageReduce", 0.5f, 10.0f};
  engine::LayerMask allies = engine::LayerMask::GetMask({"Player"});
  SkillBuff buffs;
  while (engine::GameObject* g = buffs.SkillBuffStatus(buffed, box, buff, allies)) buffed.emplace_back(g);
  ASSERT_EQ(buffed.size(), 1u);
  ASSERT_EQ(friendly->statusEffect.size(), 1u);
  EXPECT_EQ(friendly->statusEffect[0].statusName, "DamageReduce");
}

TEST_F(AreaHitsTest, RadialBoxesUseTheirRadiusAndEmptyBoxesReturnNothing) {
  box->type = HitBoxType::radial;
  // With a radius of 1.5 the dummy at 1 is inside and those at -2 and 2.5 are not, so the second
  // call returns null. A null box gives the same answer.
  box->radius = 1.5f;
  std::vector<engine::Ref<engine::GameObject>> hitted;
  engine::GameObject* g = SkillBlast().Skill(hitted, SkillDirection::forward, &source->transform(), box, hit, mask);
  EXPECT_EQ(g, &inside[1]->gameObject());
  hitted.emplace_back(g);
  EXPECT_EQ(SkillBlast().Skill(hitted, SkillDirection::forward, &source->transform(), box, hit, mask), nullptr);
  EXPECT_EQ(SkillBlast().Skill(hitted, SkillDirection::forward, &source->transform(), nullptr, hit, mask), nullptr);
}

}  // namespace
}  // namespace game::testing
