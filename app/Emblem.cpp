/*
 * Draws the emblem into a transparent square pixmap: a shield filled with a vertical gradient
 * under a white cross, laid out on a 100-unit grid that is scaled to the requested side.
 */
#include "app/Emblem.h"

#include <QPainter>
#include <QPainterPath>

QPixmap BrevantaEmblem(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Every coordinate below is in hundredths of the side. At size 50 the factor is 0.5, so the
    // shield's tip at 96 lands on pixel 48.
    p.scale(size / 100.0, size / 100.0);
    QPainterPath shield;
    shield.moveTo(50, 4);
    shield.lineTo(90, 16);
    shield.cubicTo(90, 56, 76, 82, 50, 96);
    shield.cubicTo(24, 82, 10, 56, 10, 16);
    shield.closeSubpath();
    QLinearGradient g(0, 0, 0, 100);
    g.setColorAt(0, QColor(32, 150, 160));
    g.setColorAt(1, QColor(14, 92, 110));
    p.setPen(QPen(QColor(10, 70, 84), 2));
    p.setBrush(g);
    p.drawPath(shield);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(42, 22, 16, 52), 3, 3);
    p.drawRoundedRect(QRectF(24, 40, 52, 16), 3, 3);
    return pm;
}
