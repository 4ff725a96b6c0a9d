#include "game/menus/InfoDetailsPage.h"

#include "engine/assets/ComponentMethods.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menus/DotPages.h"

namespace game {

SIDEBRAWL_COMPONENT(InfoDetailsPage);
SIDEBRAWL_COMPONENT(DotPages);
SIDEBRAWL_METHOD(InfoDetailsPage, MoveDirect);
SIDEBRAWL_METHOD(InfoDetailsPage, MovePage);

bool DotPages::isActive() const {
  const engine::GameObject* g = activeIndicator.Get();
  return g && g->activeSelf();
}

void DotPages::Set(bool on) {
  if (engine::GameObject* g = activeIndicator.Get()) g->SetActive(on);
}

void InfoDetailsPage::ShowButton(size_t i, bool on) {
  if (i < buttonControl.size())
    if (engine::GameObject* g = buttonControl[i].Get()) g->SetActive(on);
}

void InfoDetailsPage::MoveDirect(int index) {
  const int pages = static_cast<int>(content.size());
  if (pages <= 1) {
    // Nothing to step to: no stray buttons, and page 0 (if any) shown.
    index = 0;
    ShowButton(0, false);
    ShowButton(1, false);
  } else if (index < pages - 1) {
    if (index <= 0) index = 0;
    ShowButton(0, index > 0);
    ShowButton(1, true);
  } else {
    index = pages - 1;
    ShowButton(1, false);
    ShowButton(0, true);
  }
  currentPageIndex = index;
  if (engine::Text* t = headerTitle.Get(); t && index < static_cast<int>(strTitle.size())) t->text = strTitle[index];
  for (int i = 0; i < pages; ++i)
    if (engine::RectTransform* r = content[i].Get()) r->gameObject().SetActive(i == index);
  if (engine::ScrollRect* view = rectView.Get(); view && index < pages) {
    view->content = content[index];
    view->SetHorizontalNormalizedPosition(0.0f);
  }
  for (int i = 0; i < static_cast<int>(pageDotIndicator.size()); ++i)
    if (DotPages* d = pageDotIndicator[i].Get()) {
      if (i == index) d->PageActive();
      else d->PageInActive();
    }
}

}  // namespace game
