#pragma once
// The rectangle of an interface object, laid out inside its parent's rectangle.
//
// Space: reference pixels of the 1280x720 view, y up, (0, 0) the bottom-left corner.
// Anchors are fractions of the parent's rectangle (anchorMin (0, 0) and anchorMax
// (0, 0): pinned to the parent's bottom-left corner; (0, 0) and (1, 1): stretched over
// it). `sizeDelta` is the size beyond the anchors' span and `anchoredPosition` moves the
// pivot from its anchored place, both in canvas units (reference pixels times the
// canvas scale factor). The object's Transform adds its localPosition (canvas units) to
// the anchored position and scales the rectangle and its children about the pivot, so
// code that shakes or pops a widget through its Transform works too. Rotation is not
// applied. An object without a RectTransform passes its parent's rectangle on.
//
// Content names the common anchors instead of spelling them: "anchor": "bottomRight"
// pins the rectangle to that corner of its parent (both anchors there), "stretch" spans
// the parent; it sets anchorMin and anchorMax as the content is read.
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A laid-out rectangle and how many reference pixels one canvas unit spans there.
struct UILayout {
  Rect rect;
  Vec2 unitScale{1, 1};
};

// Where a rectangle is pinned in its parent; `none` leaves anchorMin and anchorMax as authored.
enum class AnchorPreset { none, bottomLeft, bottom, bottomRight, left, center, right, topLeft, top, topRight, stretch };

class RectTransform : public Component {
 public:
  // An element has one rectangle; layout reads the first one only.
  static constexpr bool kOnePerObject = true;
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  static void Describe(Fields<RectTransform>& f);

  // This object's rectangle in reference pixels (y up), after its parents' layout.
  Rect GetScreenRect() const;
  // Width and height in canvas units (what sizeDelta means when the anchors meet).
  Vec2 GetSize() const;

  // Convenience for code that places widgets.
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  void SetAnchorsAndPivot(Vec2 all) { anchorMin = anchorMax = pivot = all; }
  // Sets both anchors to the named place (nothing for `none`).
  void ApplyAnchor(AnchorPreset preset);

  // Lays out `object` inside `parent`: the rule above, for it with or without a RectTransform.
  static UILayout Child(const UILayout& parent, const GameObject& object);
  // The layout of any interface object: from its canvas (or the whole view) down.
  static UILayout Of(const GameObject& object);
};

}  // namespace engine

SIDEBRAWL_ENUM_NAMES(engine::AnchorPreset, "none", "bottomLeft", "bottom", "bottomRight", "left", "center", "right",
                     "topLeft", "top", "topRight", "stretch");
