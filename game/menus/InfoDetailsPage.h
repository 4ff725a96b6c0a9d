#pragma once
// The paged information screen: one page shown at a time, a heading per page, previous
// and next buttons and a dot per page. With one page or none there is nowhere to step,
// so neither button shows.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class DotPages;

class InfoDetailsPage : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> rectView;
  std::vector<engine::Ref<engine::GameObject>> buttonControl;  // 0 previous, 1 next
  std::vector<engine::Ref<engine::RectTransform>> content;
  std::vector<engine::Ref<DotPages>> pageDotIndicator;
  engine::Ref<engine::Text> headerTitle;
  std::vector<std::string> strTitle;
  int currentPageIndex = 0;

  void Start() override { MoveDirect(0); }
  void MoveDirect(int index);
  void MovePage(int delta) { MoveDirect(currentPageIndex + delta); }

  template <class C>
  static void Describe(engine::Fields<C>& f) {
    f.Field("rectView", &InfoDetailsPage::rectView)
        .Field("buttonControl", &InfoDetailsPage::buttonControl)
        .Field("content", &InfoDetailsPage::content)
        .Field("pageDotIndicator", &InfoDetailsPage::pageDotIndicator)
        .Field("headerTitle", &InfoDetailsPage::headerTitle)
        .Field("strTitle", &InfoDetailsPage::strTitle);
  }

 private:
  void ShowButton(size_t i, bool on);
};

}  // namespace game
