#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/B2Util.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
using namespace physics_detail;

namespace {
// Scratch pieces for rebuilding; colliders rebuild one at a time on the main thread.
std::vector<ShapePiece>& Scratch() {
  // Static, so the capacity is kept from one rebuild to the next. BuildPieces appends, so callers
  // must clear it first.
  static std::vector<ShapePiece> pieces;
  return pieces;
}

// Compares kind by kind at the same index, because ReshapeInPlace pairs fixture i with piece i.
// Vertex counts may differ: a box that becomes a triangle still matches, as Set replaces the whole
// vertex list.
bool SameKinds(const std::vector<b2Fixture*>& fixtures, const std::vector<ShapePiece>& pieces) {
  if (fixtures.size() != pieces.size()) return false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    b2Shape::Type t = fixtures[i]->GetType();
    const ShapePiece& p = pieces[i];
    if ((p.kind == ShapePiece::Circle) != (t == b2Shape::e_circle)) return false;
    if ((p.kind == ShapePiece::Polygon) != (t == b2Shape::e_polygon)) return false;
    if ((p.kind == ShapePiece::Edge) != (t == b2Shape::e_edge)) return false;
  }
  return true;
}

// Fills one of the caller's three shapes and points out at it, so the result must be used before
// the next call overwrites it. CreateFixture clones the shape, which makes this reuse possible.
void FillShape(const ShapePiece& p, b2CircleShape& circle, b2PolygonShape& poly, b2EdgeShape& edge, b2Shape*& out) {
  switch (p.kind) {
    case ShapePiece::Circle:
      circle.m_p = ToB2(p.points[0]);
      circle.m_radius = p.radius;
      out = &circle;
      break;
    case ShapePiece::Polygon: {
      b2Vec2 v[b2_maxPolygonVertices];
      for (int i = 0; i < p.count; ++i) v[i] = ToB2(p.points[i]);
      poly.Set(v, p.count);
      out = &poly;
      break;
    }
    case ShapePiece::Edge:
      edge.SetTwoSided(ToB2(p.points[0]), ToB2(p.points[1]));
      out = &edge;
      break;
  }
}
}  // namespace

Collider2D::Collider2D() = default;

// Detach may already have run from OnDisable or OnDestroy; it then finds body_ null and returns at
// once.
Collider2D::~Collider2D() { Detach(); }

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() {
  Detach();
  if (world_) world_->FlushOutsideStep();
}

void Collider2D::OnDestroy() { Detach(); }

Rigidbody2D* Collider2D::FindBody() const {
  for (const GameObject* g = &gameObject(); g;
       g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
    // A Rigidbody2D without a Box2D body, or on an inactive object, is passed over and the search
    // goes on with the parents.
    if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->b2body() && g->activeInHierarchy()) return rb;
  }
  return nullptr;
}

// Maps the collider's local points into the frame of the body that holds the fixtures. It reads
// attached_, so that must be set before the pieces are built.
Affine2 Collider2D::ToBodyFrame() const {
  const Transform& own = transform();
  if (!attached_) {
    // The own static body sits at the object's position and rotation; scale stays in the shape.
    Vec2 s = own.lossyScale();
    return Affine2::TRS({0, 0}, 0.0f, s);
  }
  const Transform& bodyT = attached_->transform();
  if (&bodyT == &own) return Affine2::TRS({0, 0}, 0.0f, own.lossyScale());
  // A Box2D body has no scale, so the pose is taken with scale 1 and the real scale stays in the
  // result. With an unrotated body object at (10, 0) scaled by 2 and a child at local (1, 0), the
  // child's origin is at world (12, 0) and maps to (2, 0).
  Affine2 bodyPose = Affine2::TRS(bodyT.position(), bodyT.rotation(), {1, 1});
  return bodyPose.Inverse() * own.localToWorld();
}

