#include "winkit/web/page.h"

#include <emscripten.h>

#include <cmath>

#include "winkit/event_guard.h"
#include "winkit/soft_canvas.h"
#include "winkit/web/page_script.h"
#include "winkit/web/page_style.h"

namespace winkit::web {
int PagePixelsPerInch() {
  return static_cast<int>(std::lround(96 * winkit_page_pixel_ratio()));
}

FormPage::FormPage(FormEvents& events, const WindowRequest& request)
    : events_(events),
      node_(winkit_page_add_form(request.caption.c_str(), CssColor(request.color).c_str())),
      ratio_(winkit_page_pixel_ratio()),
      fontName_(request.font.name),
      fontHeight_(request.fontHeight) {
  // The window's place and outer size mean nothing on a page: the client
  // area is the controls' extent, at the page's top-left.
  SetExtent(request.extent);
  winkit_page_watch_ratio(node_, &FormPage::RatioChanged, this);
}

FormPage::~FormPage() {
  winkit_page_remove(node_);
}

void FormPage::PlaceNode(int node, const Bounds& bounds) const {
  winkit_page_place(node, bounds.left / ratio_, bounds.top / ratio_, bounds.width / ratio_,
                    bounds.height / ratio_);
}

void FormPage::SetFontOf(int node) const {
  winkit_page_set_font(node, CssFontFamily(fontName_).c_str(), std::abs(fontHeight_) / ratio_);
}

void FormPage::Dispatch(const std::function<void()>& event, bool timed) {
  const double start = emscripten_get_now();
  GuardEvent(event);
  const double handled = emscripten_get_now();
  GuardEvent([this] {
    for (PageCanvas* canvas : canvases_)
      canvas->PaintIfChanged();
  });
  if (timed) {
    winkit_page_measure("winkit-press", start, handled);
    winkit_page_measure("winkit-paint", handled, emscripten_get_now());
  }
}

void FormPage::RatioChanged(void* self) {
  auto& form = *static_cast<FormPage*>(self);
  form.Dispatch([&form] {
    form.ratio_ = winkit_page_pixel_ratio();
    form.events_.DensityChanged(PagePixelsPerInch());
  });
}

void FormPage::Show() {
  winkit_page_show(node_, true);
  if (!buttons_.empty())
    winkit_page_focus(buttons_.front());
}

void FormPage::Hide() {
  winkit_page_show(node_, false);
}

void FormPage::SetFont(const FontModel& font, int height) {
  fontName_ = font.name;
  fontHeight_ = height;
  for (int button : buttons_)
    SetFontOf(button);
}

void FormPage::SetExtent(Size extent) {
  winkit_page_set_size(node_, extent.width / ratio_, extent.height / ratio_);
}

std::unique_ptr<ButtonPeer> FormPage::CreateButton(ButtonEvents& events, const std::string& caption,
                                                   const Bounds& bounds) {
  return std::make_unique<PageButton>(*this, events, caption, bounds);
}

std::unique_ptr<PicturePeer> FormPage::CreatePicture(PictureEvents& events, const Bounds& bounds) {
  return std::make_unique<PageCanvas>(*this, events, bounds);
}

PageButton::PageButton(FormPage& form, ButtonEvents& events, const std::string& caption,
                       const Bounds& bounds)
    : form_(form),
      events_(events),
      node_(winkit_page_add_button(form.Node(), caption.c_str(), &PageButton::Pressed, this)) {
  form.SetFontOf(node_);
  form.PlaceNode(node_, bounds);
  form.buttons_.push_back(node_);
}

// The form's page goes before its controls (the class layer destroys the
// form's peer first): a control leaves the form object alone.
PageButton::~PageButton() {
  winkit_page_remove(node_);
}

void PageButton::Place(const Bounds& bounds) {
  form_.PlaceNode(node_, bounds);
}

void PageButton::Pressed(void* self) {
  auto& button = *static_cast<PageButton*>(self);
  button.form_.Dispatch([&button] { button.events_.Clicked(); }, true);
}

PageCanvas::PageCanvas(FormPage& form, PictureEvents& events, const Bounds& bounds)
    : form_(form), events_(events), node_(winkit_page_add_canvas(form.Node())) {
  form.PlaceNode(node_, bounds);
  form.canvases_.push_back(this);
}

PageCanvas::~PageCanvas() {
  winkit_page_remove(node_);
}

void PageCanvas::Place(const Bounds& bounds) {
  // Only the CSS box moves: the canvas keeps the picture it shows, scaled,
  // until the next one is put on it at the new density.
  form_.PlaceNode(node_, bounds);
}

void PageCanvas::Invalidate() {
  changed_ = true;
}

void PageCanvas::Describe(const AccessibleText& text, Telling telling) {
  // The first words are the canvas's from the start; each change is also
  // read out, as the picture changed under the reader.
  winkit_page_describe(node_, text.name.data(), static_cast<int>(text.name.size()),
                       text.description.data(), static_cast<int>(text.description.size()),
                       telling == Telling::Change);
}

void PageCanvas::PaintIfChanged() {
  if (!changed_)
    return;
  changed_ = false;
  const PixelBuffer* shown = events_.PixelsToPaint();
  if (!shown)
    return;
  // The buffer's 0x00RRGGBB words, little-endian, are B, G, R, 0 in memory;
  // the canvas takes R, G, B, A: one word each, opaque, red and blue swapped.
  const PixelBuffer& pixels = *shown;
  const std::size_t count =
      static_cast<std::size_t>(pixels.Width()) * static_cast<std::size_t>(pixels.Height());
  rgba_.resize(count);
  const std::uint32_t* source = pixels.Data();
  std::uint32_t* target = rgba_.data();
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint32_t pixel = source[k];
    target[k] = 0xFF000000u | (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF);
  }
  winkit_page_put_pixels(node_, reinterpret_cast<const std::uint8_t*>(rgba_.data()), pixels.Width(),
                         pixels.Height());
}

}  // namespace winkit::web
