// The program as a user meets it, on any backend: started, its window found,
// pressed with real input, its picture read back from the screen, its error
// boxes answered, closed. The behaviour tests in this folder are written
// against this driver; each backend's tests give one (MakeDriver).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/suite/pixels.h"

namespace suite {

struct StartOptions {
  // The build whose WINKIT_FAIL plans make a chosen step fail.
  bool withFaults = false;
  // Started as a copy named PENPLOT (PENPLOT.EXE): its title is then "Penplot".
  bool upperCaseName = false;
  std::vector<std::pair<std::string, std::string>> environment;
};

enum class PressBy { Click, Enter, Space };

// What a desktop program has and a backend's program may not: a window frame
// at a stored place, a client area of the form's size around the controls
// (a page has neither: its client area is the controls' extent); an exit code;
// a file name of its own, which gives its title and can be changed by copying.
enum class Notion { WindowFrame, ExitCode, ProgramFileName };

struct ErrorBox {
  std::string title;
  // Its message, where the backend can read it from outside.
  std::optional<std::string> message;
};

class ProgramDriver {
 public:
  virtual ~ProgramDriver() = default;

  // Starts the program and waits for its main window; false when none came.
  virtual bool Start(const StartOptions& options) = 0;
  // Starts the test program so that its start-up fails as `plan` (a
  // WINKIT_FAIL plan) says; false when no error box came up.
  virtual bool StartFailing(const std::string& plan) = 0;

  // The main window's title, UTF-8.
  virtual std::string Title() = 0;
  // The main window on the screen, its frame included where it has one.
  virtual Rect WindowOnScreen() = 0;
  virtual Rect ClientOnScreen() = 0;
  // Where the button is, in the client area, before the first press.
  virtual Rect ButtonInClient() = 0;
  // The colour of the client area where no control is.
  virtual std::uint32_t FaceColour() = 0;
  virtual Pixels Capture(const Rect& onScreen) = 0;

  // Makes the main window the active one, its button holding the focus; false
  // when it does not.
  virtual bool Activate() = 0;
  // Presses the button with real input: a click on it, or a key, which
  // reaches it as it holds the focus.
  virtual bool Press(PressBy how) = 0;
  // Presses Tab with real input, which moves the focus on to the next
  // control: the button again, as it is the only one.
  virtual bool PressTab() = 0;
  // Where the button shows in the client area now, whole; nothing while it
  // is out of sight, or partly.
  virtual std::optional<Rect> ButtonInSight() = 0;
  // Gives the client area `width` × `height` before scroll bars take theirs.
  virtual bool Resize(int width, int height) = 0;
  // Scrolls both ways to the far end with real input, and waits for the
  // button to show there; the part of the client area that shows the form
  // (the bars left out), or nothing.
  virtual std::optional<Rect> ScrollToTheEnd() = 0;

  // The program's error box, once one is up.
  virtual std::optional<ErrorBox> WaitForErrorBox() = 0;
  // Answers the box with its one button, OK, with real input; false when it stays.
  virtual bool DismissErrorBox() = 0;
  // How many error boxes are up now.
  virtual int ErrorBoxes() = 0;

  // Asks the main window to close, as its close box does.
  virtual bool Close() = 0;
  virtual bool Running() = 0;
  // The exit code once it has ended; nothing while it still runs then.
  virtual std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kPatience) = 0;

  // What the picture must show after a press that drew its first `lines`
  // lines (the axes, then the curve) and no caption, or the whole plot
  // (kWholePlot): drawn independently of the class layer where the platform
  // allows, here in this process.
  virtual Pixels ExpectedPlot(int lines) = 0;

  // Why this backend's program has no such thing, or nothing when it has;
  // the cases that need it say so.
  virtual std::optional<std::string> Lacks(Notion) { return std::nullopt; }
};

inline constexpr int kWholePlot = -1;

// The backend's driver; defined once per backend.
std::unique_ptr<ProgramDriver> MakeDriver();

// Polls the screen until `area` shows `expected` (a repaint may be on its
// way) or passes `good`; the last capture, for the caller to check.
Pixels WaitForScreen(ProgramDriver& driver, const Rect& area, const Pixels& expected);
Pixels WaitForScreen(ProgramDriver& driver, const Rect& area,
                     const std::function<bool(const Pixels&)>& good);

}  // namespace suite
