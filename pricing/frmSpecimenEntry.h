#pragma once

#include "common/Forms.h"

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
/// `SelectedSpecimenID` (or let `ChooseLabSpecimen` do all four).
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

    void Form_Load() override;

    QFrame* Picture1;
    QLabel* Label1;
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
};

/// The specimen of a laboratory exam as the charge windows ask it: silently when the
/// exam has one, through the picker when it has several. Answers `SelectedSpecimenID`.
QString ChooseLabSpecimen(const QString& labExamId);
