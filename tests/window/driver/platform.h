// What the test environment says of the platform the suite runs on, for the
// few expectations that depend on it rather than on the program.
#pragma once

namespace driver {

// True when the suite's i386 code runs in a user-mode CPU emulator
// (tools/testenv/inside sets ZELVAN_CPU_EMULATOR). Such an emulator hands
// Wine a signal context without the processor's trap number, so a CPU fault
// reaches the program as another exception code than on a real processor.
bool CpuIsEmulated();

// How many times longer than at native speed the programs take here:
// tools/test-arch.sh names the factor, tools/testenv/inside passes it on in
// ZELVAN_SLOWDOWN; 1 where it is not set.
int Slowdown();

}  // namespace driver
