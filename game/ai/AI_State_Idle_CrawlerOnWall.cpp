#include "game/ai/AI_State_Idle_CrawlerOnWall.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/SpiderCrawler_Mode.h"
#include "game/character/AnimationTakeEvent.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/HitBox.h"

namespace game {

void AI_State_Idle_CrawlerOnWall::Describe(engine::Fields<AI_State_Idle_CrawlerOnWall>& f) {
  f.Field("spiderMode", &AI_State_Idle_CrawlerOnWall::spiderMode)
      .Field("upperWallCheck", &AI_State_Idle_CrawlerOnWall::upperWallCheck)
      .Field("lowerWallCheck", &AI_State_Idle_CrawlerOnWall::lowerWallCheck)
      .Field("wallLayer", &AI_State_Idle_CrawlerOnWall::wallLayer)
      .Field("wonderingTime", &AI_State_Idle_CrawlerOnWall::wonderingTime).Range(0.0f, 60.0f);
}

void AI_State_Idle_CrawlerOnWall::Awake() {
  // It may sit on a child of the fighter, next to the other state overrides.
  mainControll = GetComponentInParent<CharacterMainController>();
  if (!spiderMode) spiderMode = GetComponentInParent<SpiderCrawler_Mode>();
  if (CharacterMainController* hub = mainControll.Get(); hub && !animTakeEvent)
    animTakeEvent = hub->GetComponentInChildren<AnimationTakeEvent>(true);
}

void AI_State_Idle_CrawlerOnWall::Start() {
  // Layer names resolve once the physics settings are loaded.
  if (wallLayer.bits == 0) wallLayer = engine::LayerMask::GetMask({"Ground", "DestroyableWall"});
}

bool AI_State_Idle_CrawlerOnWall::Probe(const HitBox* box) const {
  return box && engine::Physics2D::OverlapBox(scene(), box->transform().position(), box->size, 0.0f, wallLayer);
}

void AI_State_Idle_CrawlerOnWall::Action() {
  CharacterMainController* hub = mainControll.Get();
  SpiderCrawler_Mode* mode = spiderMode.Get();
  CharacterMovement* mv = hub ? hub->move.Get() : nullptr;
  if (!hub || !mode || !mv) return;
  AnimationTakeEvent* take = animTakeEvent.Get();
  HitBox* chase = mode->chase.Get();
  if (!mode->OnWallMode) {
    engine::Log::Info(" IDLE");
    if (take) take->isAnimationMoveSetFromOutsideVelocity = false;
    mv->isMovingHorizontal = true;
    if (chase) chase->radius = mode->defaultDetection.chaseRadius;
    flagGetDir = false;
    return;
  }
  if (take) take->isAnimationMoveSetFromOutsideVelocity = true;
  if (chase) chase->radius = 0.0f;
  if (!flagGetDir) {
    currentWonderingTime = wonderingTime;
    const bool up = Probe(upperWallCheck.Get()), down = Probe(lowerWallCheck.Get());
    if (up && down) moveIndex = engine::Random::value() < 0.5f ? 1 : 2;
    else if (down) moveIndex = 2;
    else if (up) moveIndex = 1;
    else moveIndex = 0;
    flagGetDir = true;
  }
  if (moveIndex == 0) return;
  if (currentWonderingTime > 0.0f) {
    Wander();
    return;
  }
  if (engine::Animator* a = hub->animator()) a->SetBool("IsMove", false);
  mode->ShrinkDetection(false);
  if (engine::Rigidbody2D* rb = hub->body()) rb->SetVelocity({0.0f, 0.0f});
  flagGetDir = false;
}

void AI_State_Idle_CrawlerOnWall::Wander() {
  CharacterMainController* hub = mainControll.Get();
  CharacterMovement* mv = hub->move.Get();
  currentWonderingTime -= engine::Time::deltaTime();
  mv->isMovingHorizontal = false;
  engine::Rigidbody2D* rb = hub->body();
  if (engine::Animator* a = hub->animator()) {
    a->SetBool("IsMove", true);
    a->SetFloat("xSpeed", rb ? std::fabs(rb->velocity().y) : 0.0f);
  }
  const bool up = moveIndex == 1;
  if (!Probe(up ? upperWallCheck.Get() : lowerWallCheck.Get())) {
    // The wall ends that way: stop here rather than crawl off it.
    currentWonderingTime = 0.0f;
    return;
  }
  mv->isMovingUp = up;
  if (AI_Basic* brain = GetComponentInParent<AI_Basic>()) brain->Move(up ? 1 : -1);
  else hub->Move(up ? 1.0f : -1.0f);
}

SIDEBRAWL_COMPONENT(AI_State_Idle_CrawlerOnWall);

}  // namespace game
