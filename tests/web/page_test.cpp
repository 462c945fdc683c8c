// What only the page shows: its favicon, a clean console, one press per
// click or key, the picture at the device's density and across a zoom, and
// the page a failed start leaves. The behaviour every backend shares runs
// through web_driver.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plot/function_plot.h"
#include "tests/suite/penplot_layout.h"
#include "tests/suite/same_picture.h"
#include "tests/suite/soft_plot.h"
#include "tests/web/web_page.h"
#include "tools/icon_writer.h"

namespace webtest {
namespace {

using suite::Describe;
using suite::kWholePlot;

// The plot the Linux program draws at `ratio` times 96 pixels per inch.
Pixels PlotAt(int ratio) {
  return suite::SoftPlot(kWholePlot, kPictureWidth * ratio, kPictureHeight * ratio, 96 * ratio);
}

class Page : public ::testing::Test {
 protected:
  void Open(double ratio = 1, int width = 800, int height = 600) {
    ASSERT_EQ(agent_.Open(kWebBuild, ratio, width, height), "running");
  }
  int Presses() {
    const std::string measures = agent_.Ask("measures");
    return measures.empty() ? 0 : static_cast<int>(Split(measures).size());
  }
  // Waits for the count of presses the page has timed to reach `count`.
  bool PressedTimes(int count) {
    return suite::WaitUntil([&] { return Presses() >= count; }) && Presses() == count;
  }
  Pixels Picture() { return agent_.Capture(agent_.Layout().canvas); }
  ::testing::AssertionResult PictureShows(const Pixels& expected, const std::string& name) {
    Pixels shown;
    suite::WaitUntil([&] { return (shown = Picture()) == expected; });
    return suite::SamePicture(expected, shown, name);
  }
  std::vector<std::string> Problems() {
    auto fields = Split(agent_.Ask("problems"), '\t');
    fields.erase(fields.begin());
    return fields;
  }

  PageAgent agent_;
};

TEST_F(Page, FaviconIsTheApplicationIcon) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The page is built with its favicon, drawn from the program's icon (see
  // tools/write_page.cpp).
  const std::vector<std::string> words = Split(agent_.Ask("favicon"));
  ASSERT_EQ(words.size(), 3u) << "no data: PNG icon link";
  ASSERT_EQ(std::stoi(words[0]), icon::kIconSide);
  ASSERT_EQ(std::stoi(words[1]), icon::kIconSide);
  const std::vector<std::uint32_t> rgba = FromHex(words[2], 4);
  std::ifstream file(PENPLOT_SOURCE_DIR "/app/penplot_icon.txt");
  const icon::IconPicture picture =
      icon::ParseIconSource(std::string((std::istreambuf_iterator<char>(file)), {}));
  for (int y = 0; y < icon::kIconSide; ++y) {
    for (int x = 0; x < icon::kIconSide; ++x) {
      const int index = picture.At(x, y);
      const std::uint32_t shown = rgba.at(y * icon::kIconSide + x);
      if (index == icon::kTransparent) {
        ASSERT_EQ(shown & 0xFF, 0u) << "transparent at " << x << ", " << y;
      } else {
        ASSERT_EQ(shown, (icon::kStandardPalette[index] << 8) | 0xFF) << x << ", " << y;
      }
    }
  }
}

// A click, Enter and Space each press once, the page times each press, and
// nothing goes to the console as an error.
TEST_F(Page, EachWayPressesOnceWithNothingWrongSaid) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(Presses(), 0);
  ClickMiddleOf(agent_, agent_.Layout().button);
  ASSERT_TRUE(PressedTimes(1)) << Presses() << " presses after a click";
  EXPECT_TRUE(PictureShows(suite::FullPlot(), "penplot-web-click"));
  agent_.Ask("key Enter");
  ASSERT_TRUE(PressedTimes(2)) << Presses() << " presses after a click and Enter";
  agent_.Ask("key Space");
  ASSERT_TRUE(PressedTimes(3)) << Presses() << " presses after a click, Enter and Space";
  EXPECT_TRUE(PictureShows(suite::FullPlot(), "penplot-web-space"));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The page carries the form as the program first shows it, so that it is
// on the screen before the program has loaded: with the .wasm held back, the
// page shows exactly what the running program shows, and a click and Enter
// made on it then are the program's first two presses once it runs.
TEST_F(Page, ShowsTheFormBeforeTheProgramLoadsAndKeepsItsPresses) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const PageLayout running = agent_.Layout();
  const Pixels shown = agent_.Capture(running.client);
  agent_.Ask("close");

