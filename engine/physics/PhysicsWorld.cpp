#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/B2Util.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
using namespace physics_detail;

namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
Rigidbody2D* BodyOf(b2Fixture* f) {
  return reinterpret_cast<Rigidbody2D*>(f->GetBody()->GetUserData().pointer);
}

const PlatformEffector2D* OneWayEffector(const Collider2D* c) {
  if (!c || !c->usedByEffector()) return nullptr;
  auto* eff = c->gameObject().GetComponent<PlatformEffector2D>();
  return eff && eff->useOneWay && eff->isActiveAndEnabled() ? eff : nullptr;
}

// Faster than this upwards into a platform (m/s) counts as coming from below, however
// deep the first touch.
constexpr float kRisingSpeed = 1.0f;
}  // namespace

struct PhysicsWorld::Listener final : b2ContactListener, b2ContactFilter {
  PhysicsWorld* owner;
  explicit Listener(PhysicsWorld* w) : owner(w) {}

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    return (Physics::GetLayerCollisionMask(a->cachedLayer()) >> (b->cachedLayer() & 31)) & 1u;
  }
  void BeginContact(b2Contact* c) override {
    owner->begun_.push_back(c);
    if (OneWayEffector(ColliderOf(c->GetFixtureA())) || OneWayEffector(ColliderOf(c->GetFixtureB())))
      owner->freshOneWay_.push_back(c);
    owner->QueueContact(c, QueuedContact::Enter);
  }
  void EndContact(b2Contact* c) override {
    auto& p = owner->passing_;
    if (auto it = std::find(p.begin(), p.end(), c); it != p.end()) {
      *it = p.back();
      p.pop_back();
    }
    owner->QueueContact(c, QueuedContact::Exit);
  }
  static constexpr float kEdgeMargin = 0.1f;  // cosine: about 6 degrees inside the arc
  void PreSolve(b2Contact* c, const b2Manifold*) override {
    const Collider2D* a = ColliderOf(c->GetFixtureA());
    const Collider2D* b = ColliderOf(c->GetFixtureB());
    bool platformIsA = true;
    const PlatformEffector2D* eff = OneWayEffector(a);
    if (!eff) {
      eff = OneWayEffector(b);
      platformIsA = false;
    }
    if (!eff) return;
    auto& p = owner->passing_;
    if (std::find(p.begin(), p.end(), c) != p.end()) {
      c->SetEnabled(false);
      return;
    }
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    Vec2 n = FromB2(wm.normal);
    if (!platformIsA) n = -n;  // now from the platform towards the other body
    Vec2 up = eff->surfaceNormal();
    float halfArc = std::clamp(eff->surfaceArc, 0.0f, 360.0f) * 0.5f * kDeg2Rad;
    // A contact right at the edge of the arc (a fighter's head brushing the platform's
    // end from below or beside) passes: only what meets it clearly from above stands.
    bool pass = Vec2::Dot(n, up) < std::cos(halfArc) + kEdgeMargin;
    // Speed only decides for a contact that just began: a body already standing on the
    // platform and hopping up must not sink through it when it comes down.
    const bool fresh = std::find(owner->freshOneWay_.begin(), owner->freshOneWay_.end(), c) != owner->freshOneWay_.end();
    if (!pass && fresh) {
      b2Body* platformBody = (platformIsA ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
      b2Body* otherBody = (platformIsA ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
      b2Vec2 at = c->GetManifold()->pointCount > 0 ? wm.points[0] : otherBody->GetWorldCenter();
      Vec2 rel = FromB2(otherBody->GetLinearVelocityFromWorldPoint(at) - platformBody->GetLinearVelocityFromWorldPoint(at));
      pass = Vec2::Dot(rel, up) > kRisingSpeed;
    }
    if (pass) {
      p.push_back(c);
      c->SetEnabled(false);
    }
  }
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(ToB2(Physics::settings().gravity))),
      listener_(std::make_unique<Listener>(this)) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(listener_.get());
  matrixRevision_ = Physics::matrixRevision();
  queue_.reserve(256);
  begun_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every component has left already; cut any that have not loose.
  world_->SetContactListener(nullptr);
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->attached_ = nullptr;
    c->world_ = nullptr;
    c->worldIndex = SIZE_MAX;
  }
  for (Rigidbody2D* b : bodies_) {
    b->colliders_.clear();
    b->body_ = nullptr;
    b->world_ = nullptr;
    b->worldIndex = SIZE_MAX;
  }
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

void PhysicsWorld::Register(Rigidbody2D* b) {
  scene_ = &b->scene();
  if (b->worldIndex != SIZE_MAX) return;
  b->worldIndex = bodies_.size();
  bodies_.push_back(b);
}

void PhysicsWorld::Unregister(Rigidbody2D* b) {
  size_t i = b->worldIndex;
  if (i >= bodies_.size() || bodies_[i] != b) return;
  bodies_[i] = bodies_.back();
  bodies_[i]->worldIndex = i;
  bodies_.pop_back();
  b->worldIndex = SIZE_MAX;
}

