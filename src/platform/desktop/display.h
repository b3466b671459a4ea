#pragma once
// The program's connection to the display its windows open on.
#include <memory>

class QApplication;

namespace platform::desktop {

// Makes the program's QApplication. Where there is no display to open a
// window on (none named, or the one named cannot be opened), Qt cannot go on
// and would abort: the program says so in one line instead and ends with
// status 1.
std::unique_ptr<QApplication> openDisplay(int* argc, char** argv);

}  // namespace platform::desktop
