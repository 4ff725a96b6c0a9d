// The target-selection comparers order as described and are strict orderings, so
// std::sort is safe on lists with equal entries and holes.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/units/UnitSorters.h"
#include "tests/game/units/UnitTestKit.h"

using namespace game;
using unittest::UnitWorld;

namespace {

class UnitSortersTest : public ::testing::Test {
 protected:
  // Hub and stats are left out because the comparers are tested on position and type alone. The
  // scene keeps the object; callers only borrow the pointer.
  engine::GameObject* At(float x, float y, UnitType type = UnitType::mob) {
    UnitBase* u = world.Make({.name = "U", .type = type, .hub = false, .stats = false});
    u->transform().SetPosition({x, y});
    return &u->gameObject();
  }
  // Tries every ordered pair, each entry with itself included, so a list holding an empty
  // reference also tests empty against empty. std::sort has undefined behaviour when a comparer
  // returns true for equal entries.
  template <class C>
  static void ExpectStrict(const C& cmp, const std::vector<engine::Ref<engine::GameObject>>& list) {
    for (auto& a : list) {
      EXPECT_FALSE(cmp(a, a)) << "irreflexive";
      for (auto& b : list) EXPECT_FALSE(cmp(a, b) && cmp(b, a)) << "asymmetric";
    }
  }
  UnitWorld world;
};

TEST_F(UnitSortersTest, DistanceOrdersBothWaysWithTiesAndHoles) {
  engine::GameObject* nearA = At(1, 0);
  engine::GameObject* nearB = At(-1, 0);  // the same distance as nearA
  engine::GameObject* mid = At(0, 3);
  engine::GameObject* far = At(5, 5);
  std::vector<engine::Ref<engine::GameObject>> list{far, nearA, engine::Ref<engine::GameObject>(), mid, nearB};

  DistanceSorter nearest({0, 0});
  ExpectStrict(nearest, list);
  std::sort(list.begin(), list.end(), nearest);
  EXPECT_FALSE(list[0]) << "an empty entry sorts first";
  // std::sort is not stable, so the two entries at distance 1 may land either way round.
  EXPECT_TRUE((list[1] == nearA && list[2] == nearB) || (list[1] == nearB && list[2] == nearA));
  EXPECT_EQ(list[3].Get(), mid);
  EXPECT_EQ(list[4].Get(), far);

  DistanceSorterDescanding farthest({0, 0});
  ExpectStrict(farthest, list);
  std::sort(list.begin(), list.end(), farthest);
  // About 7.07 comes before 3; the tied pair's order is again left open.
  EXPECT_EQ(list[1].Get(), far);
  EXPECT_EQ(list[2].Get(), mid);
}

TEST_F(UnitSortersTest, DistanceComparerUsesAbsoluteHorizontalPositions) {
  engine::GameObject* a = At(-4, 0);  // ||-4| - 3| = 1
  engine::GameObject* b = At(10, 0);  // 7
  engine::GameObject* c = At(2, 9);   // 1, a tie with a
  std::vector<engine::Ref<engine::GameObject>> list{b, a, c, engine::Ref<engine::GameObject>()};
  // The reference loses its sign too: -3 counts as 3, so c gives |2 - 3| = 1 and its height of 9
  // plays no part.
  DistanceComparer cmp(-3);
  ExpectStrict(cmp, list);
  std::sort(list.begin(), list.end(), cmp);
  EXPECT_FALSE(list[0]);
  EXPECT_EQ(list[3].Get(), b);
}

TEST_F(UnitSortersTest, TargetTypeRanksBuildingsThenBossesThenMobsThenItems) {
  engine::GameObject* item = At(0, 0, UnitType::item);
  engine::GameObject* mob = At(0, 0, UnitType::mob);
  engine::GameObject* elite = At(0, 0, UnitType::elite);
  engine::GameObject* boss = At(0, 0, UnitType::bos);
  engine::GameObject* building = At(0, 0, UnitType::building);
  // An object without a UnitBase still needs a rank: 2, level with mobs and elites.
  engine::GameObject* plain = world.scene.CreateGameObject("No unit");
  std::vector<engine::Ref<engine::GameObject>> list{item, mob, plain, boss, elite, building, mob};
  TargetTypeSorter cmp;
  ExpectStrict(cmp, list);
  std::sort(list.begin(), list.end(), cmp);
  EXPECT_EQ(list[0].Get(), building);
  EXPECT_EQ(list[1].Get(), boss);
  // Slots 2 to 5 hold both mob entries, the elite and the plain object in no fixed order, so ranks
  // are compared instead of pointers.
  for (int i = 2; i < 6; ++i) EXPECT_EQ(TargetTypeSorter::Rank(list[i].Get()), 2);
  EXPECT_EQ(list[6].Get(), item);
}

TEST(ValueSorterTest, AscendingWithDuplicates) {
  std::vector<int> v{3, 1, 3, -2, 1};
  ValueSorter cmp;
  EXPECT_FALSE(cmp(3, 3));
  // The three-way result has to agree with the call operator: zero here, false above.
  EXPECT_EQ(cmp.Compare(3, 3), 0);
  std::sort(v.begin(), v.end(), cmp);
  EXPECT_EQ(v, (std::vector<int>{-2, 1, 1, 3, 3}));
}

}  // namespace
