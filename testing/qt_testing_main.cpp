// The desktop test programs' main(), unless a program has a screen of its own.
#include "testing/qt_testing.h"

int main(int argc, char** argv) {
  return velora::platform::qt::testing::RunQtTests(argc, argv, 800, 600);
}
