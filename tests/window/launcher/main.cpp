// The launcher's window tests: screenshots of failed tests are kept.
#include "driver/test_main.h"

int main(int argc, char** argv) { return driver::RunWindowTests(argc, argv); }
