#pragma once
// The pieces most skill classes are made of, so a Skill_ class holds only what is its
// own and reads like its line in the roster: "hover; knock-hit step; dash 70 by facing,
// at most 20 m/s; ground snap". Each block works on the skill it is handed and on its
// fighter (body, unit, stats), and does nothing where a part is missing.
//
//   void Skill_X::SkillA() { AnimationSkill::SkillA(); blocks::Hover(*this); }
//   void Skill_X::HitSkillA() { AnimationSkill::HitSkillA(); blocks::KnockHitStep(*this, skillAPoint.Get(), useHitSkillA, hitSkillA); }
//   void Skill_X::SkillMove() { kDash.Move(*this); }
//   void Skill_X::ActionSkill(std::string_view a) { AnimationSkill::ActionSkill(a); blocks::Blink(*this, a, blinkForce); }
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/skills/SkillDirection.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class AnimationSkill;
class AnimationTakeEvent;
class Bullet;
class HitBox;
class SkillChecker_RetreatFarthest;
class UnitBase;
struct GiveStatus;
struct Hit;

namespace blocks {

// --- starts ---------------------------------------------------------------------------

// After the base start of skill A or D: the skill plays in the air where it started
// (gravity off, the body still).
void Hover(AnimationSkill& skill);
// After the base start of the ultimate: gravity back on, the body still.
void HoverUltimate(AnimationSkill& skill);
// Skill D started without the base's full invulnerability: trigger "SkillD", "IsHurt"
// off, the unit's hit flag cleared, the combo reset, the skill in use.
void SkillDStartWithoutInvulnerability(AnimationSkill& skill);

// --- hit steps ------------------------------------------------------------------------

// The use hit to one new unit in `point`, pushed by `direction`; the unit joins
// enemiesHit, so a window open N frames reaches up to N units, each once.
void PlainStep(AnimationSkill& skill, SkillDirection direction, HitBox* point, Hit& useHit);
// The ultimate's use hit to every unit in skillUPoint at once.
void PlainUltimate(AnimationSkill& skill, SkillDirection direction);

// How much harder a knock hit lands than a normal one.
struct KnockHit {
  engine::Vec2 forceScale{2.0f, 2.0f};  // of the template force, x and y
  float damageScale = 1.0f;             // of the use hit's amount
};
// A forward step that knocks down once the clip sent "KnockHit": the template force
// scaled by `knock` (x turned by facing) and knock-down on; otherwise the template force
// turned by facing and no knock-down.
void KnockHitStep(AnimationSkill& skill, HitBox* point, Hit& useHit, const Hit& hitTemplate, KnockHit knock = {});

// --- movement -------------------------------------------------------------------------

// Run every frame of a move phase (SkillMove / SkillMove2): a continuous force along x,
// then the horizontal speed clamped to ±maxSpeed.
struct DashStep {
  float force = 0.0f;         // newtons; negative dashes backward
  bool perFrameTime = false;  // the force is force × frame time (most kinds)
  bool byFacingFlag = false;  // signed by Stats.isFacingRight instead of the body's scale
  float maxSpeed = 0.0f;      // m/s
  void Move(AnimationSkill& skill) const;
};

// The unit collider other units and attacks touch, on or off.
void SetUnitCollider(AnimationSkill& skill, bool on);

// Handles the blink actions and answers whether `action` was one of them.
// "MoveStartOverride": unit collider off and an impulse (force x × facing, force y)
// (a negative x blinks backward); "MoveFinishOverride": collider on, body still.
bool Blink(AnimationSkill& skill, std::string_view action, engine::Vec2 force);

// --- aimed shots --------------------------------------------------------------------
// Skills that follow a target with the arm, freeze the aim and fire along it.

// Where an aimer shoots at: the middle of the target's body, not its feet.
engine::Vec2 AimPoint(const engine::Transform& target);
// Degrees between world up and the line from `from` to `to` (0 straight up, 90 level,
// 180 straight down; 90 when the two meet).
float AngleFromUp(engine::Vec2 from, engine::Vec2 to);
// +1 when `target` stands right of `self` by more than `margin`, else -1.
int SideOf(const engine::Transform& self, const engine::Transform& target, float margin);
// The fighter turned to face `index` (+1 right, -1 left), as its brain turns it to a foe.
void FaceToward(AnimationSkill& skill, float index);
// One frame of the aim: the arm ("IsAiming", "AimDirection") pointed from `from` at the
// target's body and the fighter turned toward it.
void FollowWithArm(AnimationSkill& skill, AnimationTakeEvent* take, engine::Vec2 from, const engine::Transform& target);
// The shot's own hit from the skill's template hit, with its amount and push intensity;
// without an authored source the fighter is the source.
void FillShotHit(const AnimationSkill& skill, Hit& shot, const Hit& hitTemplate, float amount, float intensity);
// Which way a shot from `from` flies: to the point locked when the aim froze, else along
// the barrel (`barrel`, a point on it), else straight ahead by `facing`. Not normalised.
engine::Vec2 ShotDirection(engine::Vec2 from, const std::optional<engine::Vec2>& locked, const engine::Transform* barrel,
                           float facing);
// The shot's object turned along `dir` (ahead by `facing` when it has no length) and the
// shot launched that way.
void LaunchAlong(Bullet& shot, float facing, engine::Vec2 dir);

// --- retreat under a cloak ------------------------------------------------------------

// The "Retreat" action of skills D that flee: the full invulnerability of the skill's
// start ends `invulnerableSeconds` later; the fighter runs to its farthest retreat point,
// cloaked, while its brain notices no one. The brain's target layers are kept in
// `savedTargets`, which the retreat checker gives back when the run ends. With no
// retreat point found nothing else changes: nothing would give the brain its eyes back.
void RetreatUnderCloak(AnimationSkill& skill, SkillChecker_RetreatFarthest* retreat, engine::LayerMask& savedTargets,
                       float invulnerableSeconds);

// --- brace ----------------------------------------------------------------------------

// Skill D of bandits and defenders: planted in place (mass 99, stagger resistance 10)
// without invulnerability, until "SkillFinish", a hit that breaks the skill, or death.
// The resistance goes through the fighter's stagger armour when it wears one.
struct Brace {
  static constexpr float kBracedMass = 99.0f;  // kg
  static constexpr float kBracedStaggerResistance = 10.0f;

