// The benchmark driver: measures the program against its baselines and
// prints one Markdown table. Every timed figure is the median of several
// runs with the program and its baseline taking turns.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_common.h"
#include "bench/child_program.h"
#include "bench/gui_objects.h"
#include "bench/press_bench.h"
#include "winkit/win32/win32_api.h"

namespace {

using bench::BrokenMeasurement;

constexpr int kMinimumRuns = 10;
constexpr int kPressesPerRun = 1000;
constexpr int kLeakPresses = 10000;
constexpr int kCurvePoints = 532;  // columns 5 to 536 of the picture
// Wine's first start of a program in a fresh server is much slower; it is
// run once each way and not counted.
constexpr int kWarmUpRuns = 1;
constexpr double kStartTimeout = 30, kPressTimeout = 10, kCloseTimeout = 10;
// Time for late work after the picture is up to settle before weighing.
constexpr DWORD kSettleMilliseconds = 250;

struct Options {
  std::wstring program, bare, exe32, exe64;
  std::string about;
  // Start-ups are cheap and noisy, presses dear: more runs of the first.
  int startRuns = 41;
  int pressRuns = 11;
};

Options ParseOptions(int argc, wchar_t** argv) {
  Options options;
  std::map<std::wstring, std::wstring*> paths{{L"--program", &options.program},
                                              {L"--bare", &options.bare},
                                              {L"--exe32", &options.exe32},
                                              {L"--exe64", &options.exe64}};
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::wstring name = argv[i], value = argv[i + 1];
    if (auto path = paths.find(name); path != paths.end()) {
      *path->second = bench::WindowsPath(value);
    } else if (name == L"--about") {
      options.about = bench::Narrow(value);
    } else if (name == L"--start-runs") {
      options.startRuns = std::max(kMinimumRuns, _wtoi(value.c_str()));
    } else if (name == L"--press-runs") {
      options.pressRuns = std::max(kMinimumRuns, _wtoi(value.c_str()));
    } else {
      throw BrokenMeasurement("unknown option " + bench::Narrow(name));
    }
  }
  for (const auto& [name, path] : paths) {
    if (path->empty())
      throw BrokenMeasurement("missing " + bench::Narrow(name));
  }
  return options;
}

struct ChildFigures {
  std::vector<double> startSeconds;
  std::vector<double> workingSetBytes;
  // Largest gap between Windows' working set and the Linux VmRSS read right
  // after it, and whether VmRSS could be read at all.
  double largestProcGapBytes = 0;
  bool procFound = true;
};

