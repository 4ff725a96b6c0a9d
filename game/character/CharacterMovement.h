#pragma once
// Turns the gateway's requests into forces on the fighter's body: walking with a speed
// cap (a fifth of the force while blocking), immediate and charged jumps, wall jumps,
// flight for flying kinds, dropping through one-way platforms and the fast fall.
// There is no kinematic path: everything is a force or an impulse.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class CharacterMainController;

using MoveEvent = engine::Event<>;

class CharacterMovement : public engine::Component {
 public:
  // Horizontal impulse divisor of a charged jump: the player's fighter carries less
  // sideways momentum so its jumps stay readable on a small screen.
  static constexpr float kChargedJumpDivisorPlayer = 17.0f;
  static constexpr float kChargedJumpDivisorOther = 7.0f;
  static constexpr float kMaxFallSpeed = 20.0f;  // m/s

  engine::Ref<CharacterMainController> mainControl;
  bool isCannotJump = false;
  bool isMovingHorizontal = true;  // false for wall crawlers
  bool isMovingUp = false;
  float moveSpeed = 6.5f;       // m/s; from CharacterData at start
  float acceleration = 200.0f;  // newtons on a 1 kg fighter; from CharacterData at start
  float slamForce = 30.0f;      // downward impulse of the "Slam" event
  float jumpForce = 14.5f;      // N*s; a 3.5 m apex under gravity 30; from CharacterData at start
  int maxJumpCount = 1;
  int currentJumpCount = 0;
  float jumpTime = 0.0f;
  engine::Ref<engine::Transform> fxJumpSpawnPos;
  MoveEvent OnJumpCharge;
  bool flagFlyingMove = false;
  bool flagJump = false;
  bool flagJumpWall = false;
  bool flagFlying = false;
  bool flagFallThroughPlatform = false;

  static void Describe(engine::Fields<CharacterMovement>& f);

  void Awake() override;
  void Start() override;
  void Update() override;

  void Move(float direction);
  void Move(bool index);
  void Jump(float direction, bool canFly);
  void JumpCharge(float direction, bool onWall);
  void JumpAnimCharge(float direction);
  void JumpAnimChargeWall(float direction);
  void ForceDown();
  void FlyingDown();
  void OnDeffend(bool index);
  void FacingEnemy(float direction);
  void ForceFacingEnemy(float direction);
  void RBVelocityLimit();
  void RBVelocityLimitY();
  void LimitForceDown();
  void ResetFlagJump() { flagJump = false; }

 private:
  void Flying(float direction);
  void Turn(float direction);
  // A horizontal force that respects the speed cap.
  void PushHorizontal(float force);
  bool Allowed(int skillType) const;
  bool OnGround() const;
  bool ChargedJumpBlocked() const;
  engine::Routine FallThroughGroundPlatform(float seconds);
  void FastFall(engine::Rigidbody2D& rb);
  // The feet's friction: none while the fighter walks, the authored grip otherwise.
  void Grip(bool on);

  double lastFastFallStep_ = -1.0;
  float gripFriction_ = -1.0f;  // the feet's authored friction, read at start
};

}  // namespace game
