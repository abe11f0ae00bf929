#pragma once

#include "data/Globals.h"
#include "ui/Forms.h"

#include <functional>

class QLabel;
class QPushButton;
class frmPostCharges;
namespace ui {
class ListGrid;
}

/// "Pending Requests": the wards' requests waiting for the user's revenues, newest
/// first. A request is revoked ("&Cancel Request"), its request form printed, or its
/// patient's requests handed to Post Charges ("Process", a double-click or Enter), whose
/// save charges them and closes them out. Modeless; it shows the list as it was last
/// loaded (at opening, on "&Refresh" and after a revoke).
class frmNursingRequest : public Form {
    Q_OBJECT
public:
    explicit frmNursingRequest(QWidget* parent = nullptr);

    void Form_Load() override;

    /// Hands the selected patient's requests of the request's doctor (his code, and the
    /// name the ward typed for a doctor outside the doctors' list) to Post Charges as one
    /// value (`frmPostCharges::OpenHandOver`), and unloads the list. No rows: no charge
    /// window. A failure leaves no charge window and no nurse-request mode behind.
    void LoadExam(const QString& IdNum, const QString& StationID, const QString& DoctorID,
                  const QString& DoctorName = QString());
    /// The account number of the patient's admission or visit ("O"), "" when none.
    QString Get_AccountNum(const QString& IdNum, const QString& PatientType);

    /// The main window's SetPatient (the hand-over makes the request's patient the
    /// selected one); without it the selection is made directly.
    std::function<void(const SelectedPatient&)> selectPatient;
    /// Shows the charge window the hand-over filled (among the main window's children);
    /// without it the window is shown on its own.
    std::function<void(frmPostCharges&)> showChargeWindow;

    QLabel* Label6;
    QLabel* Label3;
    ui::ListGrid* grdRequest;
    QPushButton* cmdProcess;
    QPushButton* cmdRefresh;
    QPushButton* Command1;
    QPushButton* cmdCancel;
    QPushButton* cmdClose;

public Q_SLOTS:
    void grdRequest_Click();
    void grdRequest_DblClick();
    void grdRequest_KeyPress(int& keyAscii);
    void cmdProcess_Click();
    void cmdRefresh_Click();
    void Command1_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireEvents();
    void LoadPendingRequests();
    void ProcessSelectedRequest();
    void setColumnWidths();
    /// The current row is a request (not the header row of an empty list).
    bool onRequestRow() const;
    QString cell(int col) const;
};
