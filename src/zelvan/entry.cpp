// Process entry of zelvan.exe: the start-up code runs the modules' start-up
// steps (the socket module starts Windows Sockets) and then the start routine.
#include <windows.h>

#include "toolkit/program_start.h"
#include "tsocket/tsocket.h"
#include "zelvan/main.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return tk::RunProgram(MAIN, {tk::ModuleSteps{STARTSOCKET, CLEANUPSOCKET}});
}
