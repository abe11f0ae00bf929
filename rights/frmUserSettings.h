#pragma once

#include "ui/Forms.h"

#include <array>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

/// The rights editor: an employee of the departments "00" and "GC" is chosen on the
/// "Users" tab; the "User Setting" tab shows the employee's menu, file and report
/// rights and revenue access, and saves them all in one transaction.
class frmUserSettings : public Form {
    Q_OBJECT
public:
    explicit frmUserSettings(QWidget* parent = nullptr);

    void Form_Load() override;

    void Grid_Init();
    void LoadEmployees();
    void LoadMenus();
    void grdMenu_Init();
    void grdRevenues_Init();
    void grdFile_Init();
    void grdReports_Init();
    void LoadGridImage();
    void Fill_ComboList();

    /// The picture of a row's column 0: "imgCheck" (a tick) or "imgUncheck".
    static QString CellPicture(const FlexGrid* grid, int row);
    /// Whether a row of the menu, file or report grid is marked as a right this program
    /// does not read (drawn in grey): its tick is kept for the hospital's other programs.
    static bool RightNotRead(const FlexGrid* grid, int row);
    /// The employee whose rights are shown.
    QString employeeId() const { return m_employeeId; }

    QTabWidget* sstUserSetting;
    QLineEdit* txtSearch;
    FlexGrid* grdUsers;
    QLabel* lblName;
    /// Under the tabs: what the grey rights are.
    QLabel* lblRightsLegend;
    QTabWidget* tabMenu;
    FlexGrid* grdMenu;
    FlexGrid* grdFile;
    FlexGrid* grdReports;
    FlexGrid* grdRevenues;
    QComboBox* cmbSet;
    QCheckBox* chkSelect;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

    enum InnerTab { TabMenu = 0, TabFile = 1, TabReports = 2, TabRevenues = 3 };

public Q_SLOTS:
    void Form_Activate();
    void txtSearch_KeyPress(int& keyAscii);
    void txtSearch_Change();
    void txtSearch_KeyDown(int keyCode);
    void grdUsers_Click();
    void sstUserSetting_Click(int tab);
    void tabMenu_Click();
    void chkSelect_Click();
    void grdMenu_Click();
    void grdFile_Click();
    void grdReports_Click();
    void grdRevenues_Click();
    void grdRevenues_LeaveCell(int row);
    void cmbSet_Click(int index);
    void cmbSet_KeyPress(int& keyAscii);
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

Q_SIGNALS:
    /// An employee's rights were saved: the opener applies the logged-in user's own
    /// rights again.
    void RightsSaved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void wireEvents();
    void toggleRight(FlexGrid* grid);
    void setPicture(FlexGrid* grid, int row, bool ticked);
    void markRightsNotRead(FlexGrid* grid);
    void placeList();
    /// Moves the revenue grid's current cell for the window's own purposes (the
    /// leave-cell rule is for the user's moves).
    void moveRevenueCell(int row, int col);
    FlexGrid* gridOfTab(int tab) const;

    QString m_employeeId;
    std::array<bool, 4> m_selectAll{};
    bool m_revenueTouched = false;
    bool m_ownMove = false;
    int m_listRow = -1; // the revenue row the list was placed on
};
