// Holds the save of frmPHEntry and frmCSEntry (the medicine and supply request windows).
#include "requests/rules/ItemRequestSave.h"

#include "data/AppError.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "data/ServerDate.h"
#include "platform/rules/clsPatientSearch.h"
#include "requests/rules/SendRequests.h"
#include "rights/rules/clsGlobal.h"

#include <QDateTime>

namespace requests {

namespace {
const QString kAuditDepartment = QStringLiteral("GC");
}

QVector<ItemRequestRow> typedItemRows(const data::GridCells& grid, const ItemRequestKind& kind)
{
    QVector<ItemRequestRow> rows;
    for (int r = 1; r < grid.rows(); ++r) {
        auto cell = [&](int c) { return grid.text(r, c); };
        // What the hidden columns keep of an item let go (its flag, its prices) is no
        // typing: a row counts by what the nurse sees in it.
        bool typed = false;
        for (int c : {icCode, icDescription, icDosage, icQuantity, icRemarks})
            typed = typed || !cell(c).trimmed().isEmpty();
        if (!typed)
            continue;
        rows.push_back({cell(icCode), cell(icDescription), cell(icDosage), cell(icQuantity), cell(icAmount),
                        cell(icRemarks), cell(icGeneric).trimmed(), r, isCompleteItemRow(grid, r, kind)});
    }
    return rows;
}

QVariantList itemLogBookRow(const ItemRequestKind& kind, const ItemRequestHeader& h, const ItemRequestRow& r,
                            const QString& requestDate)
{
    const QString blank = QStringLiteral(" ");
    QVariantList v = {kind.supply ? h.hospNum.trimmed() : h.hospNum,
                      kind.supply ? h.idNum.trimmed() : h.idNum,
                      h.patientType,
                      r.code,
                      r.amount,
                      r.quantity,
                      r.dosage,
                      blank,
                      requestDate,
                      kind.department,
                      h.doctorCode,
                      blank,
                      h.employeeCode,
                      r.remarks,
                      r.description,
                      kind.supply ? kAuditDepartment : h.revenueCode,
                      QStringLiteral("Y"),
                      r.generic};
    if (kind.supply)
        v << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << 0;
    return v;
}

QString itemAuditRemark(const ItemRequestKind& kind, const ItemRequestHeader& h, const ItemRequestRow& r)
{
    return kind.auditPrefix + h.patientName.trimmed() + QStringLiteral("( ") + r.code + QStringLiteral(" ); ");
}

QString attendingDoctorCode(const QString& idNum, const QString& patientType)
{
    if (!G.PatientSearch)
        throw AppError(QStringLiteral("The patient search is not started."));
    clsPatientSearch& ps = *G.PatientSearch;
    ps.LoadPatient(idNum.trimmed());
    PatientRecord& record = patientType == QLatin1String("I") ? ps.Admission : ps.PatientClass.clsOutPatient;
    record.Refresh();
    return record.AttendingDoctor1.Code;
}

void closeMedicinesFromHome(Connection& c, const QString& idNum, const QString& department, const QDateTime& when)
{
    // Nothing to charge: closed as processed, under no slip, so that it never waits in
    // the pharmacy's pending requests nor holds up the patient's discharge clearance.
    const QString pending = QStringLiteral(" WHERE IDNum = ? AND RevenueID = ? AND ItemID = ? "
                                           "AND (RecordStatus = '' OR RecordStatus IS NULL)");
    const QVariantList which{idNum, department, QStringLiteral("00")};
    c.Execute(QStringLiteral("UPDATE Station..tbNurseCommunicationFile SET RecordStatus = 'X', ProcessDate = ?") + pending,
              QVariantList{when} + which);
    c.Execute(QStringLiteral("UPDATE Station..TBNURSELOGBOOK SET RecordStatus = 'X'") + pending, which);
}

namespace {
void storeItemRequests(const ItemRequestKind& kind, const ItemRequestHeader& h, const QVector<ItemRequestRow>& rows);
}

namespace {

// A row typed into that the request cannot send: named, with the first cell it still
// needs, where the editor goes to mend it.
data::Refusal incompleteRowRefusal(const ItemRequestKind& kind, const ItemRequestRow& r)
{
    const QString needs = kind.supply ? QStringLiteral("a supply needs its code and quantity")
                                      : QStringLiteral("a medicine needs its code, dosage and quantity");
    int col = icQuantity;
    QString lacks = QStringLiteral("has no quantity");
    QString mend = QStringLiteral("enter its quantity");
    if (r.code.isEmpty()) {
        col = icCode;
        lacks = QStringLiteral("has no item");
        mend = QStringLiteral("enter its item code");
    } else if (!kind.supply && r.dosage.isEmpty()) {
        col = icDosage;
        lacks = QStringLiteral("has no dosage");
        mend = QStringLiteral("enter its dosage");
    } else if (!r.quantity.isEmpty()) {
        // The amount comes with the quantity: a quantity shown without one was never taken.
        lacks = QStringLiteral("has no amount for its quantity");
        mend = QStringLiteral("enter its quantity again");
    }
    const QString name = r.description.trimmed().isEmpty() ? r.code.trimmed() : r.description.trimmed();
    const QString row = name.isEmpty() ? QStringLiteral("Row %1").arg(r.gridRow)
                                       : QStringLiteral("Row %1 (%2)").arg(QString::number(r.gridRow), name);
    return data::Refusal{QStringLiteral("%1 %2: %3.\nPlease %4, or delete the row. Nothing was saved.")
                             .arg(row, lacks, needs, mend),
                         QStringLiteral("mshflexEntry"), r.gridRow, col};
}

} // namespace

std::optional<data::Refusal> checkItemRequests(const ItemRequestKind& kind, const QVector<ItemRequestRow>& rows)
{
    if (rows.isEmpty())
        return data::Refusal{kind.supply ? QStringLiteral("There is no complete row to save: a supply needs its code and "
                                                          "quantity. Nothing was saved.")
                                         : QStringLiteral("There is no complete row to save: a medicine needs its code, "
                                                          "dosage and quantity. Nothing was saved.")};
    for (const ItemRequestRow& r : rows) {
        if (!r.complete)
            return incompleteRowRefusal(kind, r);
        // A quantity the rules took only as a whole number can still reach a cell another
        // way (a dosage's quantity for the day): checked here too, so no request the
        // department cannot charge is sent.
        if (!isChargeableQuantity(kind.department, r.code, r.quantity))
            return data::Refusal{QStringLiteral("Row %1 (%2) asks for %3. %4\nPlease enter its quantity again. "
                                                "Nothing was saved.")
                                     .arg(QString::number(r.gridRow), r.description.trimmed(), r.quantity.trimmed(),
                                          wholeQuantityMessage()),
                                 QStringLiteral("mshflexEntry"), r.gridRow, icQuantity};
    }
    return std::nullopt;
}

std::optional<data::Refusal> saveItemRequests(const ItemRequestKind& kind, const ItemRequestHeader& h,
                                              const QVector<ItemRequestRow>& rows)
{
    if (std::optional<data::Refusal> refusal = checkItemRequests(kind, rows))
        return refusal;
    try {
        storeItemRequests(kind, h, rows);
        return std::nullopt;
    } catch (const DbError& e) {
        throw NothingSaved(e, kind.supply ? QStringLiteral("The supply request") : QStringLiteral("The medicine request"));
    }
}

namespace {
void storeItemRequests(const ItemRequestKind& kind, const ItemRequestHeader& h, const QVector<ItemRequestRow>& rows)
{
    Connection& c = CurrentConnection();
    Transaction tx(c);
    QString serverDate;
    if (kind.supply)
        serverDate = requestDateText(GetServerDate());
    for (const ItemRequestRow& r : rows) {
        // The medicine rows keep the workstation's time of each row, as the wards'
        // other programs read them.
        const QString date = kind.supply ? serverDate : requestDateText(QDateTime::currentDateTime());
        c.CallProc(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), itemLogBookRow(kind, h, r, date));
        AuditTrail().SaveAuditTrail_UserLogFile(kAuditDepartment, h.employeeCode, itemAuditRemark(kind, h, r));
        if (isMedicineFromHome(kind.department, r.code))
            closeMedicinesFromHome(c, h.idNum.trimmed(), kind.department, GetServerDate());
    }
    if (kind.supply)
        c.CallProc(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
                   {h.employeeCode, h.userDepartment, QStringLiteral("SAVE PHARMACY REQUEST ") + h.idNum.trimmed()});
    tx.commit();
}
} // namespace

} // namespace requests
