// The protection display on shipped fighters whose templates author none: every fighter
// gets one, blinks while it cannot be damaged and keeps each sprite's own alpha.
#include "game/character/Character_InvulnerableMask.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "tests/kit/FighterKit.h"

namespace game {
namespace {

TEST(Character_InvulnerableMaskTest, AProtectedFighterBlinksOnItsOwnAlphaAndComesBackWhole) {
  struct Case {
    const char* name;
    const char* path;
    void (*protect)(kit::Fighter&, bool);
    bool usingSkill;
    bool blinks;
  } cases[] = {
      {"knocked down", kit::kGrunt, [](kit::Fighter& f, bool on) { f.unit->isKnockdown = on; }, false, true},
      {"fully invulnerable", kit::kBrawler, [](kit::Fighter& f, bool on) { f.unit->isFullInvulnerable = on; }, false, true},
      {"the translucent spirit", kit::kSpirit, [](kit::Fighter& f, bool on) { f.unit->isFullInvulnerable = on; }, false, true},
      {"invulnerable through a skill", kit::kGrunt, [](kit::Fighter& f, bool on) { f.unit->isFullInvulnerable = on; }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Arena arena;
    arena.Floor(-20, 20);
    kit::Fighter f = arena.Spawn(c.path, 0);
    arena.Frames(2);
    auto* mask = f.go->GetComponent<Character_InvulnerableMask>();
    ASSERT_NE(mask, nullptr) << "every fighter shows its protection";
    ASSERT_FALSE(mask->spriteToMask.empty());
    std::vector<float> own;
    for (auto& sr : mask->spriteToMask) {
      ASSERT_TRUE(sr) << "the sprites of the look as it stands, none of a look rebuilt since";
      own.push_back(sr->color.a);
    }
    f.stats->isUsingSkill = c.usingSkill;
    c.protect(f, true);
    arena.Frames(2);
    EXPECT_EQ(mask->flagInvul, c.blinks);
    const float first = c.blinks ? Character_InvulnerableMask::kBlinkHigh : 1.0f;
    for (size_t i = 0; i < own.size(); ++i) EXPECT_FLOAT_EQ(mask->spriteToMask[i]->color.a, own[i] * first);
    arena.Step(Character_InvulnerableMask::kBlinkStep);
    const float second = c.blinks ? Character_InvulnerableMask::kBlinkLow : 1.0f;
    for (size_t i = 0; i < own.size(); ++i) EXPECT_FLOAT_EQ(mask->spriteToMask[i]->color.a, own[i] * second);
    c.protect(f, false);
    f.stats->isUsingSkill = false;
    arena.Frames(2);
    EXPECT_FALSE(mask->flagInvul);
    for (size_t i = 0; i < own.size(); ++i) EXPECT_FLOAT_EQ(mask->spriteToMask[i]->color.a, own[i]) << "drawn whole";
  }
}

}  // namespace
}  // namespace game
