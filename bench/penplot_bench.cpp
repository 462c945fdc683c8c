// The benchmark driver: measures the program against its baselines and
// prints one Markdown table. A and B always take turns, and every figure
// is given with its spread.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_common.h"
#include "bench/child_program.h"
#include "bench/press_bench.h"
#include "bench/statistics.h"
#include "tests/support/launched_program.h"
#include "tests/support/messages.h"
#include "winkit/win32/win32_api.h"

namespace {

using bench::BrokenMeasurement;

constexpr int kMinimumRuns = 10;
constexpr int kLeakPresses = 10000;
// Wine's first start of a program in a fresh server is much slower; it is
// run once each way and not counted.
constexpr int kWarmUpRuns = 1;
constexpr double kStartTimeout = 30, kPressTimeout = 10;
// Time for late work after the picture is up to settle before weighing.
constexpr DWORD kSettleMilliseconds = 250;

struct Options {
  std::wstring program, bare, exe32, exe64;
  std::string about;
  // Start-ups are noisy: as many pairs of them as the time allows, but at
  // least `startPairs`; the first few also press and weigh (the working set
  // hardly varies). Presses are cheap: many short runs, each one ratio.
  int startPairs = 21;
  int maxStartPairs = 201;
  int weighPairs = 11;
  int budgetSeconds = 140;
  int pressRuns = 41;
  int pressesPerRun = 200;
};

Options ParseOptions(int argc, wchar_t** argv) {
  Options options;
  std::map<std::wstring, std::wstring*> paths{{L"--program", &options.program},
                                              {L"--bare", &options.bare},
                                              {L"--exe32", &options.exe32},
                                              {L"--exe64", &options.exe64}};
  std::map<std::wstring, int*> counts{
      {L"--start-pairs", &options.startPairs}, {L"--max-start-pairs", &options.maxStartPairs},
      {L"--weigh-pairs", &options.weighPairs}, {L"--budget-seconds", &options.budgetSeconds},
      {L"--press-runs", &options.pressRuns},   {L"--presses-per-run", &options.pressesPerRun}};
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::wstring name = argv[i], value = argv[i + 1];
    if (auto path = paths.find(name); path != paths.end()) {
      *path->second = wintest::DosPath(value);
    } else if (auto count = counts.find(name); count != counts.end()) {
      *count->second = std::max(kMinimumRuns, _wtoi(value.c_str()));
    } else if (name == L"--about") {
      options.about = bench::Narrow(value);
    } else {
      throw BrokenMeasurement("unknown option " + bench::Narrow(name));
    }
  }
  for (const auto& [name, path] : paths) {
    if (path->empty())
      throw BrokenMeasurement("missing " + bench::Narrow(name));
  }
  options.startPairs = std::max(options.startPairs, options.weighPairs);
  options.maxStartPairs = std::max(options.maxStartPairs, options.startPairs);
  return options;
}

struct ChildRun {
  double startSeconds = 0;
  // When weighed: 0 otherwise, and the VmRSS 0 when the Linux process was
  // not found.
  double workingSetBytes = 0;
  double residentBytes = 0;
};

// Starts that Wine refused now and then on a busy machine (CreateProcessW
// failing, error 1359 seen) and that were tried again.
int refusedStarts = 0;

// One start; when `weigh`, the program (pressed once if `press`) is given
// time to settle and its working set is read. A start refused once is tried
// again and counted; refused twice in a row, it ends the bench.
ChildRun RunOnce(const std::wstring& path, const wchar_t* windowClass, bool press, bool weigh) {
  std::optional<bench::ChildProgram> started;
  for (int attempt = 0; !started; ++attempt) {
    try {
      started.emplace(path, windowClass);
    } catch (const std::runtime_error& error) {
      if (attempt > 0 || !std::string_view(error.what()).starts_with("CreateProcessW failed"))
        throw;
      ++refusedStarts;
      bench::Progress(std::string("a start was refused and is tried again: ") + error.what());
    }
  }
  bench::ChildProgram& child = *started;
  ChildRun run;
  run.startSeconds = child.WaitUntilPainted(kStartTimeout);
  if (weigh) {
    if (press)
      child.PressAndWaitForCurve(kPressTimeout);
    ::Sleep(kSettleMilliseconds);
    run.workingSetBytes = static_cast<double>(child.WorkingSetBytes());
    run.residentBytes = static_cast<double>(child.ResidentBytesFromProc());
  }
  return run;  // the child is ended as it goes
}

// Start-ups and working sets of A and B in pairs, the order flipping each
// pair, so that a slow spell of the machine falls on both alike.
struct StartFigures {
  std::vector<double> programMs, bareMs, startRatios;
  std::vector<double> programKiB, bareKiB, memoryRatios;
  // Largest gap between Windows' working set and the Linux VmRSS read right
  // after it, and whether VmRSS could be read every time.
  double largestProcGapKiB = 0;
  bool procFound = true;
};

