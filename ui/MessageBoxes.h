#pragma once

namespace ui {
/// Makes message boxes real windows for the rest of the run (the program's start; tests
/// keep their scripted boxes).
void installMessageBoxes();
}
