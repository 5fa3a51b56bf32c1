// The call stack of the program's own routines, for error reports.
#include "toolkit/routine_trace.h"

#include <cstddef>
#include <exception>

namespace tk {

namespace {

// Fixed storage: a frame push must not allocate or throw, and the fault
// handler reads the stack when the heap may no longer be trusted.
constexpr size_t kMaxFrames = 512;

struct Frame {
  const char* name;
  int line;
};

struct Trace {
  Frame frames[kMaxFrames];
  size_t depth = 0;  // may exceed kMaxFrames; only the outermost are kept
  Frame unwound[kMaxFrames];
  size_t unwoundDepth = 0;
  bool unwoundValid = false;
  // Depth of the frame the running unwind destroyed last: the next frame of
  // the same unwind sits exactly one below it.
  size_t lastUnwoundDepth = 0;
};

Trace& TheTrace() {
  static Trace trace;
  return trace;
}

std::vector<std::string> Lines(const Frame* frames, size_t depth) {
  size_t kept = depth < kMaxFrames ? depth : kMaxFrames;
  std::vector<std::string> lines;
  lines.reserve(kept);
  for (size_t i = kept; i > 0; --i)
    lines.push_back("Called from " + std::string(frames[i - 1].name) + "(" +
                    std::to_string(frames[i - 1].line) + ")");
  return lines;
}

}  // namespace

RoutineFrame::RoutineFrame(const char* name, int line) noexcept
    : uncaughtAtStart_(std::uncaught_exceptions()) {
  Trace& trace = TheTrace();
  // Normal work after a handled exception: its copy is stale now. (A frame
  // made inside a destructor during unwinding leaves the copy alone.)
  if (uncaughtAtStart_ == 0) trace.unwoundValid = false;
  if (trace.depth < kMaxFrames) trace.frames[trace.depth] = Frame{name, line};
  ++trace.depth;
}

RoutineFrame::~RoutineFrame() {
  Trace& trace = TheTrace();
  int uncaught = std::uncaught_exceptions();
  if (uncaught > uncaughtAtStart_) {
    bool sameUnwind = trace.unwoundValid && trace.lastUnwoundDepth == trace.depth + 1;
    if (!sameUnwind) {
      size_t kept = trace.depth < kMaxFrames ? trace.depth : kMaxFrames;
      for (size_t i = 0; i < kept; ++i) trace.unwound[i] = trace.frames[i];
      trace.unwoundDepth = trace.depth;
      trace.unwoundValid = true;
    }
    trace.lastUnwoundDepth = trace.depth;
  } else if (uncaught == 0) {
    trace.unwoundValid = false;
  }
  if (trace.depth > 0) --trace.depth;
}

std::vector<std::string> CurrentCallStack() {
  const Trace& trace = TheTrace();
  if (trace.unwoundValid) return Lines(trace.unwound, trace.unwoundDepth);
  return Lines(trace.frames, trace.depth);
}

void ForgetUnwoundStack() { TheTrace().unwoundValid = false; }

}  // namespace tk
