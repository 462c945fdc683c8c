// The native program as a screen reader meets it: read through AT-SPI by
// tests/gtk/atspi_probe.py on the private accessibility bus of the
// dbus-run-session this test runs in (tests/gtk/with_a11y_bus.sh).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "plot/function_plot.h"
#include "tests/gtk/penplot_window.h"

namespace gtktest {
namespace {

// One object of the tree as the probe reads it.
struct Accessible {
  int depth = 0;
  std::string role, name, description, actions;
  Rect extents;
};

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');)
    fields.push_back(field);
  return fields;
}

// The probe, started for the program's process and asked line by line.
class AtspiProbe {
 public:
  explicit AtspiProbe(pid_t program) {
    int toProbe[2], fromProbe[2];
    if (::pipe(toProbe) != 0 || ::pipe(fromProbe) != 0)
      return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(toProbe[0], 0);
      ::dup2(fromProbe[1], 1);
      ::close(toProbe[1]);
      ::close(fromProbe[0]);
      const std::string pid = std::to_string(program);
      ::execl("/usr/bin/python3", "python3", PENPLOT_SOURCE_DIR "/tests/gtk/atspi_probe.py",
              pid.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(toProbe[0]);
    ::close(fromProbe[1]);
    in_ = ::fdopen(toProbe[1], "w");
    out_ = ::fdopen(fromProbe[0], "r");
    Answer("");  // the probe says it listens
  }
  AtspiProbe(const AtspiProbe&) = delete;
  AtspiProbe& operator=(const AtspiProbe&) = delete;
  ~AtspiProbe() {
    if (in_)
      std::fclose(in_);  // the probe ends at the end of its input
    if (out_)
      std::fclose(out_);
    if (pid_ > 0)
      ::waitpid(pid_, nullptr, 0);
  }

  // The lines answering `command` ("" reads an answer without asking).
  std::vector<std::string> Answer(const std::string& command) {
    std::vector<std::string> lines;
    if (!in_ || !out_)
      return lines;
    if (!command.empty()) {
      std::fprintf(in_, "%s\n", command.c_str());
      std::fflush(in_);
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out_)) {
      std::string line(buffer);
      if (!line.empty() && line.back() == '\n')
        line.pop_back();
      if (line == ".")
        break;
      lines.push_back(line);
    }
    return lines;
  }

  std::vector<Accessible> Tree() {
    std::vector<Accessible> tree;
    for (const std::string& line : Answer("tree")) {
      const auto fields = Fields(line);
      if (fields.size() < 6)
        continue;
      Accessible node{std::stoi(fields[0]), fields[1], fields[2], fields[3], fields[4], {}};
      std::istringstream box(fields[5]);
      int x, y, w, h;
      box >> x >> y >> w >> h;
      node.extents = {x, y, x + w, y + h};
      tree.push_back(node);
    }
    return tree;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

// The first object of a role; an empty one when there is none.
Accessible Find(const std::vector<Accessible>& tree, const std::string& role) {
  for (const Accessible& node : tree) {
    if (node.role == role)
      return node;
  }
  return {};
}

class AccessibleWindow : public PenplotWindow {};

TEST_F(AccessibleWindow, ShowsWindowButtonAndPictureAndAnnouncesThePlot) {
  Start();
  UntouchedClient();
  AtspiProbe probe(program_->Pid());
  std::vector<Accessible> tree;
  ASSERT_TRUE(WaitUntil([&] { return !Find(tree = probe.Tree(), "image").role.empty(); },
                        suite::kTreePatience))
      << "no image in the program's tree";

  const Accessible window = tree.front();
  EXPECT_EQ(window.depth, 0);
  EXPECT_EQ(window.role, "frame");
  EXPECT_EQ(window.name, suite::kCaption);

  const Accessible button = Find(tree, "push button");
  EXPECT_EQ(button.name, "Построить график");
  EXPECT_EQ(button.actions, "click");
  EXPECT_EQ(Describe(button.extents), Describe(ButtonOnScreen()));

  const winkit::AccessibleText empty = plot::DescribeNoPlot();
  Accessible picture = Find(tree, "image");
  EXPECT_EQ(picture.name, empty.name);
  EXPECT_EQ(picture.description, empty.description);
  EXPECT_EQ(Describe(picture.extents), Describe(PictureOnScreen()));

  // The button's action draws the plot, as a click does.
  EXPECT_EQ(probe.Answer("click"), std::vector<std::string>{"done"});
  EXPECT_TRUE(PictureShows(FullPlot(), "penplot-by-atspi-action"));

  const winkit::AccessibleText drawn = plot::DescribeFunctionPlot(kPictureWidth, kPictureHeight);
  // The probe hears of the change on the bus, after the picture shows it.
  WaitUntil([&] { return (picture = Find(probe.Tree(), "image")).name == drawn.name; },
            suite::kTreePatience);
  EXPECT_EQ(picture.name, drawn.name);
  EXPECT_EQ(picture.description, drawn.description);

  // Both changes reached the bus as the events screen readers listen for.
  const std::vector<std::string> expected = {
      "object:property-change:accessible-name\timage\t" + std::string(drawn.name),
      "object:property-change:accessible-description\timage\t" + std::string(drawn.description)};
  std::vector<std::string> events;
  EXPECT_TRUE(WaitUntil([&] { return (events = probe.Answer("events")).size() >= 2; },
                        suite::kTreePatience));
  EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace gtktest
