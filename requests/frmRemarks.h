#pragma once

#include "requests/rules/RequestDetails.h"
#include "ui/Forms.h"

#include <array>

class FlexGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

/// The request details dialog ("Remarks Entry"): routine or stat, the laboratory
/// specimen, morning pick-up (laboratory), the portable machine (x-ray, ultrasound),
/// remarks and the reason of procedure of one exam a ward orders. Opened per use behind
/// `requests::AskRequestDetails`: the caller's question is set before the set-up runs,
/// and each use starts from the design state, so nothing of an earlier use (a cancelled
/// one included) rides along.
class frmRemarks : public Form {
    Q_OBJECT
public:
    frmRemarks();

    /// The question of this use; set before Form_Load.
    void prepare(const requests::DetailsAsked& asked) { m_asked = asked; }
    const requests::DetailsAsked& asked() const { return m_asked; }
    QString ExamID() const { return m_asked.examId; }
    QString DeptID() const { return m_asked.deptId; }
    /// The answer, once the dialog has closed (cancelled until accepted).
    const requests::RequestDetails& answer() const { return m_answer; }

    /// The set-up: the specimen of a laboratory exam, its stat rule, the lines shown for
    /// the department.
    void Form_Load() override;

    std::array<QRadioButton*, 2> Option1{}; // 0 "Routine", 1 "Stat"
    QCheckBox* chkAMPickUp;
    std::array<QLabel*, 2> lblSpecimen{};   // 0 the caption, 1 the chosen specimen
    QPushButton* cmdSpecimen;
    QCheckBox* chkPortable;
    QPlainTextEdit* txtRemarks;
    QPlainTextEdit* txtReason;
    QPushButton* Command1;                  // "Enter"
    QFrame* fraSpecimen;                    // the specimen list panel
    FlexGrid* mshflexSpecimen;

public Q_SLOTS:
    void Option1_Click(int index);
    void chkAMPickUp_Click();
    void cmdSpecimen_Click();
    void mshflexSpecimen_Click();
    void Command1_Click();
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void wireEvents();
    void emptySpecimenList();
    /// Selects an option as a click does: its rule runs when it was not selected.
    void selectOption(int index);
    void applyStatRule();
    /// A key typed into the remarks or reason box: capitals, never an apostrophe, at
    /// most 100 characters typed. True when the key is used up here.
    bool typeInto(QPlainTextEdit* box, QKeyEvent* key);

    requests::DetailsAsked m_asked;
    requests::RequestDetails m_answer;
    QString m_specimenCode = QStringLiteral("0");
    bool m_moreThanOneSpecimen = false;
};

namespace requests {
/// Asks the request details of one exam in a dialog of its own and answers them; a use
/// left with Esc answers `cancelled` and nothing else. A database error of the set-up
/// reaches the caller (which then adds no row).
RequestDetails AskRequestDetails(const DetailsAsked& asked);
}
