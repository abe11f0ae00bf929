#include "ui/Layout.h"

#include <QWidget>
#include <QtMath>

int ui::twips(int value, const QWidget* on)
{
    // Whole pixels, cut down as the windows' design always converted them.
    const int dpi = on ? on->logicalDpiX() : 96;
    return value * dpi / 1440;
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
