// TForm: a top-level GtkWindow built from a stored definition. Its client
// area scrolls over the controls' extent when it is smaller, and is painted
// in the form's colour around them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "winkit/form_bindings.h"
#include "winkit/form_loader.h"
#include "winkit/form_scaling.h"
#include "winkit/gtk/control.h"

class TForm : public TObject, public winkit::gtk::ControlParent, private winkit::ControlMaker {
 public:
  TForm(winkit::gtk::FormOwner& owner, std::wstring_view className);
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;
  ~TForm() override;

  std::string Caption;  // UTF-8
  TColor Color = clBtnFace;

  GtkWidget* Handle() const { return window_; }
  // The extent of the controls, which the scroll bars reach.
  winkit::Size ControlsExtent() const { return extent_; }

  void Show();
  void Hide();

  // ControlParent
  void PutWidget(GtkWidget* widget, int left, int top) override;
  int PixelsPerInch() const override { return pixelsPerInch_; }
  int FontHeight() const override { return fontHeight_; }
  void Dispatch(const std::function<void()>& handler) override;

 protected:
  // Builds the window from the definition stored as resource `resourceName`.
  void LoadDefinition(const wchar_t* resourceName, const winkit::FormBinder& binder);

 private:
  // ControlMaker
  TControl* CreateControl(const winkit::ControlModel& definition) override;
  TNotifyEvent* ClickEvent(TControl& control) override;
  void AttachControl(TControl& control) override;

  void CreateWindow(const winkit::FormModel& model, winkit::Size client);
  void UpdateScrollBars(GtkWidget* scrolled, const GdkRectangle& client);
  void FocusFirstControl();

  winkit::gtk::FormOwner& owner_;
  std::string className_;
  std::vector<std::unique_ptr<TControl>> controls_;
  GtkWidget* window_ = nullptr;
  GtkWidget* scrolled_ = nullptr;
  GtkWidget* area_ = nullptr;  // the scrolled layout the controls sit in
  // The scroll bars the client area's size asks for, set once GTK is idle.
  std::pair<GtkPolicyType, GtkPolicyType> wantedBars_{GTK_POLICY_NEVER, GTK_POLICY_NEVER};
  guint barsUpdate_ = 0;
  winkit::Size extent_;
  int pixelsPerInch_ = winkit::kDesignPixelsPerInch;
  int fontHeight_ = -11;
};