// Stops adding pairs once `deadline` has passed.
StartFigures RunStartPairs(const Options& options, bench::Clock::time_point deadline) {
  const auto program = [&](bool weigh) { return RunOnce(options.program, L"TForm1", true, weigh); };
  const auto bare = [&](bool weigh) { return RunOnce(options.bare, L"BareWindow", false, weigh); };
  for (int run = 0; run < kWarmUpRuns; ++run) {
    program(false);
    bare(false);
  }
  StartFigures figures;
  for (int pair = 0; pair < options.maxStartPairs; ++pair) {
    if (pair >= options.startPairs && bench::Clock::now() > deadline)
      break;
    ChildRun a, b;
    const bool weigh = pair < options.weighPairs;
    if (pair % 2 == 0) {
      a = program(weigh);
      b = bare(weigh);
    } else {
      b = bare(weigh);
      a = program(weigh);
    }
    figures.programMs.push_back(a.startSeconds * 1000);
    figures.bareMs.push_back(b.startSeconds * 1000);
    figures.startRatios.push_back(a.startSeconds / b.startSeconds);
    if ((pair + 1) % 10 == 0) {
      bench::Progress("start-up pair " + std::to_string(pair + 1) + ": " +
                      std::to_string(std::lround(a.startSeconds * 1000)) + " vs " +
                      std::to_string(std::lround(b.startSeconds * 1000)) + " ms");
    }
    if (!weigh)
      continue;
    figures.programKiB.push_back(a.workingSetBytes / 1024);
    figures.bareKiB.push_back(b.workingSetBytes / 1024);
    figures.memoryRatios.push_back(a.workingSetBytes / b.workingSetBytes);
    for (const ChildRun& run : {a, b}) {
      if (run.residentBytes > 0) {
        figures.largestProcGapKiB = std::max(
            figures.largestProcGapKiB, std::fabs(run.workingSetBytes - run.residentBytes) / 1024);
      } else {
        figures.procFound = false;
      }
    }
  }
  return figures;
}

double FileKiB(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    throw BrokenMeasurement("cannot read the size of " + bench::Narrow(path));
  }
  const auto bytes =
      (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return static_cast<double>(bytes) / 1024;
}

std::string WineVersion() {
  using Version = const char*(__cdecl*)();
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  auto version = ntdll ? reinterpret_cast<Version>(
                             reinterpret_cast<void*>(::GetProcAddress(ntdll, "wine_get_version")))
                       : nullptr;
  return version ? std::string("Wine ") + version() : "Windows";
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.*f", decimals, value);
  return text;
}

std::string Goal(bool met) {
  return met ? "yes" : "**no**";
}

void Row(const std::string& figure, const std::string& a, const std::string& b,
         const std::string& ratio, const std::string& goal, const std::string& met) {
  std::printf("| %s | %s | %s | %s | %s | %s |\n", figure.c_str(), a.c_str(), b.c_str(),
              ratio.c_str(), goal.c_str(), met.c_str());
}

// A and B as medians with their spreads; A/B as the median of the ratios
// taken pair by pair (or run by run), which the goal is held to.
void RatioRow(const std::string& figure, const std::vector<double>& a, const std::vector<double>& b,
              const std::vector<double>& ratios, int decimals, double goal) {
  const bench::Spread ratio = bench::SpreadOf(ratios);
  Row(figure, bench::WithSpread(bench::SpreadOf(a), decimals),
      bench::WithSpread(bench::SpreadOf(b), decimals), bench::WithSpread(ratio, 3),
      "A/B ≤ " + Fixed(goal, 2), Goal(ratio.median <= goal));
}

// Start-ups on a shared machine: other processes only ever add time, and a
// pair's ratio swings widely with them. The quarter of each side's starts
// least touched by them, the lower quartile, is compared; the median of the
// pairs' ratios is shown beside it.
void StartRow(const std::string& figure, const std::vector<double>& a, const std::vector<double>& b,
              const std::vector<double>& ratios, double goal) {
  const bench::Spread sa = bench::SpreadOf(a), sb = bench::SpreadOf(b);
  const bench::Spread pairs = bench::SpreadOf(ratios);
  const double ratio = sa.lowerQuartile / sb.lowerQuartile;
  Row(figure, Fixed(sa.lowerQuartile, 1) + "; " + bench::WithSpread(sa, 1),
      Fixed(sb.lowerQuartile, 1) + "; " + bench::WithSpread(sb, 1),
      Fixed(ratio, 3) + "; pairs " + bench::WithSpread(pairs, 3), "A/B ≤ " + Fixed(goal, 2),
      Goal(ratio <= goal));
}

void CountRow(const std::string& figure, int afterOne, int afterMany) {
  Row(figure, std::to_string(afterOne) + " / " + std::to_string(afterMany), "", "", "equal",
      Goal(afterOne == afterMany));
}

