// startup_bench.exe: start-up time and peak working set of zelvan.exe against
// two programs built by the same toolchain, measured in the same run under
// Wine: a bare window, and the window floor, zelvan's main window written out
// in plain Win32, which is what any program showing that window pays. Each
// round starts all three, so each round gives its own ratios; the medians of
// those ratios are compared with the targets, and their quartiles show how
// far the rounds scatter. Also the size of zelvan.exe. Prints its figures;
// asserts nothing.
//
//   startup_bench.exe [--rounds N] [--settle-ms N] [--work DIR] [--zelvan EXE]
//                     [--winvnc EXE] [--bare EXE] [--floor EXE] [--shipped EXE]
//                     [--build TEXT]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "figures.h"
#include "handles.h"
#include "painted_window.h"
#include "program_files.h"
#include "startup_run.h"

namespace {

// Rounds measured after the warm-up runs; --rounds replaces this and must be positive.
constexpr int kDefaultRounds = 15;
// Upper bound for the median per-round ratio of the main program's painted time to the window
// floor's: 1.05 allows 5 percent more.
constexpr double kFloorTimeTarget = 1.05;
// Upper bound for the median per-round ratio of settled peak working set, main program over bare
// window.
constexpr double kWorkingSetTarget = 1.5;
// Limit for the file given with --shipped, compared in bytes: 1.5 * 1048576 = 1572864.
constexpr double kShippedSizeTargetMiB = 1.5;

constexpr char kZelvanCaption[] = "Zelvan";
constexpr char kBareCaption[] = "Bare window";
// The floor shows the same caption as the main program; FindShownWindow tells them apart by
// process id.
constexpr char kFloorCaption[] = "Zelvan";
// A client code of "NISTA" (work without one) keeps the input box away.
constexpr char kSettings[] = "[Main]\r\nKlijent=NISTA\r\nServer=" ZELVAN_SUPPORT_SERVER "\r\n";

// Defaults come from build-time path macros turned into Wine paths; when the macro for the server
// or for the shipped file is empty, that path stays empty, and staging or PrintSize then skip it.
struct Options {
  int rounds = kDefaultRounds;
  bench::RunTimings timings;
  std::string work = bench::WinePath(BENCH_WORK_UNIX_PATH);
  std::string zelvan = bench::WinePath(ZELVAN_EXE_UNIX_PATH);
  std::string winvnc = *WINVNC_EXE_UNIX_PATH ? bench::WinePath(WINVNC_EXE_UNIX_PATH) : "";
  std::string bare = bench::WinePath(BARE_WINDOW_EXE_UNIX_PATH);
  std::string floor = bench::WinePath(WINDOW_FLOOR_EXE_UNIX_PATH);
  std::string shipped = *SHIPPED_EXE_UNIX_PATH ? bench::WinePath(SHIPPED_EXE_UNIX_PATH) : "";
  // What was measured; bench/startup says whether it runs at native speed.
  std::string build = sizeof(void*) == 8 ? "x86_64 under wine64" : "i686 under wine32";
};

// Every option takes a value, so an option name in last place fails, as does an unknown name; atoi
// gives 0 for text that is not a number, which the final check rejects for --rounds.
bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (name == "--rounds") options->rounds = std::atoi(value.c_str());
    else if (name == "--settle-ms") options->timings.settleMs = static_cast<DWORD>(std::atoi(value.c_str()));
    else if (name == "--work") options->work = value;
    else if (name == "--zelvan") options->zelvan = value;
    else if (name == "--winvnc") options->winvnc = value;
    else if (name == "--bare") options->bare = value;
    else if (name == "--floor") options->floor = value;
    else if (name == "--build") options->build = value;
    else if (name == "--shipped") options->shipped = value;
    else return false;
  }
  return options->rounds > 0;
}

