#pragma once

#include "results/rules/ResultWorkList.h"
#include "ui/Forms.h"

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class ListGrid;
}

/// "Result Entry - Select Patient": the department's result work list. In "Entry" it
/// lists the exams of the user's departments awaiting a result, in "Inquiry" those
/// holding one; the user filters by department and by last name, admission or hospital
/// number, and opens the chosen exam in its result window (ear care, EMG, the dental
/// chart), which is handed the exam through its hand-off interface.
class frmResultEntry : public Form {
    Q_OBJECT
public:
    explicit frmResultEntry(QWidget* parent = nullptr);

    void Form_Load() override;

    /// "Entry" or "Inquiry"; a change of mode reads the list again.
    QString Mode() const { return results::modeName(m_mode); }
    void setMode(const QString& mode);

    /// Makes an exam's patient the main window's selected patient once its result
    /// window took the exam (the main window's SetPatient); by default the session's
    /// only. A window that kept a result not saved yet for another exam leaves the
    /// selected patient as it was.
    std::function<void(const results::ResultExam&)> selectPatient;
    /// Shows a result window (the main window puts it among its windows).
    std::function<void(Form&)> showWindow;

    /// Builds the list from the mode and the filters and shows it.
    void LoadData();

    QLabel* lblFilters;
    QComboBox* cboSearchBy;
    QLineEdit* txtTextSearch;
    QPushButton* tlbbtnSearch;
    QComboBox* cmbRevenues;
    ui::ListGrid* mfgrdPatient;
    QLabel* lblHint;
    QPushButton* cmdProcess;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;
    // The last row clicked: hospital number, ID number and result number (the dental
    // chart reads them).
    QLineEdit* txtHospNo;
    QLineEdit* txtIDNo;
    QLineEdit* txtResultID;

public Q_SLOTS:
    void cboSearchBy_Click();
    void txtTextSearch_KeyPress(int& keyAscii);
    void tlbbtnSearch_Click();
    void cmbRevenues_Click();
    void cmdRefresh_Click();
    void mfgrdPatient_Click();
    void mfgrdPatient_DblClick();
    void cmdProcess_Click();
    void cmdClose_Click();
    /// A result window saved a result: the list is read again with its filters, the
    /// current row staying where it was (the saved exam's row leaves the entry list).
    void resultSaved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    /// The window comes back (the result window it opened goes, the user turns to it
    /// again, the menu opens it again): the typing goes to the filter.
    void cameBack();
    void focusFilter();
    void LoadRevenueList();
    void FormatWorkListGrid();
    QStringList rowCells(int row) const;

    results::WorkListMode m_mode = results::WorkListMode::Entry;
    results::SearchBy m_searchBy = results::SearchBy::AdmissionNo;
    std::vector<results::ResultDepartmentEntry> m_departments;
    bool m_loaded = false;
    bool m_watchingFrame = false;
    bool m_listPressed = false; ///< a click on the list since the window came back
};
