// What the class layer asks of a platform: a small set of peers, one folder
// per platform implementing them (winkit/win32/, winkit/gtk/, winkit/web/,
// winkit/offscreen/). The public classes (TApplication, TForm, TButton,
// TImage, TBitmap...) are written once over these; a platform never sees them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "winkit/accessible_text.h"
#include "winkit/color.h"
#include "winkit/form_model.h"
#include "winkit/form_scaling.h"
#include "winkit/graphics.h"
#include "winkit/pixel_buffer.h"

namespace winkit {

// A child's place in its form's client area, in unscrolled coordinates.
struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
};

// What a push button tells its control.
class ButtonEvents {
 public:
  virtual void Clicked() = 0;

 protected:
  ~ButtonEvents() = default;
};

// What a picture surface asks of its control when it paints: the pixels
// to show, or nullptr while there are none.
class PictureEvents {
 public:
  virtual const PixelBuffer* PixelsToPaint() = 0;

 protected:
  ~PictureEvents() = default;
};

// What a form's window tells its form.
class FormEvents {
 public:
  // The user asked to close the window.
  virtual void CloseRequested() = 0;
  // The window moved to a screen of another density.
  virtual void DensityChanged(int pixelsPerInch) = 0;

 protected:
  ~FormEvents() = default;
};

class ChildPeer {
 public:
  virtual ~ChildPeer() = default;
  virtual void Place(const Bounds& bounds) = 0;
};

class ButtonPeer : public ChildPeer {};

// Whether words a control is given are its first, or a change the user is
// to be told of.
enum class Telling { First, Change };

// A picture has no text of its own to show, so it tells screen readers in
// words what it shows: an image named `text.name`, described by
// `text.description`.
class PicturePeer : public ChildPeer {
 public:
  // The picture changed: paint it again soon.
  virtual void Invalidate() = 0;
  virtual void Describe(const AccessibleText& text, Telling telling) = 0;
};

// The drawing service under a picture's canvas: it draws with the tools it
// is handed into the picture's pixels, which it keeps in memory of its own
// (32-bit, top-down, as PixelBuffer lays them out). Each call either draws
// or throws, naming what failed.
class DrawingPeer {
 public:
  virtual ~DrawingPeer() = default;
  // The picture's pixels, white when made; what is drawn lands in them by
  // the time Finish returns.
  virtual PixelBuffer& Pixels() = 0;
  virtual void Finish() = 0;
  virtual void MoveTo(int x, int y) = 0;
  // From the current position to (x, y), the end point left out, as GDI does.
  virtual void LineTo(const TPen& pen, int x, int y) = 0;
  // One line of text on opaque cells of the brush's colour; the current
  // position moves past it.
  virtual void TextOut(const TFont& font, const TBrush& brush, int x, int y,
                       std::string_view text) = 0;
  // [left, right) × [top, bottom) in the brush's colour.
  virtual void FillRect(const TBrush& brush, int left, int top, int right, int bottom) = 0;
};

// How a form's window opens.
struct WindowRequest {
  std::string className;  // UTF-8, as other programs find the window by
  std::string caption;    // UTF-8
  TColor color = clBtnFace;
  int left = 0, top = 0;
  Size client;  // the client area's size
  Size extent;  // the controls' extent, which scroll bars reach
  FontModel font;
  int fontHeight = -11;
  int pixelsPerInch = 96;
};

// A top-level window whose client area holds the controls and scrolls over
// them when it is smaller.
class FormPeer {
 public:
  virtual ~FormPeer() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // The controls are in place: the window settles its scroll bars and the
  // density of the screen it actually opened on.
  virtual void ControlsPlaced() = 0;
  // After a density change: the controls' font and extent.
  virtual void SetFont(const FontModel& font, int height) = 0;
  virtual void SetExtent(Size extent) = 0;
  // After a density change: the client size the form opens with at the new
  // density, for a window whose system suggests no size of its own.
  virtual void FitClient(Size) {}
  virtual std::unique_ptr<ButtonPeer> CreateButton(ButtonEvents& events, const std::string& caption,
                                                   const Bounds& bounds) = 0;
  virtual std::unique_ptr<PicturePeer> CreatePicture(PictureEvents& events,
                                                     const Bounds& bounds) = 0;
};

// The running program's side of the platform: its loop and its forms.
class ApplicationPeer {
 public:
  virtual ~ApplicationPeer() = default;
  // The icon, and whatever else the platform wants before the first form.
  virtual void Initialize(const std::string& title) = 0;
  virtual std::unique_ptr<FormPeer> CreateForm(FormEvents& events,
                                               const WindowRequest& request) = 0;
  // Shows the main form and runs the loop until Quit; where the loop is not
  // the program's own (a browser's) it returns at once and the loop goes on.
  virtual void Run(FormPeer& mainForm) = 0;
  virtual void Quit() = 0;
  // A modal error box over the main form, if it is shown.
  virtual void ShowErrorBox(FormPeer* mainForm, const std::string& title,
                            const std::string& text) = 0;
};

// The platform itself.
class Platform {
 public:
  // Connects to the windowing system; says why not when it cannot.
  virtual std::optional<std::string> Open() = 0;
  // True where the loop outlives the start-up (a browser page's): the
  // application object must then stay after StartProgram returns.
  virtual bool LoopOutlivesStartUp() const = 0;
  virtual std::unique_ptr<ApplicationPeer> CreateApplication() = 0;
  // The program file's path, UTF-8 where the platform's names are text.
  virtual std::string ProgramPath() = 0;
  // The screen's density, which text and layout are scaled to.
  virtual int ScreenPixelsPerInch() = 0;
  // The measured text height of the font, or none where the platform does
  // not measure with the designing system's faces.
  virtual std::optional<int> MeasureTextHeight(const FontModel& font, int height) = 0;
  // What a form's outer size adds to its client area at a density.
  virtual Size FrameAt(int pixelsPerInch) = 0;
  // The text stored in the program under `name`; throws DefinitionError.
  virtual std::string ResourceText(const std::string& name) = 0;
  // A white picture of the given size and what draws on it.
  virtual std::unique_ptr<DrawingPeer> CreateDrawing(int width, int height) = 0;
  // Ends the program at once, saying what went wrong under `program`'s name
  // (nullptr before there is an application to name it).
  [[noreturn]] virtual void FailFast(const char* program, const char* what) noexcept = 0;

 protected:
  ~Platform() = default;
};

namespace detail {
inline Platform* platformInUse = nullptr;
}  // namespace detail

// The platform the program runs on: StartProgram installs it, and tests
// that build forms themselves do so before they make an application or a
// picture.
inline void UsePlatform(Platform& platform) {
  detail::platformInUse = &platform;
}
inline Platform& CurrentPlatform() {
  return *detail::platformInUse;
}

}  // namespace winkit
