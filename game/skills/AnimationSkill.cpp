#include "game/skills/AnimationSkill.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/character/AnimationAudio.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterSkill.h"
#include "game/character/HitBox.h"
#include "game/battle/BattleState.h"
#include "game/units/CharacterBase.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"
#include "game/units/Facing.h"

namespace game {

void AnimationSkill::Awake() {
  skill = GetComponentInParent<CharacterSkill>();
  anim = GetComponent<engine::Animator>();
  mainControll = GetComponentInParent<CharacterMainController>();
  // The clips reach this component through a single event whose string parameter names the action.
  if (engine::Animator* a = anim.Get())
    Listen(a->OnEvent("ActionSkill"), [this](const engine::AnimationEvent& e) { ActionSkill(e.stringParameter); });
}

void AnimationSkill::Start() {
  if (UnitBase* unit = Unit())
    Listen(unit->OnTakeHit, [this](const Hit* hit, engine::GameObject*) { UnitBase_OnTakeHit(hit); });
  if (CharacterSkill* s = skill.Get()) {
    s->requirementSkillAReady = true;
    s->requirementSkillDReady = true;
    s->requirementSkillUReady = true;
    Listen(s->OnSkillDefense, [this] { SkillD(); });
    Listen(s->OnSkillAttack, [this] { SkillA(); });
    Listen(s->OnSkillUltimate, [this] { SkillU(); });
  }
  // Built from the faction the unit has at this moment.
  skillLayerMask = InitializeTargetLayerMask();
  InitializeSkillHit();
}

// --- lookups --------------------------------------------------------------------------

UnitBase* AnimationSkill::Unit() const {
  // The hub's reference is preferred; without a hub, or with that reference empty, the parents are
  // searched instead.
  if (CharacterMainController* hub = mainControll.Get())
    if (UnitBase* u = hub->unitBase.Get()) return u;
  return GetComponentInParent<UnitBase>();
}

Stats* AnimationSkill::FighterStats() const {
  if (CharacterMainController* hub = mainControll.Get())
    if (Stats* s = hub->stats.Get()) return s;
  return GetComponentInParent<Stats>();
}

CharacterBase* AnimationSkill::Base() const {
  if (CharacterMainController* hub = mainControll.Get())
    if (CharacterBase* b = hub->charBase.Get()) return b;
  return GetComponentInParent<CharacterBase>();
}

engine::Rigidbody2D* AnimationSkill::Body() const {
  // When there is a hub its answer is final, even if it has no body; the parents are searched only
  // without one.
  if (CharacterMainController* hub = mainControll.Get()) return hub->body();
  return GetComponentInParent<engine::Rigidbody2D>();
}

// Falls back from the hub to the unit to this object, so the result is never null and
// FighterTransform can dereference it directly.
engine::GameObject* AnimationSkill::Fighter() const {
  if (CharacterMainController* hub = mainControll.Get()) return &hub->gameObject();
  if (UnitBase* u = Unit()) return &u->gameObject();
  return &gameObject();
}

engine::Transform* AnimationSkill::FighterTransform() const { return &Fighter()->transform(); }

float AnimationSkill::FacingScale() const { return FacingOf(*FighterTransform()); }

// Without a CharacterBase the damage is 0, which makes the amount of any hit built from it 0 as
// well.
float AnimationSkill::CurrentDamage() const {
  CharacterBase* b = Base();
  return b ? b->currentDMG : 0.0f;
}

bool AnimationSkill::IsAlive() const {
  UnitBase* u = Unit();
  return u && u->isAlive;
}

void AnimationSkill::SetGravity(float scale) {
  if (engine::Rigidbody2D* rb = Body()) rb->SetGravityScale(scale);
}

void AnimationSkill::StopBody() {
  if (engine::Rigidbody2D* rb = Body()) rb->SetVelocity({0.0f, 0.0f});
}

void AnimationSkill::SetTrigger(const char* name) {
  if (engine::Animator* a = anim.Get()) a->SetTrigger(name);
}

float AnimationSkill::HitDirectionToGive(float dir) const {
  // Directions 3 and -3 do not depend on facing: the factor 1 lets BuildUseHit keep them
  // unchanged.
  if (dir == 3.0f || dir == -3.0f) return 1.0f;
  // The animated child does not flip itself; its world scale carries the fighter's facing.
  return FacingOf(transform());
}

// Destroyable items are in the mask in each case; the faction only adds the opposing side's layer.
engine::LayerMask AnimationSkill::InitializeTargetLayerMask() const {
  UnitBase* u = Unit();
  if (!u) return engine::LayerMask::GetMask({"DestroyableItem"});
  if (u->unitFaction == Faction::enemy) return engine::LayerMask::GetMask({"DestroyableItem", "Player"});
  if (u->unitFaction == Faction::player) return engine::LayerMask::GetMask({"DestroyableItem", "Enemy"});
  return engine::LayerMask::GetMask({"DestroyableItem"});
}

// --- skill starts ---------------------------------------------------------------------

void AnimationSkill::SkillA() {
  SetTrigger("SkillA");
  if (Stats* s = FighterStats()) {
    s->atkCounter = 0;
    // While this is set on a living fighter, Update leaves the hit and move windows alone;
    // SkillFinish clears it.
    s->isUsingSkill = true;
  }
}

void AnimationSkill::SkillD() {
  SetTrigger("SkillD");
  if (engine::Animator* a = anim.Get()) a->SetBool("IsHurt", false);
  if (UnitBase* u = Unit()) u->isHitted = false;
  // Invulnerable from the press, not from the clip's first event.
  ActionSkill("SkillFullInvulStart");
  if (Stats* s = FighterStats()) {
    s->atkCounter = 0;
    s->isUsingSkill = true;
  }
}

void AnimationSkill::SkillU() {
  ActionSkill("SkillFullInvulStart");
  if (engine::Animator* a = anim.Get()) a->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  if (UnitBase* u = Unit()) u->isHitted = false;
  if (Stats* s = FighterStats()) {
    s->isUsingSkill = true;
    s->atkCounter = 0;
    s->isUltimate = true;
  }
  PauseWorld(true);
  ultimateEntered_ = false;
  SetTrigger("SkillU");
  OnCameraLock.Invoke(Fighter(), true);
}

void AnimationSkill::WatchUltimate() {
  engine::Animator* a = anim.Get();
  if (!a || !isPausingWorld()) return;
  if (!ultimateEntered_) {
    if (a->GetBool("SkillU")) return;  // not taken yet
    ultimateEntered_ = true;
    ultimateState_ = std::string(a->currentStateName());
    return;
  }
  if (a->currentStateName() == ultimateState_) return;
  engine::Log::Info("{}: the ultimate's clip was cut off in \"{}\"; it ends here", Fighter() ? Fighter()->name() : gameObject().name(),
                    a->currentStateName());
  ActionSkill("SkillUDone");
  ActionSkill("SkillFinish");
  ActionSkill("UltiDone");
}

bool AnimationSkill::IsGamePaused() { return BattleState::IsTimeStopped() || static_cast<bool>(pausingSkill_); }

bool AnimationSkill::isPausingWorld() const { return pausingSkill_.Get() == this; }

void AnimationSkill::PauseWorld(bool pause) {
  if (pause) {
    pausingSkill_ = this;
    // World time stops; the pause menu's flag (and the countdown it holds) stays as it is.
    GameTime::Request(TimeClaim::WorldStop, 0.0f);
    return;
  }
  // Only the ultimate that stopped the world starts it again.
  if (!isPausingWorld()) return;
  pausingSkill_.Reset();
  GameTime::Release(TimeClaim::WorldStop);
}

void AnimationSkill::OnDestroy() {
  // A caster removed mid-ultimate must not leave the world frozen.
  PauseWorld(false);
}

// --- animation actions ----------------------------------------------------------------

void AnimationSkill::ActionSkill(std::string_view a) {
  // Both lookups may come back null, so the branches test them before use. A name that matches no
  // branch is ignored.
  UnitBase* unit = Unit();
  Stats* stats = FighterStats();
  if (a == "SkillAHitStart") {
    // A new window starts with an empty list, so targets struck in an earlier window are not
    // carried over.
    enemiesHit.clear();
    hitSkillAActive = true;
  } else if (a == "SkillAHitFinish") {
    isKnockHit = false;
    hitSkillAActive = false;
  } else if (a == "SkillDHitStart") {
    enemiesHit.clear();
    hitSkillDActive = true;
  } else if (a == "SkillDHitFinish") {
    isKnockHit = false;
    hitSkillDActive = false;
  } else if (a == "SkillUHit") {
    HitSkillU();
  } else if (a == "KnockHit") {
    // Clearing the list here drops the targets of the lighter hits before the knock hit lands.
    enemiesHit.clear();
    isKnockHit = true;
  } else if (a == "ResetEnemies") {
    enemiesHit.clear();
  } else if (a == "LaunchBullet") {
    if (IsAlive()) LaunchBullet();
  } else if (a == "MoveStart") {
    isSkillMove = true;
  } else if (a == "MoveFinish") {
    isSkillMove = false;
  } else if (a == "Move2Start") {
    isSkillMove2 = true;
  } else if (a == "Move2Finish") {
    isSkillMove2 = false;
  } else if (a == "SkillInvulStart") {
    if (unit) unit->isSemiInvulnerable = true;
  } else if (a == "SkillInvulDone") {
    if (unit) unit->isSemiInvulnerable = false;
  } else if (a == "SkillFullInvulStart") {
    if (unit) unit->isFullInvulnerable = true;
  } else if (a == "SkillFullInvulDone") {
    if (unit) unit->isFullInvulnerable = false;
  } else if (a == "SkillFinish") {
    if (stats) stats->isUsingSkill = false;
    // A skill that hovered where it started gives the body its weight back, or one used
    // in the air would leave the fighter floating (only the floor restored it).
    if (!(stats && stats->isFlying)) SetGravity(1.0f);
  } else if (a == "SkillUDone") {
    // This ends the freeze and the invulnerability, but isUltimate stays set until UltiDone and
    // isUsingSkill until SkillFinish.
    if (unit) unit->isFullInvulnerable = false;
    if (engine::Animator* an = anim.Get()) an->SetUpdateMode(engine::AnimatorUpdateMode::Normal);
    PauseWorld(false);
    OnCameraLock.Invoke(Fighter(), false);
  } else if (a == "UltiDone") {
    if (stats) stats->isUltimate = false;
    if (unit) unit->isFullInvulnerable = false;
    // SkillUDone sends the same release, so listeners can hear it twice in one ultimate.
    OnCameraLock.Invoke(Fighter(), false);
  }
}

// --- frame ----------------------------------------------------------------------------

void AnimationSkill::Update() {
  WatchUltimate();
  if (IsGamePaused()) return;
  Stats* stats = FighterStats();
  if (IsAlive()) {
    if (hitSkillAActive) HitSkillA();
    if (hitSkillDActive) HitSkillD();
    if (isSkillMove) SkillMove();
    if (isSkillMove2) SkillMove2();
    if (stats && stats->isUsingSkill) return;
  }
  hitSkillAActive = false;
  hitSkillDActive = false;
  isSkillMove = false;
  isSkillMove2 = false;
}

// --- hit steps ------------------------------------------------------------------------

Hit AnimationSkill::BuildUseHit(const Hit& t, bool copyHitLag) const {
  // Fills a new Hit and leaves the template alone, so scaling never compounds over the frames of a
  // window. A template amount of 1.5 with a current damage of 20 gives 30 each time.
  Hit h;
  h.hitSource = t.hitSource ? t.hitSource : engine::Ref<engine::GameObject>(Fighter());
  h.atkValue = t.atkValue;
  h.amount = t.amount * CurrentDamage();
  h.intensity = t.intensity * FacingScale();
  // The facing factor multiplies the authored direction: 1 with a factor of -1 becomes -1, while 3
  // stays 3.
  h.direction = HitDirectionToGive(t.direction) * t.direction;
  h.staggerGive = t.staggerGive;
  h.stunDuration = t.stunDuration;
  h.isKnockdownHit = t.isKnockdownHit;
  h.hitType = t.hitType;
  // Force is copied without facing; KnockHitStep applies that itself.
  h.force = t.force;
  h.color = t.color;
  // When this is false, as for the ultimate, the new hit keeps its default multiplier.
  if (copyHitLag) h.hitLaghMultiplier = t.hitLaghMultiplier;
  return h;
}

void AnimationSkill::HitSkillA() {
  useHitSkillA = BuildUseHit(hitSkillA, true);
  skillBlast = SkillBlast();
}

void AnimationSkill::HitSkillD() {
  useHitSkillD = BuildUseHit(hitSkillD, true);
  skillBlast = SkillBlast();
}

void AnimationSkill::HitSkillU() {
  useHitSkillU = BuildUseHit(hitSkillU, false);
  skillBlast = SkillBlast();
}

// --- interruption ---------------------------------------------------------------------

void AnimationSkill::UnitBase_OnTakeHit(const Hit* hit) {
  if (!hit) return;
  UnitBase* unit = Unit();
  // Skill hits and knockdowns interrupt even a fully invulnerable fighter; a stun does so only
  // without that protection. A plain hit with no stun and no knockdown lets the skill continue.
  if (hit->hitType == AttackType::Skill) SkillInterupted();
  if (hit->stunDuration > 0.0f && !(unit && unit->isFullInvulnerable)) SkillInterupted();
  if (hit->isKnockdownHit) SkillInterupted();
}

void AnimationSkill::TakeHit_OnStunStart(engine::Color) {
  UnitBase* unit = Unit();
  // A stun start brings no hit to examine, so full invulnerability alone decides.
  if (!(unit && unit->isFullInvulnerable)) SkillInterupted();
}

// Does the closing work the clip's own finish events would have done, since an interrupted clip
// may never reach them. Without it a fighter could stay weightless, invulnerable or marked as
// using a skill.
void AnimationSkill::SkillInterupted() {
  SetGravity(1.0f);
  isSkillMove = false;
  isSkillMove2 = false;
  hitSkillAActive = false;
  hitSkillDActive = false;
  ActionSkill("SkillFinish");
  ActionSkill("SkillInvulDone");
  isKnockHit = false;
  // The next skill must not inherit this one's struck targets.
  enemiesHit.clear();
  if (UnitBase* unit = Unit()) {
    unit->isSemiInvulnerable = false;
    unit->isFullInvulnerable = false;
  }
  if (auto* audio = GetComponent<AnimationAudio>()) audio->Interupted();
}

SIDEBRAWL_COMPONENT(AnimationSkill);

}  // namespace game
