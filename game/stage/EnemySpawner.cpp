#include "game/stage/EnemySpawner.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/Character_Audio.h"
#include "game/units/UnitBase.h"

namespace game {

void EnemySpawner::Describe(engine::Fields<EnemySpawner>& f) {
  f.Field("audioC", &EnemySpawner::audioC)
      .Field("spawnOffset", &EnemySpawner::spawnOffset).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("direction", &EnemySpawner::direction)
      .Field("moveRangeDuration", &EnemySpawner::moveRangeDuration).Range(0, engine::Limits::kDuration)
      .Field("detectorLayerMask", &EnemySpawner::detectorLayerMask)
      .Field("detectorOffsetPoint", &EnemySpawner::detectorOffsetPoint).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("detectorRadius", &EnemySpawner::detectorRadius).Range(0, 100)
      .Field("shutter", &EnemySpawner::shutter).Required()
      .Field("shutterRise", &EnemySpawner::shutterRise).Range(0, 50)
      .Field("lamp", &EnemySpawner::lamp)
      .Field("lampOpenColor", &EnemySpawner::lampOpenColor)
      .Field("lampClosedColor", &EnemySpawner::lampClosedColor);
}

void EnemySpawner::Awake() {
  anim = GetComponentInChildren<engine::Animator>(true);
  if (!audioC) audioC = GetComponentInChildren<Character_Audio>(true);
  if (engine::Transform* s = shutter.Get()) shutterRest_ = s->localPosition();
  if (engine::SpriteRenderer* l = lamp.Get()) l->color = lampClosedColor;
}

bool EnemySpawner::PlayerNear() const {
  const engine::Vec2 p = transform().position();
  const engine::Vec2 centre{p.x + detectorOffsetPoint.x, p.y + detectorOffsetPoint.y};
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(scene(), centre, detectorRadius, detectorLayerMask)) {
    const UnitBase* u = c ? c->gameObject().GetComponentInParent<UnitBase>() : nullptr;
    if (u && u->type == UnitType::bos && u->unitFaction == Faction::player && u->mainControll) return true;
  }
  return false;
}

void EnemySpawner::Update() {
  readySpawn = !PlayerNear();
  if (!readySpawn && !open_) CloseSound();
  engine::Transform* s = shutter.Get();
  if (!s || anim) return;
  const float target = open_ ? shutterRise : 0.0f;
  const float step = kShutterSpeed * engine::Time::deltaTime();
  shutterOpen_ = shutterOpen_ < target ? std::min(target, shutterOpen_ + step) : std::max(target, shutterOpen_ - step);
  s->SetLocalPosition(shutterRest_ + engine::Vec2{0.0f, shutterOpen_});
}

void EnemySpawner::Spawn(const engine::Template* unit, engine::GameObject*& spawnedUnit, engine::Transform* parent) {
  spawnedUnit = engine::Instantiate(unit, scene(), transform().position() + spawnOffset, parent);
}

void EnemySpawner::SetOpen(bool open) {
  open_ = open;
  if (engine::Animator* a = anim.Get()) a->SetBool("Open", open);
  if (engine::SpriteRenderer* l = lamp.Get()) l->color = open ? lampOpenColor : lampClosedColor;
}

void EnemySpawner::OpenSound() {
  flagSfxClose = false;
  if (flagSfxOpen) return;
  flagSfxOpen = true;
  Character_Audio* audio = audioC.Get();
  engine::AudioSource* source = audio ? audio->source.Get() : nullptr;
  if (source) {
    source->Stop();
    source->loop = false;
  }
  if (audio) audio->Play("On");
  CancelInvoke("Stay");
  Invoke("Stay", kStayDelay, [this] {
    Character_Audio* a = audioC.Get();
    engine::AudioSource* src = a ? a->source.Get() : nullptr;
    // Closed again in the meantime: the hum would outlast the door.
    if (!src || !flagSfxOpen) return;
    src->clip = a->GetClip("Stay");
    src->loop = true;
    src->Play();
  });
}

void EnemySpawner::CloseSound() {
  flagSfxOpen = false;
  if (flagSfxClose) return;
  flagSfxClose = true;
  CancelInvoke("Stay");
  Character_Audio* audio = audioC.Get();
  engine::AudioSource* source = audio ? audio->source.Get() : nullptr;
  if (source) {
    source->Stop();
    source->loop = false;
  }
  if (audio) audio->Play("On");
}

SIDEBRAWL_COMPONENT(EnemySpawner);

}  // namespace game