void Collider2D::Attach() {
  if (!isActiveAndEnabled() || scene().isTearingDown()) return;
  if (!world_) world_ = &scene().System<PhysicsWorld>();
  Rigidbody2D* rb = FindBody();
  if (!fixtures_.empty() && rb == attached_) return;
  Detach();
  if (!serial_) serial_ = world_->NextSerial();
  attached_ = rb;
  if (rb) {
    body_ = rb->b2body();
    ownBody_ = false;
    chain_ = ChainVersion(&transform(), &rb->transform());
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(transform().position());
    def.angle = transform().rotation() * kDeg2Rad;
    body_ = world_->world().CreateBody(&def);
    ownBody_ = true;
    chain_ = ChainVersion(&transform());
  }
  layer_ = gameObject().layer();
  auto& pieces = Scratch();
  pieces.clear();
  BuildPieces(ToBodyFrame(), pieces);
  CreateFixtures(pieces);
  world_->Register(this);
  world_->FixturesChanged();
  if (rb) {
    rb->AddCollider(this);
    rb->ApplyMass();
  }
}

void Collider2D::Detach() {
  if (!body_) return;
  if (world_) world_->Unregister(this);
  if (ownBody_) {
    // Destroying the body ends its contacts (queued as exits) and its fixtures.
    world_->world().DestroyBody(body_);
  } else {
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    if (attached_) {
      attached_->RemoveCollider(this);
      attached_->ApplyMass();
    }
  }
  fixtures_.clear();
  body_ = nullptr;
  ownBody_ = false;
  attached_ = nullptr;
  if (world_) world_->FixturesChanged();
}

void Collider2D::CreateFixtures(const std::vector<ShapePiece>& pieces) {
  b2FixtureDef def;
  def.friction = friction_;
  def.restitution = bounciness_;
  // A density of 0 or less falls back to 1.
  def.density = density_ > 0.0f ? density_ : 1.0f;
  def.isSensor = isTrigger_;
  // The way back from a Box2D fixture to its collider; AnyTouching casts this value back to a
  // Collider2D pointer.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  b2CircleShape circle;
  b2PolygonShape poly;
  b2EdgeShape edge;
  for (const ShapePiece& p : pieces) {
    b2Shape* shape = nullptr;
    FillShape(p, circle, poly, edge, shape);
    def.shape = shape;
    fixtures_.push_back(body_->CreateFixture(&def));
  }
  layer_ = gameObject().layer();
}

bool Collider2D::ReshapeInPlace(const std::vector<ShapePiece>& pieces) {
  // Fails before anything is changed, so Rebuild can still replace the fixtures as a whole.
  if (!SameKinds(fixtures_, pieces)) return false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const ShapePiece& p = pieces[i];
    b2Shape* s = fixtures_[i]->GetShape();
    switch (p.kind) {
      case ShapePiece::Circle: {
        auto* c = static_cast<b2CircleShape*>(s);
        c->m_p = ToB2(p.points[0]);
        c->m_radius = p.radius;
        break;
      }
      case ShapePiece::Polygon: {
        b2Vec2 v[b2_maxPolygonVertices];
        for (int k = 0; k < p.count; ++k) v[k] = ToB2(p.points[k]);
        static_cast<b2PolygonShape*>(s)->Set(v, p.count);
        break;
      }
      case ShapePiece::Edge:
        static_cast<b2EdgeShape*>(s)->SetTwoSided(ToB2(p.points[0]), ToB2(p.points[1]));
        break;
    }
  }
  // Moving the body onto its own pose refreshes the broad-phase boxes; contacts stay,
  // so a facing flip does not end and restart the contact with the floor.
  body_->SetTransform(body_->GetPosition(), body_->GetAngle());
  // Box2D skips contacts whose bodies are both asleep, so a sleeping body would go on resting on
  // its old shape.
  body_->SetAwake(true);
  return true;
}

void Collider2D::Rebuild() {
  if (!body_) return;
  auto& pieces = Scratch();
  pieces.clear();
  BuildPieces(ToBodyFrame(), pieces);
  if (!ReshapeInPlace(pieces)) {
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    CreateFixtures(pieces);
  }
  if (attached_) attached_->ApplyMass();
  if (world_) world_->FixturesChanged();
  chain_ = attached_ ? ChainVersion(&transform(), &attached_->transform()) : ChainVersion(&transform());
}

void Collider2D::ShapeChanged() {
  if (!body_) return;
  Rebuild();
  if (world_) world_->FlushOutsideStep();
}

