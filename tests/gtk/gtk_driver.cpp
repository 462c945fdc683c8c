// The behaviour suite's driver over GTK: the native program started as its
// own process on the X display, found by its window's class, given real input
// through XTEST, its picture read back from the screen and held against the
// plot drawn on the software canvas here.
#include <X11/keysym.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/gtk/penplot_window.h"
#include "tests/suite/program_driver.h"

namespace gtktest {
namespace {

using suite::PressBy;

// Where the viewport of a scrolled client area, `width` × `height` before the
// bars take their room, shows the part of the picture that `matches`: the
// viewport's size once the bars are in, or nothing when no size fits.
std::optional<Rect> FindViewport(const Pixels& client, int width, int height,
                                 const std::function<bool(const Pixels&, int, int)>& matches) {
  for (int w = width; w > width - 40; --w) {
    for (int h = height; h > height - 40; --h) {
      if (matches(client, w, h))
        return Rect{0, 0, w, h};
    }
  }
  return std::nullopt;
}

// The button's place in a viewport scrolled to the far end: the extent's
// bottom-right corner is the viewport's.
Rect ButtonAtTheEnd(const Rect& viewport) {
  return kButton.Offset(viewport.right - 540, viewport.bottom - 337);
}

class GtkDriver : public suite::ProgramDriver {
 public:
  ~GtkDriver() override {
    program_.reset();
    if (!folder_.empty())
      std::filesystem::remove_all(folder_);
  }

  bool Start(const suite::StartOptions& options) override {
    std::string path = options.withFaults ? PENPLOT_FAULTS_PROGRAM : ProgramUnderTest();
    if (options.upperCaseName) {
      folder_ =
          std::filesystem::temp_directory_path() / ("penplot-suite-" + std::to_string(::getpid()));
      std::filesystem::create_directories(folder_);
      const auto copy = folder_ / "PENPLOT";
      std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
      path = copy.string();
    }
    std::vector<std::string> environment;
    for (const auto& [name, value] : options.environment)
      environment.push_back(name + "=" + value);
    program_ = std::make_unique<LaunchedProgram>(path, environment);
    form_ = display_.WaitForWindow(program_->Pid(), "TForm1");
    button_ = kButton;
    return form_ != 0;
  }

  // Its window definition replaced by one of another form's class.
  bool StartFailing(const std::string& plan) override {
    program_ = std::make_unique<LaunchedProgram>(PENPLOT_FAULTS_PROGRAM,
                                                 std::vector<std::string>{"WINKIT_FAIL=" + plan});
    return display_.WaitForWindow(program_->Pid(), "") != 0;
  }

  std::string Title() override { return display_.Title(form_); }
  // With no window manager, the window is its client area.
  Rect WindowOnScreen() override { return display_.OnScreen(form_); }
  Rect ClientOnScreen() override { return display_.OnScreen(form_); }
  // The button is no X window: it is where the face colour is not.
  Rect ButtonInClient() override { return BoundsOfAllBut(Capture(ClientOnScreen()), FaceColour()); }
  std::uint32_t FaceColour() override { return gtktest::FaceColour(); }
  Pixels Capture(const Rect& area) override { return display_.Capture(area); }

  bool Activate() override {
    display_.Focus(form_);
    return true;
  }
  bool Press(PressBy how) override {
    switch (how) {
      case PressBy::Click: {
        const Rect client = ClientOnScreen();
        display_.ClickAt(client.left + (button_.left + button_.right) / 2,
                         client.top + (button_.top + button_.bottom) / 2);
        return true;
      }
      case PressBy::Enter:
        display_.PressKey(XK_Return);
        return true;
      case PressBy::Space:
        display_.PressKey(XK_space);
        return true;
    }
    return false;
  }
  bool PressTab() override {
    display_.PressKey(XK_Tab);
    return true;
  }
  // The button is no X window: it is where the face colour is not, in the
  // viewport the bars leave, whose size only the theme knows.
  std::optional<Rect> ButtonInSight() override {
    const Rect client = ClientOnScreen();
    const Pixels shown = display_.Capture(client);
    const auto viewport =
        FindViewport(shown, client.Width(), client.Height(), [](const Pixels& shown, int w, int h) {
          const Rect found = BoundsOfAllBut(shown.Crop({0, 0, w, h}), gtktest::FaceColour());
          return found.Width() == kButton.Width() && found.Height() == kButton.Height();
        });
    if (!viewport)
      return std::nullopt;
    return BoundsOfAllBut(shown.Crop(*viewport), gtktest::FaceColour());
  }
  // Growing or shrinking from the start leaves nothing scrolled.
  bool Resize(int width, int height) override {
    display_.Resize(form_, width, height);
    button_ = kButton;
    return WaitUntil([&] {
      const Rect client = ClientOnScreen();
      return client.Width() == width && client.Height() == height;
    });
  }
  // Turns the wheel down and right until the button shows at the far end
  // (the bars may come a moment after the new size). The viewport's size
  // depends on the bars' width, which only the theme knows.
  std::optional<Rect> ScrollToTheEnd() override {
    const Rect client = ClientOnScreen();
    std::optional<Rect> viewport;
    WaitUntil([&] {
      display_.ClickAt(client.left + 100, client.top + 100, 5);  // wheel down
      display_.ClickAt(client.left + 100, client.top + 100, 7);  // wheel right
      const Pixels shown = display_.Capture(client);
      viewport = FindViewport(
          shown, client.Width(), client.Height(), [](const Pixels& shown, int w, int h) {
            const Rect button = ButtonAtTheEnd({0, 0, w, h});
            return BoundsOfAllBut(shown.Crop({0, h - 36, w, h}), gtktest::FaceColour()) ==
                   Rect{button.left, 11, button.right, 36};
          });
      return viewport.has_value();
    });
    if (viewport)
      button_ = ButtonAtTheEnd(*viewport);
    return viewport;
  }

  std::optional<suite::ErrorBox> WaitForErrorBox() override {
    dialog_ = WaitForDialog(display_, program_->Pid(), form_);
    if (!dialog_)
      return std::nullopt;
    return suite::ErrorBox{display_.Title(dialog_), std::nullopt};
  }
  bool DismissErrorBox() override { return AnswerDialog(display_, program_->Pid(), dialog_); }
  int ErrorBoxes() override {
    int boxes = 0;
    for (Window window : display_.WindowsOf(program_->Pid()))
      boxes += window != form_;
    return boxes;
  }

  bool Close() override {
    display_.Close(form_);
    return true;
  }
  bool Running() override { return !exitCode_ && !(exitCode_ = program_->WaitForExit({})); }
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout) override {
    if (!exitCode_)
      exitCode_ = program_->WaitForExit(timeout);
    return exitCode_;
  }

  Pixels ExpectedPlot(int lines) override {
    return lines == suite::kWholePlot ? FullPlot() : PlotDrawnUpTo(lines);
  }

 private:
  std::filesystem::path folder_;  // where a copy of the program is put
  XDisplay display_;
  std::unique_ptr<LaunchedProgram> program_;
  Window form_ = 0, dialog_ = 0;
  Rect button_ = kButton;  // in the client area, as last scrolled
  std::optional<int> exitCode_;
};

}  // namespace
}  // namespace gtktest

std::unique_ptr<suite::ProgramDriver> suite::MakeDriver() {
  return std::make_unique<gtktest::GtkDriver>();
}
