#pragma once

class QMessageBox;

namespace ui {
/// Makes message boxes real windows for the rest of the run (the program's start; tests
/// keep their scripted boxes).
void installMessageBoxes();
/// Widens a box whose title is longer than its text needs, so that the window's title
/// bar shows the whole title ("Critical Error", not "Cr...or").
void fitTitle(QMessageBox& box);
}
