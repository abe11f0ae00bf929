// Holds frmPostCharges's side of the save: its header values and numbers (Save/Print
// itself is the charge-window frame's).
#include "charges/frmPostCharges.h"

#include "charges/posting/ChargePosting.h"

#include <QCheckBox>
#include <QLineEdit>

posting::SlipHeader frmPostCharges::slipHeader() const
{
    posting::SlipHeader h = ChargeWindow::slipHeader();
    h.stat = chkStat->isChecked();
    h.discount = chkDiscount->isChecked();
    h.discountRate = txtDiscountRate->text();
    h.discType = txtDiscType->text();
    h.discTypeDesc = txtDiscTypeDesc->text();
    h.nurseRequestMode = m_nurseRequest;
    h.requestDoctor = m_nurseRequest && RequestDoctorLocked();
    return h;
}

QString frmPostCharges::GetBarcodePrefix(const QString& labSectionId) const { return posting::GetBarcodePrefix(labSectionId); }

bool frmPostCharges::SaveCharges()
{
    // A nurse request's slip may go out without rows of its own.
    const std::optional<posting::SavedSlip> slip = postGrid(!m_nurseRequest);
    if (!slip)
        return false;
    PostingSlipNo = slip->postingSlipNo;
    UseRRSlip = PostingSlipNo != SavedChargeSlipNo;
    return true;
}
