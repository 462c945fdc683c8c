// The native program heard as a blind user hears it: Debian's Orca runs on
// the session's display and buses (tests/orca/with_orca_session.sh), keys
// reach the program and Orca through XTEST, and what Orca says is read from
// its debug log, where each utterance is a line "SPEECH OUTPUT: '...'".
// Under Russian and English locales: Orca's own words (role names, its
// messages) follow the locale, the program's stay Russian. The press is made
// by Space, Enter and a click, one to a run.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "plot/function_plot.h"
#include "tests/gtk/penplot_window.h"

namespace gtktest {
namespace {

// What Orca says in a locale, in its own words. A role's words may differ
// between Orca's versions (43 says "push button", 48 "button"): each is one
// of the words given, and must still name the role.
struct Locale {
  const char* name;
  const char* frame;
  std::vector<std::string> pushButton;
  const char* image;
  const char* notification;
  const char* leavingReview;
};

const Locale kLocales[] = {
    {"ru_RU.UTF-8", "рамка", {"нажимаемая кнопка", "кнопка"}, "изображение", "уведомление",
     "Выйти из режима общего осмотра."},
    {"en_US.UTF-8", "frame", {"push button", "button"}, "image", "notification",
     "Leaving flat review."},
};

// How the button is pressed: each way once, one per run.
enum class Press { Space, Enter, Click };

struct Case {
  const Locale& locale;
  Press press;
};

const Case kCases[] = {
    {kLocales[0], Press::Space},
    {kLocales[1], Press::Enter},
    {kLocales[0], Press::Click},
};

const char* NameOf(Press press) {
  return press == Press::Space ? "Space" : press == Press::Enter ? "Enter" : "Click";
}

void PrintTo(const Case& heard, std::ostream* out) {
  *out << heard.locale.name << ", " << NameOf(heard.press);
}

// The utterances of Orca's debug log so far, in order. Each line goes on
// after the closing quote with the voice: '...'{...}, '...'[{...}] or '...' {...}.
std::vector<std::string> Utterances(const std::string& log) {
  static const std::string kMark = "SPEECH OUTPUT: '";
  std::vector<std::string> said;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    const auto start = line.find(kMark);
    if (start == std::string::npos)
      continue;
    const auto text = start + kMark.size();
    auto end = std::string::npos;
    for (const char* voice : {"'{", "'[", "' {"})
      end = std::min(end, line.find(voice, text));
    if (end != std::string::npos)
      said.push_back(line.substr(text, end - text));
  }
  return said;
}

class HeardByOrca : public PenplotWindow, public ::testing::WithParamInterface<Case> {
 protected:
  void TearDown() override { orca_.reset(); }

  void StartOrca() {
    const std::string folder = std::getenv("XDG_STATE_HOME");
    log_ = folder + "/orca-" + GetParam().locale.name + "-" + NameOf(GetParam().press) + ".log";
    LaunchOptions options;
    options.arguments = {PENPLOT_RUN_ORCA, "--debug-file=" + log_, "--disable=braille"};
    options.errorFile = log_ + ".stderr";  // what it says of braille and the like
    orca_ = std::make_unique<LaunchedProgram>(
        "/usr/bin/python3", std::vector<std::string>{std::string("LANG=") + GetParam().locale.name},
        options);
  }

  // One utterance a step waits for: any of these.
  using Utterance = std::vector<std::string>;

