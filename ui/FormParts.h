#pragma once

#include <QString>

#include <initializer_list>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

/// The parts a window's constructor builds its form from, each named as the system
/// names the control, so that tests and the rights find it by that name.
namespace ui {

/// A text box. A box that only shows (read-only) takes a click, to copy from, never
/// the Tab key, and shows the start of a text longer than it is wide.
QLineEdit* box(QWidget* parent, const char* name, bool readOnly = true);
/// Holds a text box (a one-line box, a plain or a rich text box) to at most `maxLength`
/// characters (UTF-16 units, as the columns count them) however the text comes in:
/// typed, pasted, dropped or set from code. What does not fit is cut from the end of what
/// came in, at the start of a character as a person sees it (`ui/Graphemes.h`) in the
/// text as it will stand, the box's own text and what comes in read together, never
/// inside one (a paste fills the box to its limit, the text around it kept, and a message
/// says how many characters of it were kept; a key that does not fit rings the bell). A
/// box never keeps half of a surrogate pair. A paste or a drop is cut before it
/// reaches the box; a text set from code into a plain or rich text box is cut once its
/// insertion has finished (the document is never edited while the text control inserts).
/// A box that saves free text takes the length of the column it is saved to, or less
/// where the window's design says so, so that no save sends a longer text than the
/// column keeps. Every box held to a length is held through here.
void limitLength(QWidget* box, int maxLength);
/// The most a box holds as `limitLength` (or a one-line box's own maximum length) set
/// it; 0 when nothing holds it.
int lengthLimit(const QWidget* box);
/// What the user is told of a paste cut to fit (a box, a grid's cell): `holder` ("This
/// box", a column's name) holds at most `maxLength` characters, and how many of the
/// characters pasted were kept, both counted as a person sees them. `roomNote` adds that
/// some characters take the room of two or more (where the limit counts UTF-16 units).
QString pasteKeptMessage(const QString& holder, int maxLength, const QString& pasted, const QString& kept,
                         bool roomNote);

/// A push button. Enter in a box never presses it: a window's default button is set
/// where the design names one.
QPushButton* button(QWidget* parent, const char* name, const QString& caption);
/// A captioned frame.
QGroupBox* frame(QWidget* parent, const char* name, const QString& caption);
/// A label the code writes into.
QLabel* label(QWidget* parent, const char* name, const QString& caption = QString());
/// An entry grid's status line: a long reason goes on to further lines, read whole, and
/// those lines come out of the room of the controls above it (the grid), never added
/// below the window: a window whose controls scroll keeps its size and its buttons in
/// view however long the message.
QLabel* statusLine(QWidget* parent, const char* name);
/// A check box.
QCheckBox* check(QWidget* parent, const char* name, const QString& caption);
/// A caption beside its box in a grid of captions and boxes: the caption at (row, col),
/// the box after it, over `span` columns; the caption's access key focuses the box.
void labelled(QGridLayout* grid, int row, int col, const QString& caption, QWidget* w, int span = 1);

/// One box of a grid of captioned boxes: the member that holds it, its name, its
/// caption and the grid cell of the caption (the box stands after it).
struct LabelledBox {
    QLineEdit** box;
    const char* name;
    QString caption;
    int row;
    int col;
    bool readOnly = true;
};
/// Makes each box on `parent` and lays it beside its caption in `grid`, as `labelled`.
void labelledBoxes(QWidget* parent, QGridLayout* grid, std::initializer_list<LabelledBox> boxes);

} // namespace ui
