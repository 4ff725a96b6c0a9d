/*
 * Copies the player's skill state into the button widgets every frame. Start delays the first
 * binding until the registry can know the player; Update then follows that fighter's
 * CharacterSkill and binds again if the fighter goes away. It only reads the skill state, so
 * cooldowns and energy must be advanced elsewhere.
 */
#include "game/input/HUD_PlayerController.h"

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterSkill.h"
#include "game/units/CharacterCounter.h"

namespace game {

namespace {
void SetFill(const engine::Ref<engine::Image>& image, float amount) {
  if (engine::Image* i = image.Get()) i->fillAmount = engine::mathf::Clamp01(amount);
}
// Only the alpha changes: the icon keeps the tint it was given.
void SetAlpha(const engine::Ref<engine::Image>& image, float alpha) {
  if (engine::Image* i = image.Get()) i->color.a = alpha;
}
// Zero or less clears the text, so a ready skill shows no number.
void SetCooldownText(const engine::Ref<engine::Text>& text, float seconds) {
  if (engine::Text* t = text.Get()) t->text = seconds > 0.0f ? fmt::format("{:.1f}", seconds) : std::string();
}
// Share of the cooldown already served: 3 s left of 12 gives 0.75. A base of zero counts as ready
// and avoids the division.
float Remaining(float cd, float base) { return base > 0.0f ? 1.0f - cd / base : 1.0f; }
}  // namespace

void HUD_PlayerController::Start() {
  // The player registers 0.01 s after its start; this waits a little longer.
  Invoke("PlayerRegist", 0.1f, [this] { PlayerRegist(); });
}

void HUD_PlayerController::PlayerRegist() {
  if (!CharacterCounter::instance) return;
  if (engine::GameObject* p = CharacterCounter::instance->player.Get()) {
    player = p->GetComponent<CharacterMainController>();
    bound_ = true;
  }
}

void HUD_PlayerController::Update() {
  // A development scene brings the player's fighter back after it dies.
  if (bound_ && !player) PlayerRegist();
  CharacterMainController* hub = player.Get();
  CharacterSkill* s = hub ? hub->skill.Get() : nullptr;
  // Without a fighter or its skill component the widgets keep their last state.
  if (!s) return;
  // Slot 2 is the ultimate: energy 40 fills 0.4 while charging, and the time left drives the same
  // ring while it runs.
  SetFill(imgCdCircleTime[2], s->isUltimateUse ? s->percentUltiTimeLeft : s->energySkillU / 100.0f);
  SetFill(imgCdCircleTime[0], Remaining(s->cdSkillA, s->baseCdSkillA));
  SetFill(imgCdCircleTime[1], Remaining(s->cdSkillD, s->baseCdSkillD));
  SetCooldownText(txtSkillCooldownTime[0], s->cdSkillA);
  SetAlpha(imgIconSkill[0], s->cdSkillA > 0.0f ? kDimmedAlpha : 1.0f);
  SetCooldownText(txtSkillCooldownTime[1], s->cdSkillD);
  SetAlpha(imgIconSkill[1], s->cdSkillD > 0.0f ? kDimmedAlpha : 1.0f);
  SetAlpha(imgIconSkill[2], s->energySkillU < 100.0f ? kDimmedAlpha : 1.0f);
  ControllerIcon* icons = iconControll.Get();
  // The glow and the tint follow the ready flag, not the energy that dims the icon.
  if (s->cdSkillUReady) {
    if (engine::GameObject* g = ultimateReady.Get()) g->SetActive(true);
    if (icons) icons->ChangeUltiButtonToActive();
  } else {
    if (engine::GameObject* g = ultimateReady.Get()) g->SetActive(false);
    if (icons) icons->ChangeUltiButtonToNormal();
  }
}

SIDEBRAWL_COMPONENT(HUD_PlayerController);

}  // namespace game
