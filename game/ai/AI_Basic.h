#pragma once
// The brain of every computer-driven fighter: a five-state machine (idle, aware, chase,
// flee, combat). It never moves the body itself; it drives the fighter through the main
// controller's gateway exactly as the player's input does (Move, Jump, ForceDown,
// facing, blocking) and asks for attacks and skills by writing "Normal Attack",
// "Skill A", "Skill D" or "Skill U" into the controller's action queue.
//
// Every frame it runs its state's detection (target search and switching, area tests,
// blocking, path problems) and its skill checkers; every physics step it runs its
// state's action (face, chase along the ground and along found paths, or an override).
//
// Hook-up: put it on the fighter's root next to CharacterMainController. Author the
// detection areas as paths to child objects carrying a HitBox: `sightRadius`,
// `chaseRadius` and `closeDetectionChase` are required (radial sight/chase circles and
// a square box above the fighter); `nearTargetRadius`, `combatArea`, `skillAArea`,
// `skillDArea`, `skillUArea` are optional. Checkers are listed as paths too. The
// player's fighter keeps the component switched off.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/ai/Condition.h"
#include "game/ai/Solution.h"

namespace engine {
class Collider2D;
}

namespace game {

class AI_State;
class CharacterMainController;
class HitBox;
class ProblemChecker;
class SkillChecker;
class TargetPreference;
struct Hit;

// How large the brain's sight and chase circles and its combat box are. A fighter that
// shrinks them to disengage keeps their authored sizes in one of these to put them back.
struct DetectionSizes {
  float sightRadius = 0.0f;
  float chaseRadius = 0.0f;
  engine::Vec2 combatSize{};

  // The areas' sizes now; an unset area reads 0.
  static DetectionSizes Of(const HitBox* sight, const HitBox* chase, const HitBox* combat);
  // Gives the areas these sizes; an unset area is skipped.
  void ApplyTo(HitBox* sight, HitBox* chase, HitBox* combat) const;
};

class AI_Basic : public engine::Component {
 public:
  enum class State { idle = 0, aware = 1, chase = 2, flee = 3, combat = 4 };

  engine::Ref<CharacterMainController> mainControll;
  bool isInitializeMoveActive = false;  // a short random walk at start
  float agressiveness = 0.5f;           // 0..1: chance a normal-attack chance becomes an attack
  float firstAttackCheckingTime = 0.3f; // s between attack chances while not attacking
  float comboAttackCheckingTime = 0.1f; // s between attack chances while attacking (combos)
  float defensiveness = 0.0f;           // 0..1: chance a defend chance becomes a block
  float skillTendency = 0.0f;           // 0..1: chance a skill chance becomes a skill use
  engine::LayerMask targetDetectionLayer;  // set from the faction before the first frame
  std::vector<engine::Ref<ProblemChecker>> problemCheck;
  std::vector<engine::Ref<SkillChecker>> skillCheck;
  std::vector<Condition> SkillAConditions;
  std::vector<Condition> SkillDConditions;
  std::vector<Condition> SkillUConditions;
  bool cantNormalAtk = false;
  engine::Ref<HitBox> sightRadius;
  engine::Ref<HitBox> chaseRadius;
  engine::Ref<HitBox> closeDetectionChase;
  engine::Ref<HitBox> nearTargetRadius;
  engine::Ref<HitBox> combatArea;
  engine::Ref<HitBox> skillAArea;
  engine::Ref<HitBox> skillDArea;
  engine::Ref<HitBox> skillUArea;
  engine::Ref<AI_State> idleStateOverride;
  engine::Ref<AI_State> chaseStateOverride;
  engine::Ref<AI_State> combatStateOverride;
  // Set by a component on the same fighter (it lives as long as the brain); none: the
  // brain picks its targets by the usual rules alone.
  TargetPreference* targetPreference = nullptr;
  bool isInitialize = false;
  State currentState = State::idle;
  engine::Ref<engine::GameObject> target;
  bool isTroubleshooting = false;
  std::string troubleStatus;
  bool isDoingSkill = false;
  std::string doingSkillStatus;
  bool isDefending = false;
  bool isDefendAddedTime = false;
  float currentTimeDefend = 0.0f;  // s of blocking left
  bool flagUsingNearTarget = false;
  bool flagChanceCombat = false;
  bool flagChanceSkillA = false;
  bool flagChanceSkillD = false;
  bool flagChanceSkillU = false;
  bool flagChanceDefendBlock = false;
  bool flagPathDirection = false;
  bool pathToRight = false;
  bool isFollowingPath = false;
  bool isPathUnder = false;
  bool isFallThroughPlatform = false;
  engine::Vec2 pathToFollow;
  bool isFirstPathFinding = false;
  float baseNextPathFindingInterval = 0.5f;  // s between path searches after the first
  float nextPathFindingInterval = 0.5f;
  engine::LayerMask platformGroundLayer;
  float pathfindingThreshold = 0.5f;  // s a height gap must last before the first search
  float basePathfindingThreshold = 0.5f;
  float rayUpDownLenght = 3.0f;  // world units, the upward path probe

