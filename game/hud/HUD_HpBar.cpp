#include "game/hud/HUD_HpBar.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterMainController.h"
#include "game/character/Character_StaggerBar.h"
#include "game/units/Stats.h"
#include "game/hud/HudPortraits.h"
#include "game/units/UnitBase.h"

namespace game {

// 170 damage gives 10 units for 0.68 s. Strength tops out at 20 units from 340 damage, time at 1 s
// from 250; negative damage gives no shake.
engine::Vec2 HUD_HpBar::ShakeFor(float damage) {
  const float d = std::max(damage, 0.0f);
  return {std::min(d / 17.0f, 20.0f), std::min(d / 250.0f, 1.0f)};
}

void HUD_HpBar::Awake() { originalPos = transform().localPosition(); }

void HUD_HpBar::Start() {
  if (engine::Image* fill = imgFillHpBar.Get()) fill->gameObject().SetActive(true);
}

void HUD_HpBar::ShowHpBar(float currentHP, const std::string& avatar, CharacterMainController* controller) {
  // A null controller leaves the remembered one and the name as they are; the caller then sets the
  // name.
  if (controller) {
    mainController = controller;
    if (auto* unit = controller->GetComponent<UnitBase>())
      SetName(unit->unitData ? unit->unitData->unitName : controller->gameObject().name());
  }
  if (engine::Image* fill = imgFillHpBar.Get()) fill->fillAmount = std::clamp(currentHP, 0.0f, 1.0f);
  avatar_ = avatar;
  if (engine::Image* face = imgAvatar.Get()) face->sprite = HudPortraits::Ensure(avatar);
  // A bar shown again with health left (a heal, the next fighter) keeps its place.
  CancelInvoke("Hide");
  if (currentHP <= 0.0f) Invoke("Hide", kHideDelay, [this] { gameObject().SetActive(false); });
}

void HUD_HpBar::UpdateUltiEnergy(float energyFill) {
  engine::Image* img = imgFillUltiEnergy.Get();
  if (img && img->gameObject().activeInHierarchy()) img->fillAmount = std::clamp(energyFill, 0.0f, 1.0f);
}

void HUD_HpBar::UpdateUltiUseTimeLeft(float percentage) {
  engine::Log::Info("ULTI Percent: {}", percentage);
  if (engine::Image* img = imgFillUltiEnergy.Get()) img->fillAmount = std::clamp(percentage, 0.0f, 1.0f);
}

// A new hit replaces a running shake and does not add to it, so a weak hit can cut a strong one
// short.
void HUD_HpBar::HitHPBarShake(float damage) {
  const engine::Vec2 s = ShakeFor(damage);
  shakeAmount = s.x;
  shakeDuration = s.y;
}

void HUD_HpBar::SetName(const std::string& name) {
  if (engine::Text* t = txtCharacterName.Get()) t->text = name;
}

float HUD_HpBar::fill() const {
  const engine::Image* f = imgFillHpBar.Get();
  return f ? f->fillAmount : 0.0f;
}

std::string HUD_HpBar::unitName() const {
  const engine::Text* t = txtCharacterName.Get();
  return t ? t->text : std::string();
}

void HUD_HpBar::Update() {
  CharacterMainController* hub = mainController.Get();
  const UnitBase* unit = hub ? hub->GetComponent<UnitBase>() : nullptr;
  // The stagger fill shows for a unit that wears a stagger armour, with its frame when it
  // has one of its own below the bar.
  if (engine::Image* stagger = imgFillStaggerBar.Get()) {
    if (staggerFor_.Get() != hub) BindStagger(hub);
    engine::Transform* frame = stagger->transform().parent();
    engine::GameObject& shown = frame && frame != &transform() ? frame->gameObject() : stagger->gameObject();
    const bool want = staggerBar_.Get() != nullptr;
    if (shown.activeSelf() != want) shown.SetActive(want);
  }
  if (unit && unit->unitData) {
    const bool hurt = unit->isHitted || unit->isStatusStun || unit->isKnockdown;
    const std::string& face = hurt ? unit->unitData->visual.hurt : unit->unitData->visual.avatar;
    if (engine::Image* img = imgAvatar.Get()) img->sprite = HudPortraits::Ensure(face);
  }
  if (shakeDuration > 0.0f) {
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    engine::Vec2 p;
    do p = {d(shakeRandom_), d(shakeRandom_)};
    while (p.SqrLength() > 1.0f);
    transform().SetLocalPosition(originalPos + p * shakeAmount);
    shakeDuration -= engine::Time::unscaledDeltaTime();
    return;
  }
  shakeDuration = 0.0f;
  transform().SetLocalPosition(originalPos);
}

void HUD_HpBar::BindStagger(CharacterMainController* hub) {
  staggerFor_ = hub;
  staggerBar_ = hub ? hub->GetComponent<Character_StaggerBar>() : nullptr;
  flagInitilizeStaggerBar = hub != nullptr;
  staggerSubs_.clear();
  Character_StaggerBar* bar = staggerBar_.Get();
  const Stats* stats = hub ? hub->stats.Get() : nullptr;
  if (!bar || (stats && !stats->hasStaggerBar)) {
    staggerBar_ = nullptr;
    return;
  }
  if (engine::Image* img = imgFillStaggerBar.Get()) img->fillAmount = std::clamp(bar->percent(), 0.0f, 1.0f);
  auto setFill = [this](float p) {
    if (engine::Image* img = imgFillStaggerBar.Get()) img->fillAmount = std::clamp(p, 0.0f, 1.0f);
  };
  for (StaggerUpdate* e : {&bar->OnCharge, &bar->OnDecrease, &bar->OnEmpty, &bar->OnFull})
    staggerSubs_.push_back(e->Connect(setFill));
}

float HUD_HpBar::staggerFill() const {
  const engine::Image* img = imgFillStaggerBar.Get();
  return img && staggerBar_ ? img->fillAmount : -1.0f;
}

SIDEBRAWL_COMPONENT(HUD_HpBar);

}  // namespace game
