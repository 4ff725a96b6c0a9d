#pragma once
// Stacks an object's children in a column (VerticalLayoutGroup, top to bottom) or a row
// (HorizontalLayoutGroup, left to right), so lists of lines and rows that come and go
// need no positions of their own.
//
// Sizes are canvas units. The children keep their own sizes unless the group controls
// them: along the stacking axis a controlled child takes its LayoutElement's preferred
// size (its own size when it has none); across it, it fills the group's inner width
// (column) or height (row). `fitWidth` / `fitHeight` make the group as big as its
// content plus padding on that axis, for groups whose anchors meet there; a fitting
// group inside another group is sized before its parent places it. Children switched
// off, and those whose LayoutElement says `ignoreLayout`, take no room. `childAlignment`
// places the stack in the group when the group is bigger than its content.
//
// The topmost group of a nest lays out the whole nest in LateUpdate, before the frame is
// drawn; Rebuild() does it at once (tests, code that reads rectangles right after adding
// rows). A laid-out child is pinned by its anchors to the group's top-left corner, with
// its pivot kept; its Transform's localPosition still adds on top (shakes, pops).
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {

// Space kept inside a group's edges, canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  template <class F>
  static void Describe(F& f) {
    f.Field("left", &RectOffset::left).Range(-Limits::kCount, Limits::kCount);
    f.Field("right", &RectOffset::right).Range(-Limits::kCount, Limits::kCount);
    f.Field("top", &RectOffset::top).Range(-Limits::kCount, Limits::kCount);
    f.Field("bottom", &RectOffset::bottom).Range(-Limits::kCount, Limits::kCount);
  }
};

// A child's say in its group's layout.
class LayoutElement : public Component {
 public:
  static constexpr bool kOnePerObject = true;
  bool ignoreLayout = false;
  // Canvas units; below zero means "none": the child keeps its own size.
  float preferredWidth = -1;
  float preferredHeight = -1;

  static void Describe(Fields<LayoutElement>& f);
};

class LayoutGroup : public Component {
 public:
  static constexpr bool kOnePerObject = true;
  RectOffset padding;
  float spacing = 0;  // between neighbouring children, canvas units
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool fitWidth = false;
  bool fitHeight = false;

  template <class C>
  static void Describe(Fields<C>& f) {
    f.Field("padding", &LayoutGroup::padding);
    f.Field("spacing", &LayoutGroup::spacing).Range(-Limits::kCount, Limits::kCount);
    f.Field("childAlignment", &LayoutGroup::childAlignment);
    f.Field("childControlWidth", &LayoutGroup::childControlWidth);
    f.Field("childControlHeight", &LayoutGroup::childControlHeight);
    f.Field("fitWidth", &LayoutGroup::fitWidth);
    f.Field("fitHeight", &LayoutGroup::fitHeight);
  }

  // Lays out this group's children, and first every group nested below it.
  void Rebuild();
  // The size of the laid-out content plus padding, canvas units (after Rebuild).
  Vec2 contentSize() const { return contentSize_; }

  void LateUpdate() override;

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
  Vec2 contentSize_;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