int Run(const Options& options) {
  const bench::Clock::time_point began = bench::Clock::now();
  // Inside this process first, while no other program competes for the CPU.
  const bench::PressFigures press =
      bench::RunPressBench(options.pressRuns, options.pressesPerRun, kLeakPresses);
  wintest::PumpMessages();  // whatever the closed windows left queued
  const StartFigures starts =
      RunStartPairs(options, began + std::chrono::seconds(options.budgetSeconds));
  const double kib32 = FileKiB(options.exe32), kib64 = FileKiB(options.exe64);
  const std::string pairs = std::to_string(starts.programMs.size()) + " pairs";
  const std::string weighed = std::to_string(options.weighPairs) + " pairs";

  std::printf("### Benchmark\n\n%s · %s on Xvfb · 64-bit build · %.0f s\n\n", options.about.c_str(),
              WineVersion().c_str(), bench::SecondsBetween(began, bench::Clock::now()));
  std::printf("| Figure | A: penplot | B: baseline | A/B | Goal | Met |\n");
  std::printf("|---|--:|--:|--:|---|---|\n");
  StartRow("Start-up to the painted main window, ms: lower quartile; median (IQR) of " + pairs +
               " (B: the same window and button in plain Win32, same manifest and icon)",
           starts.programMs, starts.bareMs, starts.startRatios, 1.05);
  RatioRow("A press, µs; " + std::to_string(options.pressRuns) + " runs of " +
               std::to_string(options.pressesPerRun) +
               " (B: the same press as a plain Win32 program)",
           press.programMicros, press.baselineMicros, press.ratios, 1, 1.05);
  RatioRow("Working set after one press, KiB; " + weighed +
               " (B: the same window and button in plain Win32, same manifest and icon)",
           starts.programKiB, starts.bareKiB, starts.memoryRatios, 0, 1.25);
  Row("penplot.exe, 32-bit, KiB", Fixed(kib32, 1), "", "", "< 256", Goal(kib32 < 256));
  Row("penplot.exe, 64-bit, KiB", Fixed(kib64, 1), "", "", "< 256", Goal(kib64 < 256));
  CountRow("GDI objects held after 1 / 10,000 presses", press.objects.afterOne.gdi,
           press.objects.afterMany.gdi);
  CountRow("USER objects held after 1 / 10,000 presses", press.objects.afterOne.user,
           press.objects.afterMany.user);
  std::printf("\nStarts Wine refused once and that were tried again: %d.\n", refusedStarts);

  std::printf(
      "\n- Each figure is a median with its interquartile range (IQR). A/B is the median of "
      "the ratios taken pair by pair (start-up, memory) or run by run (presses), so that A and "
      "B measured side by side are compared; the goal is held to it.\n"
      "- Start-up: A and B take turns, the order flipping each pair, after one unrecorded "
      "warm-up each, as many pairs as %d s allow (at least %d); the first %d also press A and "
      "weigh both. From just before "
      "CreateProcessW until the screen, read back through the "
      "screen DC every millisecond, shows the window's client area filled (face colour in two "
      "opposite corners) and each child window drawn (at least 3 colours). B is the same "
      "window written straight against user32: the program's size and place, the same push "
      "button (themed controls, caption, font, focus), built with the same compiler options "
      "and carrying the program's own manifest (app/penplot.manifest) and icon, which its "
      "window class shows as the program's do.\n"
      "- A press: inside the bench process, which carries the same manifest. A is a click "
      "told to the shown main window as its button tells it (WM_COMMAND, BN_CLICKED), "
      "through the window procedure to TForm1::Button1Click. B is the same press written "
      "against plain Win32 and told to its own window the same way: on a DIB section of "
      "536×297, CreatePen/SelectObject/MoveToEx/LineTo for the axes and the curve, the "
      "curve's rows worked out during the press with the same extended-precision maths "
      "(plot::CurveRow), CreateFont/ExtTextOutW for the caption, then one InvalidateRect "
      "of its own shown window. They take turns press by press; the "
      "repaint each asked for is handled after it, untimed. A run's figure is its median "
      "press. B's picture %s A's%s.\n"
      "- Working set: in those pairs, GetProcessMemoryInfo on the running program %lu ms after the "
      "plot (A, "
      "pressed with BM_CLICK) or the empty window (B) is on the screen. %s\n"
      "- Objects: counted inside the bench process around its own presses, as %s. Leaking 10 "
      "pens moved the GDI count by 10, 10 menus and 10 windows the USER count by 20.\n"
      "- Sizes: the files build/win32/penplot.exe and build/win64/penplot.exe.\n",
      options.budgetSeconds, options.startPairs, options.weighPairs,
      press.samePicture ? "matches" : "does NOT match", press.samePicture ? " pixel for pixel" : "",
      static_cast<unsigned long>(kSettleMilliseconds),
      starts.procFound ? ("Wine fills it from the Linux process's VmRSS; /proc/<pid>/status read "
                          "right after agreed within " +
                          Fixed(starts.largestProcGapKiB, 0) + " KiB.")
                             .c_str()
                       : "Its Linux process could not be found in /proc to cross-check it.",
      wintest::GuiObjectCountMethod());
  return press.samePicture ? 0 : 3;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    return Run(ParseOptions(argc, argv));
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "penplot_bench: %s\n", error.what());
    return 2;
  }
}