// The program copied into a folder of its own under the work folder.
bool StageProgram(const Options& options, const char* label, const char* caption, const std::string& source,
                  const std::string& exeName, bench::StagedProgram* program) {
  program->label = label;
  program->caption = caption;
  // Each program gets a folder named after its label under the work folder, such as work\bare, and
  // its executable goes inside that folder.
  program->folder = options.work + "\\" + label;
  program->exe = program->folder + "\\" + exeName;
  // Replaces any earlier copy at the target, so a rerun starts each program from a freshly staged
  // file.
  if (!bench::MakeFolders(program->folder) || !bench::CopyFileOver(source, program->exe)) {
    std::printf("cannot stage %s in %s\n", source.c_str(), program->folder.c_str());
    return false;
  }
  return true;
}

// Each program in a folder of its own; zelvan also with its settings file
// and, for its button, the stand-in server in ultravnc\.
bool Stage(const Options& options, bench::StagedProgram* bare, bench::StagedProgram* windowFloor,
           bench::StagedProgram* zelvan) {
  // The bare and floor programs keep their source file names, while the main program is always
  // staged under one fixed name.
  const std::string floorExe = bench::FileName(options.floor);
  if (!StageProgram(options, "bare", kBareCaption, options.bare, bench::FileName(options.bare), bare) ||
      !StageProgram(options, "floor", kFloorCaption, options.floor, floorExe, windowFloor) ||
      !StageProgram(options, "zelvan", kZelvanCaption, options.zelvan, "zelvan.exe", zelvan))
    return false;
  // Only the main program gets a settings file; RunOnce rewrites it before every start, so
  // whatever a run writes into it does not reach the next run.
  zelvan->settingsPath = zelvan->folder + "\\Zelvan.ini";
  zelvan->settingsBytes = kSettings;
  // Without a server path no server subfolder is made, and staging still succeeds.
  if (!options.winvnc.empty()) {
    const std::string server = zelvan->folder + "\\ultravnc";
    if (!bench::MakeFolders(server) || !bench::CopyFileOver(options.winvnc, server + "\\winvnc.exe")) {
      std::printf("cannot stage %s in %s\n", options.winvnc.c_str(), server.c_str());
      return false;
    }
  }
  return true;
}

