// The native program against the Windows program under Wine and against a
// bare GtkApplication window: start-up to the painted window and memory after a
// press, all watched from outside on one X display, and the time of a press
// measured inside each program's own process. Prints a Markdown table.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/native/stats.h"
#include "bench/native/watched_launch.h"

namespace {

using nativebench::Spread;
using nativebench::SpreadOf;

// Against the Wine route (docs/performance.md says why these figures).
constexpr double kGoalAgainstWineStart = 0.20, kGoalAgainstWineMemory = 0.33;

struct Program {
  Program(std::string name, std::vector<std::string> command, bool pressed)
      : name(std::move(name)), command(std::move(command)), pressed(pressed) {}

  std::string name;
  std::vector<std::string> command;
  bool pressed;  // the bare window has no handler to press
  std::uint32_t face = 0;
  std::vector<double> startMs, residentKiB, proportionalKiB, stackProportionalKiB;
  std::vector<std::string> stackProcesses;
};

void Progress(const std::string& text) {
  std::fprintf(stderr, "native bench: %s\n", text.c_str());
}

std::map<std::string, std::string> ParseOptions(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i + 1 < argc; i += 2)
    options[argv[i]] = argv[i + 1];
  return options;
}

std::string Option(const std::map<std::string, std::string>& options, const std::string& name) {
  const auto found = options.find(name);
  if (found == options.end())
    throw std::runtime_error("missing " + name);
  return found->second;
}

// Ends the bench prefix's wineserver and every Wine process of it, so that
// the next Wine program starts the whole route from nothing, as it does for
// a user who runs no other Windows program.
void StopWine() {
  if (std::system("wineserver -k 2>/dev/null; wineserver -w 2>/dev/null") == -1)
    throw std::runtime_error("could not run wineserver -k");
}

// One start: the time to the painted window, then memory after a press (or,
// for the bare window, once painted), read 250 ms after the screen shows it.
// A Wine start (`winePrefix` given) begins with no Wine running.
void Launch(gtktest::XDisplay& display, Program& program, const std::string& winePrefix,
            bool record) {
  if (!winePrefix.empty())
    StopWine();
  nativebench::WatchedLaunch launch(display, program.command);
  if (!record)
    program.face = launch.SettledFace();
  const double ms = launch.WaitUntilPainted(program.face);
  if (program.pressed)
    launch.PressAndWaitForCurve();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  if (!record)
    return;
  // The process measured is the program itself, not a launcher before it.
  const std::string file = program.command.back().substr(program.command.back().rfind('/') + 1);
  if (nativebench::CommandLine(launch.Pid()).find(file) == std::string::npos)
    throw std::runtime_error("process " + std::to_string(launch.Pid()) + " is not " + file);
  program.startMs.push_back(ms);
  program.residentKiB.push_back(nativebench::ResidentKiB(launch.Pid()));
  program.proportionalKiB.push_back(nativebench::ProportionalKiB(launch.Pid()));
  if (!winePrefix.empty()) {
    const auto stack = nativebench::WineStackMemory(winePrefix);
    program.stackProportionalKiB.push_back(stack.proportionalKiB);
    program.stackProcesses = stack.processes;
  }
}

// Microseconds per press printed by one run of a press timer.
double TimePresses(const std::string& command) {
  FILE* output = ::popen(command.c_str(), "r");
  double micros = 0;
  const bool read = output && std::fscanf(output, "%lf", &micros) == 1;
  if (!output || ::pclose(output) != 0 || !read)
    throw std::runtime_error("the press timer failed: " + command);
  return micros;
}

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

std::string Format(double value, int decimals = 1) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Cell(const Spread& spread, int decimals = 1) {
  return Format(spread.median, decimals) + " (" + Format(spread.lower, decimals) + "–" +
         Format(spread.upper, decimals) + ")";
}

