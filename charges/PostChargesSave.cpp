// Holds frmPostCharges's Save/Print: the grid handed to the posting as values, the
// refusals, and the printed slip.
#include "charges/frmPostCharges.h"

#include "charges/posting/ChargePosting.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "platform/clsCurrentUser.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modPricingLookups.h"
#include "reporting/modReports.h"
#include "ui/FlexGrid.h"
#include "ui/GridCells.h"
#include "ui/WaitCursor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace ChargeGridRow;

posting::SlipHeader frmPostCharges::slipHeader() const
{
    posting::SlipHeader h = ChargeWindow::slipHeader();
    h.stat = chkStat->isChecked();
    h.discount = chkDiscount->isChecked();
    h.discountRate = txtDiscountRate->text();
    h.discType = txtDiscType->text();
    h.discTypeDesc = txtDiscTypeDesc->text();
    h.nurseRequestMode = G.NurseRequestMode;
    return h;
}

QString frmPostCharges::GetBarcodePrefix(const QString& labSectionId) const { return posting::GetBarcodePrefix(labSectionId); }

void frmPostCharges::cmdSave_Click()
{
    // The main window looks for pending requests however the save ends, an error
    // included.
    const auto poll = qScopeGuard([this] { Q_EMIT PendingPollRequested(); });
    // The handed-over request's own doctor, locked, is charged as the ward sent him.
    if (!(G.NurseRequestMode && RequestDoctorLocked()) && txtDoctorID->text() != QLatin1String("0")
        && !DoctorExists(txtDoctorID->text())) {
        MsgBox(QStringLiteral("Please enter patient's requesting doctor"), vbExclamation, QStringLiteral("Assessment"));
        return;
    }

    // The slip is this window's patient's, read before the save reloads the window.
    const QString savedIdNum = patient().IDNum;
    bool saved = false;
    {
        ui::WaitCursor wait(true);
        saved = SaveCharges();
    }
    if (!saved)
        return;

    // What the slip is printed with, as the save left it.
    const QVariantList parameters{G.HospitalName, G.HospitalAddress, SavedChargeSlipNo, savedIdNum,
                                  QStringLiteral("0"), QStringLiteral("ORIGINAL COPY")};
    printSaved(QStringLiteral("The charge"), SavedChargeSlipNo, QStringLiteral("the List of Charges Entered"), [&] {
        ShowReportViewer(LoadReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")), parameters), false,
                         QStringLiteral("Print ChargeSlip"), false);
    });
    Unload();
}

bool frmPostCharges::SaveCharges()
{
    // A nurse request's slip may go out without rows of its own.
    const std::optional<posting::SavedSlip> slip = postGrid(!G.NurseRequestMode);
    if (!slip)
        return false;
    PostingSlipNo = slip->postingSlipNo;
    UseRRSlip = PostingSlipNo != SavedChargeSlipNo;
    return true;
}
