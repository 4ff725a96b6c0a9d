#include <gtest/gtest.h>

#include "engine/core/Event.h"

using engine::Connection;
using engine::Event;

TEST(Event, ListenersRunInSubscriptionOrder) {
  Event<int> e;
  std::vector<int> seen;
  auto a = e.Connect([&](int v) { seen.push_back(v * 1); });
  auto b = e.Connect([&](int v) { seen.push_back(v * 10); });
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}
