#include "winkit/win32/form_window.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "winkit/scroll_layout.h"
#include "winkit/utf8.h"
#include "winkit/win32/dpi.h"
#include "winkit/win32/drawing.h"
#include "winkit/win32/win32_error.h"

namespace winkit::win32 {
namespace {

constexpr int kScrollLine = 8;

}  // namespace

GdiObject<HFONT> CreateFormFont(const FontModel& font, int height) {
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
  Utf8ToWide(font.name).copy(logFont.lfFaceName, LF_FACESIZE - 1);
  GdiObject<HFONT> created(::CreateFontIndirectW(&logFont));
  if (!created)
    ThrowLastError("CreateFontIndirect");
  return created;
}

FormWindow::FormWindow(AppWindow& owner, FormEvents& events, const WindowRequest& request)
    : owner_(owner),
      events_(events),
      color_(request.color),
      pixelsPerInch_(request.pixelsPerInch),
      extent_(request.extent),
      font_(CreateFormFont(request.font, request.fontHeight)) {
  const std::wstring className = Utf8ToWide(request.className);
  RegisterHostClass(className.c_str(), owner_.Icons(), CS_DBLCLKS);
  const RECT frame = FrameAt(kFormStyle, 0, pixelsPerInch_);
  CreateHandle(0, className.c_str(), Utf8ToWide(request.caption).c_str(), kFormStyle, request.left,
               request.top, request.client.width + frame.right - frame.left,
               request.client.height + frame.bottom - frame.top, owner_.Handle());
}

FormWindow::~FormWindow() {
  if (owner_.Pressing() == this)
    owner_.SetPressing(nullptr);
  // Screen readers may hold the object longer than the window lives.
  if (accessible_)
    accessible_->Disconnect();
  // The controls' windows go with the form's.
  DestroyHandle();
}

void FormWindow::ControlsPlaced() {
  UpdateScrollBars();
  // A window that opens on a monitor of another density than the system's
  // is told of no change: it moves to its monitor's density itself.
  if (const int monitor = WindowPixelsPerInch(Handle()); monitor != pixelsPerInch_) {
    RECT outer{};
    ::GetWindowRect(Handle(), &outer);
    outer.right = outer.left + ::MulDiv(outer.right - outer.left, monitor, pixelsPerInch_);
    outer.bottom = outer.top + ::MulDiv(outer.bottom - outer.top, monitor, pixelsPerInch_);
    ChangeDensity(monitor, outer);
  }
}

void FormWindow::ChangeDensity(int pixelsPerInch, const RECT& suggested) {
  if (pixelsPerInch == pixelsPerInch_)
    return;
  events_.DensityChanged(pixelsPerInch);  // new font, places and extent
  pixelsPerInch_ = pixelsPerInch;
  ::SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateScrollBars();
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

void FormWindow::SetFont(const FontModel& font, int height) {
  GdiObject<HFONT> created = CreateFormFont(font, height);
  for (const Child& child : children_) {
    if (child.window)
      ::SendMessageW(child.window, WM_SETFONT, reinterpret_cast<WPARAM>(created.get()), TRUE);
  }
  font_ = std::move(created);  // no control uses the old font any more
}

std::unique_ptr<ButtonPeer> FormWindow::CreateButton(ButtonEvents& events,
                                                     const std::string& caption,
                                                     const Bounds& bounds) {
  auto button = std::make_unique<ButtonWindow>(*this, events, caption, bounds);
  children_.push_back({button->Handle(), nullptr, &button->Where(), button.get(), nullptr});
  return button;
}

std::unique_ptr<PicturePeer> FormWindow::CreatePicture(PictureEvents& events,
                                                       const Bounds& bounds) {
  // Numbered from 1, as the form's accessible object counts its children.
  auto picture =
      std::make_unique<PictureArea>(*this, bounds, static_cast<LONG>(children_.size() + 1));
  children_.push_back({nullptr, &events, &picture->Where(), nullptr, &picture->Text()});
  return picture;
}

void FormWindow::Show(int showCommand) {
  ::ShowWindow(Handle(), showCommand);
}

void FormWindow::PlaceChild(HWND child, const Bounds& bounds) {
  ::SetWindowPos(child, nullptr, bounds.left - scrollX_, bounds.top - scrollY_, bounds.width,
                 bounds.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A request for a repaint goes to the window system at once; made after the
// first stroke of a click handler's drawing, it slowed the strokes after it
// under Wine (docs/performance.md), while the screen shows nothing new
// before the handler returns anyway. So while a press's handler runs, its
// form's pictures only note that they changed, and the client area is asked
// to be repainted as the press ends, or as an error box the press raised
// comes up (the face round the pictures paints the same).
void FormWindow::InvalidateArea(const Bounds& bounds) {
  if (pressing_) {
    repaintAfterPress_ = true;
    return;
  }
  const RECT area{bounds.left - scrollX_, bounds.top - scrollY_,
                  bounds.left - scrollX_ + bounds.width, bounds.top - scrollY_ + bounds.height};
  ::InvalidateRect(Handle(), &area, FALSE);
}

void FormWindow::Press(ButtonWindow& button) {
  pressing_ = true;
  owner_.SetPressing(this);
  button.Clicked();  // what it throws, the error box reports
  RepaintAfterPress();
}

void FormWindow::RepaintAfterPress() {
  pressing_ = false;
  if (owner_.Pressing() == this)
    owner_.SetPressing(nullptr);
  if (std::exchange(repaintAfterPress_, false))
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void FormWindow::ChildFocused(HWND child, const Bounds& bounds) {
  focused_ = child;
  // Bring the focused control into view, as far as the client area allows.
  RECT client{};
  ::GetClientRect(Handle(), &client);
  ScrollTo(ScrollToShow(scrollX_, bounds.left, bounds.width, client.right),
           ScrollToShow(scrollY_, bounds.top, bounds.height, client.bottom));
}

void FormWindow::FocusNext(HWND from, bool backwards) {
  const size_t count = children_.size();
  size_t at = 0;
  while (at < count && children_[at].window != from)
    ++at;
  if (at == count)
    return;
  const auto next = NextInTabOrder(count, at, backwards,
                                   [this](size_t k) { return children_[k].window != nullptr; });
  if (next) {
    const Child& child = children_[*next];
    ::SetFocus(child.window);
    // Focus kept where it was brings no WM_SETFOCUS: show the control here.
    ChildFocused(child.window, *child.bounds);
  }
}

void FormWindow::FocusFirstControl() {
  if (focused_ && ::IsWindow(focused_)) {
    ::SetFocus(focused_);
    return;
  }
  for (const Child& child : children_) {
    if (child.window) {
      ::SetFocus(child.window);
      return;
    }
  }
}

void FormWindow::Paint() {
  const PaintScope paint(Handle());
  // Pictures first, then the face colour around them: no flicker.
  for (const Child& child : children_) {
    if (!child.picture)
      continue;
    if (const PixelBuffer* pixels = child.picture->PixelsToPaint()) {
      const Bounds& at = *child.bounds;
      // The pixels as they are, unscaled, at the picture's place.
      const BITMAPINFO info = TopDownDibInfo(pixels->Width(), pixels->Height());
      if (!::SetDIBitsToDevice(
              paint.dc(), at.left - scrollX_, at.top - scrollY_,
              static_cast<DWORD>(pixels->Width()), static_cast<DWORD>(pixels->Height()), 0, 0, 0,
              static_cast<UINT>(pixels->Height()), pixels->Data(), &info, DIB_RGB_COLORS)) {
        ThrowLastError("SetDIBitsToDevice");
      }
      ::ExcludeClipRect(paint.dc(), at.left - scrollX_, at.top - scrollY_,
                        at.left - scrollX_ + at.width, at.top - scrollY_ + at.height);
    }
  }
  const GdiObject<HBRUSH> face(::CreateSolidBrush(ColorToRGB(color_)));
  ::FillRect(paint.dc(), &paint.area(), face.get());
}

void FormWindow::UpdateScrollBars() {
  if (updatingScrollBars_ || !Handle())
    return;
  updatingScrollBars_ = true;
  RECT client{};
  ::GetClientRect(Handle(), &client);
  // Measure as if no bar were shown, then decide which are needed.
  const LONG style = ::GetWindowLongW(Handle(), GWL_STYLE);
  const int barWidth = SystemMetricAt(SM_CXVSCROLL, pixelsPerInch_),
            barHeight = SystemMetricAt(SM_CYHSCROLL, pixelsPerInch_);
  const int bareWidth = client.right + (style & WS_VSCROLL ? barWidth : 0);
  const int bareHeight = client.bottom + (style & WS_HSCROLL ? barHeight : 0);
  const ScrollLayout layout =
      FitScrollBars(bareWidth, bareHeight, extent_.width, extent_.height, barWidth, barHeight);

  const int x =
      layout.horizontal ? ClampScrollPosition(scrollX_, extent_.width, layout.clientWidth) : 0;
  const int y =
      layout.vertical ? ClampScrollPosition(scrollY_, extent_.height, layout.clientHeight) : 0;
  ScrollTo(x, y);
  for (auto [bar, shown, extent, page, position] :
       {std::tuple{SB_HORZ, layout.horizontal, extent_.width, layout.clientWidth, x},
        std::tuple{SB_VERT, layout.vertical, extent_.height, layout.clientHeight, y}}) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMax = shown ? extent - 1 : 0;
    info.nPage = shown ? page : 0;
    info.nPos = position;
    ::SetScrollInfo(Handle(), bar, &info, TRUE);
    ::ShowScrollBar(Handle(), bar, shown);
  }
  updatingScrollBars_ = false;
}

void FormWindow::Scroll(int bar, int request) {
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
  position = ClampScrollPosition(position, info.nMax + 1, static_cast<int>(info.nPage));
  info.fMask = SIF_POS;
  info.nPos = position;
  ::SetScrollInfo(Handle(), bar, &info, TRUE);
  if (bar == SB_HORZ)
    ScrollTo(position, scrollY_);
  else
    ScrollTo(scrollX_, position);
}

void FormWindow::ScrollTo(int x, int y) {
  if (x == scrollX_ && y == scrollY_)
    return;
  scrollX_ = x;
  scrollY_ = y;
  for (const Child& child : children_) {
    if (child.window)
      PlaceChild(child.window, *child.bounds);
  }
  for (int bar : {SB_HORZ, SB_VERT}) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = bar == SB_HORZ ? x : y;
    ::SetScrollInfo(Handle(), bar, &info, TRUE);
  }
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A press that failed while an error box was already up left its request
  // waiting: the next message asks for it.
  if (pressing_)
    RepaintAfterPress();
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
      // leads straight to its peer.
      if (HIWORD(wParam) == BN_CLICKED && lParam) {
        const HWND sender = reinterpret_cast<HWND>(lParam);
        if (::GetParent(sender) == Handle()) {
          if (auto* button = dynamic_cast<ButtonWindow*>(WindowHost::FromHandle(sender)))
            Press(*button);
        }
        return 0;
      }
      break;
    case WM_DPICHANGED:
      ChangeDensity(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        FocusFirstControl();
        return 0;
      }
      focused_ = ::GetFocus();
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE && owner_.MainForm() == this) {
        owner_.Minimize();
        return 0;
      }
      break;
    case WM_CLOSE:
      events_.CloseRequested();
      return 0;
    case WM_GETOBJECT:
      if (const LRESULT answer =
              AnswerGetObject(accessible_, wParam, lParam, Handle(), this, nullptr))
        return answer;
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

ButtonWindow::ButtonWindow(FormWindow& form, ButtonEvents& events, const std::string& caption,
                           const Bounds& bounds)
    : form_(form), events_(events), bounds_(bounds) {
  RegisterSuperclass(L"TButton", L"BUTTON");
  CreateHandle(0, L"TButton", Utf8ToWide(caption).c_str(),
               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, bounds.left, bounds.top,
               bounds.width, bounds.height, form.Handle());
  ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(form.FontHandle()), FALSE);
}

ButtonWindow::~ButtonWindow() {
  if (accessible_)
    accessible_->Disconnect();
}

void ButtonWindow::Place(const Bounds& bounds) {
  bounds_ = bounds;
  form_.PlaceChild(Handle(), bounds_);
}

LRESULT ButtonWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DefaultHandling(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      // Space is the push button's own; Enter on the focused button presses it too.
      if (wParam == VK_RETURN) {
        form_.Press(*this);
        return 0;
      }
      if (wParam == VK_TAB) {
        form_.FocusNext(Handle(), ::GetKeyState(VK_SHIFT) < 0);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      form_.ChildFocused(Handle(), bounds_);
      break;
    case kPressMessage:
      form_.Press(*this);
      return 0;
    case WM_GETOBJECT:
      if (const LRESULT answer =
              AnswerGetObject(accessible_, wParam, lParam, Handle(), nullptr, this))
        return answer;
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace winkit::win32
