// Holds what the department pick windows share: frmAudio, frmCTfile, frmHeart,
// frmNeuRoExams, frmNuclear, frmPTFile and frmRTfile.
#pragma once

#include "requests/rules/ExamPicks.h"
#include "ui/Forms.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace ui {
class CheckList;
}

namespace requests {

class OrderSheet;
struct ExamCatalogue;

/// Fills an exam list from its catalogue, read afresh: the items replaced, unticked,
/// each keeping its code and section. The request window's own lists and the pick
/// windows' fill the same way.
void fillExamList(ui::CheckList& list, const ExamCatalogue& catalogue);

/// A department's pick window: one sorted exam list, filled from its catalogue when the
/// window is loaded (the first time the request window needs it) and again whenever the
/// request window starts over, and a hidden box holding the "Other Departments" item it
/// was opened from. Ticking an exam runs the pick step (`pickExam`) onto the order sheet
/// the request window hands it: checked, its request details asked, its order added;
/// taking the tick off removes the order. "&Close" (and the close box, and Esc) hides
/// the window, whose ticks stay for the next showing; the request window, which showed
/// it modally, then unticks the department. The seven departments' windows are this one
/// frame, each configured by its `PickWindowKind`.
class PickWindow : public Form {
    Q_OBJECT
public:
    /// The department's list, as the request window fills it and its orders name it.
    ui::CheckList* list() const { return m_list; }
    /// The hidden department box.
    QLineEdit* departmentBox() const { return m_department; }
    const PickWindowKind& kind() const { return m_kind; }
    /// The order sheet the picks go to (the request window's, while it lives).
    void setOrderSheet(std::weak_ptr<OrderSheet> sheet) { m_sheet = std::move(sheet); }
    QPushButton* cmdClose;

    /// Reads the department's list from its catalogue.
    void Form_Load() override;
    /// The department's list read afresh from its catalogue (its ticks gone).
    void refill();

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
    std::weak_ptr<OrderSheet> m_sheet;
};

} // namespace requests
