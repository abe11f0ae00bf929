#pragma once

#include <initializer_list>

class QWidget;

namespace ui {

/// Twips (1/1440 inch), the unit of the windows' original design, as whole pixels on
/// the widget's screen (at 96 dots per inch, 15 twips to the pixel, without one). Windows use Qt layouts; a size the
/// design fixes goes through this one helper.
int twips(int value, const QWidget* on = nullptr);
/// The other way: a width the user or Qt gave in pixels, as twips on the same screen.
int twipsFromPixels(int pixels, const QWidget* on = nullptr);

/// The window's tab order, in one list: focus moves from each widget to the next.
void tabOrder(std::initializer_list<QWidget*> order);

}
