#pragma once

#include "ui/Forms.h"
#include "rights/rules/clsUserSetting.h"
#include "data/SideConnection.h"

#include <QRgb>

class AgentCharacter;
class AgentControl;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolButton;
class QWidget;
class frmReceivableEntry;

/// The program's main window: who is logged in, the department and revenue, the
/// selected patient, the menus and toolbar that open the other windows, the polls for
/// pending nurse requests and discharge notices and the character that announces a
/// notice. Closing it ends the program.
class frmGenMain : public Form {
    Q_OBJECT
public:
    frmGenMain();
    ~frmGenMain() override;

    // Menus.
    QMenuBar* menuBar;
    QMenu* mnuFile;
    QAction* mnuCashAssessment;
    QAction* mnuPostCharge;
    QAction* mCurrentUserRights;
    QAction* mRevenueAccess;
    QAction* mnuUserRights;
    QAction* mnuModSetting;
    QAction* mnuLogs;
    QAction* mnuDeptStaff;
    QAction* mnuExit;
    QMenu* mnurReport;
    QAction* mnuAudit;
    QAction* mnSummary;
    QMenu* mnuIncome;
    QAction* mnuIncomeReportDetailed;
    QAction* mnuIncomeReportSummart;
    QAction* mnuPriceList;
    QMenu* mnuAssessment;
    QAction* mnuAssessmentStatus;
    QMenu* mnuResult;
    QAction* mnuResultEntry;
    QAction* mnuResultInquiry;

    // Toolbar.
    QWidget* picToolBar;
    QToolButton* cmdPatientList;
    QToolButton* cmdCash;
    QToolButton* cmdPostCharge;
    QToolButton* cmdResultEntry;
    QToolButton* cmdReceivables;
    QToolButton* cmdCSRRequest;
    QToolButton* cmdPharmacy;
    QToolButton* cmdCommunication;

    // Department and revenue.
    QLabel* lblDefaultDeptDesc;
    QLabel* lblDefaultDeptCode;
    QLabel* lblRevenue;

    // The selected patient.
    QGroupBox* fraPat;
    QLineEdit* txtHospNum;
    QLineEdit* txtIDNum;
    QLineEdit* txtPatName;
    QLineEdit* txtPatInOut;

    QMdiArea* mdiArea;
    QStatusBar* sbStatusBar;
    QLabel* sbPanel1;   // user and server
    QLabel* sbPanel2;   // date
    QLabel* sbPanel3;   // time

    QTimer* tmrCheckPending;
    QTimer* tmrPending;
    QTimer* tmrNotice;
    AgentControl* Agent1;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    void SetDepartment();
    void SetRevenue();
    /// Makes the patient the selected patient and shows it.
    void SetPatient(const QString& hospNum, const QString& idNum, const QString& patName, const QString& patType);

    /// Shows a window inside the main window (the patient search list, the result work
    /// list, the department access window, the background).
    void ShowChild(Form& child, bool frameless = false);
    /// Closes every window still open inside the main window.
    void UnloadMDIChildren();

    /// The back colour of the Pending Requests button (0 before its first blink).
    QRgb communicationBackColor() const { return m_communicationBackColor; }
    /// The announcing character (after load).
    AgentCharacter* merlin() const;

    void setRightsItemEnabled(RightsItem item, bool enabled);
    /// Switches the commands as the rights rules answer.
    void ApplyRights(const QList<RightsChange>& changes);

public Q_SLOTS:
    void cmdPatientList_Click();
    void cmdCash_Click();
    void cmdPostCharge_Click();
    void cmdResultEntry_Click();
    void cmdReceivables_Click();
    /// Shows the charge window the receivables list opened, among the children.
    void ShowReceivableEntry(frmReceivableEntry* entry);
    void cmdCSRRequest_Click();
    void cmdPharmacy_Click();
    void cmdCommunication_Click();

    void mnuCashAssessment_Click();
    void mnuPostCharge_Click();
    void mCurrentUserRights_Click();
    void mRevenueAccess_Click();
    void mnuUserRights_Click();
    void mnuModSetting_Click();
    void mnuLogs_Click();
    void mnuDeptStaff_Click();
    void mnuExit_Click();
    void mnuAudit_Click();
    void mnSummary_Click();
    void mnuIncomeReportDetailed_Click();
    void mnuIncomeReportSummart_Click();
    void mnuPriceList_Click();
    void mnuAssessmentStatus_Click();
    void mnuResultEntry_Click();
    void mnuResultInquiry_Click();

    void lblRevenue_Click();
    void lblDefaultDeptDesc_Click();

    void tmrCheckPending_Timer();
    void tmrPending_Timer();
    void tmrNotice_Timer();
    void Agent1_DblClick(const QString& characterId, int button, int shift, int x, int y);

    /// The revenue chooser's answer: shows the current revenue.
    void RevenueSelected(bool changed);
    /// Applies the logged-in user's stored rights again (after the rights editor saved).
    void ReapplyOwnRights();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fitChild(QMdiSubWindow* sub);
    void centreChild(QMdiSubWindow* sub);
    bool CheckPatientSelected();
    void AnnounceDischargeNotice();
    void OpenRevenueChooser();
    /// Shows the patient search list unless it is visible; a list created anew is
    /// loaded with the patients it opens with unless `loadNew` is false.
    void ShowPatientList(bool loadNew = true);
    void setCommunicationBackColor(QRgb color);
    void updateClock();
    // The constructor's parts, in the order the window is put together.
    void buildMenus();
    void buildToolbar();
    void buildPatientFrame();
    void buildStatusBar();
    void layOut();
    void buildPolls();
    void wireEvents();
    void SetToolbarAccessKeys(QMdiSubWindow* active);
    QToolButton* makeButton(const QString& name, const QString& caption, const QString& tooltip, int icon);

    QRgb m_communicationBackColor = 0;
    bool m_pendingErrorOpen = false;
    bool m_noticeErrorShown = false;
    // The polls read through a connection of their own (see SideConnection).
    SideConnection m_pollConnection;
    QTimer* m_clock;
};
