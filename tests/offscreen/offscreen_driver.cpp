// The behaviour suite's driver on the offscreen platform: the program started
// in this process over windows kept in memory, given its input as calls, its
// client area's pixels read back from the window. Each start is a new
// platform and a new application; nothing reaches a display.
#include <memory>
#include <optional>
#include <string>

#include "app/start_up.h"
#include "tests/faults/failing_platform.h"
#include "tests/suite/penplot_layout.h"
#include "tests/suite/program_driver.h"
#include "tests/suite/soft_plot.h"
#include "winkit/offscreen/platform.h"
#include "winkit/soft_canvas.h"

namespace offscreentest {
namespace {

using winkit::offscreen::FormWindow;
using winkit::offscreen::Key;
using winkit::offscreen::OffscreenPlatform;

// Runs the program inside the test process and answers the suite's questions from the platform's
// in-memory state. Launch builds a platform, wraps it in a failing one when fault settings are
// given, and keeps the main window's pointer; the input methods then act on that window directly.
// Start or StartFailing has to come before the calls that use the window or the platform. End
// deletes the application and sets the exit code, which is also what marks the program as no
// longer running.
suite::Rect AsRect(const winkit::Bounds& bounds) {
  return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

class OffscreenDriver : public suite::ProgramDriver {
 public:
  // The body runs before the members are destroyed, so the application goes while its platform
  // still exists.
  ~OffscreenDriver() override { End(); }

  bool Start(const suite::StartOptions& options) override {
    // The product reads no settings: only the test program hears them.
    std::optional<faults::StartSettings> settings;
    if (options.withFaults) {
      settings.emplace();
      for (const auto& [name, value] : options.environment) {
        if (name == "WINKIT_FAIL")
          settings->plan = value;
        if (name == "WINKIT_DEFINITION")
          settings->definition = value;
      }
    }
    // The upper-case name wins over the faults name, but the settings are passed on either way.
    Launch(options.upperCaseName ? "PENPLOT"
           : options.withFaults  ? "penplot_faults"
                                 : "penplot",
           std::move(settings));
    // The window is null when start-up left none open, and that counts as a failed start.
    return window_ && window_->Visible();
  }
  // Its window definition looked for in vain.
  bool StartFailing(const std::string& plan) override {
    Launch("penplot_faults", faults::StartSettings{.plan = plan, .definition = std::nullopt});
    return !platform_->ErrorBoxes().empty();
  }

  std::string Title() override { return window_->Caption(); }
  // The outer size is the client area plus the frame's size at 96 pixels per inch.
  suite::Rect WindowOnScreen() override {
    const winkit::Size frame = platform_->FrameAt(96);
    const winkit::Size client = window_->Client();
    return {window_->Left(), window_->Top(), window_->Left() + client.width + frame.width,
            window_->Top() + client.height + frame.height};
  }
  suite::Rect ClientOnScreen() override {
    const winkit::Size client = window_->Client();
    const int left = window_->Left() + FormWindow::kFrameLeft;
    const int top = window_->Top() + FormWindow::kFrameTop;
    return {left, top, left + client.width, top + client.height};
  }
  suite::Rect ButtonInClient() override { return AsRect(window_->ButtonPlace(0)); }
  std::uint32_t FaceColour() override { return winkit::ColorToPixel(clBtnFace); }
  // The screen is the main window's client area; nothing shows around it.
  suite::Pixels Capture(const suite::Rect& area) override {
    const winkit::PixelBuffer client = window_->Paint();
    const suite::Rect at = ClientOnScreen();
    suite::Pixels shown(area.Width(), area.Height());
    for (int y = 0; y < area.Height(); ++y) {
      for (int x = 0; x < area.Width(); ++x) {
        // From screen to client coordinates: with the client's left edge at 104, an area starting
        // at 100 gives cx = -4 for its first column, which lies outside and is left unset.
        const int cx = area.left + x - at.left, cy = area.top + y - at.top;
        if (client.Contains(cx, cy))
          shown.Set(x, y, client.At(cx, cy));
      }
    }
    return shown;
  }

  // Activates nothing: it reports whether the first button already has the focus.
  bool Activate() override { return window_->FocusedButton() == 0; }
  bool Press(suite::PressBy how) override {
    switch (how) {
      case suite::PressBy::Click: {
        const winkit::Bounds button = window_->ButtonPlace(0);
        // The button's centre: left 150 and width 90 give x = 195.
        window_->Click(button.left + button.width / 2, button.top + button.height / 2);
        return true;
      }
      case suite::PressBy::Enter:
        window_->Press(Key::Enter);
        return true;
      case suite::PressBy::Space:
        window_->Press(Key::Space);
        return true;
    }
    return false;
  }
  bool PressTab() override {
    window_->Press(Key::Tab);
    return true;
  }
  std::optional<suite::Rect> ButtonInSight() override {
    const suite::Rect button = AsRect(window_->ButtonPlace(0));
    const winkit::Size view = window_->View();
    // The intersection equals the button only when all of it is in view; a partly hidden button
    // gives no value.
    if (suite::Intersection(button, {0, 0, view.width, view.height}) != button)
      return std::nullopt;
    return button;
  }
  bool Resize(int width, int height) override {
    window_->Resize({width, height});
    return true;
  }
  std::optional<suite::Rect> ScrollToTheEnd() override {
    window_->ScrollTo(suite::kExtentWidth, suite::kExtentHeight);
    const winkit::Size view = window_->View();
    return suite::Rect{0, 0, view.width, view.height};
  }

  // There is no waiting: a box that is coming has been recorded by the time the input call
  // returns. The newest one is reported.
  std::optional<suite::ErrorBox> WaitForErrorBox() override {
    if (platform_->ErrorBoxes().empty())
      return std::nullopt;
    const auto& box = platform_->ErrorBoxes().back();
    return suite::ErrorBox{box.title, box.text};
  }
  bool DismissErrorBox() override {
    platform_->AnswerErrorBox();
    // After a failed start-up the program ends only when no box is left, so a box that remains
    // keeps it running.
    if (platform_->ErrorBoxes().empty() && startUpFailed_)
      End();  // the failed start-up ends once its box is answered
    return true;
  }
  int ErrorBoxes() override { return static_cast<int>(platform_->ErrorBoxes().size()); }

  bool Close() override {
    window_->Close();
    // Without a quit from the platform the program still counts as running.
    if (platform_->Quit())
      End();
    return true;
  }
  bool Running() override { return !exitCode_; }
  // The time limit is ignored, since the exit code is either set already or absent.
  std::optional<int> WaitForExit(std::chrono::milliseconds) override { return exitCode_; }

  suite::Pixels ExpectedPlot(int lines) override {
    return lines == suite::kWholePlot ? suite::FullPlot() : suite::PlotDrawnUpTo(lines);
  }

 private:
  // The program as `name`, the test program when there are `settings`.
  void Launch(const std::string& name, std::optional<faults::StartSettings> settings) {
    // The failing platform holds a reference to the old platform, so it goes before that one is
    // replaced.
    failing_.reset();
    platform_ = std::make_unique<OffscreenPlatform>("/programs/" + name);
    if (settings)
      failing_ = std::make_unique<faults::FailingPlatform>(*platform_, std::move(*settings));
    const int code = winkit::StartProgram(
        failing_ ? static_cast<winkit::Platform&>(*failing_) : *platform_, penplot::StartUp);
    startUpFailed_ = code != 0;
    // The first window in the platform's list is taken as the main one.
    window_ = platform_->Windows().empty() ? nullptr : platform_->Windows().front();
    // Held back rather than set as the exit code: the program has to count as running until its
    // error box is answered.
    if (startUpFailed_)
      pendingExitCode_ = code;
  }
  // The program's end: its application object, which the loop kept, goes.
  void End() {
    // Close or DismissErrorBox may have ended the program before the destructor calls this again;
    // returning here keeps the application from being deleted twice.
    if (exitCode_)
      return;
    delete Application;
    window_ = nullptr;
    exitCode_ = startUpFailed_ ? pendingExitCode_ : 0;
  }

  std::unique_ptr<OffscreenPlatform> platform_;
  // Declared after the platform it wraps, so it is destroyed first.
  std::unique_ptr<faults::FailingPlatform> failing_;
  FormWindow* window_ = nullptr;
  bool startUpFailed_ = false;
  int pendingExitCode_ = 0;
  // Empty while the program runs.
  std::optional<int> exitCode_;
};

}  // namespace
}  // namespace offscreentest

std::unique_ptr<suite::ProgramDriver> suite::MakeDriver() {
  return std::make_unique<offscreentest::OffscreenDriver>();
}
