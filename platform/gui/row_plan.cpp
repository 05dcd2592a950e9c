// A row laid out ahead of the passes: the same automatic layout the passes use, on a layout of
// its own (kept, so a row laid out every frame reuses its storage), recorded once and replayed once
// to read the rectangles back.
#include "gui_impl.hpp"

namespace lumora::gui {

std::vector<Rect> Gui::layOutRow(Vec2 areaSize, const std::vector<RowItem>& items) {
  Layout& plan = m_impl->rowPlan;
  std::vector<Rect> rects;
  for (const bool recording : {true, false}) {
    plan.beginPass(recording, [this](const std::string& font, float size, const Offset& padding, const std::string& text,
                                     float width) { return wrappedHeight(font, size, padding, text, width); });
    plan.beginArea(areaSize);
    plan.beginGroup(false);
    for (const RowItem& item : items) {
      switch (item.kind) {
        case RowItem::Kind::Space: plan.space(item.units); break;
        case RowItem::Kind::Flexible: plan.flexibleSpace(); break;
        case RowItem::Kind::Control: {
          const Rect rect = layoutRectIn(plan, *item.style, item.text);
          if (!recording) rects.push_back(rect);
          break;
        }
      }
    }
    plan.endGroup();
    plan.endArea();
  }
  return rects;
}

}  // namespace lumora::gui