  agent_.Ask("hold penplot.wasm");
  ASSERT_EQ(agent_.Open(kWebBuild, 1, 800, 600), "starting");
  const PageLayout early = agent_.Layout();
  EXPECT_EQ(early.client, running.client);
  EXPECT_EQ(early.button, running.button);
  EXPECT_EQ(early.canvas, running.canvas);
  EXPECT_EQ(early.face, running.face);
  EXPECT_TRUE(early.buttonFocused);
  EXPECT_EQ(JsonText(agent_.Eval("document.title")), "Рисование графика функции пером");
  EXPECT_TRUE(suite::SamePicture(shown, agent_.Capture(early.client), "penplot-web-before-load"));

  ClickMiddleOf(agent_, early.button);
  agent_.Ask("key Enter");
  EXPECT_EQ(Presses(), 0);
  ASSERT_EQ(agent_.Ask("release"), "running");
  ASSERT_TRUE(PressedTimes(2)) << Presses() << " presses of the two made before the program ran";
  EXPECT_TRUE(PictureShows(suite::FullPlot(), "penplot-web-pressed-before-load"));
  EXPECT_EQ(agent_.Eval("document.querySelectorAll('#client').length"), "1");
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

struct AccessibleNode {
  std::string role, name, description;
};

// Screen readers read the page through the browser's accessibility tree: the
// page named by the form's caption, the button by its own, and the picture an
// image that says it is empty until a press and then what the plot says it
// drew; the change is also put where readers announce it (a polite live
// region).
TEST_F(Page, ScreenReadersHearThePictureAndItsChange) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto tree = [&] {
    std::vector<AccessibleNode> nodes;
    for (const std::string& node : Split(agent_.Ask("accessibility"), '\t')) {
      std::vector<std::string> fields = Split(node, '\x1f');
      fields.resize(3);
      nodes.push_back({fields[0], fields[1], fields[2]});
    }
    return nodes;
  };
  const auto only = [](const std::vector<AccessibleNode>& nodes, const std::string& role) {
    std::vector<AccessibleNode> found;
    for (const AccessibleNode& node : nodes)
      if (node.role == role)
        found.push_back(node);
    EXPECT_EQ(found.size(), 1u) << "nodes of role " << role;
    return found.empty() ? AccessibleNode{} : found.front();
  };
  const auto announced = [&] {
    return JsonText(agent_.Eval(
        "(document.querySelector('[aria-live=polite]') || {textContent: 'no live region'})"
        ".textContent"));
  };

  std::vector<AccessibleNode> nodes;
  suite::WaitUntil(
      [&] {
        nodes = tree();
        return std::any_of(nodes.begin(), nodes.end(),
                           [](const AccessibleNode& node) { return node.role == "image"; });
      },
      suite::kTreePatience);
  ASSERT_FALSE(nodes.empty());
  EXPECT_EQ(nodes.front().role, "RootWebArea");
  EXPECT_EQ(nodes.front().name, "Рисование графика функции пером");
  EXPECT_EQ(only(nodes, "button").name, "Построить график");
  const winkit::AccessibleText empty = plot::DescribeNoPlot();
  AccessibleNode picture = only(nodes, "image");
  EXPECT_EQ(picture.name, empty.name);
  EXPECT_EQ(picture.description, empty.description);
  EXPECT_EQ(announced(), "");

  // Readers speak the region each time its text changes: count the changes.
  agent_.Eval(
      "window.liveChanges = 0; new MutationObserver(changes => window.liveChanges += "
      "changes.length).observe(document.querySelector('[aria-live=polite]'), "
      "{childList: true, characterData: true, subtree: true}), 0");
  agent_.Ask("key Space");
  ASSERT_TRUE(PressedTimes(1));
  const winkit::AccessibleText drawn = plot::DescribeFunctionPlot(kPictureWidth, kPictureHeight);
  EXPECT_TRUE(suite::WaitUntil([&] { return only(tree(), "image").name == drawn.name; },
                               suite::kTreePatience));
  picture = only(tree(), "image");
  EXPECT_EQ(picture.name, drawn.name);
  EXPECT_EQ(picture.description, drawn.description);
  EXPECT_EQ(announced(), std::string(drawn.name) + ". " + std::string(drawn.description));
  // Once for the change: a second press draws the same and says nothing new.
  agent_.Ask("key Space");
  ASSERT_TRUE(PressedTimes(2));
  EXPECT_TRUE(PictureShows(suite::FullPlot(), "penplot-web-pressed-twice"));
  EXPECT_EQ(agent_.Eval("window.liveChanges"), "1");
}

