// Holds what the department pick windows share: frmAudio, frmCTfile, frmHeart,
// frmNeuRoExams, frmNuclear, frmPTFile and frmRTfile.
#pragma once

#include "requests/rules/ExamPicks.h"
#include "ui/Forms.h"

#include <QPointer>

class frmFinal;
class QLineEdit;
class QPushButton;

namespace ui {
class CheckList;
}

namespace requests {

/// A department's pick window: one sorted exam list, filled by the request window
/// whenever it starts over, and a hidden box holding the "Other Departments" item it
/// was opened from. Ticking an exam checks it, asks its request details and adds its
/// row to the request window's orders; taking the tick off removes the row. "&Close"
/// (and the close box, and Esc) unticks the department in the request window and hides
/// the window, whose ticks stay for the next showing. The seven departments' windows are
/// this one frame, each configured by its `PickWindowKind`.
class PickWindow : public Form {
    Q_OBJECT
public:
    /// The department's list, as the request window fills it and its orders name it.
    ui::CheckList* list() const { return m_list; }
    /// The hidden department box.
    QLineEdit* departmentBox() const { return m_department; }
    const PickWindowKind& kind() const { return m_kind; }
    /// The request window whose orders the picks go to.
    void setRequestWindow(frmFinal* w);
    QPushButton* cmdClose;

public Q_SLOTS:
    void list_Click(int index);
    void cmdClose_Click();

protected:
    explicit PickWindow(const PickWindowKind& kind);
    void closeEvent(QCloseEvent* e) override;

private:
    const PickWindowKind& m_kind;
    ui::CheckList* m_list;
    QLineEdit* m_department;
    QPointer<frmFinal> m_requestWindow;
};

} // namespace requests
