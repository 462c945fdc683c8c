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
#include <optional>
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
    {"ru_RU.UTF-8",
     "рамка",
     {"нажимаемая кнопка", "кнопка"},
     "изображение",
     "уведомление",
     "Выйти из режима общего осмотра."},
    {"en_US.UTF-8",
     "frame",
     {"push button", "button"},
     "image",
     "notification",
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

// An utterance's closing full stop is Orca's punctuation, not a word: 43
// ends the window's caption and role with one, 48 does not.
std::string_view Words(std::string_view utterance) {
  return utterance.ends_with('.') ? utterance.substr(0, utterance.size() - 1) : utterance;
}

// Utterances from the `from`th on as one text, a space before each.
class Speech {
 public:
  Speech(const std::vector<std::string>& said, size_t from) {
    for (size_t k = from; k < said.size(); ++k) {
      text_ += " ";
      text_ += Words(said[k]);
      ends_.push_back(text_.size());
    }
  }
  // Where `phrase` (words, a space before each) is said as whole words: the
  // number of utterances up to its last word, or nothing.
  std::optional<size_t> Find(const std::string& phrase) const {
    for (size_t at = text_.find(phrase); at != std::string::npos; at = text_.find(phrase, at + 1)) {
      const size_t end = at + phrase.size();
      if (end == text_.size() || text_[end] == ' ')
        return std::lower_bound(ends_.begin(), ends_.end(), end) - ends_.begin() + 1;
    }
    return std::nullopt;
  }

 private:
  std::string text_;
  std::vector<size_t> ends_;  // where each utterance ends in the text
};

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

  // Waits until Orca, after what was heard before, says the words of
  // `expected` in turn (others may come between the steps); what was heard
  // until then is heard. The words count, not how Orca cuts them into
  // utterances: 48 says a notification's role apart from its name, and the
  // name with the description after it, where 43 said the role with the name.
  ::testing::AssertionResult Hears(const std::vector<Utterance>& expected) {
    std::vector<std::string> phrases = {""};
    for (const Utterance& utterance : expected) {
      std::vector<std::string> longer;
      for (const std::string& phrase : phrases) {
        for (const std::string& words : utterance)
          longer.push_back(phrase + " " + std::string(Words(words)));
      }
      phrases = std::move(longer);
    }
    std::vector<std::string> said;
    size_t heardUpTo = 0;
    const bool heard = WaitUntil(
        [&] {
          said = Utterances(log_);
          const Speech speech(said, std::min(heard_, said.size()));
          for (const std::string& phrase : phrases) {
            if (const auto end = speech.Find(phrase)) {
              heardUpTo = heard_ + *end;
              return true;
            }
          }
          return false;
        },
        suite::kTreePatience);
    if (heard) {
      heard_ = heardUpTo;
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

  // How many times Orca has said `words` so far.
  size_t Count(const std::string& words) {
    const auto said = Utterances(log_);
    size_t count = 0;
    for (size_t from = 0; from < said.size(); ++count) {
      const auto end = Speech(said, from).Find(" " + std::string(Words(words)));
      if (!end)
        break;
      from += *end;
    }
    return count;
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
      {"the window opens", [] {}, {{Joined(suite::kCaption, locale.frame) + "."}, buttonHeard}},
      {"the picture by review before a press",
       review,
       {{std::string(empty.name)}, {Joined(empty.name, locale.image) + "."}}},
      {"review left", [&] { display_.PressKey(XK_KP_Subtract); }, {{locale.leavingReview}}},
      {"the press", press, {{announcement}, {drawnDescription}}},
      // Its description is heard with the press above: Orca 48 reviews an
      // object by its name and role only, where 43 added the description.
      {"the picture by review after the press",
       review,
       {{drawnName}, {Joined(drawnName, locale.image) + "."}}},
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
