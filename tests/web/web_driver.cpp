// The behaviour suite's driver over the page: the web build served on
// 127.0.0.1 and opened in headless Chromium (tests/web/page_agent.h), its
// layout read from the DOM, pressed with the DevTools protocol's real mouse
// and keys, its picture read back from screenshots and held against the plot
// the Linux program draws, drawn here.
//
// What a page makes of the desktop's notions: the "screen" is the viewport
// (CSS px, at ratio 1 here); the client area is #client where it shows in
// the viewport; Resize sets the viewport; Close closes the tab, after which
// the program no longer runs; the program never exits by itself and has no
// exit code (Lacks), and Running means the page is open in its "running" state.
#include <optional>
#include <string>

#include "tests/suite/penplot_layout.h"
#include "tests/suite/program_driver.h"
#include "tests/suite/soft_plot.h"
#include "tests/web/page_agent.h"
#include "tests/web/web_page.h"

namespace webtest {
namespace {

using suite::PressBy;

class WebDriver : public suite::ProgramDriver {
 public:
  bool Start(const suite::StartOptions& options) override {
    std::string query;
    for (const auto& [name, value] : options.environment)
      query += (query.empty() ? "" : "&") + name + "=" + UrlEncoded(value);
    state_ = agent_.Open(options.withFaults ? kWebFaultsBuild : kWebBuild, 1, 800, 600, query);
    open_ = true;
    return state_ == "running";
  }
  // The faults build told to fail finding its window definition.
  bool StartFailing(const std::string& plan) override {
    state_ = agent_.Open(kWebFaultsBuild, 1, 800, 600, "WINKIT_FAIL=" + plan);
    open_ = true;
    return state_ == "failed" && ErrorBoxes() == 1;
  }

  std::string Title() override { return JsonText(agent_.Eval("document.title")); }
  Rect WindowOnScreen() override {
    const PageLayout page = agent_.Layout();
    return {0, 0, page.viewWidth, page.viewHeight};
  }
  Rect ClientOnScreen() override { return ClientInView(agent_.Layout()); }
  Rect ButtonInClient() override {
    const PageLayout page = agent_.Layout();
    return page.button.Offset(-page.client.left, -page.client.top);
  }
  // The Linux program's face colour: the page must show the same.
  std::uint32_t FaceColour() override { return LinuxFaceColour(); }
  Pixels Capture(const Rect& area) override { return agent_.Capture(area); }

  bool Activate() override { return agent_.Layout().buttonFocused; }
  bool Press(PressBy how) override {
    switch (how) {
      case PressBy::Click:
        ClickMiddleOf(agent_, agent_.Layout().button);
        return true;
      case PressBy::Enter:
        agent_.Ask("key Enter");
        return true;
      case PressBy::Space:
        agent_.Ask("key Space");
        return true;
    }
    return false;
  }
  // On a page the focus leaves the last control for the browser's own (the
  // address bar) before it comes round to the button again: Tab once more
  // then, as a user would.
  bool PressTab() override {
    agent_.Ask("key Tab");
    if (!agent_.Layout().buttonFocused)
      agent_.Ask("key Tab");
    return agent_.Layout().buttonFocused;
  }
  // The button where the viewport shows it whole, in the client area's
  // part in sight.
  std::optional<Rect> ButtonInSight() override {
    const PageLayout page = agent_.Layout();
    const Rect view{0, 0, page.viewWidth, page.viewHeight};
    if (suite::Intersection(page.button, view) != page.button)
      return std::nullopt;
    const Rect client = ClientInView(page);
    return page.button.Offset(-client.left, -client.top);
  }
  bool Resize(int width, int height) override {
    agent_.Ask("viewport " + std::to_string(width) + " " + std::to_string(height) + " 1");
    return agent_.Eval("[innerWidth, innerHeight]") ==
           "[" + std::to_string(width) + "," + std::to_string(height) + "]";
  }
  // Turns the wheel down and right over the page until the client area's
  // far corner is the viewport's and the button shows there.
  std::optional<Rect> ScrollToTheEnd() override {
    PageLayout page;
    const bool there = suite::WaitUntil([&] {
      agent_.Ask("wheel 100 100 120 120");
      page = agent_.Layout();
      if (page.client.right != page.viewWidth || page.client.bottom != page.viewHeight)
        return false;
      const Pixels button = agent_.Capture(page.button);
      return suite::BoundsOfAllBut(button, FaceColour()).Width() > page.button.Width() / 2;
    });
    if (!there)
      return std::nullopt;
    return Rect{0, 0, page.viewWidth, page.viewHeight};
  }

  std::optional<suite::ErrorBox> WaitForErrorBox() override {
    std::optional<PageDialog> dialog;
    suite::WaitUntil([&] { return (dialog = OpenDialog(agent_)).has_value(); });
    if (!dialog)
      return std::nullopt;
    return suite::ErrorBox{dialog->title, dialog->message};
  }
  bool DismissErrorBox() override {
    const auto dialog = OpenDialog(agent_);
    if (!dialog)
      return false;
    agent_.Ask("click " + std::to_string(dialog->okX) + " " + std::to_string(dialog->okY));
    return suite::WaitUntil([&] { return DialogsOpen(agent_) == 0; });
  }
  int ErrorBoxes() override { return DialogsOpen(agent_); }

  bool Close() override {
    agent_.Ask("close");
    open_ = false;
    return true;
  }
  bool Running() override {
    return open_ && JsonText(agent_.Eval("document.body.dataset.state")) == "running";
  }
  std::optional<int> WaitForExit(std::chrono::milliseconds) override { return std::nullopt; }

  Pixels ExpectedPlot(int lines) override {
    return lines == suite::kWholePlot ? suite::FullPlot() : suite::PlotDrawnUpTo(lines);
  }

  std::optional<std::string> Lacks(suite::Notion notion) override {
    switch (notion) {
      case suite::Notion::WindowFrame:
        return "a page has no window frame and no stored place: its client area is the "
               "controls' extent at the page's top-left";
      case suite::Notion::ExitCode:
        return "a page has no exit code: the program lives as long as its tab";
      case suite::Notion::ProgramFileName:
        return "the page's program is penplot.js in every build, titled \"penplot\"; a page "
               "cannot start it under another name";
    }
    return std::nullopt;
  }

 private:
  PageAgent agent_;
  std::string state_;
  bool open_ = false;
};

}  // namespace
}  // namespace webtest

std::unique_ptr<suite::ProgramDriver> suite::MakeDriver() {
  return std::make_unique<webtest::WebDriver>();
}