// Whether `shown`, at `ratio` times the size of `before`, still shows it:
// most of its drawn pixels are drawn there too and most of its white stays
// white, however the browser scaled it.
bool StillShows(const Pixels& before, const Pixels& shown, int ratio) {
  const auto white = [](std::uint32_t p) { return (p & 0xF0F0F0) == 0xF0F0F0; };
  int drawn = 0, drawnKept = 0, blank = 0, blankKept = 0;
  for (int y = 0; y < before.Height(); ++y) {
    for (int x = 0; x < before.Width(); ++x) {
      bool anyDrawn = false;
      for (int k = 0; k < ratio * ratio; ++k)
        anyDrawn |= !white(shown.At(x * ratio + k % ratio, y * ratio + k / ratio));
      const bool wasDrawn = !white(before.At(x, y));
      (wasDrawn ? drawn : blank) += 1;
      (wasDrawn ? drawnKept : blankKept) += wasDrawn == anyDrawn;
    }
  }
  return drawnKept > drawn * 8 / 10 && blankKept > blank * 95 / 100;
}

struct Zoom {
  int from, to;  // device pixels per CSS px
};

class Zooming : public Page, public ::testing::WithParamInterface<Zoom> {};

// The picture is composed at the density the page has when pressed; a zoom
// keeps what is shown, and the next press draws at the new density.
TEST_P(Zooming, KeepsThePictureAndTheNextPressDrawsAtTheNewDensity) {
  const auto [from, to] = GetParam();
  const std::string backing = "[devicePixelRatio, document.querySelector('#client canvas').width]";
  ASSERT_NO_FATAL_FAILURE(Open(from));
  ClickMiddleOf(agent_, agent_.Layout().button);
  const Pixels first = PlotAt(from);
  ASSERT_TRUE(PictureShows(first, "penplot-web-ratio-" + std::to_string(from)));
  EXPECT_EQ(agent_.Eval(backing),
            "[" + std::to_string(from) + "," + std::to_string(kPictureWidth * from) + "]");

  // Headless Chromium tells the page of the new density with its next frame,
  // which a screenshot brings; the picture may be scaled, never lost.
  agent_.Ask("viewport 800 600 " + std::to_string(to));
  EXPECT_EQ(Describe(agent_.Layout().canvas), Describe(suite::kPicture)) << "CSS px stay";
  Pixels kept;
  const bool stillShown = suite::WaitUntil([&] {
    kept = Picture();
    return kept.Width() == kPictureWidth * to &&
           (to >= from ? StillShows(first, kept, to / from) : StillShows(PlotAt(to), kept, 1));
  });
  EXPECT_TRUE(stillShown) << "the picture is lost; saved as "
                          << suite::SavePicture(kept, "penplot-web-zoomed");

  agent_.Ask("key Enter");
  EXPECT_TRUE(PictureShows(PlotAt(to), "penplot-web-zoomed-to-" + std::to_string(to)));
  EXPECT_EQ(agent_.Eval(backing),
            "[" + std::to_string(to) + "," + std::to_string(kPictureWidth * to) + "]");
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(BetweenDensities, Zooming, ::testing::Values(Zoom{1, 2}, Zoom{2, 1}),
                         [](const auto& info) {
                           return "From" + std::to_string(info.param.from) + "To" +
                                  std::to_string(info.param.to);
                         });

// The page is served under a strict content security policy (no inline
// script or style, no eval), and what it refuses is caught: the test's own
// style attribute is refused and reported, while the page runs and presses
// with nothing refused (every test's agent checks that when it ends).
TEST_F(Page, RunsUnderTheStrictPolicyThatRefusesInlineStyle) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(JsonText(agent_.Eval("fetch(location.href).then((r) => "
                                 "r.headers.get('content-security-policy'))")),
            "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
            "img-src 'self' data: blob:; object-src 'none'; base-uri 'none'; "
            "frame-ancestors 'none'");
  ClickMiddleOf(agent_, agent_.Layout().button);
  ASSERT_TRUE(PressedTimes(1));
  EXPECT_TRUE(PictureShows(suite::FullPlot(), "penplot-web-under-policy"));
  EXPECT_EQ(Split(agent_.Ask("violations"), '\t').at(0), "0");

  // An inline style attribute, as the page must not set: refused, and said.
  agent_.Eval("document.querySelector('main').setAttribute('style', 'display: none'), 0");
  EXPECT_EQ(JsonText(agent_.Eval("getComputedStyle(document.querySelector('main')).display")),
            "block");
  std::vector<std::string> said;
  suite::WaitUntil([&] { return (said = Split(agent_.Ask("violations"), '\t')).at(0) != "0"; });
  ASSERT_EQ(said.at(0), "1");
  EXPECT_NE(said.at(1).find("style-src"), std::string::npos) << said.at(1);
}