void Row(const std::string& figure, const Spread& a, const Spread& b, double goal,
         int decimals = 1) {
  const double ratio = a.median / b.median;
  std::printf("| %s | %s | %s | %.2f | %s | %s |\n", figure.c_str(), Cell(a, decimals).c_str(),
              Cell(b, decimals).c_str(), ratio, goal > 0 ? ("≤ " + Format(goal, 2)).c_str() : "",
              goal <= 0       ? ""
              : ratio <= goal ? "yes"
                              : "**no**");
}

// "count download-MB installed-MB", as bench/run-native-bench.sh works them out.
void InstallRows(const std::string& after, const std::string& before) {
  double a[3] = {}, b[3] = {};
  if (std::sscanf(after.c_str(), "%lf %lf %lf", &a[0], &a[1], &a[2]) != 3 ||
      std::sscanf(before.c_str(), "%lf %lf %lf", &b[0], &b[1], &b[2]) != 3 || !a[0] || !b[0]) {
    std::printf(
        "| `make run` on a fresh Debian 12: packages | not measured (no apt) |  |  |  |  |\n");
    return;
  }
  const char* names[3] = {"packages", "MB downloaded", "MB installed"};
  for (int i = 0; i < 3; ++i) {
    std::printf(
        "| `make run` on a fresh Debian 12: %s (B: the Wine route) | %s | %s | %.2f |  |  |\n",
        names[i], Format(a[i], i ? 1 : 0).c_str(), Format(b[i], i ? 1 : 0).c_str(), a[i] / b[i]);
  }
}

std::string Hex(std::uint32_t colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour));
  return text;
}

void PrintNotes(const Program& native, const Program& bare, const Program& wine) {
  std::string stack;
  for (const std::string& name : wine.stackProcesses)
    stack += (stack.empty() ? "" : ", ") + name;
  std::printf(
      "\n- Turns: after one unrecorded start each, every round starts Wine's program first, then "
      "the native program and the bare window, which of the two comes right after Wine "
      "flipping each round (a start right after Wine's is slowed by Wine's processes still at "
      "work); the press timers alternate, the first flipping each run. Before each of Wine's "
      "starts the bench prefix's server is ended (`wineserver -k`), so it starts the whole route: "
      "server, services and the program.\n"
      "- Start-up: from just before posix_spawnp (Wine: `wine penplot.exe`, the 64-bit build) "
      "until the X server, read with XGetImage every millisecond, shows the face colour in two "
      "opposite corners of the window's client area and at least 3 colours in the button's "
      "rectangle. The colours are those each window settled on in its first start: native %s, "
      "bare GtkApplication %s, Wine %s.\n"
      "- Memory: VmRSS and Pss of the program's process 250 ms after the curve is on the screen, "
      "pressed "
      "with a real click (XTEST); the bare window 250 ms after it is painted. Under Wine that "
      "process is penplot.exe itself (the wine loader becomes it); the whole stack is every "
      "process of the bench's Wine prefix: %s. Σ PSS shares shared pages out, so the "
      "processes' figures add up; A's PSS is the native process's own share.\n"
      "- A press: bench/native/press_timer, one source for both platforms over ui/main2 and the "
      "platform's backend: the main window made and shown as the program does, 20 untimed "
      "presses, then steady_clock around each of 1000 TForm1::Button1Click calls with messages "
      "handled between, untimed; a run counts only if the curve is in the picture. Wine runs "
      "the 64-bit build: the 32-bit product runs here only through qemu emulation.\n"
      "- Packages: `apt-get install --simulate --no-install-recommends` against an empty package "
      "database with this machine's Priority: required packages (a Debian 12 base) asked for "
      "alongside; counted is what a list adds to that base, sized by apt-cache's Size "
      "(downloaded) and Installed-Size. B: cmake/install-deps.sh's list at commit 98bb67c, "
      "when `make run` meant Wine; A: `install-deps.sh run`.\n",
      Hex(native.face).c_str(), Hex(bare.face).c_str(), Hex(wine.face).c_str(), stack.c_str());
}

