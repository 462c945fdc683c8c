/*
 * Runs a top-level window whose controls come from a definition stored as a resource.
 * LoadDefinition reads the definition, lays it out for the screen's density, creates the window
 * and then has the controls built; after that, window messages drive everything through
 * HandleMessage. The unscaled definition is kept, so a change of density computes a fresh layout
 * from it rather than scaling the last one. Controls keep their unscrolled places, and the shared
 * scroll position is subtracted when they are placed, painted or invalidated.
 */
#include "winkit/win32/form.h"

#include <algorithm>

#include "winkit/fault_seam.h"
#include "winkit/form_loader.h"
#include "winkit/scroll_layout.h"
#include "winkit/win32/application.h"
#include "winkit/win32/button.h"
#include "winkit/win32/canvas.h"
#include "winkit/win32/dpi.h"
#include "winkit/win32/image.h"
#include "winkit/win32/text_convert.h"
#include "winkit/win32/win32_error.h"

namespace {

// WS_CLIPCHILDREN keeps the form's own painting off its child windows, such as buttons. The scroll
// bar styles are absent because UpdateScrollBars adds and removes them.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr int kScrollLine = 8;

// A resource that cannot be found, loaded or locked ends in the same DefinitionError. The bytes
// carry no terminator, so the length comes from SizeofResource.
std::string ResourceText(const wchar_t* name) {
  HRSRC resource = winkit::ShouldFail(winkit::GdiOp::Resource)
                       ? nullptr
                       : ::FindResourceW(nullptr, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  HGLOBAL data = resource ? ::LoadResource(nullptr, resource) : nullptr;
  const void* bytes = data ? ::LockResource(data) : nullptr;
  if (!bytes) {
    throw winkit::DefinitionError(winkit::ToUtf8(name), 0, "resource not found");
  }
  return std::string(static_cast<const char*>(bytes), ::SizeofResource(nullptr, resource));
}

// An unknown class name gives null, which CreateControl passes on to its caller.
std::unique_ptr<TControl> CreateControlOfClass(const std::string& className) {
  if (className == "TImage")
    return std::make_unique<TImage>();
  if (className == "TButton")
    return std::make_unique<TButton>();
  return nullptr;
}

LOGFONTW FormFont(const winkit::FontModel& font, int height) {
  LOGFONTW logFont{};
  logFont.lfHeight = height;
  logFont.lfCharSet = static_cast<BYTE>(font.charset);
  const auto has = [&](const char* style) {
    return std::find(font.style.begin(), font.style.end(), style) != font.style.end();
  };
  logFont.lfWeight = has("fsBold") ? FW_BOLD : FW_NORMAL;
  logFont.lfItalic = has("fsItalic");
  logFont.lfUnderline = has("fsUnderline");
  logFont.lfStrikeOut = has("fsStrikeOut");
  winkit::ToWide(font.name).copy(logFont.lfFaceName, LF_FACESIZE - 1);
  return logFont;
}

// Measures the font actually selected, which can differ from the height asked for. The selection
// is declared after the DC, so it is undone before the DC is released.
int TextHeightOf(HFONT font) {
  const winkit::WindowDc screen(nullptr);
  const winkit::SelectionScope selected(screen.get(), font);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(screen.get(), &metrics);
  return metrics.tmHeight;
}

}  // namespace

TForm::TForm(TApplication& owner, std::wstring className)
    : owner_(owner), className_(std::move(className)) {}

TForm::~TForm() {
  // Windows of controls go with the form's window; destroy it first so no
  // message reaches a control that is already gone.
  DestroyHandle();
}

void TForm::LoadDefinition(const wchar_t* resourceName, const winkit::FormBinder& binder) {
  const std::string resource = winkit::ToUtf8(resourceName);
  design_ =
      winkit::ReadFormDefinition(ResourceText(resourceName), resource, winkit::ToUtf8(className_));

  // The first layout uses the screen's density, since the window's own can be asked for only once
  // it exists.
  pixelsPerInch_ = winkit::ScreenPixelsPerInch();
  Layout layout = LayoutFor(pixelsPerInch_);
  font_ = std::move(layout.font);
  // The extent is set before the window is created, because a WM_SIZE handled from then on
  // measures the scroll bars against it.
  extent_ = winkit::ControlsExtent(layout.scaled);
  Caption = design_.caption;
  Color = design_.color;
  owner_.RegisterFormClass(className_.c_str());
  // CreateHandle takes the outer size, so the frame is added round the client area: a client 384
  // wide with 8 pixels of frame on each side needs 400.
  const RECT frame = winkit::FrameAt(kFormStyle, 0, pixelsPerInch_);
  CreateHandle(0, className_.c_str(), winkit::ToWide(Caption).c_str(), kFormStyle, design_.left,
               design_.top, layout.client.width + frame.right - frame.left,
               layout.client.height + frame.bottom - frame.top, owner_.Handle());
  // Windows take the keyboard focus in creation order: the builder creates
  // the controls in tab order.
  winkit::BuildControls(layout.scaled, resource, binder, *this);
  UpdateScrollBars();
  // A window that opens on a monitor of another density than the system's
  // is told of no change: it moves to its monitor's density itself.
  if (const int monitor = winkit::WindowPixelsPerInch(Handle()); monitor != pixelsPerInch_) {
    RECT outer{};
    ::GetWindowRect(Handle(), &outer);
    // The outer size grows with the density while the top left corner stays: 800 pixels wide at 96
    // becomes 1200 at 144.
    outer.right = outer.left + ::MulDiv(outer.right - outer.left, monitor, pixelsPerInch_);
    outer.bottom = outer.top + ::MulDiv(outer.bottom - outer.top, monitor, pixelsPerInch_);
    ChangeDensity(monitor, outer);
  }
}

// Changes nothing in the form: the caller gets the new font and places together and decides when
// to put them to use.
TForm::Layout TForm::LayoutFor(int pixelsPerInch) const {
  // The font follows the density; the controls and the client area follow
  // the font's text height, the client area as designed for a frame at the
  // design density.
  Layout layout;
  const LOGFONTW logFont = FormFont(design_.font, winkit::ScaledFontHeight(design_, pixelsPerInch));
  layout.font.reset(::CreateFontIndirectW(&logFont));
  if (!layout.font)
    winkit::ThrowLastError("CreateFontIndirect");
  // The chain runs from density to font height, to the text height measured with that font, and
  // from there to the sizes of the controls and client area.
  const int textHeight =
      winkit::LayoutTextHeight(design_, TextHeightOf(layout.font.get()), pixelsPerInch);
  const RECT designFrame = winkit::FrameAt(kFormStyle, 0, design_.pixelsPerInch);
  const winkit::Size designedClient{design_.width - (designFrame.right - designFrame.left),
                                    design_.height - (designFrame.bottom - designFrame.top)};
  layout.client = winkit::ScaledClientSize(designedClient, design_, textHeight);
  layout.scaled = winkit::ScaleControls(design_, textHeight);
  return layout;
}

// The new layout is made before any member changes, so a font that cannot be created leaves the
// form as it was. The density is then stored before the window is resized, since the WM_SIZE this
// causes reads it for the scroll bar sizes.
void TForm::ChangeDensity(int pixelsPerInch, const RECT& suggested) {
  if (pixelsPerInch == pixelsPerInch_)
    return;
  Layout layout = LayoutFor(pixelsPerInch);
  pixelsPerInch_ = pixelsPerInch;
  extent_ = winkit::ControlsExtent(layout.scaled);
  for (const auto& control : controls_) {
    // Controls are matched to their scaled definitions by name, not by position in the list.
    for (const winkit::ControlModel& scaled : layout.scaled.controls) {
      if (scaled.name == control->Name)
        control->SetBounds(scaled.left, scaled.top, scaled.width, scaled.height);
    }
    control->DensityChanged(layout.font.get(), pixelsPerInch);
    control->Place(scrollX_, scrollY_);
  }
  font_ = std::move(layout.font);  // no control uses the old font any more
  ::SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Asked for here as well, because a window whose size did not change gets no WM_SIZE although
  // the extent did.
  UpdateScrollBars();
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

TControl* TForm::CreateControl(const winkit::ControlModel& definition) {
  auto control = CreateControlOfClass(definition.className);
  if (!control)
    return nullptr;
  control->Apply(definition);
  // The form owns the control; the pointer returned stays good when the vector grows, since only
  // the owning pointers move.
  controls_.push_back(std::move(control));
  return controls_.back().get();
}

TNotifyEvent* TForm::ClickEvent(TControl& control) {
  auto* button = dynamic_cast<TButton*>(&control);
  return button ? &button->OnClick : nullptr;
}

void TForm::AttachControl(TControl& control) {
  control.Attach(*this);
}

void TForm::Show(int showCommand) {
  ::ShowWindow(Handle(), showCommand);
}

void TForm::InvalidateControl(const TControl& control) {
  const RECT area{control.Left - scrollX_, control.Top - scrollY_,
                  control.Left - scrollX_ + control.Width, control.Top - scrollY_ + control.Height};
  ::InvalidateRect(Handle(), &area, FALSE);
}

void TForm::ControlFocused(TControl& control) {
  if (auto* host = dynamic_cast<winkit::WindowHost*>(&control))
    focused_ = host->Handle();
  // Bring the focused control into view, as far as the client area allows.
  RECT client{};
  ::GetClientRect(Handle(), &client);
  // The far edge is tested first and the near edge last, so the near edge wins when a control does
  // not fit. With a client 300 wide and no scrolling, a control at 250 of width 100 gives x = 50;
  // one at 20 of width 400 gives 120, then 20.
  int x = scrollX_, y = scrollY_;
  if (control.Left + control.Width > x + client.right)
    x = control.Left + control.Width - client.right;
  if (control.Left < x)
    x = control.Left;
  if (control.Top + control.Height > y + client.bottom)
    y = control.Top + control.Height - client.bottom;
  if (control.Top < y)
    y = control.Top;
  ScrollTo(x, y);
}

void TForm::FocusFirstControl() {
  // Returns the focus to the remembered window if it still exists; otherwise the first control
  // with a window of its own gets it.
  if (focused_ && ::IsWindow(focused_)) {
    ::SetFocus(focused_);
    return;
  }
  for (const auto& control : controls_) {
    if (auto* host = dynamic_cast<winkit::WindowHost*>(control.get())) {
      ::SetFocus(host->Handle());
      return;
    }
  }
}

void TForm::Paint() {
  const winkit::PaintScope paint(Handle());
  // Pictures first, then the face colour around them: no flicker.
  for (const auto& control : controls_) {
    control->Paint(paint.dc(), control->Left - scrollX_, control->Top - scrollY_);
    // A painted picture is cut out of the clip region, so the fill below cannot cover it. An empty
    // one is not, and its place gets the face colour.
    if (auto* image = dynamic_cast<TImage*>(control.get()); image && !image->Picture.Empty()) {
      ::ExcludeClipRect(paint.dc(), image->Left - scrollX_, image->Top - scrollY_,
                        image->Left - scrollX_ + image->Width,
                        image->Top - scrollY_ + image->Height);
    }
  }
  const winkit::GdiObject<HBRUSH> face(::CreateSolidBrush(winkit::ColorToRGB(Color)));
  ::FillRect(paint.dc(), &paint.area(), face.get());
}

void TForm::UpdateScrollBars() {
  // ShowScrollBar changes the client area and so sends WM_SIZE, which leads back here; the flag
  // stops that recursion.
  if (updatingScrollBars_ || !Handle())
    return;
  updatingScrollBars_ = true;
  RECT client{};
  ::GetClientRect(Handle(), &client);
  // Measure as if no bar were shown, then decide which are needed.
  const LONG style = ::GetWindowLongW(Handle(), GWL_STYLE);
  const int barWidth = winkit::SystemMetricAt(SM_CXVSCROLL, pixelsPerInch_),
            barHeight = winkit::SystemMetricAt(SM_CYHSCROLL, pixelsPerInch_);
  // Adds back a bar that is showing: a client 283 wide beside a bar of 17 counts as 300.
  const int bareWidth = client.right + (style & WS_VSCROLL ? barWidth : 0);
  const int bareHeight = client.bottom + (style & WS_HSCROLL ? barHeight : 0);
  const winkit::ScrollLayout layout = winkit::FitScrollBars(bareWidth, bareHeight, extent_.width,
                                                            extent_.height, barWidth, barHeight);

  const int x = layout.horizontal
                    ? winkit::ClampScrollPosition(scrollX_, extent_.width, layout.clientWidth)
                    : 0;
  const int y = layout.vertical
                    ? winkit::ClampScrollPosition(scrollY_, extent_.height, layout.clientHeight)
                    : 0;
  ScrollTo(x, y);
  for (auto [bar, shown, extent, page, position] :
       {std::tuple{SB_HORZ, layout.horizontal, extent_.width, layout.clientWidth, x},
        std::tuple{SB_VERT, layout.vertical, extent_.height, layout.clientHeight, y}}) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    // The range includes its last value, hence the minus one: an extent of 500 with a page of 300
    // gives 0 to 499, and the thumb stops at 200.
    info.nMax = shown ? extent - 1 : 0;
    info.nPage = shown ? page : 0;
    info.nPos = position;
    ::SetScrollInfo(Handle(), bar, &info, TRUE);
    ::ShowScrollBar(Handle(), bar, shown);
  }
  updatingScrollBars_ = false;
}

// Turns a scroll request into a position, working from the range and page that UpdateScrollBars
// stored in the bar.
void TForm::Scroll(int bar, int request) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  ::GetScrollInfo(Handle(), bar, &info);
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP:
      position -= kScrollLine;
      break;
    case SB_LINEDOWN:
      position += kScrollLine;
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The tracking position is read from the bar in full, as the message itself carries only 16
      // bits of it.
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  // nMax is the extent less one, so one is added to get the extent back.
  position = winkit::ClampScrollPosition(position, info.nMax + 1, static_cast<int>(info.nPage));
  info.fMask = SIF_POS;
  info.nPos = position;
  ::SetScrollInfo(Handle(), bar, &info, TRUE);
  if (bar == SB_HORZ)
    ScrollTo(position, scrollY_);
  else
    ScrollTo(scrollX_, position);
}

