#include "game/ai/SpiderCrawler_Mode.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ai/AIQueries.h"
#include "game/ai/AI_Basic.h"
#include "game/ai/AI_State.h"
#include "game/ai/ProblemChecker.h"
#include "game/ai/SkillChecker.h"
#include "game/ai/SkillChecker_GoToWall.h"
#include "game/character/CharacterCombat.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/GroundChecker.h"
#include "game/character/HitBox.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"

namespace game {

namespace {
const engine::Vec2 kShadowOnWall{-0.318f, 0.235f};  // x toward the wall (times facing)
const engine::Vec2 kShadowOnGround{0.0f, -0.148f};
constexpr int kShadowOrderOnWall = 101;
constexpr int kShadowOrderOnGround = 8;
}  // namespace

void SpiderCrawler_Mode::Describe(engine::Fields<SpiderCrawler_Mode>& f) {
  f.Field("animMode", &SpiderCrawler_Mode::animMode)
      .Field("unWantedProblemChecker", &SpiderCrawler_Mode::unWantedProblemChecker)
      .Field("unWantedSkillChecker", &SpiderCrawler_Mode::unWantedSkillChecker)
      .Field("chaseOverride", &SpiderCrawler_Mode::chaseOverride)
      .Field("maxAtkCount", &SpiderCrawler_Mode::maxAtkCount).Range(1, 100)
      .Field("sight", &SpiderCrawler_Mode::sight)
      .Field("chase", &SpiderCrawler_Mode::chase)
      .Field("combat", &SpiderCrawler_Mode::combat)
      .Field("shadow", &SpiderCrawler_Mode::shadow)
      .Field("look", &SpiderCrawler_Mode::look)
      .Field("wallLookOffset", &SpiderCrawler_Mode::wallLookOffset).Range(-engine::Limits::kDistance, engine::Limits::kDistance)
      .Field("onWallGroundDetectionSize", &SpiderCrawler_Mode::onWallGroundDetectionSize).Range(0, engine::Limits::kDistance)
      .Field("onWallGroundDetectionOffset", &SpiderCrawler_Mode::onWallGroundDetectionOffset).Range(-engine::Limits::kDistance, engine::Limits::kDistance);
}

void SpiderCrawler_Mode::Awake() {
  mainControll = GetComponent<CharacterMainController>();
  if (!anim) anim = GetComponentInChildren<engine::Animator>(true);
}

void SpiderCrawler_Mode::Start() {
  CharacterMainController* hub = mainControll.Get();
  if (UnitBase* unit = GetComponent<UnitBase>())
    Listen(unit->OnTakeHit, [this](const Hit*, engine::GameObject*) {
      if (OnWallMode) FallTrigger();
    });
  if (CharacterCombat* c = hub ? hub->combat.Get() : nullptr)
    Listen(c->OnStartAttack, [this] {
      waitedOnWall_ = 0.0f;
      if (++currentAtkCount >= maxAtkCount) ShrinkDetection(true);
    });
  defaultDetection = DetectionSizes::Of(sight.Get(), chase.Get(), combat.Get());
  if (GroundChecker* g = hub ? hub->groundCheck.Get() : nullptr) {
    // GroundChecker fills its unauthored mask in its own Start, which ran before (it
    // sits earlier on the object).
    defaultGroundDetectionSize = g->groundDetectorSize;
    defaultGroundDetectionOffset = g->groundDetectorOffset;
    defaultLayerGroundDetection = g->layerGroundDetect;
  }
  onWallLayerGroundDetection = defaultLayerGroundDetection;
  onWallLayerGroundDetection.bits |= engine::LayerMask::GetMask({"DestroyableWall"}).bits;
  remembered_ = true;
  goToWall_ = GetComponentInChildren<SkillChecker_GoToWall>(true);
  SetChaseOverride(0);
}

void SpiderCrawler_Mode::SetCheckers(bool active) {
  for (auto& r : unWantedProblemChecker)
    if (ProblemChecker* p = r.Get()) p->isActive = active;
  for (auto& r : unWantedSkillChecker)
    if (SkillChecker* s = r.Get()) s->isActive = active;
}

void SpiderCrawler_Mode::SetChaseOverride(int index) {
  if (AI_Basic* brain = GetComponent<AI_Basic>()) {
    AI_State* want = chaseOverride[static_cast<size_t>(index)].Get();
    if (brain->chaseStateOverride.Get() != want) brain->chaseStateOverride = want;
  }
}

void SpiderCrawler_Mode::SetAnimMode(int index) {
  engine::Animator* a = anim.Get();
  engine::AnimatorController* c = animMode[static_cast<size_t>(index)];
  if (a && c) a->SetController(c);
  if (engine::Transform* t = look.Get()) {
    if (index == 1 && !lookRest_) lookRest_ = t->localPosition();
    t->SetLocalRotation(index == 1 ? kWallLookTurn : 0.0f);
    if (lookRest_) t->SetLocalPosition(index == 1 ? *lookRest_ + wallLookOffset : *lookRest_);
  }
}

void SpiderCrawler_Mode::SwitchGroundDetection(bool onWall) {
  CharacterMainController* hub = mainControll.Get();
  GroundChecker* g = hub ? hub->groundCheck.Get() : nullptr;
  if (g && remembered_) {
    if (onWall) {
      g->groundDetectorSize = onWallGroundDetectionSize;
      // The probe's offset is in the world: on the wall's side, whichever way that is.
      g->groundDetectorOffset = {std::fabs(onWallGroundDetectionOffset.x) * wallSide_, onWallGroundDetectionOffset.y};
      g->layerGroundDetect = onWallLayerGroundDetection;
    } else {
      g->groundDetectorSize = defaultGroundDetectionSize;
      g->groundDetectorOffset = defaultGroundDetectionOffset;
      g->layerGroundDetect = defaultLayerGroundDetection;
    }
  }
  engine::GameObject* s = shadow.Get();
  if (!s) return;
  // The shadow is a child of the mirrored root: a local x toward the wall is -1 times
  // facing away from it.
  const float facing = ai::Facing(gameObject());
  const float towardWallLocal = wallSide_ * facing;
  s->transform().SetLocalPosition(onWall ? engine::Vec2{std::fabs(kShadowOnWall.x) * towardWallLocal, kShadowOnWall.y}
                                         : kShadowOnGround);
  s->transform().SetLocalRotation(onWall ? 90.0f : 0.0f);
  if (auto* r = s->GetComponent<engine::SpriteRenderer>())
    r->sortingOrder = onWall ? kShadowOrderOnWall : kShadowOrderOnGround;
}

void SpiderCrawler_Mode::OnWallTrigger() {
  if (OnWallMode) return;
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  GroundChecker* g = hub->groundCheck.Get();
  const float side = g ? g->WallSide() : 0.0f;
  wallSide_ = side != 0.0f ? side : ai::Facing(gameObject());
  // Back to the wall, looking out at the street it shoots into.
  if (CharacterMovement* mv = hub->move.Get()) {
    mv->ForceFacingEnemy(-wallSide_);
    mv->isMovingHorizontal = false;
  }
  if (engine::Rigidbody2D* rb = hub->body()) rb->SetVelocity({0.0f, 0.0f});
  hub->SetGravityScale(0.0f);
  // A jump it was winding up for would throw it off the wall once its clip fires.
  if (Stats* st = hub->stats.Get()) {
    st->isJumping = false;
    st->isInputJumping = false;
    st->isStickOnWall = false;
  }
  if (engine::Animator* a = anim.Get()) {
    a->ResetTrigger("Jump");
    a->Play("Idle");
  }
  OnWallMode = true;
  isFalling = false;
  waitedOnWall_ = 0.0f;
  SwitchGroundDetection(true);
  SetChaseOverride(1);
  SetAnimMode(1);
  SetCheckers(false);
  engine::Log::Info("ON WALLL");
}

void SpiderCrawler_Mode::FallTrigger() {
  CharacterMainController* hub = mainControll.Get();
  isFalling = true;
  flagForce = false;
  if (hub) hub->SetGravityScale(1.0f);
  OnWallMode = false;
  if (CharacterMovement* mv = hub ? hub->move.Get() : nullptr) {
    mv->isMovingHorizontal = true;
    mv->isMovingUp = false;
  }
  SwitchGroundDetection(false);
  SetChaseOverride(0);
  SetAnimMode(0);
  engine::Log::Info("ON FALLL");
}

void SpiderCrawler_Mode::ResetFall() {
  isFalling = false;
  SetCheckers(true);
}

void SpiderCrawler_Mode::ShrinkDetection(bool shrink) {
  (shrink ? DetectionSizes{} : defaultDetection).ApplyTo(sight.Get(), chase.Get(), combat.Get());
  if (shrink) {
    if (AI_Basic* brain = GetComponent<AI_Basic>()) {
      brain->target.Reset();
      brain->currentState = AI_Basic::State::idle;
    }
  } else {
    // A fresh volley after each wander, rather than a single shot from then on.
    currentAtkCount = 0;
  }
}

void SpiderCrawler_Mode::FixedUpdate() {
  // The ground probe meets the wall as ground, and ground puts gravity back on: on the
  // wall it stays off for every physics step.
  if (OnWallMode)
    if (CharacterMainController* hub = mainControll.Get()) hub->SetGravityScale(0.0f);
}

void SpiderCrawler_Mode::Update() {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  const Stats* st = hub->stats.Get();
  if (isFalling && st) {
    if (st->onGround) {
      flagForce = false;
      ResetFall();
    } else if (!flagForce) {
      flagForce = true;
      if (engine::Rigidbody2D* rb = hub->body())
        rb->AddForce({-wallSide_ * kFallPush, 0.0f}, engine::ForceMode2D::Impulse);
    }
  }
  if (OnWallMode) {
    hub->SetGravityScale(0.0f);
    SetChaseOverride(1);
    const AI_Basic* brain = GetComponent<AI_Basic>();
    if (brain && brain->isActiveAndEnabled() && brain->target) waitedOnWall_ += engine::Time::deltaTime();
    if (waitedOnWall_ > kWallPatience) {
      FallTrigger();
      if (SkillChecker_GoToWall* go = goToWall_.Get()) go->Rest();
    }
  } else {
    SetChaseOverride(0);
    // With no wall to climb (or no brain to climb one: a player's fighter) it fights on
    // the ground rather than never at all.
    const AI_Basic* brain = GetComponent<AI_Basic>();
    SkillChecker_GoToWall* go = goToWall_.Get();
    if (brain && brain->isActiveAndEnabled() && (!go || go->HasWall()))
      if (CharacterCombat* c = hub->combat.Get()) c->currentBasicAttackCooldown = c->basicAttackCooldown;
  }
}

SIDEBRAWL_COMPONENT(SpiderCrawler_Mode);

}  // namespace game
