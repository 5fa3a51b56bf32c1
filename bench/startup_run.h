// One measured start of a staged program: started with CreateProcessA, timed
// with QueryPerformanceCounter until its main window is shown and painted,
// its peak working set read, then ended and waited for.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace bench {

struct StagedProgram {
  std::string label;    // as printed: "bare", "zelvan"
  std::string exe;      // full path of the staged executable
  std::string folder;   // its program folder, also the working directory
  std::string caption;  // the main window's caption
  // A file rewritten before every start (the settings file), if any.
  std::string settingsPath;
  std::string settingsBytes;
};

struct RunTimings {
  DWORD shownTimeoutMs = 15000;  // a start slower than this counts as failed
  DWORD settleMs = 500;          // running time after the paint before the final peak is read
  DWORD endTimeoutMs = 5000;     // for the ended process and for its window to leave the screen
};

struct RunResult {
  bool ok = false;
  std::string failure;           // why not, when !ok
  double startToShownMs = 0;      // until the window was first seen visible with its caption
  double startToPaintedMs = 0;
  std::uint64_t peakAtPaint = 0;    // PeakWorkingSetSize, bytes, when painted
  std::uint64_t peakSettled = 0;    // PeakWorkingSetSize, bytes, settleMs later
};

RunResult RunOnce(const StagedProgram& program, const RunTimings& timings, HDC screen);

}  // namespace bench
