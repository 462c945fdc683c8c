/*
 * Turns a stored form definition into a live window with its controls, and rescales both when the
 * display density changes. LoadDefinition reads the definition, gets sizes from LayoutFor, creates
 * the window's peer and lets BuildControls fill it. The constructor creates no window, so Show,
 * Hide and DensityChanged need LoadDefinition first. design_ keeps the sizes as designed and each
 * layout is computed from it afresh, so rounding does not build up over repeated density changes.
 */
#include "winkit/form.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "winkit/application.h"
#include "winkit/button.h"
#include "winkit/form_loader.h"
#include "winkit/form_metrics.h"
#include "winkit/image.h"
#include "winkit/utf8.h"

namespace {

std::unique_ptr<TControl> CreateControlOfKind(winkit::ControlKind kind) {
  switch (kind) {
    case winkit::ControlKind::Image:
      return std::make_unique<TImage>();
    case winkit::ControlKind::Button:
      return std::make_unique<TButton>();
  }
  return nullptr;
}

}  // namespace

TForm::TForm(TApplication& owner, std::wstring_view className)
    : owner_(owner), className_(winkit::WideToUtf8(className)) {}

TForm::~TForm() {
  // The window goes first, and with it the controls' own windows, so that
  // no message reaches a control that is already gone.
  peer_.reset();
}

void TForm::LoadDefinition(const wchar_t* resourceName, const winkit::FormBinder& binder) {
  winkit::Platform& platform = winkit::CurrentPlatform();
  const std::string resource = winkit::WideToUtf8(resourceName);
  design_ = winkit::ReadFormDefinition(platform.ResourceText(resource), resource, className_);

  pixelsPerInch_ = platform.ScreenPixelsPerInch();
  const Layout layout = LayoutFor(pixelsPerInch_);
  Caption = design_.caption;
  Color = design_.color;
  winkit::WindowRequest request;
  request.className = className_;
  request.caption = Caption;
  request.color = Color;
  request.left = design_.left;
  request.top = design_.top;
  request.client = layout.client;
  request.extent = winkit::ControlsExtent(layout.scaled);
  request.font = design_.font;
  request.fontHeight = layout.fontHeight;
  request.pixelsPerInch = pixelsPerInch_;
  peer_ = owner_.Peer().CreateForm(*this, request);
  // The form's peer must exist by now: TButton::Attach creates its button through it.
  BuildControls(layout.scaled, resource, binder);
  peer_->ControlsPlaced();
}

TForm::Layout TForm::LayoutFor(int pixelsPerInch) const {
  // The font follows the density; the controls and the client area follow
  // the font's text height, the client area as designed inside the frame of
  // the design density.
  winkit::Platform& platform = winkit::CurrentPlatform();
  Layout layout;
  layout.fontHeight = winkit::ScaledFontHeight(design_, pixelsPerInch);
  // At the designed density the stored sizes hold whatever the face measures:
  // no font need be made to measure it.
  const auto measured = pixelsPerInch == design_.pixelsPerInch
                            ? std::nullopt
                            : platform.MeasureTextHeight(design_.font, layout.fontHeight);
  // measured is empty at the design density and where the platform gives no measurement; the text
  // height is then worked out from the design and the font height.
  const int textHeight = measured ? winkit::LayoutTextHeight(design_, *measured, pixelsPerInch)
                                  : winkit::ProportionalTextHeight(design_, layout.fontHeight);
  const winkit::Size frame = platform.FrameAt(design_.pixelsPerInch);
  // The stored size includes the window frame: a designed width of 400 with a frame 16 wide leaves
  // 384 for the client area.
  const winkit::Size designedClient{design_.width - frame.width, design_.height - frame.height};
  layout.client = winkit::ScaledClientSize(designedClient, design_, textHeight);
  layout.scaled = winkit::ScaleControls(design_, textHeight);
  return layout;
}

void TForm::BuildControls(const winkit::FormModel& scaled, const std::string& resource,
                          const winkit::FormBinder& binder) {
  // Controls take the keyboard focus in the order they are made: tab order,
  // those without one after the rest, in definition order.
  auto definitions = scaled.controls;
  std::stable_sort(definitions.begin(), definitions.end(), [](const auto& a, const auto& b) {
    // A negative tab order counts as INT_MAX: orders 2, -1, 0 are built as 0, 2, -1. The stable
    // sort keeps definition order among equals.
    return (a.tabOrder < 0 ? INT_MAX : a.tabOrder) < (b.tabOrder < 0 ? INT_MAX : b.tabOrder);
  });
  for (const winkit::ControlModel& definition : definitions) {
    const auto kind = winkit::ControlKindOf(definition.className);
    if (!kind) {
      throw winkit::DefinitionError(resource, definition.line,
                                    "unknown class " + definition.className);
    }
    controls_.push_back(CreateControlOfKind(*kind));
    TControl& control = *controls_.back();
    control.Apply(definition);
    // Binding comes before Attach, so a wrong name or class throws before this control has a peer.
    switch (binder.BindField(definition.name, control)) {
      case winkit::FormBinder::FieldResult::Unknown:
        throw winkit::DefinitionError(resource, definition.line,
                                      "the form has no field " + definition.name);
      case winkit::FormBinder::FieldResult::WrongClass:
        throw winkit::DefinitionError(
            resource, definition.line,
            "field " + definition.name + " is not a " + definition.className);
      case winkit::FormBinder::FieldResult::Bound:
        break;
    }
    if (!definition.onClick.empty()) {
      auto* button = dynamic_cast<TButton*>(&control);
      TNotifyEvent handler = binder.FindHandler(definition.onClick);
      // A handler named on anything but a button is refused with the same message as an unknown
      // one.
      if (!button || !handler) {
        throw winkit::DefinitionError(resource, definition.onClickLine,
                                      "the form has no handler " + definition.onClick);
      }
      button->OnClick = std::move(handler);
    }
    // Last, since a button's peer is created with the caption and bounds that Apply stored.
    control.Attach(*this);
  }
}

void TForm::Show() {
  peer_->Show();
}

void TForm::Hide() {
  peer_->Hide();
}

// Closing hides the form without destroying it; for the main form the application is also told to
// quit.
void TForm::CloseRequested() {
  owner_.FormClosed(*this);
}

void TForm::DensityChanged(int pixelsPerInch) {
  if (pixelsPerInch == pixelsPerInch_)
    return;
  // Computed before any state changes, so an exception here leaves the old density and bounds in
  // place.
  const Layout layout = LayoutFor(pixelsPerInch);
  peer_->SetFont(design_.font, layout.fontHeight);
  pixelsPerInch_ = pixelsPerInch;
  for (const auto& control : controls_) {
    for (const winkit::ControlModel& scaled : layout.scaled.controls) {
      // Matched by name, not position: controls_ is in tab order, which can differ from the order
      // in the model.
      if (scaled.name == control->Name)
        control->SetBounds(scaled.left, scaled.top, scaled.width, scaled.height);
    }
    control->DensityChanged();
  }
  peer_->SetExtent(winkit::ControlsExtent(layout.scaled));
  peer_->FitClient(layout.client);
}
