// The benchmark driver: measures the program against its baselines and
// prints one Markdown table. Every timed figure is the median of several
// runs with the program and its baseline taking turns.
#include "winkit/win32_api.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_common.h"
#include "bench/child_program.h"
#include "bench/gui_objects.h"
#include "bench/press_bench.h"

namespace {

using bench::BrokenMeasurement;

constexpr int kMinimumRuns = 10;
constexpr int kPressesPerRun = 1000;
constexpr int kLeakPresses = 10000;
// Wine's first start of a program in a fresh server is much slower; it is
// run once each way and not counted.
constexpr int kWarmUpRuns = 1;
constexpr double kStartTimeout = 30, kPressTimeout = 10, kCloseTimeout = 10;
// Time for late work after the picture is up to settle before weighing.
constexpr DWORD kSettleMilliseconds = 250;

struct Options {
  std::wstring program, bare, exe32, exe64;
  std::string about;
  int runs = 15;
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
    } else if (name == L"--runs") {
      options.runs = std::max(kMinimumRuns, _wtoi(value.c_str()));
    } else {
      throw BrokenMeasurement("unknown option " + bench::Narrow(name));
    }
  }
  for (const auto& [name, path] : paths) {
    if (path->empty()) throw BrokenMeasurement("missing " + bench::Narrow(name));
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
  if (press) child.PressAndWaitForCurve(kPressTimeout);
  ::Sleep(kSettleMilliseconds);
  const double workingSet = static_cast<double>(child.WorkingSetBytes());
  const double resident = static_cast<double>(child.ResidentBytesFromProc());
  child.Close(kCloseTimeout);
  if (!record) return;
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
  const auto bytes = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) |
                     data.nFileSizeLow;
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

const char* Met(bool met) { return met ? "yes" : "**no**"; }

void Row(const std::string& figure, const std::string& a, const std::string& b,
         const std::string& ratio, const std::string& goal, const char* met) {
  std::printf("| %s | %s | %s | %s | %s | %s |\n", figure.c_str(), a.c_str(), b.c_str(),
              ratio.c_str(), goal.c_str(), met);
}

int Run(const Options& options) {
  // Inside this process first, while no other program competes for the CPU.
  const bench::PressFigures press = bench::RunPressBench(options.runs, kPressesPerRun, kLeakPresses);
  bench::PumpMessages();  // whatever the closed main window left queued

  ChildFigures program, bare;
  for (int run = 0; run < kWarmUpRuns; ++run) {
    RunOnce(options.program, L"TForm1", true, nullptr);
    RunOnce(options.bare, L"BareWindow", false, nullptr);
  }
  for (int run = 0; run < options.runs; ++run) {
    if (run % 2 == 0) {
      RunOnce(options.program, L"TForm1", true, &program);
      RunOnce(options.bare, L"BareWindow", false, &bare);
    } else {
      RunOnce(options.bare, L"BareWindow", false, &bare);
      RunOnce(options.program, L"TForm1", true, &program);
    }
  }
  const double kib32 = FileKiB(options.exe32), kib64 = FileKiB(options.exe64);

  const double startA = bench::Median(program.startSeconds) * 1000;
  const double startB = bench::Median(bare.startSeconds) * 1000;
  const double memoryA = bench::Median(program.workingSetBytes) / 1024;
  const double memoryB = bench::Median(bare.workingSetBytes) / 1024;
  const double startRatio = startA / startB, pressRatio = press.programMicros / press.directMicros;
  const double memoryRatio = memoryA / memoryB;
  const auto counts = [](const bench::GuiObjects& one, const bench::GuiObjects& many, int of) {
    return std::to_string(of == 0 ? one.gdi : one.user) + " / " +
           std::to_string(of == 0 ? many.gdi : many.user);
  };

  std::printf("### penplot benchmark\n\n");
  std::printf("%s · %s, Xvfb · 64-bit build; medians of %d runs, program (A) and baseline (B) "
              "taking turns\n\n",
              options.about.c_str(), WineVersion().c_str(), options.runs);
  std::printf("| Figure | A: penplot | B: baseline | A/B | Goal | Met |\n");
  std::printf("|---|--:|--:|--:|---|---|\n");
  Row("Start-up to painted main window, ms (B: bare window)", Fixed(startA, 1), Fixed(startB, 1),
      Fixed(startRatio, 2), "A/B ≤ 1.10", Met(startRatio <= 1.10));
  Row("A press, µs per press (B: the same GDI calls, points precomputed)",
      Fixed(press.programMicros, 1), Fixed(press.directMicros, 1), Fixed(pressRatio, 2),
      "A/B ≤ 1.05", Met(pressRatio <= 1.05));
  Row("Working set after one press, KiB (B: bare window)", Fixed(memoryA, 0), Fixed(memoryB, 0),
      Fixed(memoryRatio, 2), "A/B ≤ 1.25", Met(memoryRatio <= 1.25));
  Row("penplot.exe, 32-bit, KiB on disk", Fixed(kib32, 1), "", "", "< 256", Met(kib32 < 256));
  Row("penplot.exe, 64-bit, KiB on disk", Fixed(kib64, 1), "", "", "< 256", Met(kib64 < 256));
  Row("GDI objects held after 1 / 10,000 presses",
      counts(press.afterOnePress, press.afterManyPresses, 0), "", "", "equal",
      Met(press.afterOnePress.gdi == press.afterManyPresses.gdi));
  Row("USER objects held after 1 / 10,000 presses",
      counts(press.afterOnePress, press.afterManyPresses, 1), "", "", "equal",
      Met(press.afterOnePress.user == press.afterManyPresses.user));

  std::printf(
      "\nStart-up: from just before CreateProcess until the screen (read back through the "
      "screen DC) shows the main window's client area filled with the face colour and each "
      "child window painted; polled every millisecond, one unrecorded warm-up run each. "
      "A press: QueryPerformanceCounter around TForm1::Button1Click on the shown main window "
      "inside this process, %d presses per run, messages handled between presses; B draws the "
      "same picture (%s) with CreatePen/SelectObject/MoveToEx/LineTo/CreateFont/ExtTextOutW on "
      "a 536×297 DIB section. Working set: GetProcessMemoryInfo %d ms after the plot (A, "
      "pressed with BM_CLICK) or the window (B) is on the screen; %s. Objects: counted in "
      "this process around its own presses, by %s; the count was checked to move by leaking "
      "10 pens, 10 menus and 10 windows.\n",
      kPressesPerRun, press.samePicture ? "pixel for pixel" : "NOT pixel for pixel",
      static_cast<int>(kSettleMilliseconds),
      program.procFound && bare.procFound
          ? ("Wine reports the Linux process's VmRSS, which /proc/<pid>/status confirmed to "
             "within " +
             Fixed(std::max(program.largestProcGapBytes, bare.largestProcGapBytes) / 1024, 0) +
             " KiB")
                .c_str()
          : "the Linux process was not found in /proc to confirm it",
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
