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
/// The widget a window lays its controls out on, inside a scroll area that fills the
/// window: while the window is at least as large as what the controls need, nothing
/// scrolls; smaller (a maximised window in a small main window), scroll bars appear
/// and nothing is cut off. Give the window's top layout this widget as its parent.
QWidget* scrollingContent(QWidget* window);

}
