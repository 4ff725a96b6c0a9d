#include "engine/ui/CanvasGroup.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

SIDEBRAWL_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
  f.Field("alpha", &CanvasGroup::alpha).Range(0, 1);
  f.Field("interactable", &CanvasGroup::interactable);
  f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  f.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

GroupState GroupState::Child(const GroupState& parent, const GameObject& object) {
  GroupState s = parent;
  for (auto& c : object.components()) {
    auto* g = dynamic_cast<const CanvasGroup*>(c.get());
    if (!g || !g->enabled()) continue;
    // The reset comes before this group's own values are applied: 0.5 above and 0.8 here give 0.4,
    // or 0.8 when parents are ignored.
    if (g->ignoreParentGroups) s = GroupState{};
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

GroupState GroupState::Of(const GameObject& object) {
  const Transform* parent = object.transform().parent();
  GroupState base = parent ? Of(parent->gameObject()) : GroupState{};
  return Child(base, object);
}

}  // namespace engine
