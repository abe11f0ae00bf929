// Holds what frmSearch and frmSearchRevenue share: the revenue search dialogs' layout
// and keys.
#pragma once

#include "ui/Forms.h"

#include <QPixmap>
#include <QVector>

class FlexGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class Recordset;

/// The layout and keys the two revenue search dialogs ("Search Department" and "Search
/// Revenue") share: a search box over a list of records, Select and Cancel, and a
/// blinking picture. Each dialog says what a search lists and what Select does.
///
/// Keys of the search box: Down goes to the list at the top visible row, Enter selects
/// that row, any other key typed makes the box's next change search. Changes the
/// program makes (the box follows the list's current row) never search.
class SearchDialogBase : public Form {
    Q_OBJECT
public:
    explicit SearchDialogBase(QWidget* parent = nullptr);

    QLabel* imgTitle;
    QLabel* lblTitle;
    QLabel* lblHospital;
    QLabel* lblHelpTip;
    QLineEdit* txtSearchStr;
    QGroupBox* fraDispWinFrame;
    FlexGrid* grdDispWindow;
    QCheckBox* chkAutoSearch;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;
    QTimer* Timer1;
    QLabel* Picture1;
    /// The two pictures `Picture1` blinks between.
    QVector<QPixmap> ImageList1;

    /// The image `Picture1` shows now (0 or 1).
    int shownImage() const { return m_image; }

public Q_SLOTS:
    void txtSearchStr_KeyDown(int keyCode);
    void txtSearchStr_Change();
    void txtSearchStr_GotFocus();
    void grdDispWindow_RowColChange();
    void grdDispWindow_DblClick();
    void grdDispWindow_KeyPress(int keyAscii);
    void cmdSelect_Click();
    void cmdCancel_Click();
    void Timer1_Timer();

protected:
    /// Lists what the text finds.
    virtual void runSearch(const QString& text) = 0;
    /// Takes the current row; the dialog then closes.
    virtual void selectRow(int row) = 0;
    /// Typed letters go into the box in upper case.
    virtual bool upperCaseTyping() const { return false; }

    /// Shows a search's records (column 1 onwards) and enables Select exactly when
    /// there is at least one.
    void bindList(const Recordset& rs);
    /// Bold headers, row 1 current when there is one, column 1, and the widths (twips)
    /// of columns 0, 1 and 2.
    void formatList(int width0, int width1, int width2);

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireEvents();
    int topVisibleRow() const;

    bool m_typed = false;
    bool m_binding = false;
    int m_image = 0;
};
