/*
 * Checks what the skill buttons show: cooldown text, icon dimming, the fill of the circles and the
 * light on a ready ultimate. Each test builds a hero and the player controls in one scene, links
 * the HUD to the hero's hub and runs a frame. It then writes values straight into the hero's skill
 * component and calls the HUD's Update by hand. No frame runs in between, so the values cannot
 * tick down before they are shown.
 */
#include "game/input/HUD_PlayerController.h"

#include <gtest/gtest.h>

#include "game/character/CharacterSkill.h"
#include "game/input/ControllerIcon.h"
#include "game/input/PlayerControls.h"
#include "tests/game/character/CharacterCombatTestKit.h"

namespace {

class HUD_PlayerControllerTest : public combattest::Arena {};

TEST_F(HUD_PlayerControllerTest, CooldownsShowOneDecimalDimmedIconsAndTheUltimatesCharge) {
  combattest::World w;
  combattest::Fighter& hero =
      w.MakeFighter({"Hero", game::Faction::player, game::UnitType::bos, {0, 0}, 1.0f, w.MakeData()});
  game::PlayerControls controls = game::BuildPlayerControls(w.scene);
  game::HUD_PlayerController* hud = controls.hud;
  hud->player = hero.hub;
  w.scene.StepFrames(1);
  game::CharacterSkill* s = hero.hub->skill.Get();

  struct Case {
    float cdA, cdD, energy;
    const char* textA;
    const char* textD;
    float alphaA, alphaU, fillA, fillU;
  };
  // The A circle fills as the cooldown runs out: 1 - 2.44 / 6 is about 0.593. The ultimate's
  // circle is its energy out of 100, so 30 gives 0.3. Icons sit at alpha 0.2 until their skill is
  // ready, and a finished cooldown shows no text.
  const Case cases[] = {
      {2.44f, 0.0f, 30.0f, "2.4", "", 0.2f, 0.2f, 1.0f - 2.44f / 6.0f, 0.3f},
      {0.0f, 4.0f, 100.0f, "", "4.0", 1.0f, 1.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    s->baseCdSkillA = 6.0f;
    s->baseCdSkillD = 8.0f;
    s->cdSkillA = c.cdA;
    s->cdSkillD = c.cdD;
    s->energySkillU = c.energy;
    hud->Update();
    EXPECT_EQ(hud->txtSkillCooldownTime[0]->text, c.textA);
    EXPECT_EQ(hud->txtSkillCooldownTime[1]->text, c.textD);
    EXPECT_FLOAT_EQ(hud->imgIconSkill[0]->color.a, c.alphaA);
    EXPECT_FLOAT_EQ(hud->imgIconSkill[2]->color.a, c.alphaU);
    EXPECT_NEAR(hud->imgCdCircleTime[0]->fillAmount, c.fillA, 1e-5f);
    EXPECT_NEAR(hud->imgCdCircleTime[2]->fillAmount, c.fillU, 1e-5f);
    // Only the alpha changes: the glyph stays white.
    EXPECT_FLOAT_EQ(hud->imgIconSkill[0]->color.r, 1.0f);
  }
}

TEST_F(HUD_PlayerControllerTest, ReadyUltimateLightsInTheSidesColour) {
  combattest::World w;
  combattest::Fighter& hero =
      w.MakeFighter({"Hero", game::Faction::player, game::UnitType::bos, {0, 0}, 1.0f, w.MakeData()});
  game::PlayerControls controls = game::BuildPlayerControls(w.scene);
  controls.hud->player = hero.hub;
  w.scene.StepFrames(1);
  // The flag is set without touching the energy, so the light is shown to follow the flag alone.
  hero.hub->skill->cdSkillUReady = true;
  controls.hud->Update();
  EXPECT_TRUE(controls.hud->ultimateReady->activeSelf());
  // Index 0 is the colour for the player's side, which is the side the hero was made with.
  EXPECT_EQ(controls.icons->ultimateTintedSprites[0]->color, controls.icons->ultiColorBasedOnSide[0]);
  hero.hub->skill->cdSkillUReady = false;
  controls.hud->Update();
  EXPECT_FALSE(controls.hud->ultimateReady->activeSelf());
  EXPECT_EQ(controls.icons->ultimateTintedSprites[0]->color, controls.icons->defaultUltiButtonColor);
}

}  // namespace
