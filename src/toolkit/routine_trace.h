// The call stack of the program's own routines, for error reports. Each
// routine that should show in a report declares TK_ROUTINE("NAME") first.
// One thread (the GUI thread) keeps the stack.
#pragma once
#include <string>
#include <vector>

namespace tk {

// Pushes a routine name and line on construction and pops it on destruction.
// When it is destroyed by an exception unwinding the stack, the innermost
// such frame first keeps a copy of the stack, so that the report made where
// the exception is caught still shows where it was thrown.
class RoutineFrame {
 public:
  // `name` must outlive the frame (a string literal).
  RoutineFrame(const char* name, int line) noexcept;
  ~RoutineFrame();
  RoutineFrame(const RoutineFrame&) = delete;
  RoutineFrame& operator=(const RoutineFrame&) = delete;

 private:
  int uncaughtAtStart_;
};

// "Called from NAME(LINE)" lines, innermost first: the stack as it was where
// an exception now being handled was thrown, else the stack as it is now.
std::vector<std::string> CurrentCallStack();

// Drops the copy an earlier exception left (a new guarded call starts).
void ForgetUnwoundStack();

}  // namespace tk

#define TK_ROUTINE_JOIN_(a, b) a##b
#define TK_ROUTINE_JOIN(a, b) TK_ROUTINE_JOIN_(a, b)
#define TK_ROUTINE(name) \
  ::tk::RoutineFrame TK_ROUTINE_JOIN(tkRoutineFrame_, __LINE__)((name), __LINE__)
