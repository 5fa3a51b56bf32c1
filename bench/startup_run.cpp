// One measured start of a staged program.
#include "startup_run.h"

#include <psapi.h>

#include "handles.h"
#include "painted_window.h"
#include "program_files.h"

namespace bench {

namespace {

constexpr DWORD kPollMs = 1;
// Exit code given to TerminateProcess for every run the benchmark ends.
constexpr UINT kEndedByBench = 0xBE;

// Milliseconds since construction, read from the performance counter with fractions kept.
class Stopwatch {
 public:
  Stopwatch() {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
  }
  double ElapsedMs() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) /
           static_cast<double>(frequency_.QuadPart);
  }

 private:
  LARGE_INTEGER frequency_{}, start_{};
};

// Peak working set in bytes; 0 when the query fails.
std::uint64_t PeakWorkingSet(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return 0;
  return counters.PeakWorkingSetSize;
}

// A job that ends everything the program starts when the job is closed.
UniqueHandle MakeKillOnCloseJob() {
  // A job that cannot be created comes back empty, and Start then runs the program without one.
  UniqueHandle job(CreateJobObjectA(nullptr, nullptr));
  if (!job) return job;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  // The result is not checked, so a failed call leaves a job without the kill-on-close limit.
  SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

struct Started {
  UniqueHandle job, process, thread;
  DWORD id = 0;
};

// The order matters: the job first, then the process created suspended, placed in the job, and
// only then resumed.
bool Start(const StagedProgram& program, Started* started) {
  // The executable path in quotes is the whole command line; CreateProcessA may write into it, so
  // it is passed as a mutable buffer.
  std::string commandLine = "\"" + program.exe + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  started->job = MakeKillOnCloseJob();
  // Suspended until it is in the job, so nothing it starts escapes.
  if (!CreateProcessA(program.exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE,
                      CREATE_SUSPENDED, nullptr, program.folder.c_str(), &startup, &info))
    return false;
  // The handles are owned from here on, so any later return closes them.
  started->process.reset(info.hProcess);
  started->thread.reset(info.hThread);
  started->id = info.dwProcessId;
  if (started->job) AssignProcessToJobObject(started->job.get(), info.hProcess);
  ResumeThread(info.hThread);
  return true;
}

// A zero timeout only polls: true once the process object is signalled.
bool Ended(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

// Ends the program and waits until it is gone and its window has left the
// spot the criterion reads, so the next start begins from the bare desktop.
std::string End(Started& started, bool sawSpot, POINT spot, const RunTimings& timings, HDC screen) {
  TerminateProcess(started.process.get(), kEndedByBench);
  if (WaitForSingleObject(started.process.get(), timings.endTimeoutMs) != WAIT_OBJECT_0)
    return "did not end";
  // Closing the job ends anything the program started that is still running.
  started.job.reset();
  // Without a painted run the spot was never read, so there is no colour to wait for.
  if (!sawSpot) return "";
  Stopwatch waited;
  // Polls the same screen point until it stops showing the button-face colour, so the next run
  // cannot count this window's paint.
  while (GetPixel(screen, spot.x, spot.y) == PaintedColour()) {
    if (waited.ElapsedMs() > timings.endTimeoutMs)
      return "its window's colour stayed on the screen (is the desktop that colour?)";
    Sleep(kPollMs);
  }
  return "";
}

}  // namespace

RunResult RunOnce(const StagedProgram& program, const RunTimings& timings, HDC screen) {
  RunResult result;
  // The settings file is written before the clock starts, so writing it is not timed.
  if (!program.settingsPath.empty() && !WriteWholeFile(program.settingsPath, program.settingsBytes)) {
    result.failure = "cannot write " + program.settingsPath;
    return result;
  }

  Started started;
  Stopwatch clock;  // from just before the process is made
  if (!Start(program, &started)) {
    result.failure = "CreateProcessA failed, error " + std::to_string(GetLastError());
    return result;
  }

  HWND window = nullptr;
  POINT spot{};
  bool painted = false;
  // Each pass forgets a destroyed window, looks for one with the caption, records when it is seen,
  // then checks the paint; a process that exits ends the wait early.
  while (clock.ElapsedMs() < timings.shownTimeoutMs) {
    if (window && !IsWindow(window)) window = nullptr;
    if (!window) {
      window = FindShownWindow(started.id, program.caption);
      // Set again if the window is destroyed and then found again.
      if (window) result.startToShownMs = clock.ElapsedMs();
    }
    if (window && IsShownAndPainted(window, screen, &spot)) {
      painted = true;
      break;
    }
    if (Ended(started.process.get())) break;
    Sleep(kPollMs);
  }
  // Taken for failed runs too, where it is just how long the wait lasted.
  result.startToPaintedMs = clock.ElapsedMs();

  if (painted) {
    result.peakAtPaint = PeakWorkingSet(started.process.get());
    // The wait on the process handle is also the settle delay: a timeout means the program is
    // still running, as wanted.
    if (WaitForSingleObject(started.process.get(), timings.settleMs) == WAIT_TIMEOUT) {
      result.peakSettled = PeakWorkingSet(started.process.get());
      result.ok = true;
    } else {
      result.failure = "ended by itself after its window was painted";
    }
  } else if (Ended(started.process.get())) {
    result.failure = "ended before its window \"" + program.caption + "\" was shown and painted";
  } else {
    result.failure = window ? "window shown but not painted in time"
                            : "no window \"" + program.caption + "\" in time";
  }

  const std::string ending = End(started, painted, spot, timings, screen);
  // Only an ok run is turned into a failure; an earlier failure keeps its own reason.
  if (!ending.empty() && result.ok) {
    result.ok = false;
    result.failure = ending;
  }
  return result;
}

}  // namespace bench
