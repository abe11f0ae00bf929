#include "ui/Layout.h"
#include "ui/MessageBoxes.h"

#include <QMessageBox>
#include <QWidget>
#include <gtest/gtest.h>

// Every window and grid sizes itself through these two, so a changed rounding rule would
// shift every fixed width at once.
TEST(Twips, WholePixelsCutDownAndBackOnTheSameScreen)
{
    const struct {
        int twips;
        int pixels;
    } cases[] = {{0, 0}, {14, 0}, {15, 1}, {1000, 66}, {3975, 265}, {15000, 1000}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui::twips(c.twips), c.pixels) << c.twips;
        EXPECT_EQ(ui::twipsFromPixels(c.pixels), c.pixels * 15) << c.pixels;
    }

    QWidget w;
    const int dpi = w.logicalDpiX();
    EXPECT_EQ(ui::twips(1440, &w), dpi);
    EXPECT_EQ(ui::twipsFromPixels(dpi, &w), 1440);
}

// A short message under a long title: the box is as wide as the title bar needs.
TEST(MessageBoxTitle, AShortMessageUnderALongTitleShowsTheWholeTitle)
{
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Critical Error of the Charging Department"));
    box.setText(QStringLiteral("Invalid Password!"));
    ui::fitTitle(box);
    box.show();
    EXPECT_GE(box.width(), box.fontMetrics().horizontalAdvance(box.windowTitle()) + 100);
    box.hide();
}