int Run(const std::map<std::string, std::string>& options) {
  const int rounds = std::atoi(Option(options, "--rounds").c_str());
  const int pressRuns = std::atoi(Option(options, "--press-runs").c_str());
  const std::string winePrefix = Option(options, "--wine-prefix");
  Program native{"native penplot", {Option(options, "--native")}, true};
  Program bare{"bare GtkApplication window", {Option(options, "--bare")}, false};
  Program wine{"penplot.exe under Wine", {"wine", Option(options, "--windows-exe")}, true};
  const std::vector<Program*> programs{&native, &bare, &wine};

  gtktest::XDisplay display;
  for (Program* program : programs) {
    Progress("warming up " + program->name);
    Launch(display, *program, "", false);
    Progress(program->name + " settles on face colour " + Hex(program->face));
  }
  // Wine's processes are still busy for a while after its window has gone:
  // what starts next starts slower. Wine goes first in each round, and the
  // native program and the bare window take turns to follow it: over an even
  // number of rounds each of the two follows Wine and the other one as often.
  for (int round = 0; round < rounds; ++round) {
    Launch(display, wine, winePrefix, true);
    Launch(display, round % 2 ? bare : native, "", true);
    Launch(display, round % 2 ? native : bare, "", true);
    Progress("round " + std::to_string(round + 1) + ": " + Format(native.startMs.back()) + " / " +
             Format(bare.startMs.back()) + " / " + Format(wine.startMs.back()) + " ms");
  }

  const std::string nativeTimer = Quoted(Option(options, "--press-native"));
  const std::string wineTimer = "wine " + Quoted(Option(options, "--press-windows"));
  std::vector<double> nativePress, winePress;
  for (int run = 0; run < pressRuns; ++run) {
    if (run % 2 == 0)
      nativePress.push_back(TimePresses(nativeTimer));
    winePress.push_back(TimePresses(wineTimer));
    if (run % 2 == 1)
      nativePress.push_back(TimePresses(nativeTimer));
    Progress("press run " + std::to_string(run + 1) + ": " + Format(nativePress.back()) + " / " +
             Format(winePress.back()) + " us");
  }

  const std::string n = std::to_string(rounds);
  std::printf("| Figure, median (IQR) | A: native penplot | B | A/B | Goal | Met |\n");
  std::printf("|---|--:|--:|--:|---|---|\n");
  // What a Linux user runs for the Windows build is the whole route: Wine's
  // server and services started with the program, all of them resident.
  Row("Start-up to the painted window, ms, of " + n +
          " (B: `wine penplot.exe` with no Wine running: its server, services and the program)",
      SpreadOf(native.startMs), SpreadOf(wine.startMs), kGoalAgainstWineStart);
  Row("Memory after a press, PSS KiB, of " + n + " (B: the whole Wine route, Σ PSS of its " +
          std::to_string(wine.stackProcesses.size()) + " processes)",
      SpreadOf(native.proportionalKiB), SpreadOf(wine.stackProportionalKiB), kGoalAgainstWineMemory,
      0);
  Row("… RSS KiB (B: the penplot.exe process alone, RSS)", SpreadOf(native.residentKiB),
      SpreadOf(wine.residentKiB), 0, 0);
  Row("A press, µs, of " + std::to_string(pressRuns) +
          " runs of 1000 (B: the same timer, 64-bit, under Wine)",
      SpreadOf(nativePress), SpreadOf(winePress), 0.5);
  Row("Start-up to the painted window, ms, of " + n +
          " (B: bare GtkApplication window, same button)",
      SpreadOf(native.startMs), SpreadOf(bare.startMs), 1.10);
  Row("Memory, RSS KiB, of " + n + " (A after a press, B: bare GtkApplication window)",
      SpreadOf(native.residentKiB), SpreadOf(bare.residentKiB), 1.10, 0);
  InstallRows(Option(options, "--install-after"), Option(options, "--install-before"));
  PrintNotes(native, bare, wine);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(ParseOptions(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "native bench: %s\n", error.what());
    return 1;
  }
}