  // Waits until Orca, after what was heard before, says `expected` as
  // utterances one after another (others may come between the steps);
  // what was heard until then is heard.
  ::testing::AssertionResult Hears(const std::vector<Utterance>& expected) {
    const auto matches = [](const std::string& said, const Utterance& any) {
      return std::find(any.begin(), any.end(), said) != any.end();
    };
    std::vector<std::string> said;
    std::vector<std::string>::iterator found;
    const bool heard = WaitUntil(
        [&] {
          said = Utterances(log_);
          found = std::search(said.begin() + std::min(heard_, said.size()), said.end(),
                              expected.begin(), expected.end(), matches);
          return found != said.end();
        },
        suite::kTreePatience);
    if (heard) {
      heard_ = (found - said.begin()) + expected.size();
      return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure() << "Orca did not say, in turn:";
    for (const Utterance& utterance : expected) {
      failure << "\n ";
      for (const std::string& words : utterance)
        failure << " '" << words << "'" << (&words != &utterance.back() ? " or" : "");
    }
    failure << "\nIt said after the step before:";
    for (size_t k = std::min(heard_, said.size()); k < said.size(); ++k)
      failure << "\n  '" << said[k] << "'";
    return failure;
  }

  size_t Count(const std::string& utterance) {
    const auto said = Utterances(log_);
    return std::count(said.begin(), said.end(), utterance);
  }

  std::unique_ptr<LaunchedProgram> orca_;
  std::string log_;
  size_t heard_ = 0;  // utterances already matched by a step
};

std::string Joined(std::string_view first, std::string_view second) {
  return std::string(first) + " " + std::string(second);
}

TEST_P(HeardByOrca, SpeaksTheWindowAndThePressWithoutTheUserGoingToThePicture) {
  const Locale& locale = GetParam().locale;
  StartOrca();
  ASSERT_TRUE(WaitUntil([&] { return !Utterances(log_).empty(); }, suite::kTreePatience))
      << "Orca did not start";
  heard_ = Utterances(log_).size();  // its greeting
  // The program in the user's locale too, which writes numbers its own way
  // (ru_RU with a decimal comma), says nothing on standard error.
  LaunchOptions quiet;
  quiet.errorFile = log_ + ".penplot-stderr";
  Start(ProgramUnderTest(), {std::string("LANG=") + locale.name}, quiet);
  UntouchedClient();
  EXPECT_EQ(ReadFile(quiet.errorFile), "");
  display_.Focus(form_);

  const winkit::AccessibleText empty = plot::DescribeNoPlot();
  const winkit::AccessibleText drawn = plot::DescribeFunctionPlot(kPictureWidth, kPictureHeight);
  const std::string drawnName(drawn.name), drawnDescription(drawn.description);
  const std::string announcement = Joined(locale.notification, drawn.name);
  const auto press = [&] {
    switch (GetParam().press) {
      case Press::Space:
        return display_.PressKey(XK_space);
      case Press::Enter:
        return display_.PressKey(XK_Return);
      case Press::Click: {
        const Rect button = ButtonOnScreen();
        return display_.ClickAt((button.left + button.right) / 2, (button.top + button.bottom) / 2);
      }
    }
  };
  const auto review = [&] {
    // Flat review's previous line from the button: the picture's.
    display_.PressKey(XK_KP_Home);
    display_.PressKeyWith(XK_Insert, XK_KP_Begin);  // the object under review
  };
  // The button's name followed by any of the locale's words for its role.
  Utterance buttonHeard;
  for (const std::string& role : locale.pushButton)
    buttonHeard.push_back(Joined("Построить график", role) + ".");
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<Utterance> heard;
  };
  const Step steps[] = {
      {"the window opens",
       [] {},
       {{Joined(suite::kCaption, locale.frame) + "."}, buttonHeard}},
      {"the picture by review before a press",
       review,
       {{std::string(empty.name)}, {Joined(empty.name, locale.image) + "."}}},
      {"review left", [&] { display_.PressKey(XK_KP_Subtract); }, {{locale.leavingReview}}},
      {"the press", press, {{announcement}, {drawnDescription}}},
      {"the picture by review after the press",
       review,
       {{drawnName}, {Joined(drawnName, locale.image) + "."}, {drawnDescription}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    ASSERT_TRUE(Hears(step.heard));
  }
  EXPECT_TRUE(PictureShows(FullPlot(), std::string("penplot-under-orca-") + locale.name + "-" +
                                           NameOf(GetParam().press)));
  // Announced once: not at start-up, not again on review or repaint.
  EXPECT_EQ(Count(announcement), 1u);

  display_.Close(form_);
  EXPECT_EQ(program_->WaitForExit(suite::kTreePatience), 0);
}

INSTANTIATE_TEST_SUITE_P(LocalesAndPresses, HeardByOrca, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& heard) {
                           return std::string(heard.param.locale.name, 2) +
                                  NameOf(heard.param.press);
                         });

}  // namespace
}  // namespace gtktest
