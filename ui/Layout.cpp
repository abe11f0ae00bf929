#include "ui/Layout.h"

#include <QWidget>
#include <QtMath>

int ui::twips(int value, const QWidget* on)
{
    const int dpi = on ? on->logicalDpiX() : 96;
    return qRound(double(value) * dpi / 1440.0);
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
