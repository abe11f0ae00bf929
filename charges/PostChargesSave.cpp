// The Post Charges window's Save/Print: the grid handed to the posting as values, the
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
#include "ui/WaitCursor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace ChargeGridRow;

namespace {

posting::SlipHeader headerOf(const frmPostCharges& f)
{
    posting::SlipHeader h;
    h.hospNum = f.txtPno->text();
    h.idNum = f.txtId->text();
    h.room = f.txtRoom->text();
    h.doctorId = f.txtDoctorID->text();
    h.lastName = f.txtLastName->text();
    h.firstName = f.txtFirstName->text();
    h.remarks = f.txtRemarks->text();
    h.patientType = f.PatientType();
    h.userId = G.CurrentUser ? G.CurrentUser->employeecode : QString();
    h.stat = f.chkStat->isChecked();
    h.discount = f.chkDiscount->isChecked();
    h.discountRate = f.txtDiscountRate->text();
    h.discType = f.txtDiscType->text();
    h.discTypeDesc = f.txtDiscTypeDesc->text();
    h.nurseRequestMode = G.NurseRequestMode;
    h.showLabSpecimen = G.IsAllowShowLabSpecimen;
    h.showDiscount = G.IsAllowShowDiscount;
    return h;
}

// Rows 1 to Rows - 1, the trailing empty row included.
QVector<posting::SlipRow> rowsOf(const frmPostCharges& f)
{
    QVector<posting::SlipRow> rows;
    const FlexGrid& g = *f.grdTable;
    for (int r = 1; r < g.Rows(); ++r) {
        posting::SlipRow row;
        row.gridRow = r;
        for (int c = 0; c < g.Cols(); ++c)
            row.cells << g.TextMatrix(r, c);
        row.complete = f.CompleteRow(r);
        rows << row;
    }
    return rows;
}

} // namespace

QString frmPostCharges::GetBarcodePrefix(const QString& labSectionId) const { return posting::GetBarcodePrefix(labSectionId); }

void frmPostCharges::cmdSave_Click()
{
    // The main window looks for pending requests however the save ends, an error
    // included.
    const auto poll = qScopeGuard([this] { Q_EMIT PendingPollRequested(); });
    // A department or code typed and not entered never goes out beside the old item.
    if (Charge->settleTypedKey())
        Entry->PutTextBox();

    if (txtDoctorID->text() != QLatin1String("0") && !DoctorExists(txtDoctorID->text())) {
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
    if (!G.NurseRequestMode) {
        // A charge is a complete row, whatever empty rows follow it (or none).
        bool noRow = true;
        for (int r = 1; r < grdTable->Rows() && noRow; ++r)
            noRow = !CompleteRow(r);
        const int cur = grdTable->Row();
        // A department without its item yet; a free amount has no item and is complete.
        const bool noItem = cur >= 1 && !grdTable->TextMatrix(cur, Department).isEmpty()
            && grdTable->TextMatrix(cur, Code).isEmpty() && !CompleteRow(cur);
        if (noRow || noItem) {
            MsgBox(QStringLiteral("Can't Save a Blank Charge!! Enter a Charge first....."), vbExclamation);
            grdTable->setFocus();
            return false;
        }
    }

    const QVector<posting::SlipRow> rows = rowsOf(*this);
    LoadHospitalSettings();
    // Every row is checked before a number is taken: a refusal spends nothing.
    if (const std::optional<posting::Refusal> refusal = posting::CheckRows(rows)) {
        MsgBox(refusal->message, vbOKOnly);
        grdTable->setRow(refusal->gridRow);
        grdTable->setFocus();
        return false;
    }

    const posting::SaveResult result = posting::SaveSlip(headerOf(*this), rows, GetDiscountAmount());
    if (!result.slip) {
        MsgBox(result.refusal, vbExclamation, windowTitle());
        if (result.refusalRow > 0) {
            grdTable->setRow(result.refusalRow);
            grdTable->setFocus();
        } else if (QWidget* box = findChild<QWidget*>(result.refusalFocus); box && !result.refusalFocus.isEmpty()) {
            box->setFocus();
        }
        return false;
    }
    PostingSlipNo = result.slip->postingSlipNo;
    SavedChargeSlipNo = result.slip->savedSlipNo;
    UseRRSlip = PostingSlipNo != SavedChargeSlipNo;
    if (result.slip->departmentCounter)
        lblChargeslip->setText(QString::number(*result.slip->departmentCounter));
    cmdSave->setEnabled(false);
    cmdPackages->setEnabled(false);

    Form_Load();
    return true;
}