void RunOnce(const std::wstring& path, const wchar_t* windowClass, bool press,
             ChildFigures* record) {
  bench::ChildProgram child(path, windowClass);
  const double start = child.WaitUntilPainted(kStartTimeout);
  if (press)
    child.PressAndWaitForCurve(kPressTimeout);
  ::Sleep(kSettleMilliseconds);
  const double workingSet = static_cast<double>(child.WorkingSetBytes());
  const double resident = static_cast<double>(child.ResidentBytesFromProc());
  child.Close(kCloseTimeout);
  bench::Progress(bench::Narrow(path) + ": " + std::to_string(std::lround(start * 1000)) + " ms, " +
                  std::to_string(std::lround(workingSet / 1024)) + " KiB");
  if (!record)
    return;
  record->startSeconds.push_back(start);
  record->workingSetBytes.push_back(workingSet);
  if (resident > 0) {
    record->largestProcGapBytes =
        std::max(record->largestProcGapBytes, std::fabs(workingSet - resident));
  } else {
    record->procFound = false;
  }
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

void RatioRow(const std::string& figure, double a, double b, int decimals, double goal) {
  const double ratio = a / b;
  Row(figure, Fixed(a, decimals), Fixed(b, decimals), Fixed(ratio, 2), "A/B ≤ " + Fixed(goal, 2),
      Goal(ratio <= goal));
}

void CountRow(const std::string& figure, int afterOne, int afterMany) {
  Row(figure, std::to_string(afterOne) + " / " + std::to_string(afterMany), "", "", "equal",
      Goal(afterOne == afterMany));
}

int Run(const Options& options) {
  // Inside this process first, while no other program competes for the CPU.
  const bench::PressFigures press =
      bench::RunPressBench(options.pressRuns, kPressesPerRun, kLeakPresses);
  bench::PumpMessages();  // whatever the closed main window left queued

  ChildFigures program, bare;
  for (int run = 0; run < kWarmUpRuns; ++run) {
    RunOnce(options.program, L"TForm1", true, nullptr);
    RunOnce(options.bare, L"BareWindow", false, nullptr);
  }
  for (int run = 0; run < options.startRuns; ++run) {
    if (run % 2 == 0) {
      RunOnce(options.program, L"TForm1", true, &program);
      RunOnce(options.bare, L"BareWindow", false, &bare);
    } else {
      RunOnce(options.bare, L"BareWindow", false, &bare);
      RunOnce(options.program, L"TForm1", true, &program);
    }
  }
  const double kib32 = FileKiB(options.exe32), kib64 = FileKiB(options.exe64);
  const double procGap = std::max(program.largestProcGapBytes, bare.largestProcGapBytes) / 1024;
  const std::string starts = std::to_string(options.startRuns);

  std::printf("### Benchmark\n\n%s · %s on Xvfb · 64-bit build\n\n", options.about.c_str(),
              WineVersion().c_str());
  std::printf("| Figure | A: penplot | B: baseline | A/B | Goal | Met |\n");
  std::printf("|---|--:|--:|--:|---|---|\n");
  RatioRow("Start-up to the painted main window, ms; median of " + starts + " (B: bare window)",
           bench::Median(program.startSeconds) * 1000, bench::Median(bare.startSeconds) * 1000, 1,
           1.10);
  RatioRow("A press, µs; median of " + std::to_string(options.pressRuns) + " runs of " +
               std::to_string(kPressesPerRun) + " (B: the same GDI calls made directly)",
           press.programMicros, press.directMicros, 1, 1.05);
  Row("… of A: the curve's " + std::to_string(kCurvePoints) + " sine and cosine pairs, µs",
      Fixed(press.mathsMicros, 1), "", "", "", "");
  Row("… of A: the picture area's one repaint request, µs", Fixed(press.repaintRequestMicros, 1),
      "", "", "", "");
  const double drawing = press.programMicros - press.mathsMicros - press.repaintRequestMicros;
  Row("A press less those two parts, µs (B as above)", Fixed(drawing, 1),
      Fixed(press.directMicros, 1), Fixed(drawing / press.directMicros, 2), "", "");
  RatioRow("Working set after one press, KiB; median of " + starts + " (B: bare window)",
           bench::Median(program.workingSetBytes) / 1024,
           bench::Median(bare.workingSetBytes) / 1024, 0, 1.25);
  Row("penplot.exe, 32-bit, KiB", Fixed(kib32, 1), "", "", "< 256", Goal(kib32 < 256));
  Row("penplot.exe, 64-bit, KiB", Fixed(kib64, 1), "", "", "< 256", Goal(kib64 < 256));
  CountRow("GDI objects held after 1 / 10,000 presses", press.objects.afterOne.gdi,
           press.objects.afterMany.gdi);
  CountRow("USER objects held after 1 / 10,000 presses", press.objects.afterOne.user,
           press.objects.afterMany.user);

  std::printf(
      "\n- Start-ups: A and B take turns, the order flipping each run, after one unrecorded "
      "warm-up each. Presses: A, B and the two parts below are timed one after another, the "
      "first of them rotating, 1000 times a run, so a slow spell of the machine falls on all "
      "alike.\n"
      "- Start-up: from just before CreateProcessW until the screen, read back through the "
      "screen DC every millisecond, shows the window's client area filled (face colour in two "
      "opposite corners) and each child window drawn (at least 3 colours).\n"
      "- A press: QueryPerformanceCounter around each TForm1::Button1Click on the shown main "
      "window, inside the bench process; messages are handled between presses, untimed. B "
      "makes the same CreatePen/SelectObject/MoveToEx/LineTo/CreateFont/ExtTextOutW calls on "
      "a 536×297 DIB section with the curve's points worked out beforehand; its picture %s "
      "the program's%s.\n"
      "- The parts of a press B leaves out, timed with the presses: the curve's rows alone "
      "(plot::CurveRow for columns 5 to 536; a press may neither table nor cache them), and "
      "InvalidateRect of the picture area on the shown window (one per press; under Wine a "
      "round trip to the wineserver). B needs neither: its points are worked out beforehand "
      "and no window shows its DIB.\n"
      "- Working set: GetProcessMemoryInfo on the running program %lu ms after the plot (A, "
      "pressed with BM_CLICK) or the empty window (B) is on the screen. %s\n"
      "- Objects: counted inside the bench process around its own presses, as %s. Leaking 10 "
      "pens moved the GDI count by 10, 10 menus and 10 windows the USER count by 20.\n"
      "- Sizes: the files build/win32/penplot.exe and build/win64/penplot.exe.\n",
      press.samePicture ? "matches" : "does NOT match", press.samePicture ? " pixel for pixel" : "",
      static_cast<unsigned long>(kSettleMilliseconds),
      program.procFound && bare.procFound
          ? ("Wine fills it from the Linux process's VmRSS; /proc/<pid>/status read right "
             "after agreed within " +
             Fixed(procGap, 0) + " KiB.")
                .c_str()
          : "Its Linux process could not be found in /proc to cross-check it.",
      bench::GuiObjectCountMethod());
  return 0;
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