// The page as an assistive technology and an audit see it: the form in the
// main landmark, one level-1 heading with the window's caption (hidden from
// sight: the form looks as it does), a description, and axe-core finding no
// violation before a press or after it.
TEST_F(Page, HasLandmarksAndNoAccessibilityViolationsBeforeOrAfterAPress) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(agent_.Eval("document.querySelectorAll('main #client').length"), "1");
  EXPECT_EQ(agent_.Eval("[...document.querySelectorAll('h1')].map((h) => h.textContent)"),
            "[\"Рисование графика функции пером\"]");
  EXPECT_EQ(agent_.Eval("document.querySelector('h1').getBoundingClientRect().width <= 1"), "true");
  EXPECT_NE(JsonText(agent_.Eval("document.querySelector('meta[name=description]').content")), "");
  EXPECT_EQ(agent_.Ask("axe"), "") << "before a press";
  agent_.Ask("key Space");
  ASSERT_TRUE(PressedTimes(1));
  EXPECT_TRUE(PictureShows(suite::FullPlot(), "penplot-web-audited"));
  EXPECT_EQ(agent_.Ask("axe"), "") << "after a press";
}

// Chromium finds the page installable (its manifest, icons and service
// worker), and once visited it opens without its server: reloaded from
// what the service worker kept, it starts, presses and draws.
TEST_F(Page, InstallsAndOpensAgainWithoutItsServer) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(agent_.Ask("installability"), "");
  ASSERT_EQ(agent_.Ask("offline"), "running");
  ClickMiddleOf(agent_, agent_.Layout().button);
  ASSERT_TRUE(PressedTimes(1));
  EXPECT_TRUE(PictureShows(suite::FullPlot(), "penplot-web-offline"));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  // Nothing answers the page's address now: what it showed was kept.
  EXPECT_EQ(agent_.Eval("fetch('index.html?fresh=' + Date.now(), {cache: 'no-store'})"
                        ".then(() => 'served', () => 'no server')"),
            "\"no server\"");
}

