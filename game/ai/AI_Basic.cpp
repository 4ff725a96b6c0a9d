#include "game/ai/AI_Basic.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ai/AIHooks.h"
#include "game/ai/AIQueries.h"
#include "game/ai/AI_State.h"
#include "game/ai/ProblemChecker.h"
#include "game/ai/SkillChecker.h"
#include "game/ai/SkillChecker_RetreatFarthest.h"
#include "game/character/CharacterMainController.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterSkill.h"
#include "game/character/GroundChecker.h"
#include "game/character/GroundType.h"
#include "game/character/HitBox.h"
#include "game/units/CharacterData.h"
#include "game/units/Hit.h"
#include "game/units/Stats.h"
#include "game/units/UnitBase.h"
#include "game/units/UnitSorters.h"
#include "game/units/UnitHooks.h"

namespace game {

DetectionSizes DetectionSizes::Of(const HitBox* sight, const HitBox* chase, const HitBox* combat) {
  return {sight ? sight->radius : 0.0f, chase ? chase->radius : 0.0f, combat ? combat->size : engine::Vec2{}};
}

void DetectionSizes::ApplyTo(HitBox* sight, HitBox* chase, HitBox* combat) const {
  if (sight) sight->radius = sightRadius;
  if (chase) chase->radius = chaseRadius;
  if (combat) combat->size = combatSize;
}

using engine::GameObject;
using engine::Vec2;

namespace {

// How long StartWalk keeps the stick pushed.
constexpr float kStartWalkSeconds = 0.1f;
constexpr float kSkillChanceDelay = 0.3f;   // s between offers of one skill
constexpr float kDefendSeconds = 1.0f;      // one block spell
constexpr float kDefendChanceDelay = 1.0f;  // s between defend chances
constexpr float kBlockExtension = 2.0f;     // s a blocked attack adds to the spell, once
constexpr float kDropGap = -5.0f;           // target this far below: go down
constexpr float kClimbGap = 4.0f;           // target this far above: look for a way up
constexpr float kLevelBand = 3.0f;          // within this height the path is dropped
// Lies below kLevelBand, so a target 2.7 above counts as level for the path and can still trigger
// a jump.
constexpr float kJumpToTargetHeight = 2.5f;

// Looks only on the object itself, not its parents. That is enough for objects from UnitObjectOf,
// which returns the one carrying the UnitBase.
UnitBase* UnitOf(const GameObject* g) { return g ? g->GetComponent<UnitBase>() : nullptr; }

}  // namespace

void AI_Basic::Describe(engine::Fields<AI_Basic>& f) {
  f.Field("isInitializeMoveActive", &AI_Basic::isInitializeMoveActive)
      .Field("agressiveness", &AI_Basic::agressiveness).Range(0, engine::Limits::kScale)
      .Field("firstAttackCheckingTime", &AI_Basic::firstAttackCheckingTime).Range(0, engine::Limits::kDuration)
      .Field("comboAttackCheckingTime", &AI_Basic::comboAttackCheckingTime).Range(0, engine::Limits::kDuration)
      .Field("defensiveness", &AI_Basic::defensiveness).Range(0, engine::Limits::kScale)
      .Field("skillTendency", &AI_Basic::skillTendency).Range(0, engine::Limits::kScale)
      .Field("targetDetectionLayer", &AI_Basic::targetDetectionLayer)
      .Field("problemCheck", &AI_Basic::problemCheck)
      .Field("skillCheck", &AI_Basic::skillCheck)
      .Field("SkillAConditions", &AI_Basic::SkillAConditions)
      .Field("SkillDConditions", &AI_Basic::SkillDConditions)
      .Field("SkillUConditions", &AI_Basic::SkillUConditions)
      .Field("cantNormalAtk", &AI_Basic::cantNormalAtk)
      .Field("sightRadius", &AI_Basic::sightRadius).Required()
      .Field("chaseRadius", &AI_Basic::chaseRadius).Required()
      .Field("closeDetectionChase", &AI_Basic::closeDetectionChase)
      .Field("nearTargetRadius", &AI_Basic::nearTargetRadius).Required()
      .Field("combatArea", &AI_Basic::combatArea).Required()
      .Field("skillAArea", &AI_Basic::skillAArea)
      .Field("skillDArea", &AI_Basic::skillDArea)
      .Field("skillUArea", &AI_Basic::skillUArea)
      .Field("idleStateOverride", &AI_Basic::idleStateOverride)
      .Field("chaseStateOverride", &AI_Basic::chaseStateOverride)
      .Field("combatStateOverride", &AI_Basic::combatStateOverride)
      .Field("baseNextPathFindingInterval", &AI_Basic::baseNextPathFindingInterval).Range(0, engine::Limits::kDuration)
      .Field("pathfindingThreshold", &AI_Basic::pathfindingThreshold).Range(0, engine::Limits::kDistance)
      .Field("rayUpDownLenght", &AI_Basic::rayUpDownLenght).Range(0, engine::Limits::kDistance);
}

// ---------------------------------------------------------------------------------
// Start-up

void AI_Basic::Awake() {
  mainControll = GetComponent<CharacterMainController>();
  // pathfindingThreshold is itself counted down by PathTimer, so the tuned value is kept here for
  // ResetPathState and PathTimer to restore.
  basePathfindingThreshold = pathfindingThreshold;
  nextPathFindingInterval = baseNextPathFindingInterval;
  platformGroundLayer = engine::LayerMask::GetMask({"Ground", "Platform"});
}

void AI_Basic::Start() {
  if (isInitializeMoveActive) InitializationAction();
  currentState = State::idle;
  if (UnitBase* unit = GetComponent<UnitBase>()) {
    Listen(unit->OnAttackBlocked, [this](const Hit*, GameObject*) { OnAttackBlocked(); });
    // The unit core does not announce blocked attacks itself; a hit that lands on a
    // raised guard from the front is one, so the brain tells its own unit core.
    Listen(unit->OnTakeAnyHit, [this](const Hit* hit, GameObject*) { OnOwnHit(hit); });
    // Civilians never hunt props; everyone else breaks what stands in the way.
    const bool civilian = FindHook<CivilianLooks>(&gameObject()) != nullptr;
    targetDetectionLayer = ai::OpposingLayers(unit->unitFaction, !civilian);
  }
}

void AI_Basic::InitializationAction() {
  // Holds off Update and FixedUpdate until StartWalk clears it, so the opening walk is not
  // overridden by the state actions.
  isInitialize = true;
  StartCoroutine(StartWalk());
}

// Pushes the stick one way, picked by an even roll, on each physics step until the time is used
// up. It goes through Move, so FixedUpdate counts the pushes and lets go of the stick once they
// stop.
engine::Routine AI_Basic::StartWalk() {
  const int direction = engine::Random::value() >= 0.5f ? 1 : -1;
  for (float left = kStartWalkSeconds; left > 0.0f; left -= engine::Time::fixedDeltaTime()) {
    co_await engine::WaitForFixedUpdate{};
    Move(direction);
  }
  isInitialize = false;
}

// ---------------------------------------------------------------------------------
// Frame and physics step

void AI_Basic::Update() {
  if (isInitialize) return;
  if (!isTroubleshooting) DetectionSurrounding();
  if (!isTroubleshooting && !isDoingSkill) KeepToPreferredTarget();
  if (!isDoingSkill) DetectionSkill();
}

void AI_Basic::KeepToPreferredTarget() {
  GameObject* preferred = targetPreference ? targetPreference->PreferredTarget() : nullptr;
  if (!preferred || !CheckTargetableUnit(preferred)) return;
  // The usual rules hand the target to whoever is nearest; an endless stream of those
  // would keep the fighter from the one it has to beat.
  if (target.Get() != preferred) {
    target = preferred;
    flagUsingNearTarget = false;
    if (currentState == State::combat) currentState = State::chase;
  }
  // Out of sight it is still gone after, not waited for.
  if (currentState == State::idle || currentState == State::aware) currentState = State::chase;
}

void AI_Basic::FixedUpdate() {
  // A player lets go of the stick; the brain does the same when a whole step went by
  // without a Move, or the fighter would keep walking on its last push.
  if (movesSinceStep_ > 0) {
    // Records that the stick is pushed, so the release below happens once and not on every idle
    // step. If one step's Action calls Move and the next step's does not, the step after that
    // finds the count at 0 and lets go.
    stickHeld_ = true;
  } else if (stickHeld_) {
    stickHeld_ = false;
    if (CharacterMainController* hub = mainControll.Get()) {
      hub->ResetJoystick();
      hub->joyStickIndex = 0;
    }
  }
  // Must come after the check above and before Action, whose Move calls are counted for the next
  // step.
  movesSinceStep_ = 0;
  if (isInitialize || isTroubleshooting) return;
  Action();
}

// ---------------------------------------------------------------------------------
// Gateway

void AI_Basic::Move(int index) {
  // The single way the brain walks. It must keep counting in movesSinceStep_, because a push made
  // past this method would look like a released stick to FixedUpdate.
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  hub->Move(static_cast<float>(index));
  hub->joyStickIndex = index;
  ++movesSinceStep_;
}

void AI_Basic::Jump(float direction, bool /*isFly*/) { Jump(direction); }

// Does not count as a Move, so a step that only jumps still lets FixedUpdate release the stick.
// The hub's joyStickIndex reads 3 for up and -3 for down, against -1 and 1 for walking.
void AI_Basic::Jump(float direction) {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  // Pressed as the player's stick presses it, on every step the brain wants height: the
  // hub's own rules decide whether a press starts a jump, a second jump or a wall jump.
  hub->Jump(direction);
  hub->joyStickIndex = 3;
}

// Goes straight to the movement component instead of through the hub's stick handling. Callers
// clear flagFallThroughPlatform first.
void AI_Basic::ForceDown() {
  CharacterMainController* hub = mainControll.Get();
  if (!hub) return;
  if (CharacterMovement* mv = hub->move.Get()) mv->ForceDown();
  hub->joyStickIndex = -3;
}

void AI_Basic::FacingDirection(int index) {
  CharacterMainController* hub = mainControll.Get();
  if (CharacterMovement* mv = hub ? hub->move.Get() : nullptr) mv->FacingEnemy(static_cast<float>(index));
}

int AI_Basic::CheckTargetNextToUnit(const engine::Transform* targetTransform, float margin) const {
  if (!targetTransform) return -1;
  return targetTransform->position().x > transform().position().x + margin ? 1 : -1;
}

// The queue holds one name, so when two rolls succeed close together the later one replaces the
// earlier if the hub has not taken it yet.
void AI_Basic::CombatQueue(const std::string& actionName) {
  currentState = State::combat;
  if (CharacterMainController* hub = mainControll.Get()) hub->actionQueue = actionName;
}

// A unit must have a UnitBase, be alive and not carry the data name "UnTargetable". A unit without
// unitData passes the name test.
bool AI_Basic::CheckTargetableUnit(const GameObject* unit) {
  UnitBase* u = UnitOf(unit);
  if (!u || !u->isAlive) return false;
  return !(u->unitData && u->unitData->unitName == "UnTargetable");
}

// Asks whether an action may be offered at all, before any dice are rolled. The hub must allow
// combat, and a skill also needs its cooldown over and its conditions met. The tests against 0
// make a zeroed tendency a firm off switch: CombatAgressiveCheck compares with <=, so a roll of
// exactly 0 would otherwise still pass. RunningSkill relies on this when it silences attacks or
// skills.
bool AI_Basic::CastCombat(const std::string& skillIndex) {
  CharacterMainController* hub = mainControll.Get();
  if (!hub || !hub->CekStatusCanUse(SkillType::StateCombat)) return false;
  CharacterSkill* sk = hub->skill.Get();
  if (skillIndex == "SkillU") return sk && sk->cdSkillUReady && CheckConditionMet(SkillUConditions) && skillTendency != 0.0f;
  if (skillIndex == "SkillD") return sk && sk->cdSkillDReady && CheckConditionMet(SkillDConditions) && skillTendency != 0.0f;
  if (skillIndex == "SkillA") return sk && sk->cdSkillAReady && CheckConditionMet(SkillAConditions) && skillTendency != 0.0f;
  if (skillIndex == "Combat") {
    UnitBase* unit = hub->unitBase.Get();
    return unit && !unit->isHitted && agressiveness != 0.0f;
  }
  return false;
}

// All conditions must hold, and an empty list counts as met, so a skill without conditions depends
// on its cooldown and tendency alone. Health conditions fail when there is no unit to read.
bool AI_Basic::CheckConditionMet(const std::vector<Condition>& conditions) const {
  const CharacterMainController* hub = mainControll.Get();
  const UnitBase* own = hub ? hub->unitBase.Get() : GetComponent<UnitBase>();
  for (const Condition& c : conditions) {
    switch (c.type) {
      case ConditionType::currHP:
        if (!own || !c.Compare(own->currentHealth)) return false;
        break;
      case ConditionType::currTargetHP: {
        // No target, no health to compare: the condition does not hold.
        const UnitBase* t = UnitOf(target.Get());
        if (!t || !c.Compare(t->currentHealth)) return false;
        break;
      }
      case ConditionType::isHit:
        if (!own || c.isTrue != own->isHitted) return false;
        break;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------
// Detection

void AI_Basic::DetectionSurrounding() {
  // A skill routine that walks the fighter to its own list of points owns the target and
  // the chase; the hunt's target switching would take them back every frame. Its path
  // problems are still solved: a pit or a kerb on the way would otherwise hold it for good.
  if (chasingSolution_) {
    DetectionProblem();
    return;
  }
  switch (currentState) {
    case State::idle:
      DetectionGetTarget();
      DetectionProblem();
      break;
    case State::aware:
      DetectionGetTargetInChaseRadius();
      DetectionProblem();
      if (nearTargetRadius) DetectionGetCloserTarget();
      if (!flagUsingNearTarget) UpdateGetPriorityTarget();
      break;
    case State::chase:
      DetectionGetTargetInChaseRadius();
      DetectionCombatByArea();
      DetectionProblem();
      if (nearTargetRadius) DetectionGetCloserTarget();
      if (!flagUsingNearTarget) UpdateGetPriorityTarget();
      break;
    case State::flee:
      DetectionFlee();
      DetectionProblem();
      break;
    case State::combat:
      DetectionCombatByArea();
      DetectionDefendBlock();
      DetectionTargetInAnyCombatRange();
      if (nearTargetRadius && flagUsingNearTarget) DetectionGetCloserTarget();
      break;
  }
  if (isDoingSkill) return;
  GameObject* t = target.Get();
  if (!t) {
    // Covers a target destroyed without dying: its Ref reads empty.
    target.Reset();
    flagUsingNearTarget = false;
    currentState = State::idle;
  } else if (t->GetComponent<Stats>()) {
    UnitBase* u = UnitOf(t);
    if (!u || !u->isAlive) currentState = State::idle;
  }
}

// Turns colliders into distinct living units, leaving out the fighter itself. A unit with three
// colliders in the circle is found three times but listed once. `skipLimit` also drops units whose
// data name is "Limit". Each call overwrites both `out` and scratch_, so read earlier results
// first.
void AI_Basic::CollectTargetable(Vec2 centre, float radius, std::vector<GameObject*>& out, bool skipLimit) {
  out.clear();
  engine::Physics2D::OverlapCircleNonAlloc(scene(), centre, radius, targetDetectionLayer, scratch_);
  for (engine::Collider2D* c : scratch_) {
    GameObject* unit = ai::UnitObjectOf(c);
    if (!unit || unit == &gameObject() || !CheckTargetableUnit(unit)) continue;
    if (skipLimit) {
      UnitBase* u = UnitOf(unit);
      if (u->unitData && u->unitData->unitName == "Limit") continue;
    }
    if (std::find(out.begin(), out.end(), unit) == out.end()) out.push_back(unit);
  }
}

// Takes the nearest unit in sight. The stable sort keeps overlap order between units the sorter
// ranks equal, and an empty circle leaves target and state as they were.
void AI_Basic::DetectionGetTarget() {
  HitBox* sight = sightRadius.Get();
  if (!sight) return;
  CollectTargetable(transform().position(), sight->radius, units_, false);
  if (units_.empty()) return;
  std::stable_sort(units_.begin(), units_.end(), DistanceSorter(transform().position()));
  target = units_.front();
  currentState = State::aware;
}

bool AI_Basic::TargetInCircle(Vec2 centre, float radius, engine::LayerMask mask) {
  GameObject* t = target.Get();
  return t && engine::Physics2D::OverlapCircleFinds(scene(), centre, radius, mask, *t);
}

bool AI_Basic::TargetInArea(const HitBox* area, engine::LayerMask mask) {
  GameObject* t = target.Get();
  return t && area && ai::AreaFinds(scene(), *area, mask, *t);
}

// Only ever enters chase. A target outside the radius leaves the state unchanged, so leaving a
// state is up to the other steps.
void AI_Basic::DetectionGetTargetInChaseRadius() {
  HitBox* chase = chaseRadius.Get();
  if (!chase) return;
  if (!TargetInCircle(transform().position(), chase->radius, targetDetectionLayer)) return;
  UnitBase* u = UnitOf(target.Get());
  if (u && u->isAlive) currentState = State::chase;
}

// Chooses by kind of unit and not by distance. A building ends the search at once, a boss goes
// ahead of the units already listed, and without either the first unit in overlap order is taken.
// If nothing is in sight the current target stays.
void AI_Basic::UpdateGetPriorityTarget() {
  HitBox* sight = sightRadius.Get();
  if (!sight) return;
  engine::Physics2D::OverlapCircleNonAlloc(scene(), transform().position(), sight->radius, targetDetectionLayer,
                                           scratch_);
  units_.clear();
  size_t bosses = 0;
  for (engine::Collider2D* c : scratch_) {
    GameObject* unit = ai::UnitObjectOf(c);
    if (!unit || unit == &gameObject() || !CheckTargetableUnit(unit)) continue;
    if (std::find(units_.begin(), units_.end(), unit) != units_.end()) continue;
    const UnitType type = UnitOf(unit)->type;
    if (type == UnitType::building) {
      target = unit;
      return;
    }
    if (type == UnitType::bos) {
      units_.insert(units_.begin(), unit);
      ++bosses;
    } else {
      units_.push_back(unit);
    }
  }
  (void)bosses;
  if (!units_.empty()) target = units_.front();
}

// Works in two modes. Without a near target it takes the closest unit in the small circle, sets
// flagUsingNearTarget and returns to aware. With one it ranks the circle again by TargetTypeSorter
// on each call, until the circle is empty and the flag drops. The old target then stays until
// another step replaces it.
void AI_Basic::DetectionGetCloserTarget() {
  HitBox* near = nearTargetRadius.Get();
  if (!near) return;
  if (flagUsingNearTarget) {
    CollectTargetable(transform().position(), near->radius, units_, false);
    if (units_.empty()) {
      flagUsingNearTarget = false;
      return;
    }
    std::stable_sort(units_.begin(), units_.end(), TargetTypeSorter());
    target = units_.front();
    return;
  }
  if (!target) return;
  CollectTargetable(transform().position(), near->radius, units_, true);
  if (units_.empty()) return;
  std::stable_sort(units_.begin(), units_.end(), DistanceSorter(transform().position()));
  target = units_.front();
  flagUsingNearTarget = true;
  currentState = State::aware;
}

// Maps an action to the flag that marks its chance as pending. AreaTest sets the flag and
// CombatAgressiveCheck clears it, so a new action needs an entry here to be limited in the same
// way.
bool* AI_Basic::ChanceFlag(const std::string& actionName) {
  if (actionName == CharacterMainController::kSkillU) return &flagChanceSkillU;
  if (actionName == CharacterMainController::kSkillD) return &flagChanceSkillD;
  if (actionName == CharacterMainController::kSkillA) return &flagChanceSkillA;
  if (actionName == CharacterMainController::kNormalAttack) return &flagChanceCombat;
  return nullptr;
}

// Returns true when the target is inside and the action may be used, whether or not a roll is won.
// The answer means "in range", and it keeps DetectionCombatByArea from falling back to chase.
bool AI_Basic::AreaTest(const HitBox* area, const char* key) {
  if (!TargetInArea(area, engine::LayerMask::All())) return false;
  if (!CastCombat(key)) return false;
  const std::string k = key;
  const char* action = k == "SkillU"   ? CharacterMainController::kSkillU
                       : k == "SkillD" ? CharacterMainController::kSkillD
                       : k == "SkillA" ? CharacterMainController::kSkillA
                                       : CharacterMainController::kNormalAttack;
  bool* flag = ChanceFlag(action);
  // A chance is already pending, so there is no new roll. Without this the dice would be thrown
  // every frame and even a low tendency would soon succeed.
  if (*flag) return true;
  *flag = true;
  currentState = State::combat;
  StartCoroutine(CombatAgressiveCheck(action));
  return true;
}

// Tests each available area, because |= does not stop at the first hit, so one pass can open
// chances for several actions. Only when none applies does it consider chase.
void AI_Basic::DetectionCombatByArea() {
  bool any = false;
  if (HitBox* u = skillUArea.Get()) any |= AreaTest(u, "SkillU");
  if (HitBox* d = skillDArea.Get()) {
    any |= AreaTest(d, "SkillD");
  } else if (HitBox* c = combatArea.Get()) {
    // Without an area of its own, skill D is the fighter's way out of a beating: it is
    // offered over the combat area while the fighter is being hit.
    const CharacterMainController* hub = mainControll.Get();
    const UnitBase* own = hub ? hub->unitBase.Get() : nullptr;
    if (own && own->isHitted) any |= AreaTest(c, "SkillD");
  }
  if (HitBox* a = skillAArea.Get()) any |= AreaTest(a, "SkillA");
  if (HitBox* c = combatArea.Get(); c && !cantNormalAtk) any |= AreaTest(c, "Combat");
  if (any) return;
  if (HitBox* chase = chaseRadius.Get())
    if (TargetInCircle(chase->Center(), chase->radius, targetDetectionLayer)) currentState = State::chase;
}

engine::Routine AI_Basic::CombatAgressiveCheck(std::string actionName) {
  const float r = engine::Random::value();
  const bool normal = actionName == CharacterMainController::kNormalAttack;
  if (normal) {
    if (r <= agressiveness && !isDefending) CombatQueue(actionName);
  } else if (r <= skillTendency) {
    CombatQueue(actionName);
  }
  float wait = kSkillChanceDelay;
  if (normal) {
    const CharacterMainController* hub = mainControll.Get();
    const bool attacking = hub && hub->stats && hub->stats->isAttacking;
    // Read after the roll, so a fighter already in an attack gets the combo delay before its next
    // offer and a fresh one gets the first-attack delay.
    wait = attacking ? comboAttackCheckingTime : firstAttackCheckingTime;
  }
  co_await engine::WaitForSeconds{wait};
  if (bool* flag = ChanceFlag(actionName)) *flag = false;
}

// Decides whether combat still makes sense. Only the combat area and skill A's area hold the
// state; a target reached solely by skill U or D goes back to chase, where DetectionCombatByArea
// can pick it up again.
void AI_Basic::DetectionTargetInAnyCombatRange() {
  if (!target) {
    currentState = State::idle;
    return;
  }
  HitBox* chase = chaseRadius.Get();
  // RunningSkill sets the radius to 0 when a solution ignores the chase. Going to idle here keeps
  // the fighter from pursuing.
  if (chase && chase->radius == 0.0f) {
    currentState = State::idle;
    return;
  }
  if (TargetInArea(combatArea.Get(), targetDetectionLayer)) return;
  if (TargetInArea(skillAArea.Get(), targetDetectionLayer)) return;
  currentState = State::chase;
}

// Opens at most one defend chance at a time, and none while a block is up or defensiveness is 0.
void AI_Basic::DetectionDefendBlock() {
  if (flagChanceDefendBlock || isDefending || !(defensiveness > 0.0f)) return;
  flagChanceDefendBlock = true;
  StartCoroutine(DefendChance());
}

// A won roll raises the guard only if the fighter is not attacking. The flag clears after
// kDefendChanceDelay, but a guard held longer still bars the next chance through isDefending.
engine::Routine AI_Basic::DefendChance() {
  const float r = engine::Random::value();
  const CharacterMainController* hub = mainControll.Get();
  const bool attacking = hub && hub->stats && hub->stats->isAttacking;
  if (r <= defensiveness && !attacking) {
    currentTimeDefend = kDefendSeconds;
    isDefending = true;
    StartCoroutine(Defending());
  }
  co_await engine::WaitForSeconds{kDefendChanceDelay};
  flagChanceDefendBlock = false;
}

// Renews the guard every frame until the time runs out, then lowers it and allows one extension
// for the next block. The time is a member, so others can change a running block: OnAttackBlocked
// lengthens it and RunningSkill ends it by setting 0.
engine::Routine AI_Basic::Defending() {
  while (currentTimeDefend > 0.0f) {
    currentTimeDefend -= engine::Time::deltaTime();
    CharacterMainController* hub = mainControll.Get();
    if (CharacterMovement* mv = hub ? hub->move.Get() : nullptr) mv->OnDeffend(true);
    co_await engine::NextFrame{};
  }
  currentTimeDefend = 0.0f;
  isDefending = false;
  isDefendAddedTime = false;
  CharacterMainController* hub = mainControll.Get();
  if (CharacterMovement* mv = hub ? hub->move.Get() : nullptr) mv->OnDeffend(false);
}

// Extends a block once. A hit caught with 0.4 s left makes it 2.4 s, and further hits in the same
// block add nothing.
void AI_Basic::OnAttackBlocked() {
  if (!isDefending || isDefendAddedTime) return;
  currentTimeDefend += kBlockExtension;
  isDefendAddedTime = true;
}

void AI_Basic::OnOwnHit(const Hit* hit) {
  UnitBase* unit = GetComponent<UnitBase>();
  if (!hit || !unit || !unit->isBlocking) return;
  // Raises the unit's own event, which comes back to OnAttackBlocked through the listener added in
  // Start. Other listeners on the event hear of the block too.
  if (unit->PainCalculate(*hit) > 0.0f) unit->OnAttackBlocked(hit, &gameObject());
}

// Nothing in the brain enters flee; the state is there for kinds of their own to use.
void AI_Basic::DetectionFlee() {}

// ---------------------------------------------------------------------------------
// Path problems and skill checkers

void AI_Basic::DetectionProblem() {
  // Goes through the whole list without stopping at the first problem, so two checkers can each
  // start a solution in one pass. Empty references and inactive checkers are passed over.
  for (const engine::Ref<ProblemChecker>& ref : problemCheck) {
    ProblemChecker* checker = ref.Get();
    if (!checker || !checker->isActive || !checker->CheckProblem()) continue;
    troubleStatus = checker->gameObject().name();
    const Solution& s = checker->GetSolution();
    // Type and duration are handed over by value, so the solution runs its course whatever later
    // happens to the checker.
    StartCoroutine(Troubleshooting(s.solutionType, s.duration));
  }
}

engine::Routine AI_Basic::Troubleshooting(ProblemSolution type, float duration) {
  // Several problems may be solved at once; the brain is free again when the last ends.
  ++troubleRoutines_;
  isTroubleshooting = true;
  // Waits before acting, so each push lands in the physics phase. A duration of 0.05 s with a 0.02
  // s step acts three times; a duration of 0 or less never acts.
  for (float left = duration; left > 0.0f; left -= engine::Time::fixedDeltaTime()) {
    co_await engine::WaitForFixedUpdate{};
    DoingSolution(type);
  }
  if (--troubleRoutines_ <= 0) {
    troubleRoutines_ = 0;
    isTroubleshooting = false;
  }
}

// `stop` needs no code: with no Move, and Action held off by isTroubleshooting, FixedUpdate
// releases the stick by itself. switchTarget is carried out in RunningSkill instead.
void AI_Basic::DoingSolution(ProblemSolution solutionType) {
  switch (solutionType) {
    case ProblemSolution::moveLeft: Move(-1); break;
    case ProblemSolution::moveRight: Move(1); break;
    case ProblemSolution::jump: Jump(0.0f); break;
    case ProblemSolution::jumpForward: {
      const float facing = ai::Facing(gameObject());
      // Jump comes first because both calls write joyStickIndex, and the walking direction should
      // be the one that remains.
      Jump(facing);
      Move(facing > 0.0f ? 1 : -1);
      break;
    }
    case ProblemSolution::stop:
    case ProblemSolution::switchTarget:
    case ProblemSolution::gotToPos: break;
  }
}

void AI_Basic::DetectionSkill() {
  for (const engine::Ref<SkillChecker>& ref : skillCheck) {
    SkillChecker* checker = ref.Get();
    if (!checker || !checker->isActive || !checker->CheckProblem()) continue;
    doingSkillStatus = checker->gameObject().name();
    // Set before the routine starts, so Update does not ask the checkers again while the skill is
    // running.
    isDoingSkill = true;
    StartCoroutine(RunningSkill(checker));
  }
}

engine::Routine AI_Basic::RunningSkill(engine::Ref<SkillChecker> checker) {
  SkillChecker* c = checker.Get();
  if (!c) {
    isDoingSkill = false;
    co_return;
  }
  Solution& s = c->GetSolution();
  // The tuned values are kept in the routine and put back at its end. Every path after this point
  // must reach the restoring lines, or the fighter keeps its zeroed tendencies.
  const float keptAgressiveness = agressiveness, keptDefensiveness = defensiveness, keptSkillTendency = skillTendency;
  HitBox* chase = chaseRadius.Get();
  const float keptChase = chase ? chase->radius : 0.0f;
  // Copied so that the values restored at the end are exactly those zeroed here, even if the
  // checker changes its solution meanwhile.
  const bool ignoreAttack = s.ignoreAttack, ignoreDefend = s.ignoreDefend, ignoreSkill = s.ignoreSkill,
             ignoreChase = s.ignoreChase;
  if (ignoreAttack) agressiveness = 0.0f;
  if (ignoreDefend) defensiveness = 0.0f;
  if (ignoreSkill) skillTendency = 0.0f;
  if (ignoreChase && chase) chase->radius = 0.0f;
  engine::Log::Warn("RUNNING SKILL CHECKER");

  const ProblemSolution type = s.solutionType;
  if (type == ProblemSolution::moveLeft || type == ProblemSolution::moveRight) {
    for (float left = s.duration; left > 0.0f; left -= engine::Time::fixedDeltaTime()) {
      DoingSolution(type);
      co_await engine::WaitForFixedUpdate{};
    }
    isDoingSkill = false;
  } else if (type == ProblemSolution::switchTarget) {
    float left = s.duration;
    while (true) {
      // The checker is fetched again on each pass because it may have been destroyed during the
      // wait.
      c = checker.Get();
      if (!c || c->GetSolution().targetSolution.empty() || !(left > 0.0f)) break;
      c->CheckSurround();
      std::vector<engine::Ref<GameObject>>& list = c->GetSolution().targetSolution;
      // CheckSurround may have changed the list, so it is tested again before front() is read.
      if (list.empty()) break;
      // Ends a running block: Defending finds no time left when it resumes and lowers the guard.
      currentTimeDefend = 0.0f;
      target = list.front();
      // Makes DetectionSurrounding return at once, so neither the target nor the chase state set
      // here is taken over by the hunt.
      chasingSolution_ = true;
      currentState = State::chase;
      if (ignoreSkill) skillTendency = 0.0f;
      if (ignoreDefend) defensiveness = 0.0f;
      left -= engine::Time::fixedDeltaTime();
      // Reached only when this pass uses up the time. A skill that ends early because its list is
      // empty does not report running out.
      if (!(left > 0.0f))
        if (auto* retreat = c->GetComponent<SkillChecker_RetreatFarthest>()) retreat->SkillRunningOutOfTime();
      co_await engine::WaitForFixedUpdate{};
    }
    chasingSolution_ = false;
    // The last point is not something to fight, so the brain starts over from idle without a
    // target.
    target.Reset();
    isDoingSkill = false;
    currentState = State::idle;
    engine::Log::Warn("RUNNING SKILL DONE");
  } else {
    isDoingSkill = false;
  }

  if (ignoreAttack) agressiveness = keptAgressiveness;
  if (ignoreDefend) defensiveness = keptDefensiveness;
  if (ignoreSkill) skillTendency = keptSkillTendency;
  if (ignoreChase)
    if (HitBox* ch = chaseRadius.Get()) ch->radius = keptChase;
}

// ---------------------------------------------------------------------------------
// Actions

void AI_Basic::Action() {
  // Idle, chase and combat can be replaced by an override component. Without one, idle and combat
  // do nothing here; attacks are started through actionQueue.
  switch (currentState) {
    case State::idle: IdleAction(); break;
    case State::aware: AwareAction(); break;
    case State::chase:
      if (AI_State* o = chaseStateOverride.Get()) o->Action();
      else ChaseAction();
      break;
    case State::flee: FleeAction(); break;
    case State::combat: CombatAction(); break;
  }
}

void AI_Basic::IdleAction() {
  if (AI_State* o = idleStateOverride.Get()) o->Action();
}

// Only turns toward the target. Walking begins once detection moves the state to chase.
void AI_Basic::AwareAction() {
  if (GameObject* t = target.Get()) FacingDirection(CheckTargetNextToUnit(&t->transform(), 0.0f));
}

void AI_Basic::CombatAction() {
  if (AI_State* o = combatStateOverride.Get()) o->Action();
}

void AI_Basic::FleeAction() {}

// Abandons the current path and restores the full first delay, so the next height difference has
// to last that long before PathFinding is tried.
void AI_Basic::ResetPathState() {
  flagPathDirection = false;
  isFirstPathFinding = false;
  isFollowingPath = false;
  pathfindingThreshold = basePathfindingThreshold;
}

// Chooses by the target's height over the fighter's, dy. Between -5 and 4 the fighter walks
// straight at it; at -6 it drops through a platform or searches for a way down; at 6 it searches
// for a way up. These choices are made only on the ground with no path in progress.
void AI_Basic::ChaseAction() {
  GameObject* t = target.Get();
  if (!t) {
    target.Reset();
    currentState = State::idle;
    return;
  }
  CharacterMainController* hub = mainControll.Get();
  const Stats* st = hub ? hub->stats.Get() : nullptr;
  const bool onGround = st && st->onGround;
  const Vec2 own = transform().position();
  const float dy = t->transform().position().y - own.y;
  const float dt = engine::Time::deltaTime();

  if (isFollowingPath) {
    // The direction is fixed once per path. FollowPath recognises arrival by passing the point, so
    // choosing again each step could turn the fighter around at the end.
    if (!flagPathDirection) {
      flagPathDirection = true;
      if (pathToFollow.x > own.x) pathToRight = true;
      else if (pathToFollow.x < own.x) pathToRight = false;
    }
    // A path down keeps the stick pushed in the air, because its end lies beyond the ledge. A path
    // up is walked only on the ground.
    if (isPathUnder || onGround) FollowPath(pathToRight ? 1 : -1);
  } else if (onGround) {
    if (dy < kDropGap) {
      const GroundChecker* ground = hub ? hub->groundCheck.Get() : nullptr;
      if (ground && ground->isPlatform) {
        if (CharacterMovement* mv = hub->move.Get()) mv->flagFallThroughPlatform = false;
        ForceDown();
      } else {
        PathTimer(true, dt);
      }
    } else if (dy < kClimbGap) {
      ResetPathState();
      const int toward = CheckTargetNextToUnit(&t->transform(), 1.0f);
      FacingDirection(toward);
      Move(toward);
    } else if (dy > kClimbGap) {
      PathTimer(false, dt);
    }
  }
  // Runs even in the middle of a path: once the target is within 3 above or below, the detour is
  // dropped and the next step can walk straight at it.
  if (dy > -kLevelBand && dy < kLevelBand) ResetPathState();
  // Comes last, so a target close by and overhead overrides the path and the fighter jumps toward
  // it.
  if (FollowTargetPosY()) {
    isFollowingPath = false;
    flagPathDirection = false;
    const int toward = CheckTargetNextToUnit(&t->transform(), 0.0f);
    FacingDirection(toward);
    Jump(static_cast<float>(toward));
  }
}

// Waits out pathfindingThreshold before the first search, then repeats at the longer-lived
// interval until ResetPathState. The delay keeps a target's brief jump from sending the fighter on
// a detour.
void AI_Basic::PathTimer(bool isDownPath, float dt) {
  if (!isFirstPathFinding) {
    pathfindingThreshold -= dt;
    if (pathfindingThreshold <= 0.0f) {
      pathfindingThreshold = basePathfindingThreshold;
      PathFinding(isDownPath);
      isFirstPathFinding = true;
    }
    return;
  }
  nextPathFindingInterval -= dt;
  if (nextPathFindingInterval <= 0.0f) {
    PathFinding(isDownPath);
    nextPathFindingInterval = baseNextPathFindingInterval;
  }
}

// True when the target has a collider in the close box more than kJumpToTargetHeight above the
// fighter. The height is that of the collider's object, not of the unit's root.
bool AI_Basic::FollowTargetPosY() {
  GameObject* t = target.Get();
  HitBox* box = closeDetectionChase.Get();
  if (!t || !box) return false;
  engine::Physics2D::OverlapBoxNonAlloc(scene(), box->Center(), box->size, 0.0f, targetDetectionLayer, scratch_);
  engine::Collider2D* c = ai::FindColliderOf(scratch_, t);
  return c && c->transform().position().y - transform().position().y > kJumpToTargetHeight;
}

// Probes whole-unit columns, first toward the target and then away, and takes the first that fits.
// With radius 5 and the target on the right there are 11 probes: offsets 0 to 4, then 0 to -5. If
// none fits no path is set, and PathTimer tries again later.
void AI_Basic::PathFinding(bool isDownPath) {
  isPathUnder = isDownPath;
  if (isFollowingPath) return;
  GameObject* t = target.Get();
  HitBox* chase = chaseRadius.Get();
  if (!t || !chase) return;
  const Vec2 p = transform().position();
  const bool targetRight = t->transform().position().x > p.x;
  const int R = static_cast<int>(chase->radius);
  const int probes = static_cast<int>(2.0f * chase->radius) + 1;
  engine::Scene& sc = scene();
  for (int i = 0; i < probes; ++i) {
    const bool toward = i < R;
    if (isDownPath) {
      // Target right and probing away (leftwards) mirrors the target-left case: the
      // probe walks left from the fighter's column, the walk-to point 4 beyond it.
      float a, b;
      int dir;
      if (targetRight) {
        if (toward) a = static_cast<float>(i), b = a + 3.0f, dir = 1;
        else a = static_cast<float>(R - i), b = a - 4.0f, dir = -1;
      } else {
        if (toward) a = static_cast<float>(-i), b = a - 3.0f, dir = -1;
        else a = static_cast<float>(i - R), b = a + 4.0f, dir = 1;
      }
      // A way down is a column with no ground within 2 below the fighter but some between 2 and 9
      // below. The first ray finds the gap, and the second makes sure there is a landing.
      if (engine::Physics2D::Raycast(sc, {p.x + a, p.y}, {0, -1}, 2.0f, platformGroundLayer)) continue;
      if (!engine::Physics2D::Raycast(sc, {p.x + a, p.y - 2.0f}, {0, -1}, 7.0f, platformGroundLayer)) continue;
      FacingDirection(dir);
      isFollowingPath = true;
      isFallThroughPlatform = false;
      // The end lies past the gap, so the fighter walks over the edge instead of stopping at it.
      // With the target on the right, a gap at offset 2 gives an end at offset 5; one found at -2
      // on the way back gives -6.
      pathToFollow = {p.x + b, p.y};
      return;
    }
    float a;
    if (targetRight) a = toward ? static_cast<float>(i) : static_cast<float>(R - i);
    else a = toward ? static_cast<float>(-i) : static_cast<float>(i - R);
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(sc, {p.x + a, p.y + 0.5f}, {0, 1}, rayUpDownLenght, platformGroundLayer);
    if (!hit) continue;
    GameObject& g = hit.collider->gameObject();
    const GroundType* gt = g.GetComponent<GroundType>();
    // Objects tagged "Platform" qualify unless their GroundType is slop. Anything else needs a
    // GroundType of wall, so plain ground overhead is passed over.
    const bool qualifies = g.CompareTag("Platform") ? !(gt && gt->type == GroundTypes::slop)
                                                    : (gt && gt->type == GroundTypes::wall);
    if (!qualifies) continue;
    isFollowingPath = true;
    pathToFollow = {p.x + a, p.y};
    return;
  }
}

void AI_Basic::FollowPath(int direction) {
  Move(direction);
  const float x = transform().position().x;
  // Both comparisons include equality, so a point right at the fighter's x counts as reached in
  // either direction.
  const bool arrived = direction > 0 ? x >= pathToFollow.x : x <= pathToFollow.x;
  if (!arrived) return;
  isFollowingPath = false;
  flagPathDirection = false;
  CharacterMainController* hub = mainControll.Get();
  if (!isPathUnder) {
    // Stops the run first, so the jump goes straight up from under the platform instead of
    // drifting past it.
    if (engine::Rigidbody2D* rb = hub ? hub->body() : nullptr) rb->SetVelocity({0.0f, 0.0f});
    // The search may have stopped at a wall, or at a platform higher than 5, so the jump is made
    // only when something on the Platform layer is within 5 above.
    if (engine::Physics2D::Raycast(scene(), transform().position(), {0, 1}, 5.0f,
                                   engine::LayerMask::GetMask({"Platform"})))
      Jump(0.0f);
  } else if (isFallThroughPlatform) {
    if (CharacterMovement* mv = hub ? hub->move.Get() : nullptr) mv->flagFallThroughPlatform = false;
    ForceDown();
  }
}

SIDEBRAWL_COMPONENT(AI_Basic);

}  // namespace game
