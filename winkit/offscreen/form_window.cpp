/*
 * Simulates a form's window in memory. Each button or picture keeps a record of its place and
 * callbacks, and the window lists pointers to these records in creation order, which painting,
 * clicks and focus walk. Records hold unscrolled coordinates: painting subtracts the scroll
 * position and clicks add it. After a click or key has been handled, one paint follows if a
 * picture was marked as changed. Calls out to the form and its controls run under GuardEvent.
 */
#include "winkit/offscreen/form_window.h"

#include <algorithm>

#include "winkit/event_guard.h"
#include "winkit/offscreen/platform.h"
#include "winkit/scroll_layout.h"
#include "winkit/soft_canvas.h"

namespace winkit::offscreen {
namespace {

constexpr std::uint32_t kBarPixel = 0xC0C0C0;
constexpr std::uint32_t kButtonFrame = 0x000000, kButtonFace = 0xFFFFFF;

// The right and bottom edges are outside: left 10 and width 5 take x from 10 to 14, so adjoining
// buttons share no pixel.
bool Inside(const Bounds& bounds, int x, int y) {
  return x >= bounds.left && y >= bounds.top && x < bounds.left + bounds.width &&
         y < bounds.top + bounds.height;
}

}  // namespace

// A control's side of the window: its place and what it tells the window.
struct FormWindow::Child {
  Bounds bounds;
  // One of these two is set and the other stays null; Paint takes a child without button for a
  // picture and dereferences that pointer unchecked.
  ButtonEvents* button = nullptr;
  PictureEvents* picture = nullptr;
  std::string caption;
  PictureWords words;
};

class FormWindow::Button final : public ButtonPeer {
 public:
  Button(FormWindow& form, ButtonEvents& events, const std::string& caption, const Bounds& bounds)
      : child_{bounds, &events, nullptr, caption, {}} {
    // The window keeps this pointer into the peer and never drops it, so the peer must last until
    // the window's final paint or input.
    form.children_.push_back(&child_);
  }
  // The form's window goes first: nothing of it is touched here.
  void Place(const Bounds& bounds) override { child_.bounds = bounds; }

 private:
  Child child_;
};

class FormWindow::Picture final : public PicturePeer {
 public:
  Picture(FormWindow& form, PictureEvents& events, const Bounds& bounds)
      : form_(form), child_{bounds, nullptr, &events, {}, {}} {
    form.children_.push_back(&child_);
  }
  void Place(const Bounds& bounds) override { child_.bounds = bounds; }
  // Painted once the input that changed it is handled, as a system's loop
  // would, and again whenever the client area is looked at.
  void Invalidate() override { form_.invalid_ = true; }
  void Describe(const AccessibleText& text, Telling telling) override {
    child_.words.name = text.name;
    child_.words.description = text.description;
    child_.words.changes += telling == Telling::Change;
  }