std::string WineVersion() {
  using Getter = const char*(CDECL*)();
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  // Looks up the wine_get_version export of ntdll; the cast goes through void* to turn the FARPROC
  // into the getter type, and a missing export gives "not Wine".
  auto get = ntdll ? reinterpret_cast<Getter>(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")))
                   : nullptr;
  return get ? std::string("Wine ") + get() : std::string("not Wine");
}

double KiB(std::uint64_t bytes) { return static_cast<double>(bytes) / bench::kBytesPerKiB; }

// One program's successful runs, one vector per measure with matching indices; failed runs are
// only counted, so the vectors can be shorter than the round count.
struct Series {
  std::vector<double> shownMs, ms, peakAtPaintKiB, peakKiB;
  int failures = 0;
  // A run that is not ok adds nothing to the vectors, so the medians reflect successful runs only;
  // working-set bytes are stored as KiB.
  void Add(const bench::RunResult& r) {
    if (!r.ok) {
      ++failures;
      return;
    }
    shownMs.push_back(r.startToShownMs);
    ms.push_back(r.startToPaintedMs);
    peakAtPaintKiB.push_back(KiB(r.peakAtPaint));
    peakKiB.push_back(KiB(r.peakSettled));
  }
};

void PrintRun(int round, const bench::StagedProgram& program, const bench::RunResult& r) {
  // The columns line up under the header printed in main.
  if (r.ok)
    std::printf("%5d  %-7s %9.1f %10.1f %14.0f %10.0f\n", round, program.label.c_str(), r.startToShownMs,
                r.startToPaintedMs, KiB(r.peakAtPaint), KiB(r.peakSettled));
  else
    std::printf("%5d  %-7s FAILED: %s\n", round, program.label.c_str(), r.failure.c_str());
  // Flushed after each run, so progress shows while later runs are still going.
  std::fflush(stdout);
}

void PrintMedians(const char* label, const Series& s) {
  // An empty series prints 0 for each median, since Median returns 0 for no values.
  std::printf("median %-7s%9.1f %10.1f %14.0f %10.0f   (%zu runs, %d failed)\n", label,
              bench::Median(s.shownMs), bench::Median(s.ms), bench::Median(s.peakAtPaintKiB),
              bench::Median(s.peakKiB), s.ms.size(), s.failures);
}

// An empty path and a missing file each print a line instead of a size; only the shipped file is
// checked against a target.
void PrintSize(const char* label, const std::string& path, bool withTarget) {
  if (path.empty()) {
    std::printf("%s: not known to this build (give --shipped)\n", label);
    return;
  }
  const auto size = bench::FileSize(path);
  if (!size) {
    std::printf("%s: %s not found\n", label, path.c_str());
    return;
  }
  std::printf("%s: %s", label, bench::SizeText(*size).c_str());
  if (withTarget) {
    const double target = kShippedSizeTargetMiB * bench::kBytesPerMiB;
    std::printf(" (target <= %.1f MiB = %.0f bytes): %s", kShippedSizeTargetMiB, target,
                static_cast<double>(*size) <= target ? "met" : "MISSED");
  }
  std::printf("\n    %s\n", path.c_str());
}

// The ratios of one round, where both programs of a ratio ran.
struct RoundRatios {
  // The four vectors fill independently, each only in rounds where both of its programs ran, so
  // their lengths can differ.
  std::vector<double> zelvanFloorMs, zelvanBareMs, floorBareMs, zelvanBareKiB;
  void Add(const bench::RunResult& bare, const bench::RunResult& windowFloor, const bench::RunResult& zelvan) {
    // Ratios are taken within one round, so a slow or fast round moves both sides; 420 ms against
    // 400 ms gives 1.05.
    if (zelvan.ok && windowFloor.ok) zelvanFloorMs.push_back(zelvan.startToPaintedMs / windowFloor.startToPaintedMs);
    if (zelvan.ok && bare.ok) {
      zelvanBareMs.push_back(zelvan.startToPaintedMs / bare.startToPaintedMs);
      // The memory ratio uses the settled peak, not the peak at paint.
      zelvanBareKiB.push_back(static_cast<double>(zelvan.peakSettled) / static_cast<double>(bare.peakSettled));
    }
    if (windowFloor.ok && bare.ok) floorBareMs.push_back(windowFloor.startToPaintedMs / bare.startToPaintedMs);
  }
};

// Signed with one decimal: 9.2 prints "+9.2 ms", -3 prints "-3.0 ms".
std::string Milliseconds(double difference) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f ms", difference);
  return text;
}

// The bracketed differences come from the medians of the whole series, while each ratio is a
// median of per-round ratios, so the two need not agree.
void PrintRatios(const Series& bare, const Series& windowFloor, const Series& zelvan, const RoundRatios& r) {
  const double bareMs = bench::Median(bare.ms), floorMs = bench::Median(windowFloor.ms),
               zelvanMs = bench::Median(zelvan.ms);
  char kib[32];
  // Difference of the medians of the settled peaks, already in KiB.
  std::snprintf(kib, sizeof kib, "%+.0f KiB", bench::Median(zelvan.peakKiB) - bench::Median(bare.peakKiB));
  std::printf("Ratios: the median of the per-round ratios, [its quartiles], (the difference of the medians).\n");
  std::printf("start-up time, zelvan / floor:     %s\n",
              bench::RatioLine(r.zelvanFloorMs, Milliseconds(zelvanMs - floorMs), kFloorTimeTarget).c_str());
  std::printf("start-up time, zelvan / bare:      %s\n",
              bench::RatioLine(r.zelvanBareMs, Milliseconds(zelvanMs - bareMs), std::nullopt).c_str());
  std::printf("start-up time, floor / bare:       %s\n",
              bench::RatioLine(r.floorBareMs, Milliseconds(floorMs - bareMs), std::nullopt).c_str());
  std::printf("peak working set, zelvan / bare:   %s\n",
              bench::RatioLine(r.zelvanBareKiB, kib, kWorkingSetTarget).c_str());
}

}  // namespace

