// The Post Charges window's list of the patient's posted charges: listing with its
// total, reprinting a slip and cancelling a line.
#include "charges/frmPostCharges.h"

#include "charges/posting/ChargeCancel.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "platform/ReportError.h"
#include "platform/clsCurrentUser.h"
#include "reporting/modReports.h"
#include "rights/rules/clsGlobal.h"
#include "ui/FlexGrid.h"
#include "ui/GridCells.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const int kListColumns = 8;
const char* const kHeaders[kListColumns] = {"  ", "Dept. ", "Item. #", " Item   Description    ", "Qty.", "Amount ",
                                            "ChargeSlip #", ""};
const int kWidths[kListColumns] = {1, 800, 800, 3900, 600, 1000, 800, 1600};

QString userId() { return G.CurrentUser ? G.CurrentUser->employeecode : QString(); }

} // namespace

void frmPostCharges::Get_Charges()
{
    mshflexList->Clear();
    mshflexList->setRows(2);
    mshflexList->setCols(kListColumns);
    for (int c = 0; c < kListColumns; ++c) {
        mshflexList->setTextMatrix(0, c, QString::fromLatin1(kHeaders[c]));
        mshflexList->setColWidth(c, kWidths[c]);
    }

    const Recordset rs = posting::PostedCharges(txtPno->text(), txtId->text(), G.CurrentRevenueCode);
    // The result's columns from column 1 on; the list grows to hold them all.
    mshflexList->setCols(qMax(kListColumns, rs.columnCount() + 1));
    mshflexList->setRows(1 + qMax(1, rs.RecordCount()));
    for (int r = 0; r < rs.RecordCount(); ++r)
        for (int f = 0; f < rs.columnCount(); ++f) {
            const QVariant v = rs.value(r, f);
            mshflexList->setTextMatrix(r + 1, f + 1, v.isNull() ? QString() : v.toString());
        }

    const bool empty = rs.isEmpty();
    txtMessage->setVisible(empty);
    mshflexList->setEnabled(!empty);
    // Reprint and cancel act on a listed line only.
    if (empty) {
        cmdReprint->setEnabled(false);
        cmdCancelCharge->setEnabled(false);
    } else {
        mshflexList->setRow(1);
    }
}

bool frmPostCharges::CheckCancelCharges(const QString& RevenueID, const QString& ItemID, const QString& RefNum)
{
    return posting::CheckCancelCharges(txtId->text(), RevenueID, ItemID, RefNum);
}

void frmPostCharges::cmdListofCharges_Click()
{
    ListTotalMode = true;
    Get_Charges();
    GetTotalCharges();
}

void frmPostCharges::mshflexList_Click()
{
    if (!mshflexList->isEnabled() || mshflexList->Row() < 1)
        return;
    cmdCancelCharge->setEnabled(true);
    cmdReprint->setEnabled(true);
}

void frmPostCharges::cmdReprint_Click()
{
    const int row = mshflexList->Row();
    if (!mshflexList->isEnabled() || row < 1 || mshflexList->TextMatrix(row, 6).trimmed().isEmpty())
        return;
    const QString slip = mshflexList->TextMatrix(row, 6).trimmed();
    // A missing or damaged report file stops here, before the audit line.
    const auto report = LoadReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")),
                                   {G.HospitalName, G.HospitalAddress, slip, txtId->text().trimmed(), QStringLiteral("0"),
                                    QStringLiteral("REPRINT COPY")});
    AuditTrail().SaveAuditTrail_UserLogFile(QStringLiteral("GC"), userId(), QStringLiteral("Re-Print Chargeslip : ") + slip);
    ShowReportViewer(report, false, QStringLiteral("Print ChargeSlip"), false);
}

void frmPostCharges::cmdCancelCharge_Click()
{
    const int row = mshflexList->Row();
    if (!mshflexList->isEnabled() || row < 1 || mshflexList->TextMatrix(row, 6).isEmpty())
        return;
    const ui::FlexGridCells cells(mshflexList);
    const posting::PostedLine line = posting::postedLineOf(cells, row, mshflexList->Cols());
    const posting::CancelContext ctx{txtPno->text(), txtId->text(), txtRoom->text(), userId()};
    if (posting::CancelPostedLine(ctx, line) != posting::CancelOutcome::Cancelled)
        return;
    // The list and its total as they now stand, the selection kept on the line just
    // handled, so that a second click of Cancel names that line again and never
    // another one. Without it in the list, nothing is selected until the clerk picks.
    ListTotalMode = true;
    Get_Charges();
    GetTotalCharges();
    int handled = 0;
    for (int r = 1; r < mshflexList->Rows() && handled == 0; ++r)
        if (mshflexList->TextMatrix(r, 1) == line.revenueId && mshflexList->TextMatrix(r, 2) == line.itemId
            && mshflexList->TextMatrix(r, 6) == line.slip && mshflexList->TextMatrix(r, 5) == line.amount)
            handled = r;
    if (handled > 0) {
        mshflexList->setRow(handled);
    } else {
        cmdCancelCharge->setEnabled(false);
        cmdReprint->setEnabled(false);
    }
}

void frmPostCharges::mshflexList_DblClick() { cmdCancelCharge_Click(); }
