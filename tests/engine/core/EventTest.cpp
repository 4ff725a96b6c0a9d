/*
 * Checks who gets called when an event fires while listeners come and go. Connect returns a
 * Connection that ends the subscription when it is disconnected or destroyed, so the tests keep
 * each returned value for as long as they want calls. A component can hand that duty over through
 * Listen.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

TEST(Event, ListenersRunInSubscriptionOrderAndConnectionsDrop) {
  Event<int> e;
  std::vector<int> seen;
  auto a = e.Connect([&](int v) { seen.push_back(v * 1); });
  {
    // This connection ends with the block, so 2 reaches both listeners and 3 only the first.
    auto b = e.Connect([&](int v) { seen.push_back(v * 10); });
    e.Invoke(2);
  }
  e.Invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 20, 3}));
  EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(Event, ChangesDuringDispatchAreSafe) {
  Event<> e;
  std::vector<std::string> seen;
  // Declared ahead of the listeners, which capture them by reference. "added" in particular must
  // outlive the callback that sets it, or its connection would end on return.
  Connection self, added, victim;
  victim = e.Connect([&] { seen.push_back("victim"); });
  self = e.Connect([&] {
    seen.push_back("self");
    self.Disconnect();    // removes itself while running
    victim.Disconnect();  // and one that already ran
    added = e.Connect([&] { seen.push_back("added"); });
  });
  auto last = e.Connect([&] { seen.push_back("last"); });
  e.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"victim", "self", "last"})) << "a listener added now runs next time";
  seen.clear();
  e.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"last", "added"}));
}

TEST(Event, ConnectionOutlivingItsEventIsHarmless) {
  Connection c;
  {
    Event<int> e;
    c = e.Connect([](int) {});
  }
  c.Disconnect();
  EXPECT_FALSE(c.Connected());
}

TEST(Event, ComponentListenersStopWhenDestroyed) {
  struct Listener : Component {
    int calls = 0;
  };
  Event<int> e;
  Scene scene;
  GameObject* g = scene.CreateGameObject("L");
  auto* l = g->AddComponent<Listener>();
  l->Listen(e, [l](int) { ++l->calls; });  // never unsubscribes
  e.Invoke(1);
  scene.Destroy(g);
  // Destroy waits for the end of the frame, so a step is needed before the listener is gone.
  scene.Step(0.02f);
  e.Invoke(1);  // would touch freed memory if the connection stayed
  EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(Event, ArgumentsByReference) {
  struct HitLike {
    float amount = 0;
  };
  Event<HitLike&> e;
  auto c = e.Connect([](HitLike& h) { h.amount *= 2; });
  HitLike h{5};
  e.Invoke(h);
  EXPECT_EQ(h.amount, 10);
}

}  // namespace
