#pragma once

#include "ui/Forms.h"

class QLineEdit;
class QPushButton;

namespace ui {
class CheckList;
}

namespace requests {

/// A department's pick window: one sorted exam list, filled by the request window
/// whenever it starts over, and a hidden box holding the "Other Departments" item it
/// was opened from. Each department's window is its own class on this one frame.
class PickWindow : public Form {
    Q_OBJECT
public:
    /// The department's list, as the request window fills it and its orders name it.
    ui::CheckList* list() const { return m_list; }
    /// The hidden department box.
    QLineEdit* departmentBox() const { return m_department; }
    QPushButton* cmdClose;

protected:
    PickWindow(const QString& caption, const char* listName, const char* departmentBoxName);

private:
    ui::CheckList* m_list;
    QLineEdit* m_department;
};

} // namespace requests
