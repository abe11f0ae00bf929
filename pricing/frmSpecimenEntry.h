#pragma once

#include "ui/Forms.h"

class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

/// The specimen picker: the specimens of a laboratory exam. An exam with one specimen
/// gets it without the window being shown; with several the caller shows the window
/// modally and the user double-clicks one. The answer is `SelectedSpecimenID` (blank
/// when none was chosen or the exam has none).
///
/// Caller's order: set `ItemID`, `LoadData`, show modally when `Morethan1`, read
/// `SelectedSpecimenID` (`ChooseLabSpecimen` does all four).
///
/// The example window to copy: public controls with the system's names, layouts, the
/// tab order in one list, handlers wired in `wireEvents` through ui::on, the reading in
/// a rule (pricing::specimensOfExam), and the answer returned, not left in a global.
class frmSpecimenEntry : public Form {
    Q_OBJECT
public:
    explicit frmSpecimenEntry(QWidget* parent = nullptr);

    QString ItemID() const { return m_itemId; }
    void setItemID(const QString& labExamId) { m_itemId = labExamId; }
    /// Lists the specimens of `ItemID` and applies the one-specimen rule.
    void LoadData();
    void Grid_Init();
    /// The last `LoadData` found more than one specimen.
    bool Morethan1() const { return m_morethan1; }
    /// The chosen specimen's ID: the only one, the one double-clicked, or blank.
    QString SelectedSpecimenID() const { return m_selected; }

    void Form_Load() override;

    QFrame* Picture1;
    QLabel* Label1;
    QLabel* lblExam;   // the exam the specimen is for
    QLineEdit* txtSpecimen;
    QPushButton* cmdSearch;
    FlexGrid* grdSpecimen;
    QPushButton* cmdEnter;

public Q_SLOTS:
    void grdSpecimen_DblClick();
    void cmdSearch_Click();
    void txtSpecimen_Change();
    void cmdEnter_Click();

private:
    void wireEvents();
    void showListWhenEmpty();

    QString m_itemId;
    bool m_morethan1 = false;
    QString m_selected;
};

/// The specimen of a laboratory exam as the charge windows ask it: silently when the
/// exam has one, through the picker when it has several. Answers the chosen specimen's
/// ID, blank when none was chosen.
QString ChooseLabSpecimen(const QString& labExamId);