  float tempMass = 1.0f;  // kg, the body's mass before the brace
  bool skillDActive = false;

  void Start(AnimationSkill& skill);
  // Mass and `staggerResistance` back; false (and nothing changed) when no brace runs,
  // so a skill A's "SkillFinish" never touches the body.
  bool End(AnimationSkill& skill, float staggerResistance);
  // The replacement interruption: while the brace runs, it ends and the skill with it
  // (windows and moves closed, the skill no longer in use). True when it was running.
  // Also run at the fighter's death: skills hook it at creation, before the hit reaction
  // subscribes its death spin, so a body killed mid-brace tumbles at its own mass.
  bool Interrupt(AnimationSkill& skill, float staggerResistance);
};

// --- ground snap ----------------------------------------------------------------------

// Ultimates that need ground below. Update (every frame) allows U when its energy is
// full and a ray straight down meets "Ground" or "Platform"; OnGround (the "OnGround"
// action) moves a fighter still in the air down to one unit above the point found.
struct GroundSnap {
  bool hasGround = false;
  engine::Vec2 groundPoint{};
  void Update(AnimationSkill& skill);
  void OnGround(AnimationSkill& skill) const;
};

// --- summons --------------------------------------------------------------------------

// Where summon `index` appears: its spawn point (the fighter's position without one) when
// the point's check box (`boxes[index]`, 1 x 1 without one) is free of "Solid", else the
// first free spot 3 to 7 units above it, else the point itself.
engine::Vec2 SpawnCheck(const AnimationSkill& skill, const std::vector<engine::Ref<engine::Transform>>& points,
                        const std::vector<engine::Vec2>& boxes, int index);

// --- buffs and requirements -----------------------------------------------------------

// "Player" for the player's side, "Enemy" for the enemy's: where a skill finds allies.
engine::LayerMask OwnSideLayer(const AnimationSkill& skill);

// Gives `status` once to every unit on `allies` (the skill's own side, OwnSideLayer) in
// `box` (its size, angle 0), the caster too when it stands inside; `buffed` is cleared
// first and lists them afterwards. Units `skip` answers true for get nothing. Each unit
// buffed shows the pooled effect named `fx` at its feet (none when empty or unknown).
void AllyBuffPulse(AnimationSkill& skill, engine::LayerMask allies, const HitBox* box, const GiveStatus& status,
                   std::vector<engine::Ref<engine::GameObject>>& buffed,
                   const std::function<bool(const UnitBase&)>& skip = {}, std::string_view fx = {});

// A building (a unit of type building, or one carrying a Building component).
bool IsBuilding(const UnitBase& unit);

// Skill A of footmen and thugs: allowed only while its cooldown is ready and the
// fighter stands on the ground. Run every frame.
void GroundRequirement(AnimationSkill& skill);

}  // namespace blocks
}  // namespace game
