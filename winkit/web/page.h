// The web peers: the form is the page. Its client area is a block at the
// page's top-left, the controls absolutely placed in it: a real <button>
// and a <canvas> that shows the picture's pixels. The layout is worked out
// in device pixels at 96 × devicePixelRatio pixels per inch, as on a screen
// of that density; the page places it in CSS pixels, each spanning `ratio`
// device pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "winkit/peer.h"

namespace winkit::web {

class FormPage;

class PageButton final : public ButtonPeer {
 public:
  PageButton(FormPage& form, ButtonEvents& events, const std::string& caption,
             const Bounds& bounds);
  ~PageButton() override;
  void Place(const Bounds& bounds) override;

 private:
  static void Pressed(void* self);

  FormPage& form_;
  ButtonEvents& events_;
  int node_;
};

class PageCanvas final : public PicturePeer {
 public:
  PageCanvas(FormPage& form, PictureEvents& events, const Bounds& bounds);
  ~PageCanvas() override;
  void Place(const Bounds& bounds) override;
  void Invalidate() override;
  void Describe(const AccessibleText& text, Telling telling) override;
  // Puts the picture on the canvas if it changed since.
  void PaintIfChanged();

 private:
  FormPage& form_;
  PictureEvents& events_;
  int node_;
  bool changed_ = false;
  std::vector<std::uint32_t> rgba_;  // the picture as the canvas takes it
};

class FormPage final : public FormPeer {
 public:
  FormPage(FormEvents& events, const WindowRequest& request);
  FormPage(const FormPage&) = delete;
  FormPage& operator=(const FormPage&) = delete;
  ~FormPage() override;

  int Node() const { return node_; }
  void PlaceNode(int node, const Bounds& bounds) const;
  void SetFontOf(int node) const;

  // Runs an event from the page and then, as a window's loop paints after
  // its handlers, puts every changed picture on its canvas. A timed event
  // (a press) leaves two measures on the page's timeline, "winkit-press"
  // for the handler and "winkit-paint" for the painting after it, as a
  // desktop program's press and its repaint are two things.
  void Dispatch(const std::function<void()>& event, bool timed = false);

  void Show() override;
  void Hide() override;
  void ControlsPlaced() override {}
  void SetFont(const FontModel& font, int height) override;
  void SetExtent(Size extent) override;
  std::unique_ptr<ButtonPeer> CreateButton(ButtonEvents& events, const std::string& caption,
                                           const Bounds& bounds) override;
  std::unique_ptr<PicturePeer> CreatePicture(PictureEvents& events, const Bounds& bounds) override;

 private:
  static void RatioChanged(void* self);

  FormEvents& events_;
  int node_;
  double ratio_;  // device pixels per CSS pixel, as when the layout was made
  std::string fontName_;
  int fontHeight_;
  std::vector<int> buttons_;  // their elements, in the order the controls were made
  std::vector<PageCanvas*> canvases_;
  friend class PageCanvas;
  friend class PageButton;
};

// The density the page shows at: 96 × devicePixelRatio, rounded.
int PagePixelsPerInch();

}  // namespace winkit::web
