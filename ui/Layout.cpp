#include "ui/Layout.h"

#include <QWidget>
#include <QtMath>

namespace {
constexpr int kTwipsPerInch = 1440;

int dotsPerInch(const QWidget* on) { return on ? on->logicalDpiX() : 96; }
}

int ui::twips(int value, const QWidget* on)
{
    // Whole pixels, cut down as the windows' design always converted them.
    return value * dotsPerInch(on) / kTwipsPerInch;
}

int ui::twipsFromPixels(int pixels, const QWidget* on)
{
    return qRound(double(pixels) * kTwipsPerInch / dotsPerInch(on));
}

void ui::tabOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
