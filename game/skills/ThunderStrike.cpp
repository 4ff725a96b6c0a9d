#include "game/skills/ThunderStrike.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/character/HitBox.h"
#include "game/skills/AnimationSkill.h"
#include "game/skills/SkillBlast.h"

namespace game {

void ThunderStrike::Awake() {
  if (!hitBox) hitBox = GetComponent<HitBox>();
  if (engine::Animator* a = GetComponent<engine::Animator>())
    Listen(a->OnEvent("Action"), [this](const engine::AnimationEvent& e) { Action(e.stringParameter); });
}

void ThunderStrike::OnDisable() {
  hitActive = false;
  enemiesHitted.clear();
}

void ThunderStrike::InitializeThunderStrike(Faction side, Hit& hitSource) {
  factionSide = side;
  if (side == Faction::player) layerHit = engine::LayerMask::GetMask({"Enemy", "DestroyableItem"});
  else if (side == Faction::enemy) layerHit = engine::LayerMask::GetMask({"Player", "DestroyableItem"});
  // The caster's record is shared by its strikes; it names the latest one as the source.
  hitSource.hitSource = &gameObject();
  hit = hitSource;
  enemiesHitted.clear();
}

void ThunderStrike::Action(std::string_view a) {
  if (a == "HitStart") {
    hitActive = true;
  } else if (a == "HitFinish") {
    hitActive = false;
    enemiesHitted.clear();
    StartCoroutine(SwitchOffLater());
  }
}

engine::Routine ThunderStrike::SwitchOffLater() {
  co_await engine::WaitForSeconds(kSwitchOffDelay);
  engine::Transform* p = parent.Get();
  (p ? p->gameObject() : gameObject()).SetActive(false);
}

void ThunderStrike::Update() {
  if (!hitActive || AnimationSkill::IsGamePaused()) return;
  SkillBlast blast;
  if (engine::GameObject* g = blast.Skill(enemiesHitted, SkillDirection::blastHorizontalUp, &transform(), hitBox.Get(), hit, layerHit))
    enemiesHitted.emplace_back(g);
}

SIDEBRAWL_COMPONENT(ThunderStrike);

}  // namespace game
