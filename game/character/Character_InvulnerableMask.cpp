#include "game/character/Character_InvulnerableMask.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/anim/Rig.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/CharacterMainController.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

void Character_InvulnerableMask::Describe(engine::Fields<Character_InvulnerableMask>& f) {
  f.Field("isCloacking", &Character_InvulnerableMask::isCloacking);
}

void Character_InvulnerableMask::Awake() { mainControll = GetComponent<CharacterMainController>(); }

void Character_InvulnerableMask::Start() { CollectSprites(); }

void Character_InvulnerableMask::CollectSprites() {
  spriteToMask.clear();
  ownAlpha_.clear();
  ownOutlineAlpha_.clear();
  if (auto* rig = GetComponentInChildren<engine::RigBuilder>(true)) rigRoot_ = rig->rigRoot();
  engine::Transform* look = transform().Find("Animation");
  engine::GameObject* root = look ? &look->gameObject() : &gameObject();
  for (engine::SpriteRenderer* sr : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    spriteToMask.emplace_back(sr);
    ownAlpha_.push_back(sr->color.a);
    ownOutlineAlpha_.push_back(sr->outlineColor.a);
  }
}

void Character_InvulnerableMask::ApplyAlpha(float alpha) {
  for (size_t i = 0; i < spriteToMask.size(); ++i)
    if (engine::SpriteRenderer* sr = spriteToMask[i].Get()) {
      sr->color.a = ownAlpha_[i] * alpha;
      sr->outlineColor.a = ownOutlineAlpha_[i] * alpha;
    }
}

void Character_InvulnerableMask::LateUpdate() {
  // A new look (an awakening, a cyber form) builds new sprites.
  // So does a look rebuilt in place (a side's accessories): its old sprites are gone.
  const bool lostSprites = std::any_of(spriteToMask.begin(), spriteToMask.end(), [](const auto& r) { return !r; });
  if (auto* rig = GetComponentInChildren<engine::RigBuilder>(true); lostSprites || (rig && rig->rigRoot() != rigRoot_.Get())) {
    RestoreAlpha();
    CollectSprites();
  }
  const float dt = engine::Time::deltaTime();
  if (isCloacking) {
    if (!flagRetreat) {
      flagRetreat = true;
      flagInvul = false;
      phase_ = 0.0f;
    }
    // 0 -> peak -> 0 over two half periods, again while the cloak holds.
    phase_ = std::fmod(phase_ + dt, 2.0f * kShimmerHalf);
    const float up = phase_ < kShimmerHalf ? phase_ : 2.0f * kShimmerHalf - phase_;
    alphaLerp = kCloakAlpha * up / kShimmerHalf;
    ApplyAlpha(alphaLerp);
    return;
  }
  if (flagRetreat) {
    RestoreAlpha();
    engine::Log::Warn("Cloak off");
    flagRetreat = false;
  }
  CharacterMainController* hub = mainControll.Get();
  UnitBase* unit = hub ? hub->unitBase.Get() : nullptr;
  Stats* stats = hub ? hub->stats.Get() : nullptr;
  const bool protectedNow = hub && unit && unit->isAlive && !(stats && stats->isUsingSkill) &&
                            !hub->CekStatusCanUse(SkillType::TakeSkillDamage);
  if (protectedNow) {
    if (!flagInvul) {
      flagInvul = true;
      phase_ = 0.0f;
    }
    phase_ = std::fmod(phase_ + dt, 2.0f * kBlinkStep);
    alphaLerp = phase_ < kBlinkStep ? kBlinkHigh : kBlinkLow;
    ApplyAlpha(alphaLerp);
    return;
  }
  if (flagInvul) {
    RestoreAlpha();
    flagInvul = false;
  }
}

SIDEBRAWL_COMPONENT(Character_InvulnerableMask);

}  // namespace game
