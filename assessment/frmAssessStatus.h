#pragma once

#include "ui/Forms.h"

class QLabel;
class QLineEdit;
class QPushButton;
class Recordset;
namespace assessment {
class StatusLines;
}
namespace ui {
class ListGrid;
}

/// "Assessment Status": the logged-in user's cash assessments, one row per assessed
/// line, with search, refresh, reprint of the slip, revoke of a pending line and the
/// cash credit memo advices of a paid one.
class frmAssessStatus : public Form {
    Q_OBJECT
public:
    explicit frmAssessStatus(QWidget* parent = nullptr);

    void Form_Load() override;

    /// Reads whether the department allows credit memo advices into CreditMemoAllowed.
    void CheckGenericSettings();
    bool CreditMemoAllowed = false;

    QLabel* lblSearch;
    QLineEdit* txtSearch;
    ui::ListGrid* grdTable;
    QLabel* lblHint;
    QPushButton* cmdRevoke;
    QPushButton* cmdReprint;
    QPushButton* cmdCM;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;

public Q_SLOTS:
    void txtSearch_KeyPress(int& keyAscii);
    void cmdRefresh_Click();
    void cmdReprint_Click();
    void cmdRevoke_Click();
    void cmdCM_Click();
    void cmdClose_Click();
    void grdTable_RowColChange();
    void grdTable_Click();
    void grdTable_DblClick();
    void grdTable_KeyPress(int& keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireEvents();
    void fillList(const Recordset& rs, bool setWidths);
    /// The user's lines, read as the list scrolls.
    void fillList(assessment::StatusLines lines, bool setWidths);
    void afterFill(bool setWidths);
    void setColumnWidths();
    /// The buttons by the current row's status, after a click or a keyboard move.
    void applyRowRule();
    bool hasDataRow() const;
    QString currentCell(int col) const;
};