 private:
  FormWindow& form_;
  Child child_;
};

FormWindow::FormWindow(OffscreenPlatform& platform, FormEvents& events,
                       const WindowRequest& request)
    : platform_(platform),
      events_(events),
      caption_(request.caption),
      className_(request.className),
      color_(request.color),
      left_(request.left),
      top_(request.top),
      client_(request.client),
      extent_(request.extent),
      fontHeight_(request.fontHeight) {
  platform_.windows_.push_back(this);
}

FormWindow::~FormWindow() {
  std::erase(platform_.windows_, this);
}

Size FormWindow::View() const {
  const ScrollLayout layout =
      FitScrollBars(client_.width, client_.height, extent_.width, extent_.height, kBar, kBar);
  return {layout.clientWidth, layout.clientHeight};
}

namespace {

// A picture's pixels, or none when getting them failed: the failure goes to
// the user as a paint's would.
const PixelBuffer* PixelsOf(PictureEvents& picture) {
  const PixelBuffer* pixels = nullptr;
  GuardEvent([&] { pixels = picture.PixelsToPaint(); });
  return pixels;
}

}  // namespace

PixelBuffer FormWindow::Paint() const {
  PixelBuffer client(client_.width, client_.height, kBarPixel);
  const Size view = View();
  client.FillRect(0, 0, view.width, view.height, ColorToPixel(color_));
  for (const Child* child : children_) {
    // Place 10 at scroll 30 gives left -20: a picture's columns 0 to 19 fail the bounds test
    // below, and column 20 lands at 0.
    const int left = child->bounds.left - scrollX_, top = child->bounds.top - scrollY_;
    if (child->button) {
      // Buttons are filled without a check against the view; the two bar fills at the end cover
      // whatever ran past it.
      client.FillRect(left, top, left + child->bounds.width, top + child->bounds.height,
                      kButtonFrame);
      client.FillRect(left + 1, top + 1, left + child->bounds.width - 1,
                      top + child->bounds.height - 1, kButtonFace);
    } else if (const PixelBuffer* pixels = PixelsOf(*child->picture)) {
      // Unscaled at the picture's top-left, as far as the view shows it.
      for (int y = 0; y < pixels->Height(); ++y) {
        for (int x = 0; x < pixels->Width(); ++x) {
          if (left + x >= 0 && left + x < view.width && top + y >= 0 && top + y < view.height)
            client.Set(left + x, top + y, pixels->At(x, y));
        }
      }
    }
  }
  // The bars' corner and tracks stay the bars' colour.
  client.FillRect(view.width, 0, client_.width, client_.height, kBarPixel);
  client.FillRect(0, view.height, client_.width, client_.height, kBarPixel);
  return client;
}

int FormWindow::Buttons() const {
  return static_cast<int>(std::count_if(children_.begin(), children_.end(),
                                        [](const Child* child) { return child->button; }));
}

namespace {

// A template, since Child is private to FormWindow and can't be named here. Only buttons use up
// the index: with picture, button, button and index 1, the picture is skipped, the first button
// lowers it to 0 and the second is returned.
template <typename Children>
auto* NthButton(const Children& children, int index) {
  for (auto* child : children) {
    if (child->button && index-- == 0)
      return child;
  }
  return static_cast<decltype(children.front())>(nullptr);
}

}  // namespace

Bounds FormWindow::ButtonPlace(int index) const {
  // NthButton gives null past the last button and the result isn't checked, so index must lie
  // between 0 and Buttons() - 1.
  Bounds place = NthButton(children_, index)->bounds;
  place.left -= scrollX_;
  place.top -= scrollY_;
  return place;
}

const std::string& FormWindow::ButtonCaption(int index) const {
  return NthButton(children_, index)->caption;
}

std::optional<int> FormWindow::FocusedButton() const {
  if (!focus_)
    return std::nullopt;
  int index = 0;
  // focus_ counts all children, the result only buttons: with picture, button, button and focus_
  // at 2, it is 1.
  for (std::size_t k = 0; k < *focus_; ++k)
    index += children_[k]->button != nullptr;
  return index;
}

const PictureWords& FormWindow::Words(int picture) const {
  for (const Child* child : children_) {
    if (child->picture && picture-- == 0)
      return child->words;
  }
  // Static, because the caller gets a reference that must outlive this call.
  static const PictureWords none;
  return none;
}

void FormWindow::Click(int x, int y) {
  const Size view = View();
  if (x < 0 || y < 0 || x >= view.width || y >= view.height)
    return;
  for (std::size_t k = 0; k < children_.size(); ++k) {
    Child& child = *children_[k];
    if (child.button && Inside(child.bounds, x + scrollX_, y + scrollY_)) {
      Focus(k);
      GuardEvent([&child] { child.button->Clicked(); });
      PaintIfInvalid();
      // Stops at the first match: where buttons overlap, the one made first is pressed, and the
      // loop doesn't go on over a list the handler may have lengthened.
      return;
    }
  }
}

void FormWindow::Press(Key key) {
  if (key == Key::Tab) {
    // On to the next control that takes the focus, round to the first.
    if (const auto next = NextInTabOrder(children_.size(), focus_, false, [this](std::size_t k) {
          return children_[k]->button != nullptr;
        })) {
      Focus(*next);
    }
    return;
  }
  if (focus_) {
    ButtonEvents* button = children_[*focus_]->button;
    GuardEvent([button] { button->Clicked(); });
    PaintIfInvalid();
  }
}

void FormWindow::PaintIfInvalid() {
  if (!invalid_)
    return;
  // Cleared first, so that a mark made during the paint is kept for the next one.
  invalid_ = false;
  // The returned pixels are dropped; what counts is the call to PixelsToPaint, where TImage clears
  // its pending flag. Without it TImage would hold back its later marks.
  Paint();
}

void FormWindow::Resize(Size client) {
  // Set before ScrollTo, which works out the view from it and fits the old scroll position to the
  // new size.
  client_ = client;
  ScrollTo(scrollX_, scrollY_);
}

void FormWindow::ScrollTo(int x, int y) {
  const Size view = View();
  scrollX_ = ClampScrollPosition(x, extent_.width, view.width);
  scrollY_ = ClampScrollPosition(y, extent_.height, view.height);
}

void FormWindow::Close() {
  GuardEvent([this] { events_.CloseRequested(); });
}

void FormWindow::Show() {
  visible_ = true;
  // The first control that takes the focus has it when the window opens.
  if (!focus_) {
    // Sets focus_ directly, so opening doesn't scroll to the button; a focus kept from an earlier
    // showing is left alone.
    for (std::size_t k = 0; k < children_.size(); ++k) {
      if (children_[k]->button) {
        focus_ = k;
        break;
      }
    }
  }
}

void FormWindow::SetExtent(Size extent) {
  extent_ = extent;
  ScrollTo(scrollX_, scrollY_);
}

std::unique_ptr<ButtonPeer> FormWindow::CreateButton(ButtonEvents& events,
                                                     const std::string& caption,
                                                     const Bounds& bounds) {
  return std::make_unique<Button>(*this, events, caption, bounds);
}

std::unique_ptr<PicturePeer> FormWindow::CreatePicture(PictureEvents& events,
                                                       const Bounds& bounds) {
  return std::make_unique<Picture>(*this, events, bounds);
}

void FormWindow::DensityChanged(int pixelsPerInch) {
  GuardEvent([this, pixelsPerInch] { events_.DensityChanged(pixelsPerInch); });
}

void FormWindow::Focus(std::size_t child) {
  focus_ = child;
  ScrollIntoView(children_[child]->bounds);
}

void FormWindow::ScrollIntoView(const Bounds& bounds) {
  const Size view = View();
  ScrollTo(ScrollToShow(scrollX_, bounds.left, bounds.width, view.width),
           ScrollToShow(scrollY_, bounds.top, bounds.height, view.height));
}

}  // namespace winkit::offscreen
