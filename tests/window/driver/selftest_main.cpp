// The driver self-test's main: screenshots of failures into the build's folder.
#include "driver/test_main.h"

int main(int argc, char** argv) { return driver::RunWindowTests(argc, argv, DRIVER_BUILD_DIR); }
