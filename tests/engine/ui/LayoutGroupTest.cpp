#include <nlohmann/json.hpp>

#include "UITestUtil.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LoadContext.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;
using namespace uitest;

namespace {

void ExpectRect(Rect got, Rect want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

Rect RectOf(GameObject* g) { return g->GetComponent<RectTransform>()->GetScreenRect(); }

class LayoutGroupTest : public UIFixture {
 protected:
  // A 400x300 group in the middle of the view (440..840 x 210..510) with two children
  // (100x40 and 120x60), one switched off and one the layout ignores.
  template <class G>
  G* Build() {
    group = AddRect(scene, canvasObject, "Group", {0.5f, 0.5f}, {0, 0}, {400, 300});
    a = AddRect(scene, group, "A", {0.5f, 0.5f}, {0, 0}, {100, 40});
    off = AddRect(scene, group, "Off", {0.5f, 0.5f}, {0, 0}, {80, 80});
    b = AddRect(scene, group, "B", {0.5f, 0.5f}, {0, 0}, {120, 60});
    b->GetComponent<RectTransform>()->pivot = {0, 1};  // pivots must not move the stack
    ignored = AddRect(scene, group, "Ignored", {0, 0}, {30, 30}, {20, 20});
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    off->SetActive(false);
    return group->AddComponent<G>();
  }
  GameObject *group = nullptr, *a = nullptr, *off = nullptr, *b = nullptr, *ignored = nullptr;
};

TEST_F(LayoutGroupTest, ChildrenStackWithPaddingSpacingAlignmentAndSizeControl) {
  struct Case {
    const char* name;
    bool vertical;
    RectOffset padding;
    float spacing;
    TextAnchor align;
    bool controlWidth, controlHeight, fitWidth, fitHeight;
    float preferredHeightOfA;  // below zero: none
    Rect wantA, wantB, wantGroup;
  };
  const Case cases[] = {
      {"column from the top-left", true, {10, 10, 20, 20}, 5, TextAnchor::UpperLeft, false, false, false, false, -1,
       {450, 450, 100, 40}, {450, 385, 120, 60}, {440, 210, 400, 300}},
      {"centred column filling the width", true, {10, 10, 20, 20}, 5, TextAnchor::MiddleCenter, true, false, false,
       false, -1, {450, 372.5f, 380, 40}, {450, 307.5f, 380, 60}, {440, 210, 400, 300}},
      {"row in the bottom-right", false, {10, 10, 10, 10}, 5, TextAnchor::LowerRight, false, false, false, false, -1,
       {605, 220, 100, 40}, {710, 220, 120, 60}, {440, 210, 400, 300}},
      {"row filling the height", false, {0, 0, 0, 0}, 10, TextAnchor::UpperLeft, false, true, false, false, -1,
       {440, 210, 100, 300}, {550, 210, 120, 300}, {440, 210, 400, 300}},
      {"column fitting its content", true, {10, 10, 10, 10}, 5, TextAnchor::UpperLeft, false, false, true, true, -1,
       {580, 372.5f, 100, 40}, {580, 307.5f, 120, 60}, {570, 297.5f, 140, 125}},
      {"controlled height takes the preferred one", true, {0, 0, 0, 0}, 0, TextAnchor::UpperLeft, false, true, false,
       false, 50, {440, 460, 100, 50}, {440, 400, 120, 60}, {440, 210, 400, 300}},
  };
  for (const Case& c : cases) {
    LayoutGroup* g = c.vertical ? static_cast<LayoutGroup*>(Build<VerticalLayoutGroup>())
                                : static_cast<LayoutGroup*>(Build<HorizontalLayoutGroup>());
    g->padding = c.padding;
    g->spacing = c.spacing;
    g->childAlignment = c.align;
    g->childControlWidth = c.controlWidth;
    g->childControlHeight = c.controlHeight;
    g->fitWidth = c.fitWidth;
    g->fitHeight = c.fitHeight;
    if (c.preferredHeightOfA >= 0) a->AddComponent<LayoutElement>()->preferredHeight = c.preferredHeightOfA;
    g->Rebuild();
    ExpectRect(RectOf(a), c.wantA, std::string(c.name) + ": A");
    ExpectRect(RectOf(b), c.wantB, std::string(c.name) + ": B");
    ExpectRect(RectOf(group), c.wantGroup, std::string(c.name) + ": group");
    ExpectRect(RectOf(ignored), {c.wantGroup.x + 20, c.wantGroup.y + 20, 20, 20},
               std::string(c.name) + ": an ignored child stays where it was put");
    scene.DestroyImmediate(group);
  }
}

// Rows that come and go: the frame's layout pass closes the gap of a row switched off
// and makes room for one switched on, and a row that fits its content (a group inside
// the column) is sized before the column places it.
TEST_F(LayoutGroupTest, RowsSwitchedOnAndOffAndNestedRowsRelayoutEachFrame) {
  auto* column = Build<VerticalLayoutGroup>();
  column->spacing = 10;
  GameObject* row = AddRect(scene, group, "Row", {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* rowGroup = row->AddComponent<HorizontalLayoutGroup>();
  rowGroup->spacing = 4;
  rowGroup->fitWidth = rowGroup->fitHeight = true;
  AddRect(scene, row, "Icon", {0.5f, 0.5f}, {0, 0}, {30, 30});
  AddRect(scene, row, "Count", {0.5f, 0.5f}, {0, 0}, {50, 20});

  scene.StepFrames(1);
  ExpectRect(RectOf(a), {440, 470, 100, 40}, "first");
  ExpectRect(RectOf(b), {440, 400, 120, 60}, "second");
  ExpectRect(RectOf(row), {440, 360, 84, 30}, "the row is as big as its icon and count");
  EXPECT_EQ(rowGroup->contentSize(), Vec2(84, 30));

  off->SetActive(true);
  scene.StepFrames(1);
  ExpectRect(RectOf(off), {440, 380, 80, 80}, "switched on between the first and second");
  ExpectRect(RectOf(b), {440, 310, 120, 60}, "the second moved down");

  a->SetActive(false);
  off->SetActive(false);
  scene.StepFrames(1);
  ExpectRect(RectOf(b), {440, 450, 120, 60}, "the gaps close");
  ExpectRect(RectOf(row), {440, 410, 84, 30}, "the row follows");
}

TEST_F(LayoutGroupTest, ContentReadsPaddingAsAnObject) {
  const ComponentRegistry::Entry* entry = ComponentRegistry::Find("VerticalLayoutGroup");
  ASSERT_NE(entry, nullptr);
  VerticalLayoutGroup g;
  LoadContext ctx("lines.json");
  ReadFields(entry->fields,
             {{"padding", {{"left", 12}, {"top", 8}}}, {"spacing", 6}, {"childAlignment", "UpperCenter"}, {"fitHeight", true}},
             &g, ctx);
  EXPECT_TRUE(ctx.ok());
  EXPECT_EQ(g.padding.left, 12);
  EXPECT_EQ(g.padding.top, 8);
  EXPECT_EQ(g.padding.right, 0);
  EXPECT_EQ(g.spacing, 6);
  EXPECT_EQ(g.childAlignment, TextAnchor::UpperCenter);
  EXPECT_TRUE(g.fitHeight);

  LoadContext bad("lines.json");
  ReadFields(entry->fields, {{"padding", {{"leftt", 1}}}}, &g, bad);
  ASSERT_EQ(bad.errors().size(), 1u);
  EXPECT_NE(bad.errors()[0].find("padding"), std::string::npos) << bad.errors()[0];
}

}  // namespace