void Collider2D::Refilter() {
  // Box2D's own filter has 16 bits; the 32-layer matrix is tested by the world's
  // contact filter, which reads the cached layer. Refilter makes Box2D ask it again.
  layer_ = gameObject().layer();
  for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::SetOffset(Vec2 o) {
  offset_ = o;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  // Setting the same value again must not end and restart contacts.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // A contact cannot turn from a collision into a trigger; start the contacts afresh.
  if (body_) {
    Detach();
    Attach();
    if (world_) world_->FlushOutsideStep();
  }
}

void Collider2D::SetFriction(float f) {
  friction_ = f;
  for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
  // Box2D mixes a contact's friction when the contact begins; a collider resting on the
  // floor would keep its old grip until it lifted off.
  if (!body_) return;
  // The list holds the contacts of the whole body, so each one is matched against this collider's
  // own fixtures.
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
    for (b2Fixture* fx : fixtures_)
      if (e->contact->GetFixtureA() == fx || e->contact->GetFixtureB() == fx) e->contact->ResetFriction();
}

void Collider2D::SetBounciness(float b) {
  bounciness_ = b;
  for (b2Fixture* fx : fixtures_) fx->SetRestitution(b);
}

Bounds2D Collider2D::bounds() const {
  // A collider without fixtures reports a zero-size box at its object's position.
  if (fixtures_.empty()) return {transform().position(), {0, 0}};
  // Starts from a real box, not an empty one at the origin, which would stretch the result to (0,
  // 0). Pieces spanning x 0 to 2 and 1 to 5 give centre 2.5 and extent 2.5.
  b2AABB box = fixtures_.front()->GetAABB(0);
  for (b2Fixture* f : fixtures_)
    for (int c = 0; c < f->GetShape()->GetChildCount(); ++c) box.Combine(f->GetAABB(c));
  return {FromB2(box.GetCenter()), FromB2(box.GetExtents())};
}

namespace {
bool AnyListener(const GameObject& g) {
  for (const auto& c : g.components())
    if (c->hooks() & kHooksContact) return true;
  return false;
}
const Component* LastOf(const GameObject& g) { return g.components().empty() ? nullptr : g.components().back().get(); }
}  // namespace

bool Collider2D::WantsContacts() {
  const GameObject& own = gameObject();
  // Null when the body sits on the collider's own object, so that object is not scanned twice.
  const GameObject* body = attached_ && &attached_->gameObject() != &own ? &attached_->gameObject() : nullptr;
  size_t ownCount = own.components().size(), bodyCount = body ? body->components().size() : 0;
  const Component* ownLast = LastOf(own);
  const Component* bodyLast = body ? LastOf(*body) : nullptr;
  // The count alone would miss a component removed and another added between calls (3, 2, 3), so
  // the last pointer is compared too. The SIZE_MAX starting values force a scan on the first call.
  if (ownCount != seenOwn_ || bodyCount != seenBody_ || ownLast != seenOwnLast_ || bodyLast != seenBodyLast_) {
    seenOwn_ = ownCount;
    seenBody_ = bodyCount;
    seenOwnLast_ = ownLast;
    seenBodyLast_ = bodyLast;
    wantsContacts_ = AnyListener(own) || (body && AnyListener(*body));
  }
  return wantsContacts_;
}

namespace {
// Calls fn(other collider) for every touching contact of this collider's fixtures.
template <class F>
bool AnyTouching(const Collider2D& self, b2Body* body, F&& fn) {
  if (!body) return false;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    // A contact exists as soon as the broad-phase boxes overlap, so the shapes may still be apart;
    // a contact switched off for the step does not count either.
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
    // This collider may be on either side of the contact, and the other side goes to fn. Contacts
    // of the body's other colliders match neither test. The walk ends at the first true.
    if (a == &self && b && fn(*b)) return true;
    if (b == &self && a && fn(*a)) return true;
  }
  return false;
}
}  // namespace

bool Collider2D::IsTouching(const Collider2D& other) const {
  return AnyTouching(*this, body_, [&](const Collider2D& o) { return &o == &other; });
}

bool Collider2D::IsTouchingLayers(LayerMask layers) const {
  return AnyTouching(*this, body_, [&](const Collider2D& o) { return layers.Contains(o.gameObject().layer()); });
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  // One piece holding the point is enough. Box2D's edge shapes report false for any point, so an
  // edge collider contains none.
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

}  // namespace engine