#ifdef PENPLOT_WRITE_PAGE
// A new build is a new cache: once the browser sees the next build's service
// worker, what the page kept for visits without a network is that build's
// files, and the old cache is gone.
TEST_F(Page, ANewBuildReplacesWhatThePageKept) {
  namespace fs = std::filesystem;
  const fs::path scratch =
      fs::temp_directory_path() / ("penplot-web-next-build-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  fs::copy(kWebBuild, scratch / "web", fs::copy_options::recursive);
  fs::copy(PENPLOT_SOURCE_DIR "/winkit/web", scratch / "templates", fs::copy_options::recursive);
  ASSERT_EQ(agent_.Open((scratch / "web").string(), 1, 800, 600), "running");
  std::string first, next;
  ASSERT_TRUE(suite::WaitUntil([&] { return !(first = agent_.Ask("kept")).empty(); }));
  EXPECT_EQ(Split(first, '\t').size(), 1u) << first;

  // The next build: its start script says one thing more.
  std::ofstream(scratch / "templates" / "start.js", std::ios::app) << "// the next build\n";
  const std::string write = std::string(PENPLOT_WRITE_PAGE) + " " +
                            (scratch / "templates").string() + " " + (scratch / "web").string() +
                            " penplot.wasm " + PENPLOT_SOURCE_DIR "/app/penplot_icon.txt next";
  ASSERT_EQ(std::system(write.c_str()), 0) << write;
  ASSERT_EQ(agent_.Ask("reload"), "running");
  EXPECT_TRUE(suite::WaitUntil([&] {
    next = agent_.Ask("kept");
    return !next.empty() && next != first && next.find('\t') == std::string::npos;
  })) << "kept "
      << first << ", then " << next;

  ASSERT_EQ(agent_.Ask("reload"), "running");
  EXPECT_EQ(agent_.Eval("fetch('start.js').then((r) => r.text()).then((t) => "
                        "t.endsWith('// the next build\\n'))"),
            "true");
  ClickMiddleOf(agent_, agent_.Layout().button);
  ASSERT_TRUE(PressedTimes(1));
  EXPECT_TRUE(PictureShows(suite::FullPlot(), "penplot-web-next-build"));
  agent_.Ask("close");
  fs::remove_all(scratch);
}
#endif

// The brightness of a 0xRRGGBB pixel, 0 to 255.
int Brightness(std::uint32_t pixel) {
  return static_cast<int>((pixel >> 16 & 0xFF) * 299 + (pixel >> 8 & 0xFF) * 587 +
                          (pixel & 0xFF) * 114) /
         1000;
}

// The colour a colour keyword of CSS is in the browser's `scheme`, read from
// an element of the test's own.
std::uint32_t SchemeColour(PageAgent& agent, const std::string& keyword,
                           const std::string& scheme) {
  const std::vector<std::string> channels = Split(JsonText(agent.Eval(
      "(() => { const e = document.createElement('div'); e.style.colorScheme = '" + scheme +
      "'; e.style.backgroundColor = '" + keyword +
      "'; document.body.append(e); "
      "const c = getComputedStyle(e).backgroundColor.match(/\\d+/g).slice(0, 3).join(' '); "
      "e.remove(); return c; })()")));
  return static_cast<std::uint32_t>(std::stoi(channels.at(0)) << 16 |
                                    std::stoi(channels.at(1)) << 8 | std::stoi(channels.at(2)));
}

class Scheme : public Page, public ::testing::WithParamInterface<std::string> {};

// The face and the button follow the colour scheme the browser prefers, as
// the Linux program follows its theme: the classic face on a light page, the
// browser's own button face on a dark one, the button's text dark on light
// or light on dark; the picture is the same in both.
TEST_P(Scheme, FaceAndButtonFollowTheBrowserAndThePictureStays) {
  const std::string scheme = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open());
  agent_.Ask("scheme " + scheme);
  const std::uint32_t face =
      scheme == "light" ? LinuxFaceColour() : SchemeColour(agent_, "ButtonFace", "dark");
  EXPECT_EQ(scheme == "light", Brightness(face) > 128) << std::hex << face;
  const PageLayout page = agent_.Layout();
  const Pixels client = agent_.Capture(page.client);
  EXPECT_EQ(suite::BoundsOfAllBut(client, face), suite::kButton)
      << "the face all over but for the button; saved as "
      << suite::SavePicture(client, "penplot-web-" + scheme + "-face");

  // The button's caption against its own background, inside its focus ring.
  const Pixels button = agent_.Capture(
      {page.button.left + 7, page.button.top + 7, page.button.right - 7, page.button.bottom - 7});
  const std::uint32_t background = button.At(0, 0);
  int darker = 0, lighter = 0;
  for (int y = 0; y < button.Height(); ++y) {
    for (int x = 0; x < button.Width(); ++x) {
      const int step = Brightness(button.At(x, y)) - Brightness(background);
      darker += step < -64;
      lighter += step > 64;
    }
  }
  EXPECT_GT(scheme == "light" ? darker : lighter, 20) << "the caption's pixels";
  EXPECT_EQ(scheme == "light" ? lighter : darker, 0) << "the caption's pixels";

  ClickMiddleOf(agent_, page.button);
  ASSERT_TRUE(PressedTimes(1));
  EXPECT_TRUE(PictureShows(suite::FullPlot(), "penplot-web-" + scheme + "-picture"));
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, Scheme, ::testing::Values("light", "dark"),
                         [](const auto& info) { return info.param; });