  static void Describe(engine::Fields<AI_Basic>& f);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Gateway calls, as the player input makes them.
  void Move(int index);
  void Jump(float direction, bool isFly);
  void Jump(float direction);
  void ForceDown();
  void FacingDirection(int index);
  // 1 when the target's x is beyond own x + margin, else -1.
  int CheckTargetNextToUnit(const engine::Transform* targetTransform, float margin) const;
  void CombatQueue(const std::string& actionName);
  // Alive, with a UnitBase, and not of the kind named "UnTargetable".
  static bool CheckTargetableUnit(const engine::GameObject* unit);
  // Whether the key's action ("SkillU", "SkillD", "SkillA", "Combat") may be offered now.
  bool CastCombat(const std::string& skillIndex);
  bool CheckConditionMet(const std::vector<Condition>& conditions) const;

  // The state machine's steps, in slot order. Overridable for unit kinds of their own.
  virtual void InitializationAction();
  virtual void DetectionSurrounding();
  // Hands the target to `targetPreference`'s choice, when it has one, and goes after it.
  void KeepToPreferredTarget();
  virtual void DetectionGetTarget();
  virtual void DetectionGetTargetInChaseRadius();
  virtual void DetectionCombatByArea();
  virtual void DetectionDefendBlock();
  virtual void DetectionFlee();
  virtual void Action();
  virtual void IdleAction();
  virtual void AwareAction();
  virtual void ChaseAction();
  virtual void CombatAction();
  virtual void FleeAction();

  void DetectionProblem();
  void DetectionSkill();
  void UpdateGetPriorityTarget();
  void DetectionGetCloserTarget();
  void DetectionTargetInAnyCombatRange();
  // The target is in the close-detection box and more than 2.5 above the fighter.
  bool FollowTargetPosY();
  void PathFinding(bool isDownPath);
  void DoingSolution(ProblemSolution solutionType);
  // Called when the fighter's own unit core reports a blocked attack.
  void OnAttackBlocked();
  // Whether a troubleshooting or skill routine is running (tests and tools).
  int runningTroubleshooting() const { return troubleRoutines_; }

 private:
  engine::Routine StartWalk();
  engine::Routine Troubleshooting(ProblemSolution type, float duration);
  engine::Routine RunningSkill(engine::Ref<SkillChecker> checker);
  engine::Routine CombatAgressiveCheck(std::string actionName);
  engine::Routine DefendChance();
  engine::Routine Defending();

  bool AreaTest(const HitBox* area, const char* key);
  bool TargetInArea(const HitBox* area, engine::LayerMask mask);
  bool TargetInCircle(engine::Vec2 centre, float radius, engine::LayerMask mask);
  void ResetPathState();
  void PathTimer(bool isDownPath, float dt);
  void FollowPath(int direction);
  void OnOwnHit(const Hit* hit);
  bool* ChanceFlag(const std::string& actionName);
  void CollectTargetable(engine::Vec2 centre, float radius, std::vector<engine::GameObject*>& out,
                         bool skipLimit);

  int troubleRoutines_ = 0;
  bool chasingSolution_ = false;
  int movesSinceStep_ = 0;  // Move calls since the last physics step began
  bool stickHeld_ = false;  // a switchTarget skill routine is walking the fighter
  std::vector<engine::Collider2D*> scratch_;
  std::vector<engine::GameObject*> units_;
};

}  // namespace game

SIDEBRAWL_ENUM_NAMES(game::AI_Basic::State, "idle", "aware", "chase", "flee", "combat");
