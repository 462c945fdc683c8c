// TForm: a top-level window built from a stored definition. It owns the
// controls the definition names; its client area scrolls over them when it is
// smaller than they need, and follows the screen's density.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "winkit/control.h"
#include "winkit/form_bindings.h"
#include "winkit/form_model.h"
#include "winkit/form_scaling.h"
#include "winkit/peer.h"

class TApplication;

class TForm : public TObject, private winkit::FormEvents {
 public:
  TForm(TApplication& owner, std::wstring_view className);
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;
  ~TForm() override;

  std::string Caption;  // UTF-8
  TColor Color = clBtnFace;

  // The density the form is laid out for now.
  int PixelsPerInch() const { return pixelsPerInch_; }

  void Show();
  void Hide();

  winkit::FormPeer& Peer() const { return *peer_; }

 protected:
  // Builds the window from the definition stored as resource `resourceName`.
  void LoadDefinition(const wchar_t* resourceName, const winkit::FormBinder& binder);

 private:
  // The form's font and its controls' places for a density.
  struct Layout {
    int fontHeight = 0;
    winkit::FormModel scaled;  // the definition with the controls scaled
    winkit::Size client;       // the client size the window opens with
  };
  Layout LayoutFor(int pixelsPerInch) const;
  // Creates, binds and attaches the definition's controls in tab order.
  void BuildControls(const winkit::FormModel& scaled, const std::string& resource,
                     const winkit::FormBinder& binder);

  // FormEvents
  void CloseRequested() override;
  void DensityChanged(int pixelsPerInch) override;

  TApplication& owner_;
  std::string className_;     // UTF-8
  winkit::FormModel design_;  // as defined, for the design density
  int pixelsPerInch_ = winkit::kDesignPixelsPerInch;
  std::vector<std::unique_ptr<TControl>> controls_;
  std::unique_ptr<winkit::FormPeer> peer_;
};
