#include "requests/rules/OrderSheet.h"

#include "data/Messages.h"
#include "patients/SharedChecks.h"
#include "requests/rules/ExamLists.h"

#include <QScopeGuard>

namespace requests {

OrderPatient orderPatient(const patients::PatientHeader& h)
{
    OrderPatient p;
    p.idNum = h.idNum;
    p.hospNum = h.hospNum;
    p.type = patientTypeOf(h.idNum);
    if (!h.found)
        return p;
    const bool outPatient = p.type == QLatin1String("O");
    // An out-patient shows no room of an admission, and every one is priced as class A.
    p.room = outPatient ? QStringLiteral("ER/OPD") : h.room;
    p.roomClass = outPatient ? QStringLiteral("A") : h.roomClass;
    p.lastName = h.lastName;
    p.firstName = h.firstName;
    return p;
}

void OrderSheet::resetCodes()
{
    specimenCode = QStringLiteral("0");
    transplantCode = QStringLiteral("0");
    dialysisCode = QStringLiteral("0");
}

DetailsAsked OrderSheet::detailsAsked(const QString& department, const QString& examId) const
{
    DetailsAsked asked;
    asked.deptId = department;
    asked.examId = examId;
    asked.idNum = patient.idNum;
    asked.transplantCode = transplantCode;
    asked.dialysisCode = dialysisCode;
    return asked;
}

void OrderSheet::keep(const RequestDetails& answer)
{
    if (answer.cancelled)
        return;
    transplantCode = answer.transplantCode;
    dialysisCode = answer.dialysisCode;
}

bool OrderSheet::takeOffProfileMembers(const data::GridCells& listed)
{
    if (!CheckProfileInOrders(listed, m_orders, ocCode))
        return false;
    const QVector<TickedItem> taken = RemoveProfileExams(listed, m_orders, ocCode);
    if (untick && !taken.isEmpty())
        untick(taken);
    return true;
}

namespace {

int ownRow(const OrderSheet& sheet, const ExamPick& pick)
{
    return pick.byItem ? rowOfItem(sheet.orders(), pick.exam.item)
                       : rowOfOrder(sheet.orders(), pick.exam.department, pick.exam.code);
}

} // namespace

Picked pickExam(OrderSheet& sheet, const ExamPick& pick, const AskDetails& askDetails)
{
    const ExamOrdered& exam = pick.exam;
    const QString& idNum = sheet.patient.idNum;
    if (CheckExamStatus(idNum, exam.code, pick.checkDepartment) || CheckExamPosted(idNum, exam.code, pick.checkDepartment))
        return Picked::Refused;
    if (pick.byItem) {
        if (ownRow(sheet, pick))
            return Picked::Kept;
    } else if (rowOfCode(sheet.orders(), exam.code)) {
        MsgBox(QStringLiteral("Examination is already in the Orders List!"), vbExclamation, QStringLiteral("Message"));
        return Picked::Refused;
    }
    // A profile's members listed for this pick go again when the pick does not end with
    // its order: after Esc, or when the price cannot be read.
    bool listed = false;
    const auto undo = qScopeGuard([&] {
        if (listed)
            RemoveProfileRows(exam.code, sheet.profiles());
    });
    if (pick.laboratory) {
        if (LoadProfileList(exam.code, sheet.profiles())) {
            listed = true;
            sheet.takeOffProfileMembers(sheet.profiles());
        } else if (CheckExamInProfile(exam.code, sheet.profiles())) {
            return Picked::Refused;
        }
    }
    const RequestDetails details =
        askDetails(sheet.detailsAsked(pick.checkDepartment, pick.laboratory ? exam.code : QString()));
    if (details.cancelled)
        return Picked::Kept;
    sheet.keep(details);
    ExamOrdered priced = exam;
    priced.amount = pick.price ? pick.price() : QString();
    addOrder(sheet.orders(), examOrder(priced, details));
    listed = false;
    return Picked::Added;
}

void unpickExam(OrderSheet& sheet, const ExamPick& pick)
{
    if (pick.laboratory)
        RemoveProfileRows(pick.exam.code, sheet.profiles());
    // Only the pick's own order goes: another department may have an exam of the same
    // code ordered, and a tick left after Esc has no order at all.
    if (const int row = ownRow(sheet, pick))
        removeRow(sheet.orders(), row);
}

} // namespace requests
