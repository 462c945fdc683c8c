// The GTK peers: a top-level GtkWindow whose layout holds the controls,
// painted in the form's colour around them, scrolled once the window is too
// small for them; a GtkButton; a drawing area that shows a picture's pixels.
#pragma once

#include <gtk/gtk.h>

#include <utility>
#include <vector>

#include "winkit/gtk/announcer.h"
#include "winkit/gtk/gobject.h"
#include "winkit/gtk/screen_density.h"
#include "winkit/peer.h"

namespace winkit::gtk {

class FormWindow;

class ButtonWidget final : public ButtonPeer {
 public:
  ButtonWidget(FormWindow& form, ButtonEvents& events, const std::string& caption,
               const Bounds& bounds);
  void Place(const Bounds& bounds) override;
  GtkWidget* Handle() const { return widget_; }

 private:
  FormWindow& form_;
  ButtonEvents& events_;
  GtkWidget* widget_;  // owned by the form's window
  Bounds bounds_;
};

class PictureArea final : public PicturePeer {
 public:
  PictureArea(FormWindow& form, PictureEvents& events, const Bounds& bounds);
  void Place(const Bounds& bounds) override;
  void Invalidate() override;
  void Describe(const AccessibleText& text, Telling telling) override;

 private:
  void Paint(cairo_t* cr);

  FormWindow& form_;
  PictureEvents& events_;
  GtkWidget* widget_;  // owned by the form's window
  Bounds bounds_;      // in device pixels
  Announcer announcer_{widget_};
};

class FormWindow final : public FormPeer {
 public:
  FormWindow(FormEvents& events, const WindowRequest& request);
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;
  ~FormWindow() override;

  GtkWidget* Handle() const { return window_.get(); }
  // The GDK scale the form is laid out for.
  int Scale() const { return scale_; }
  // The buttons' look, which follows the form's font.
  GtkStyleProvider* ButtonStyleProvider();
  // Puts a control's widget at its place in the scrolled area.
  void PutWidget(GtkWidget* widget, const Bounds& bounds);
  void MoveWidget(GtkWidget* widget, const Bounds& bounds);
  // Scrolls the area, as far as it can, so that `bounds` are in sight.
  void ScrollIntoView(const Bounds& bounds);

  void Show() override;
  void Hide() override;
  // The window may show at another scale than the screen's first monitor.
  void ControlsPlaced() override { DensityMayHaveChanged(); }
  void SetFont(const FontModel&, int height) override;
  void SetExtent(Size extent) override;
  void FitClient(Size client) override;
  std::unique_ptr<ButtonPeer> CreateButton(ButtonEvents& events, const std::string& caption,
                                           const Bounds& bounds) override;
  std::unique_ptr<PicturePeer> CreatePicture(PictureEvents& events, const Bounds& bounds) override;

 private:
  void ScrollIfTooSmall(const GdkRectangle& client);
  void MoveAreaIntoScrolledWindow();
  // The scroll bars' policies that show the extent in `client`, the area
  // without bars.
  std::pair<GtkPolicyType, GtkPolicyType> BarsFor(GtkWidget* scrolled,
                                                  const GdkRectangle& client) const;
  void UpdateScrollBars(GtkWidget* scrolled, const GdkRectangle& client);
  // The buttons' look for the form's font at the current scale.
  void LoadButtonStyle();
  void WatchDensity();
  void DensityMayHaveChanged();

  FormEvents& events_;
  // The window, its controls and its layout inside it go last, after
  // everything that would call back into this object.
  Toplevel window_;
  TColor color_;
  Size extent_;        // in logical pixels
  Size deviceExtent_;  // as the form gave it
  // Each control's widget and its place as the form gave it, in device pixels.
  std::vector<std::pair<GtkWidget*, Bounds>> placed_;
  std::string fontName_;
  int fontHeight_;
  int pixelsPerInch_;
  int scale_ = 1;
  ObjectRef<GtkCssProvider> buttonStyle_;
  SignalConnection resolutionWatch_;
  LoopSource densityCheck_;            // the density looked at again once GTK is idle
  std::vector<GtkWidget*> focusable_;  // in the order the controls were made
  GtkWidget* scrolled_ = nullptr;      // made once the client area is too small
  GtkWidget* area_ = nullptr;          // the layout the controls sit in
  LoopSource scrolling_;               // the layout moved into a scrolled window once GTK is idle
  bool movingArea_ = false;
  // The scroll bars the client area's size asks for, set once GTK is idle.
  std::pair<GtkPolicyType, GtkPolicyType> wantedBars_{GTK_POLICY_NEVER, GTK_POLICY_NEVER};
  LoopSource barsUpdate_;
};

}  // namespace winkit::gtk