// The one place where the scroll position changes. It is stored before the controls are placed,
// and both thumbs are set to match. The whole client area is repainted because pictures have no
// windows that could move by themselves.
void TForm::ScrollTo(int x, int y) {
  if (x == scrollX_ && y == scrollY_)
    return;
  scrollX_ = x;
  scrollY_ = y;
  for (const auto& control : controls_)
    control->Place(scrollX_, scrollY_);
  for (int bar : {SB_HORZ, SB_VERT}) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = bar == SB_HORZ ? x : y;
    ::SetScrollInfo(Handle(), bar, &info, TRUE);
  }
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the background
    case WM_SIZE:
      UpdateScrollBars();
      break;
    case WM_HSCROLL:
      Scroll(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_VSCROLL:
      Scroll(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      Scroll(SB_VERT, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN);
      return 0;
    case WM_COMMAND:
      // A button of ours tells its click to its form; the window it names
      // leads straight to its object.
      if (HIWORD(wParam) == BN_CLICKED && lParam) {
        // BN_CLICKED is zero, which a menu command also has in its high word; a sender window in
        // lParam tells the two apart.
        const HWND sender = reinterpret_cast<HWND>(lParam);
        if (::GetParent(sender) == Handle()) {
          if (auto* button = dynamic_cast<TButton*>(winkit::WindowHost::FromHandle(sender)))
            button->Click();
        }
        return 0;
      }
      break;
    case WM_DPICHANGED:
      // The high word of wParam holds the new density and lParam points to the window rectangle
      // the system suggests.
      ChangeDensity(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        // Handled without the default, which would give the focus to the form itself.
        FocusFirstControl();
        return 0;
      }
      // Remembers where the focus was, for FocusFirstControl to restore on the next activation.
      focused_ = ::GetFocus();
      break;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of a WM_SYSCOMMAND request itself, so they are masked
      // off before comparing. Only the main form minimizes the whole application; other forms get
      // the default.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && owner_.MainForm() == this) {
        owner_.Minimize();
        return 0;
      }
      break;
    case WM_DESTROY:
      // The application ends with its main form; destroying another form leaves it running.
      if (owner_.MainForm() == this)
        owner_.Terminate();
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}
