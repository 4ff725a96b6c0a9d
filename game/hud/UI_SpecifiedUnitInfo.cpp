#include "game/hud/UI_SpecifiedUnitInfo.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/HudPortraits.h"
#include "game/units/CharacterData.h"
#include "game/units/UnitBase.h"

namespace game {

SIDEBRAWL_COMPONENT(UI_SpecifiedUnitInfo);

void UI_SpecifiedUnitInfo::GetUnit(engine::GameObject* unitPass) {
  unit = unitPass;
  auto* core = unitPass ? unitPass->GetComponent<UnitBase>() : nullptr;
  if (!core) return;
  if (engine::Image* icon = unitIcon.Get(); icon && core->unitData && !core->unitData->visual.avatar.empty())
    icon->sprite = HudPortraits::Ensure(core->unitData->visual.avatar);
  if (engine::Text* t = unitName.Get()) t->text = core->unitData ? core->unitData->unitName : unitPass->name();
  Listen(core->OnTakeHit, [this](const Hit*, engine::GameObject*) { Refresh(); });
  Listen(core->OnRecieveHp, [this](const Hit*, engine::GameObject*) { Refresh(); });
  Listen(core->OnDie, [this](engine::GameObject*, engine::Vec2) { Destroy(&gameObject()); });
  Refresh();
}

void UI_SpecifiedUnitInfo::Refresh() {
  engine::GameObject* g = unit.Get();
  auto* core = g ? g->GetComponent<UnitBase>() : nullptr;
  engine::Image* fill = hpFill.Get();
  if (!core || !fill) return;
  fill->fillAmount = core->maxHealth > 0 ? std::clamp(core->currentHealth / core->maxHealth, 0.0f, 1.0f) : 0.0f;
}

}  // namespace game