// Runs in order: parse, stage, one warm-up per program, the rounds, then medians, ratios and file
// sizes.
int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::printf("usage: startup_bench.exe [--rounds N] [--settle-ms N] [--work DIR] [--zelvan EXE]\n"
                "                         [--winvnc EXE] [--bare EXE] [--floor EXE] [--shipped EXE]\n"
                "                         [--build TEXT]\n");
    return 2;
  }
  bench::StagedProgram bare, windowFloor, zelvan;
  if (!Stage(options, &bare, &windowFloor, &zelvan)) return 1;
  // Indices 0, 1 and 2 stand for bare, floor and main program in programs, series and results
  // alike; RoundRatios::Add relies on this order.
  const bench::StagedProgram* programs[] = {&bare, &windowFloor, &zelvan};
  constexpr int kPrograms = sizeof programs / sizeof programs[0];
  // One screen DC serves every run and is released when main returns.
  bench::ScreenDC screen;

  std::printf("Start-up benchmark under %s, %d rounds of bare window, window floor and zelvan,\n"
              "each round starting with the next of them in turn.\n",
              WineVersion().c_str(), options.rounds);
  std::printf("build: %s\n", options.build.c_str());
  std::printf("Window floor: zelvan's main window (the same 19 controls, fonts and resources) in plain\n"
              "Win32, and nothing else.\n");
  std::printf("Painted (the time compared): from just before CreateProcessA until the window with the\n"
              "main caption is visible, its client point (%ld,%ld) reads the button-face colour on the screen\n"
              "and neither it nor any child window has a paint pending. Shown: until that window is first\n"
              "seen visible. Peak working set: PeakWorkingSetSize when painted, and\n"
              "%lu ms later (the figure compared). A warm-up run of each comes first and is not counted.\n\n",
              bench::kBackgroundSpot.x, bench::kBackgroundSpot.y,
              static_cast<unsigned long>(options.timings.settleMs));

  // The first window of a Wine session also starts the desktop: not counted.
  for (const bench::StagedProgram* program : programs) {
    // Warm-up results are dropped; any failed warm-up ends the benchmark with exit code 1 before
    // the first round.
    const bench::RunResult warm = bench::RunOnce(*program, options.timings, screen.get());
    if (!warm.ok) {
      std::printf("warm-up of %s failed: %s\n", program->label.c_str(), warm.failure.c_str());
      return 1;
    }
  }

  std::printf("round  program  shown ms  painted ms  peak@paint KiB  peak KiB\n");
  Series series[kPrograms];
  RoundRatios ratios;
  for (int round = 1; round <= options.rounds; ++round) {
    bench::RunResult results[kPrograms];
    // A different program first in each round: none always follows the same one.
    for (int turn = 0; turn < kPrograms; ++turn) {
      // Rotates the starting program: round 1 runs 0, 1, 2; round 2 runs 1, 2, 0; round 3 runs 2,
      // 0, 1, while results stay indexed by program.
      const int which = (round - 1 + turn) % kPrograms;
      results[which] = bench::RunOnce(*programs[which], options.timings, screen.get());
      PrintRun(round, *programs[which], results[which]);
      series[which].Add(results[which]);
    }
    // Each ratio uses only this round's results.
    ratios.Add(results[0], results[1], results[2]);
  }
  const Series& bareSeries = series[0];
  const Series& floorSeries = series[1];
  const Series& zelvanSeries = series[2];

  std::printf("\n");
  PrintMedians("bare", bareSeries);
  PrintMedians("floor", floorSeries);
  PrintMedians("zelvan", zelvanSeries);
  std::printf("\nbuild: %s\n", options.build.c_str());
  PrintRatios(bareSeries, floorSeries, zelvanSeries, ratios);
  std::printf("\n");
  PrintSize("zelvan.exe shipped (i686)", options.shipped, true);
  // The label follows the pointer size of this benchmark build.
  PrintSize(sizeof(void*) == 8 ? "zelvan.exe benchmarked (x86_64)" : "zelvan.exe benchmarked (i686)",
            options.zelvan, false);
  PrintSize("bare_window.exe", options.bare, false);
  PrintSize("window_floor.exe", options.floor, false);
  // Exit code 1 when any program had no successful run; missed targets do not change it.
  return bareSeries.ms.empty() || floorSeries.ms.empty() || zelvanSeries.ms.empty() ? 1 : 0;
}