void PhysicsWorld::Register(Collider2D* c) {
  scene_ = &c->scene();
  if (c->worldIndex != SIZE_MAX) return;
  c->worldIndex = colliders_.size();
  colliders_.push_back(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
  size_t i = c->worldIndex;
  if (i >= colliders_.size() || colliders_[i] != c) return;
  colliders_[i] = colliders_.back();
  colliders_[i]->worldIndex = i;
  colliders_.pop_back();
  c->worldIndex = SIZE_MAX;
}

void PhysicsWorld::MarkPassing(b2Contact* c) {
  if (std::find(passing_.begin(), passing_.end(), c) == passing_.end()) passing_.push_back(c);
}

void PhysicsWorld::QueueContact(b2Contact* c, QueuedContact::Kind kind) {
  b2Fixture* fa = c->GetFixtureA();
  b2Fixture* fb = c->GetFixtureB();
  // Debris, pooled shots and the like often have nobody to tell: skip the work.
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb || (!ca->WantsContacts() && !cb->WantsContacts())) return;
  // Contacts ended outside a step are delivered by the call that ended them, while
  // both colliders still exist.
  QueuedContact& e = (stepping_ ? queue_ : outside_).emplace_back();
  e.kind = kind;
  e.trigger = fa->IsSensor() || fb->IsSensor();
  e.a = ColliderOf(fa);
  e.b = ColliderOf(fb);
  e.bodyA = BodyOf(fa);
  e.bodyB = BodyOf(fb);
  e.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
  e.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
  e.pointCount = 0;
  e.normal = {};
  if (kind != QueuedContact::Exit && !e.trigger) {
    const b2Manifold* m = c->GetManifold();
    if (m->pointCount > 0) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      e.pointCount = m->pointCount;
      e.normal = FromB2(wm.normal);
      for (int i = 0; i < m->pointCount; ++i) {
        e.points[i] = FromB2(wm.points[i]);
        e.separations[i] = wm.separations[i];
      }
    }
  }
}

void PhysicsWorld::FixedStep(Scene& scene) {
  scene_ = &scene;
  removing_.clear();
  const float dt = Time::fixedDeltaTime();

  const bool refilterAll = matrixRevision_ != Physics::matrixRevision();
  matrixRevision_ = Physics::matrixRevision();
  for (Collider2D* c : colliders_) {
    if (refilterAll || c->gameObject().layer() != c->layer_) c->Refilter();
    if (c->ownBody_) {
      // A standalone collider follows its transform (and its parents').
      uint32_t chain = ChainVersion(&c->transform());
      if (chain == c->chain_) continue;
      if (c->FindBody()) {
        reattach_.push_back(c);  // re-parented under a body: it moves with that body now
        continue;
      }
      const Transform& t = c->transform();
      c->body_->SetTransform(ToB2(t.position()), t.rotation() * kDeg2Rad);
      index_.Invalidate();
      c->Rebuild();  // scale may have changed; reshapes in place, contacts stay
    } else if (c->attached_ && &c->attached_->transform() != &c->transform()) {
      // A collider on a child object moves with the child relative to its body.
      if (ChainVersion(&c->transform(), &c->attached_->transform()) == c->chain_) continue;
      if (c->FindBody() != c->attached_)
        reattach_.push_back(c);  // re-parented away from its body
      else
        c->Rebuild();
    }
  }
  // After the pass: attaching re-registers, which would reorder the list under it.
  for (Collider2D* c : reattach_) c->Attach();
  reattach_.clear();
  for (Rigidbody2D* b : bodies_) b->PreStep(dt);

  begun_.clear();
  freshOneWay_.clear();
  stepping_ = true;
  world_->Step(dt, Physics::settings().velocityIterations, Physics::settings().positionIterations);
  stepping_ = false;
  ++steps_;
  index_.Invalidate();

  for (Rigidbody2D* b : bodies_) b->PostStep();

  std::sort(begun_.begin(), begun_.end());
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
    if (c->IsTouching() && !std::binary_search(begun_.begin(), begun_.end(), c)) QueueContact(c, QueuedContact::Stay);
  Dispatch();
}

void PhysicsWorld::Render(Scene&) {
  const float dt = Time::fixedDeltaTime();
  // Scaled time not yet simulated, as a fraction of a step.
  float alpha = dt > 0.0f ? static_cast<float>((Time::time() - Time::fixedTime()) / dt) : 1.0f;
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  for (Rigidbody2D* b : bodies_)
    if (b->interpolation() == RigidbodyInterpolation2D::Interpolate) b->ShowInterpolated(alpha);
}

void PhysicsWorld::OnObjectRemoved(GameObject& object) {
  // The whole subtree goes: none of it hears about the contacts it leaves behind.
  std::vector<Transform*> stack{&object.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    removing_.push_back(t->gameObject().objectId());
    for (Transform* child : t->children()) stack.push_back(child);
  }
  for (auto& comp : object.components()) {
    if (auto* b = dynamic_cast<Rigidbody2D*>(comp.get())) b->Release();
  }
  for (auto& comp : object.components()) {
    if (auto* c = dynamic_cast<Collider2D*>(comp.get())) {
      c->Detach();
      c->world_ = nullptr;
    }
  }
  FlushOutsideStep();
}