// A start that fails shows its error in the dialog and nothing else: no
// client area, button or picture behind it.
TEST_F(Page, AFailedStartShowsOnlyTheDialog) {
  // Large enough that the dialog, in the middle, covers none of the client area.
  ASSERT_EQ(agent_.Open(kWebFaultsBuild, 1, 1280, 1000, "WINKIT_FAIL=resource:1"), "failed");
  const auto dialog = OpenDialog(agent_);
  ASSERT_TRUE(dialog) << "no dialog";
  EXPECT_EQ(dialog->title, "penplot");
  EXPECT_NE(dialog->message.find("TFORM1"), std::string::npos) << dialog->message;
  EXPECT_EQ(DialogsOpen(agent_), 1);
  EXPECT_EQ(agent_.Eval("[...document.querySelectorAll('button, canvas')].filter((e) => "
                        "!e.closest('dialog') && e.getClientRects().length > 0 && "
                        "getComputedStyle(e).visibility !== 'hidden').length"),
            "0");
  const std::vector<std::string> box = Split(JsonText(agent_.Eval(
      "(() => { const r = document.querySelector('dialog[open]').getBoundingClientRect(); "
      "return [r.left, r.top, r.right, r.bottom].map(Math.round).join(' '); })()")));
  const Rect boxRect{std::stoi(box.at(0)) - 8, std::stoi(box.at(1)) - 8, std::stoi(box.at(2)) + 8,
                     std::stoi(box.at(3)) + 8};
  const Pixels page = agent_.Capture({0, 0, 1280, 1000});
  int other = 0;
  for (int y = 0; y < page.Height(); ++y) {
    for (int x = 0; x < page.Width(); ++x)
      other += !boxRect.Contains(x, y) && page.At(x, y) != page.At(0, 0);
  }
  EXPECT_EQ(other, 0) << "pixels outside the dialog differ from its surroundings; saved as "
                      << suite::SavePicture(page, "penplot-web-failed-start");

  ClickMiddleOf(agent_, {dialog->okX, dialog->okY, dialog->okX + 1, dialog->okY + 1});
  EXPECT_TRUE(suite::WaitUntil([&] { return DialogsOpen(agent_) == 0; })) << "the dialog stays";
  EXPECT_EQ(JsonText(agent_.Eval("document.body.dataset.state")), "failed");
}

// An address whose query is no valid percent-encoding, as one typed by hand
// may be: the pairs that decode are read, the others passed over.
TEST_F(Page, AMalformedQueryIsReadAsFarAsItDecodes) {
  struct Case {
    const char* query;
    const char* state;
  };
  const Case cases[] = {
      {"WINKIT_FAIL=%E0%A4%A", "running"},
      {"bad%=1&WINKIT_FAIL=resource:1", "failed"},
      {"WINKIT_FAIL=resource:1&%zz=%", "failed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(agent_.Open(kWebFaultsBuild, 1, 800, 600, c.query), c.state) << c.query;
  }
}

// A trap in the program's machine code (the test build traps at its first
// press) leaves a message that says so on the page, never a dead page.
TEST_F(Page, ATrapLeavesAMessageInSight) {
  ASSERT_EQ(agent_.Open(kWebFaultsBuild, 1, 800, 600, "WINKIT_FAIL=trap:1"), "running");
  ClickMiddleOf(agent_, agent_.Layout().button);
  EXPECT_TRUE(suite::WaitUntil([&] {
    return JsonText(agent_.Eval("document.body.dataset.state")) == "crashed";
  })) << "the page did not notice the trap";
  const std::string message =
      JsonText(agent_.Eval("(document.getElementById('crash') || {}).innerText || ''"));
  EXPECT_NE(message.find("penplot stopped"), std::string::npos) << message;
  const std::vector<std::string> box = Split(JsonText(
      agent_.Eval("(() => { const e = document.getElementById('crash'); if (!e) return '0 0 0 0'; "
                  "const r = e.getBoundingClientRect(); "
                  "return [r.left, r.top, r.right, r.bottom].map(Math.round).join(' '); })()")));
  const Rect shown{std::stoi(box.at(0)), std::stoi(box.at(1)), std::stoi(box.at(2)),
                   std::stoi(box.at(3))};
  ASSERT_FALSE(shown.Empty()) << "the message takes no room";
  const Pixels text = agent_.Capture(shown);
  EXPECT_NE(suite::BoundsOfAllBut(text, text.At(0, 0)), Rect{}) << "the message shows nothing";
}

}  // namespace
}  // namespace webtest
