#include "game/hud/HUD_BuffIcon.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/character/CharacterMainController.h"
#include "game/hud/HUD_HpBar.h"
#include "game/units/UnitBase.h"

namespace game {

void HUD_BuffIcon::Awake() {
  if (!buffParent) buffParent = &transform();
  if (!hpBar) hpBar = GetComponentInParent<HUD_HpBar>(true);
}

void HUD_BuffIcon::Update() {
  HUD_HpBar* bar = hpBar.Get();
  CharacterMainController* shown = bar ? bar->mainController.Get() : nullptr;
  // The bound fighter gone: its buffs are no one's now.
  if (bound_ && !mainControll) {
    Clear();
    bound_ = false;
  }
  if (shown && shown != mainControll.Get()) Bind(shown);
}

void HUD_BuffIcon::OnDisable() {
  // Hidden with a bar whose fighter is gone: the icons go now, not when a next fighter comes.
  if (bound_ && !mainControll) {
    Clear();
    bound_ = false;
  }
}

void HUD_BuffIcon::Bind(CharacterMainController* hub) {
  Clear();
  mainControll = hub;
  bound_ = true;
  UnitBase* unit = hub->GetComponent<UnitBase>();
  if (!unit) return;
  add_ = unit->OnBuffAdd.Connect([this](int i) { AddBuff(i); });
  remove_ = unit->OnBuffRemove.Connect([this](int i) { RemoveBuff(i); });
  // Buffs already running when the bar took this fighter.
  for (const UnitStatusEffect& s : unit->statusEffect) {
    if (s.statusName == "DamageReduce") AddBuff(UnitBase::kBuffDamageReduce);
    if (s.statusName == "DamageIncrease") AddBuff(UnitBase::kBuffDamageIncrease);
  }
}

void HUD_BuffIcon::Clear() {
  add_.Disconnect();
  remove_.Disconnect();
  for (BuffIconActive& b : buffActive)
    if (engine::GameObject* g = b.buff.Get()) Destroy(g);
  buffActive.clear();
}

void HUD_BuffIcon::AddBuff(int buffIndex) {
  if (buffIndex < 0 || buffIndex >= static_cast<int>(prefabBuffIcon.size()) || !prefabBuffIcon[buffIndex]) return;
  engine::GameObject* icon = engine::Instantiate(prefabBuffIcon[buffIndex], scene(), buffParent.Get());
  if (icon) buffActive.push_back({icon, buffIndex});
}

void HUD_BuffIcon::RemoveBuff(int buffIndex) {
  std::erase_if(buffActive, [&](BuffIconActive& b) {
    if (b.buffIndex != buffIndex) return false;
    if (engine::GameObject* g = b.buff.Get()) Destroy(g);
    return true;
  });
}

std::vector<int> HUD_BuffIcon::Shown() const {
  std::vector<int> out;
  if (!mainControll) return out;
  for (const BuffIconActive& b : buffActive)
    if (b.buff) out.push_back(b.buffIndex);
  return out;
}

SIDEBRAWL_COMPONENT(HUD_BuffIcon);

}  // namespace game
