#include "game/skills/Sniper_LaserStrechToPlayer.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/CharacterMainController.h"
#include "game/skills/AnimationSkill.h"

namespace game {

void Sniper_LaserStrechToPlayer::Describe(engine::Fields<Sniper_LaserStrechToPlayer>& f) {
  f.Field("skill", &Sniper_LaserStrechToPlayer::skill)
      .Field("laserSprite", &Sniper_LaserStrechToPlayer::laserSprite)
      .Field("magicValue", &Sniper_LaserStrechToPlayer::magicValue).Range(0.01f, 1000.0f);
}

void Sniper_LaserStrechToPlayer::Awake() {
  mainController = GetComponentInParent<CharacterMainController>();
  if (!laserSprite) laserSprite = GetComponentInChildren<engine::SpriteRenderer>(true);
}

void Sniper_LaserStrechToPlayer::Start() { aim_ = HookRef<AimPointSource>(dynamic_cast<AimPointSource*>(skill.Get())); }

void Sniper_LaserStrechToPlayer::LateUpdate() {
  const AimPointSource* source = aim_.Get();
  const std::optional<engine::Vec2> aim = source ? source->LaserAimPoint() : std::nullopt;
  engine::Transform& t = transform();
  engine::SpriteRenderer* sprite = laserSprite.Get();
  if (!aim || magicValue <= 0.0f) {
    t.SetLocalScale({1.0f, 1.0f});
    if (sprite) sprite->SetEnabled(false);
    return;
  }
  // Measured in the parent's frame, so a fighter facing left (negative x scale) turns
  // the beam with it and the length comes out in the sprite's own units.
  engine::Transform* parent = t.parent();
  const engine::Vec2 from = t.position();
  const engine::Vec2 local = parent ? parent->InverseTransformPoint(*aim) - parent->InverseTransformPoint(from) : *aim - from;
  const float length = std::sqrt(local.x * local.x + local.y * local.y);
  t.SetLocalRotation(std::atan2(local.y, local.x) * 180.0f / 3.14159265f);
  t.SetLocalScale({length / magicValue, t.localScale().y});
  if (sprite) sprite->SetEnabled(true);
}

SIDEBRAWL_COMPONENT(Sniper_LaserStrechToPlayer);

}  // namespace game
