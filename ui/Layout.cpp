/*
 * Converts between twips and pixels using the widget's logical horizontal DPI (96 without a
 * widget), chains tab order, and wraps a window's controls in a frameless scroll area.
 */
#include "ui/Layout.h"

#include <QScrollArea>
#include <QVBoxLayout>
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
    // Rounded rather than cut down: at 96 dpi one pixel gives 15 twips, but twips(20) gives 1
    // pixel, so a round trip can lose width.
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

QWidget* ui::scrollingContent(QWidget* window)
{
    auto* area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("scrollingContent"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(area);
    area->setWidget(content);
    // The window must not already have a layout; this one makes the scroll area fill it.
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    return content;
}
