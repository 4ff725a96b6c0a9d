#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/B2Util.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlatformEffector2D.h"

namespace engine {
using namespace physics_detail;

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() { Release(); }

void Rigidbody2D::Awake() { CreateBody(); }

// Leaves body_ null during scene teardown, so callers must check it again afterwards.
void Rigidbody2D::CreateBody() {
  if (body_ || scene().isTearingDown()) return;
  world_ = &scene().System<PhysicsWorld>();
  b2BodyDef def;
  def.type = ToB2(bodyType_);
  def.position = physics_detail::ToB2(transform().position());
  def.angle = transform().rotation() * kDeg2Rad;
  def.gravityScale = gravityScale_;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.fixedRotation = freezeRotation_;
  def.bullet = collisionDetection_ == CollisionDetectionMode2D::Continuous;
  def.enabled = false;  // switched on in OnEnable
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->world().CreateBody(&def);
  chain_ = ChainVersion(&transform());
  scale_ = transform().lossyScale();
  previousPosition_ = transform().position();
  previousAngle_ = def.angle;
  world_->Register(this);
  ApplyMass();
}

void Rigidbody2D::OnEnable() {
  if (!body_) CreateBody();
  if (!body_) return;
  SyncFromTransform();
  body_->SetEnabled(simulated_);
  world_->FixturesChanged();
  ClaimColliders();
}

void Rigidbody2D::OnDisable() {
  if (!body_) return;
  body_->SetEnabled(false);
  world_->FixturesChanged();
  world_->FlushOutsideStep();
}

void Rigidbody2D::OnDestroy() {
  if (!body_) return;
  // Release clears both world_ and colliders_, so copies are taken for the work that follows it.
  PhysicsWorld* world = world_;
  std::vector<Collider2D*> orphans = colliders_;
  Release();
  // Colliders that stay fall back to a body further up, or stand alone.
  for (Collider2D* c : orphans) c->Attach();
  if (world) world->FlushOutsideStep();
}

void Rigidbody2D::Release() {
  if (!body_) return;
  std::vector<Collider2D*> attached = colliders_;
  for (Collider2D* c : attached) c->Detach();
  colliders_.clear();
  world_->Unregister(this);
  world_->world().DestroyBody(body_);
  world_->FixturesChanged();
  body_ = nullptr;
  world_ = nullptr;
}

void Rigidbody2D::ClaimColliders() {
  // FindBody decides ownership, so a collider that resolves to another body is left where it is.
  for (Collider2D* c : GetComponentsInChildren<Collider2D>())
    if (c->isAttached() && c->attachedRigidbody() != this && c->FindBody() == this) c->Attach();
}

void Rigidbody2D::AddCollider(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Rigidbody2D::RemoveCollider(Collider2D* c) { std::erase(colliders_, c); }

// Gives a dynamic body the authored mass while keeping the centre its shapes produce. Needed again
// after anything that makes Box2D recompute mass from the fixtures.
void Rigidbody2D::ApplyMass() {
  if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  const float m = mass_ > 0.0f ? mass_ : 0.0001f;
  if (md.mass > 0.0f) {
    // Shapes weighing 4 with inertia 2 and an authored mass of 10 give 2 * 10 / 4 = 5.
    md.I *= m / md.mass;  // the shapes place the inertia; the authored mass sets its size
  } else {
    // No shape contributes mass, so the centre is the body's origin and a mass of 2 gets inertia
    // 0.2.
    md.center = b2Vec2_zero;
    md.I = m * 0.1f;
  }
  md.mass = m;
  body_->SetMassData(&md);
}

void Rigidbody2D::SyncFromTransform() {
  const Transform& t = transform();
  b2Vec2 p = physics_detail::ToB2(t.position());
  float angle = t.rotation() * kDeg2Rad;
  const b2Vec2& bp = body_->GetPosition();
  if (bp.x != p.x || bp.y != p.y || body_->GetAngle() != angle) {
    body_->SetTransform(p, angle);
    body_->SetAwake(true);
    world_->FixturesChanged();
  }
  previousPosition_ = FromB2(p);
  previousAngle_ = angle;
  Vec2 s = t.lossyScale();
  if (!(s == scale_)) {
    scale_ = s;
    std::vector<Collider2D*> attached = colliders_;
    for (Collider2D* c : attached) c->Rebuild();
  }
  chain_ = ChainVersion(&t);
}

void Rigidbody2D::PreStep(float dt) {
  if (!body_) return;
  uint32_t chain = ChainVersion(&transform());
  // An interpolated pose we showed is not a write by the game: the body stays where it is.
  if (chain != chain_ && !(shown_ && chain == shownChain_)) SyncFromTransform();
  shown_ = false;
  // Taken after any sync: this is the pose interpolation starts from.
  previousPosition_ = FromB2(body_->GetPosition());
  previousAngle_ = body_->GetAngle();
  if (moving_) {
    Vec2 delta = moveTarget_ - FromB2(body_->GetPosition());
    // Box2D moves a body at most b2_maxTranslation a step; beyond that the move is a teleport.
    if (bodyType_ == RigidbodyType2D::Static || dt <= 0.0f || delta.Length() > 0.9f * b2_maxTranslation) {
      SetPosition(moveTarget_);
      moving_ = false;
    } else {
      velocityBeforeMove_ = FromB2(body_->GetLinearVelocity());
      // The speed that covers the distance in one step: 0.5 m at dt 0.02 gives 25 m/s. PostStep
      // puts the old velocity back.
      Vec2 v = delta / dt;
      body_->SetLinearVelocity(physics_detail::ToB2(v));
      body_->SetAwake(true);
    }
  }
}

void Rigidbody2D::PostStep() {
  if (!body_ || bodyType_ == RigidbodyType2D::Static || !body_->IsEnabled()) return;
  if (moving_) {
    // Comes before the sleep check so the borrowed velocity never outlives the step; whatever
    // collisions did to it is discarded.
    body_->SetLinearVelocity(physics_detail::ToB2(velocityBeforeMove_));
    moving_ = false;
  }
  if (!body_->IsAwake()) return;
  Transform& t = transform();
  Vec2 p = FromB2(body_->GetPosition());
  float degrees = body_->GetAngle() * kRad2Deg;
  if (!(t.position() == p)) t.SetPosition(p);
  if (!freezeRotation_ && t.rotation() != degrees) t.SetRotation(degrees);
  chain_ = ChainVersion(&t);
}

// Writes only the transform, never the body. With a previous x of 2, a current x of 4 and alpha
// 0.25, it shows 2.5.
void Rigidbody2D::ShowInterpolated(float alpha) {
  if (interpolation_ != RigidbodyInterpolation2D::Interpolate || !body_ || bodyType_ == RigidbodyType2D::Static ||
      !body_->IsEnabled())
    return;
  Transform& t = transform();
  uint32_t chain = ChainVersion(&t);
  if (chain != chain_ && !(shown_ && chain == shownChain_)) return;  // the game moved it; the next step takes that
  Vec2 p = Vec2::Lerp(previousPosition_, FromB2(body_->GetPosition()), alpha);
  t.SetPosition(p);
  // Box2D does not wrap angles, so plain subtraction turns the right way: halfway from 3.1 to 3.3
  // radians is 3.2.
  if (!freezeRotation_) t.SetRotation((previousAngle_ + (body_->GetAngle() - previousAngle_) * alpha) * kRad2Deg);
  // Kept apart from chain_ so PreStep can recognise this pose and not copy it into the body.
  shownChain_ = ChainVersion(&t);
  shown_ = true;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  world_->FixturesChanged();
  ApplyMass();
  world_->FlushOutsideStep();
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2{}; }

// Without a body the value is dropped, not stored for later as mass or drag would be.
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(physics_detail::ToB2(v));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0.0f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

// An impulse changes velocity at once (6 on a 2 kg body adds 3 m/s); a force acts through the next
// step. Both wake the body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(physics_detail::ToB2(force), true);
  else
    body_->ApplyForceToCenter(physics_detail::ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(physics_detail::ToB2(force), physics_detail::ToB2(point), true);
  else
    body_->ApplyForce(physics_detail::ToB2(force), physics_detail::ToB2(point), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // A body asleep at rest would otherwise not react to the new gravity.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetMass(float kg) {
  mass_ = kg;
  ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_) {
    body_->SetFixedRotation(freeze);
    // SetFixedRotation recomputes mass from the shapes, so the authored mass is applied again.
    ApplyMass();
  }
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  if (body_ && isActiveAndEnabled()) {
    if (on) SyncFromTransform();
    body_->SetEnabled(on);
    world_->FixturesChanged();
    world_->FlushOutsideStep();
  }
}

void Rigidbody2D::SetDrag(float d) {
  drag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
  collisionDetection_ = mode;
  // Bullets are also swept against other moving bodies; ordinary dynamic bodies only against
  // static and kinematic ones.
  if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

// Reads the body because the transform may be showing an interpolated pose.
Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position(); }

void Rigidbody2D::SetPosition(Vec2 p) {
  transform().SetPosition(p);
  if (body_) {
    body_->SetTransform(physics_detail::ToB2(p), body_->GetAngle());
    body_->SetAwake(true);
    world_->FixturesChanged();
    chain_ = ChainVersion(&transform());
    previousPosition_ = p;
  }
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

void Rigidbody2D::SetRotation(float degrees) {
  transform().SetRotation(degrees);
  if (body_) {
    body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
    body_->SetAwake(true);
    world_->FixturesChanged();
    chain_ = ChainVersion(&transform());
    previousAngle_ = degrees * kDeg2Rad;
  }
}

// Only stores the target; PreStep acts on it, so the last call before a step wins.
void Rigidbody2D::MovePosition(Vec2 p) {
  moving_ = true;
  moveTarget_ = p;
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
// Putting a Box2D body to sleep also zeroes its velocity and pending forces.
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

// Marks current one-way contacts as passing; the listener then keeps them disabled until they end.
void Rigidbody2D::DropThroughPlatforms() {
  if (!body_) return;
  body_->SetAwake(true);  // a sleeping body's contacts are not looked at
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    // EndContact, which removes the mark, comes only for touching contacts; marking others could
    // leave a dangling pointer.
    if (!c->IsTouching()) continue;
    for (b2Fixture* f : {c->GetFixtureA(), c->GetFixtureB()}) {
      // Only the other body's fixtures count as platforms here, not an effector on this one.
      if (f->GetBody() == body_) continue;
      auto* platform = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      if (!platform || !platform->usedByEffector()) continue;
      auto* eff = platform->gameObject().GetComponent<PlatformEffector2D>();
      if (eff && eff->isActiveAndEnabled() && eff->useOneWay) world_->MarkPassing(c);
    }
  }
}

SIDEBRAWL_COMPONENT(Rigidbody2D);

}  // namespace engine