bool PhysicsWorld::Removing(const GameObject& g) const {
  ObjectId id = g.objectId();
  return std::find(removing_.begin(), removing_.end(), id) != removing_.end();
}

void PhysicsWorld::FlushOutsideStep() {
  if (stepping_ || outside_.empty()) return;
  if (scene_ && scene_->isTearingDown()) {
    outside_.clear();
    return;
  }
  // Callbacks may end more contacts; those are flushed by the call that ends them,
  // nested inside this one, so each goes out while its colliders still exist.
  std::vector<QueuedContact> batch;
  batch.swap(outside_);
  for (const QueuedContact& e : batch) {
    // A pair whose enter is still waiting in this step's queue was never announced:
    // drop the enter (and any stay) and say nothing of the exit either.
    bool announced = true;
    for (size_t i = dispatchPos_ + 1; dispatchPos_ != SIZE_MAX && i < queue_.size(); ++i) {
      QueuedContact& q = queue_[i];
      if (q.kind == QueuedContact::Exit || !(q.a == e.a && q.b == e.b)) continue;
      if (q.kind == QueuedContact::Enter) announced = false;
      q.a.Reset();
      q.b.Reset();
    }
    if (!announced) continue;
    Deliver(e, true);
    Deliver(e, false);
  }
}

void PhysicsWorld::Dispatch() {
  FlushOutsideStep();  // contacts ended by the world's own upkeep before the step
  for (dispatchPos_ = 0; dispatchPos_ < queue_.size(); ++dispatchPos_) {
    QueuedContact e = queue_[dispatchPos_];  // callbacks may cancel later entries
    Deliver(e, true);
    Deliver(e, false);
  }
  dispatchPos_ = SIZE_MAX;
  queue_.clear();
}

namespace {
ComponentHook HookFor(PhysicsWorld::QueuedContact::Kind kind, bool trigger) {
  switch (kind) {
    case PhysicsWorld::QueuedContact::Enter: return trigger ? kHookTriggerEnter : kHookCollisionEnter;
    case PhysicsWorld::QueuedContact::Stay: return trigger ? kHookTriggerStay : kHookCollisionStay;
    default: return trigger ? kHookTriggerExit : kHookCollisionExit;
  }
}
}  // namespace

void PhysicsWorld::Deliver(const QueuedContact& e, bool aReceives) {
  const Ref<Collider2D>& selfRef = aReceives ? e.a : e.b;
  const Ref<Collider2D>& otherRef = aReceives ? e.b : e.a;
  const Ref<Rigidbody2D>& selfBodyRef = aReceives ? e.bodyA : e.bodyB;
  Collider2D* self = selfRef.Get();
  Collider2D* other = otherRef.Get();
  if (!self || !other) return;
  Ref<GameObject> receivers[2] = {&self->gameObject(), nullptr};
  if (Rigidbody2D* rb = selfBodyRef.Get(); rb && &rb->gameObject() != &self->gameObject())
    receivers[1] = &rb->gameObject();
  const ComponentHook hook = HookFor(e.kind, e.trigger);

  for (const Ref<GameObject>& receiver : receivers) {
    GameObject* g = receiver.Get();
    for (size_t k = 0;; ++k) {
      if (!g || !g->activeInHierarchy() || Removing(*g)) break;
      const auto& comps = g->components();
      if (k >= comps.size()) break;
      Component* comp = comps[k].get();
      // Only listeners are called, so links need checking again only after a call.
      if (!comp->HasHook(hook) || !comp->isActiveAndEnabled()) continue;
      if (e.trigger) {
        switch (e.kind) {
          case QueuedContact::Enter: comp->OnTriggerEnter2D(*other); break;
          case QueuedContact::Stay: comp->OnTriggerStay2D(*other); break;
          case QueuedContact::Exit: comp->OnTriggerExit2D(*other); break;
        }
      } else {
        Collision2D col;
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = (aReceives ? e.bodyB : e.bodyA).Get();
        col.otherRigidbody = selfBodyRef.Get();
        col.gameObject = &other->gameObject();
        col.transform = &other->transform();
        Vec2 vSelf = aReceives ? e.velocityA : e.velocityB;
        Vec2 vOther = aReceives ? e.velocityB : e.velocityA;
        col.relativeVelocity = vOther - vSelf;
        // Box2D's normal points from a to b; the receiver wants it pointing at itself.
        col.normal = aReceives ? -e.normal : e.normal;
        col.contactCount = e.pointCount;
        for (int i = 0; i < e.pointCount; ++i) col.contacts[i] = {e.points[i], col.normal, e.separations[i]};
        switch (e.kind) {
          case QueuedContact::Enter: comp->OnCollisionEnter2D(col); break;
          case QueuedContact::Stay: comp->OnCollisionStay2D(col); break;
          case QueuedContact::Exit: comp->OnCollisionExit2D(col); break;
        }
      }
      // The callback may have destroyed either side or this receiver.
      self = selfRef.Get();
      other = otherRef.Get();
      if (!self || !other) return;
      g = receiver.Get();
    }
  }
}

}  // namespace engine
