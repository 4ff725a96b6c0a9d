/*
 * Gives the physics tests a common base fixture and a component that logs contact callbacks as
 * text. The fixture puts the global clock, physics settings and layer names back to their defaults
 * around each test, then names the layers its helpers use. Those helpers build a floor without a
 * body, and balls and crates with one, all in the same scene. Log entries carry the other object's
 * name, so the names given to the helpers are also what tests search for.
 */
#pragma once
// Small scenes for the physics tests: a clock from zero, the shipped defaults, and a few
// named layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Colliders2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Writes down every contact callback it receives, as "Enter:other", "TriggerStay:other"...
class ContactLog : public Component {
 public:
  std::vector<std::string> entries;
  // Full copies, because the callback gets only a reference; tests read normals, speeds and
  // contact points from them after the step.
  std::vector<Collision2D> enters;
  void OnCollisionEnter2D(const Collision2D& c) override {
    Note("Enter", c.gameObject);
    enters.push_back(c);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Note("Stay", c.gameObject); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("Exit", c.gameObject); }
  void OnTriggerEnter2D(Collider2D& c) override { Note("TriggerEnter", &c.gameObject()); }
  void OnTriggerStay2D(Collider2D& c) override { Note("TriggerStay", &c.gameObject()); }
  void OnTriggerExit2D(Collider2D& c) override { Note("TriggerExit", &c.gameObject()); }
  // Compares whole strings, so "Enter:Floor" does not count "TriggerEnter:Floor".
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
  }

 private:
  void Note(const char* what, GameObject* other) {
    // The name is copied into the entry right away, so the log stays readable after the other
    // object is destroyed.
    entries.push_back(std::string(what) + ":" + (other ? other->name() : "?"));
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Physics::ResetSettings();
    Layers::Reset();
    const char* names[] = {"Player", "Enemy", "Ground", "Platform", "Ghost"};
    // Fills layers 8 to 12 in order, from Player at 8 to Ghost at 12. L finds these names only
    // once this has run.
    for (int i = 0; i < 5; ++i) Layers::SetName(8 + i, names[i]);
  }
  void TearDown() override {
    Physics::ResetSettings();
    Layers::Reset();
    Time::Reset();
  }
  static int L(const char* name) { return Layers::NameToLayer(name); }

  // A static box whose top face is at y = top.
  GameObject* Floor(float top = 0.0f, float width = 40.0f, const char* name = "Floor") {
    GameObject* g = scene.CreateGameObject(name);
    g->SetLayer(L("Ground"));
    // The box is 1 high and placed by its centre, so the centre lies half a unit below the top:
    // -0.5 for a top at 0.
    g->transform().SetPosition({0, top - 0.5f});
    g->AddComponent<BoxCollider2D>()->SetSize({width, 1.0f});
    return g;
  }
  GameObject* Ball(Vec2 at, float radius = 0.5f, const char* name = "Ball") {
    GameObject* g = scene.CreateGameObject(name);
    g->SetLayer(L("Player"));
    g->transform().SetPosition(at);
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return g;
  }
  GameObject* Crate(Vec2 at, Vec2 size = {1, 1}, const char* name = "Crate") {
    GameObject* g = scene.CreateGameObject(name);
    g->SetLayer(L("Player"));
    g->transform().SetPosition(at);
    // Without rotation a crate stays upright, so at rest its centre is half its height above the
    // floor: y = 0.5 for the default size.
    g->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return g;
  }

  // Built before SetUp runs and destroyed after TearDown, with a new one for each test.
  Scene scene{"Physics"};
};

}  // namespace physics_test
