// The offscreen peers: a form's window as a rectangle on an imaginary screen,
// its controls' places, the focus and the scroll position; a button that
// presses when clicked or keyed; a picture that shows its control's pixels.
// The client area is painted only when someone looks at it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "winkit/peer.h"
#include "winkit/pixel_buffer.h"

namespace winkit::offscreen {

class OffscreenPlatform;

enum class Key { Tab, Space, Enter };

// What a screen reader would have heard of a picture: its words, and each
// change it was told of.
struct PictureWords {
  std::string name, description;
  int changes = 0;
};

class FormWindow final : public FormPeer {
 public:
  // The scroll bars' thickness, and what the frame adds left and above the
  // client area on the screen.
  static constexpr int kBar = 17;
  static constexpr int kFrameLeft = 4, kFrameTop = 23;

  FormWindow(OffscreenPlatform& platform, FormEvents& events, const WindowRequest& request);
  ~FormWindow() override;

  // What the window shows and where.
  const std::string& Caption() const { return caption_; }
  const std::string& ClassName() const { return className_; }
  bool Visible() const { return visible_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  Size Client() const { return client_; }
  // The part of the client area beside the bars.
  Size View() const;
  // The client area's pixels as painted now: the face, then the controls.
  PixelBuffer Paint() const;

  // Its controls: buttons in the order they were made, and where each is in
  // the client area as scrolled now.
  int Buttons() const;
  Bounds ButtonPlace(int index) const;
  const std::string& ButtonCaption(int index) const;
  // Which button has the keyboard's focus, if any.
  std::optional<int> FocusedButton() const;
  const PictureWords& Words(int picture) const;

  // Input, each dispatched as the window's own loop would.
  void Click(int x, int y);  // in the client area
  void Press(Key key);
  void Resize(Size client);
  void ScrollTo(int x, int y);
  void Close();

  // FormPeer
  void Show() override;
  void Hide() override { visible_ = false; }
  void ControlsPlaced() override {}
  void SetFont(const FontModel&, int height) override { fontHeight_ = height; }
  void SetExtent(Size extent) override;
  void FitClient(Size client) override { Resize(client); }
  std::unique_ptr<ButtonPeer> CreateButton(ButtonEvents& events, const std::string& caption,
                                           const Bounds& bounds) override;
  std::unique_ptr<PicturePeer> CreatePicture(PictureEvents& events, const Bounds& bounds) override;

  // The density the system moved the window to.
  void DensityChanged(int pixelsPerInch);

 private:
  struct Child;
  class Button;
  class Picture;
  void Focus(std::size_t child);
  void ScrollIntoView(const Bounds& bounds);
  void PaintIfInvalid();

  OffscreenPlatform& platform_;
  FormEvents& events_;
  std::string caption_, className_;
  TColor color_;
  int left_, top_;
  Size client_, extent_;
  bool invalid_ = false;  // a picture changed since the last paint
  int fontHeight_;
  int scrollX_ = 0, scrollY_ = 0;
  bool visible_ = false;
  std::vector<Child*> children_;  // in the order they were made
  std::optional<std::size_t> focus_;
};

}  // namespace winkit::offscreen
