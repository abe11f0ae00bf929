/*
 * Turns exam catalogue data into what the ward request window shows and checks. It formats amounts
 * as price text, and it splits list items back into department, code, description and section by
 * fixed character positions. It also keeps static tables of the request window's lists, the Other
 * Departments items, the search buttons and the seven pick windows, each found by a linear scan on
 * its name. Prices come from the current connection, either from a stored procedure given
 * department, room class and trimmed code, or from a catalogue's RateF column. Both paths go
 * through firstRowAmount, which reads only the first row. The tables are function-local statics
 * built on first call, so the pointers and references handed out stay valid for the program's
 * life.
 */
#include "requests/rules/ExamPicks.h"

#include "data/Connection.h"
#include "data/Money.h"
#include "patients/modPatientLookups.h"

namespace requests {

namespace {

// Tail shared by otherClearedMessage and the search buttons' cleared text; listClearedMessage
// spells its own ending with five dots instead.
const QString kRequestsTail = QStringLiteral("If you have requests to make, notify the Billing staff immediately for further instructions.");
// Start of every cash-basis message; it ends in a blank because callers append "for ( name Charges
// ) ..." and then a closing sentence.
const QString kCashStart = QStringLiteral("The patient's account has been placed under cash basis ");
// Closing sentence of most cash-basis messages; the Xray search button and audiometry write their
// own closing instead.
const QString kAdvice =
    QStringLiteral("Please advice the patient/watcher to see the Billing staff immediately for further instructions.");

// Only the first row's Amount is read, and any further rows are ignored; an empty recordset gives
// empty text rather than a zero price.
QString firstRowAmount(const Recordset& rs)
{
    return rs.isEmpty() ? QString() : priceText(rs.value(0, QStringLiteral("Amount")));
}

} // namespace

// Works in whole cents from data::Money: the sign is taken off first, and whole and fractional
// parts come from the absolute value. Example: -1250.50 gives cents -125050, whole 1250 and part
// 50. The decimals "50" lose their trailing zero, so the text is "-1250.5". An amount of 350 has
// part 0 and gives " 350" with no point.
QString priceText(const QVariant& amount)
{
    // A null or invalid variant yields empty text, so a lookup without an amount shows nothing
    // instead of " 0".
    if (amount.isNull() || !amount.isValid())
        return QString();
    const qint64 cents = data::Money::fromDb(amount).cents();
    const qint64 whole = (cents < 0 ? -cents : cents) / 100;
    const int part = int((cents < 0 ? -cents : cents) % 100);
    QString text = (cents < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(whole);
    if (part != 0) {
        // Padding to two digits makes 5 cents read ".05" rather than ".5"; only after that is one
        // trailing zero dropped, so 50 becomes "5". Part is nonzero here, so both digits can't be
        // zero.
        QString decimals = QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
        if (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    return text;
}

// Department and code are trimmed before the call, but the room class is passed as given.
QString examAmount(const QString& department, const QString& roomClass, const QString& code)
{
    return firstRowAmount(CurrentConnection().CallProc(QStringLiteral("STATION..Nurse_GetExamAmount"),
                                                      {department.trimmed(), roomClass, code.trimmed()}));
}

// With a kept code, department and description still come from the text's fixed positions, while
// the code (and, for laboratory, the section) comes from the item's own fields. Without a kept
// code, a laboratory item is cut by position and any other item is read as a pick-window item.
// mid(50, 2) is the 51st and 52nd characters counted from one.
ItemParts listItemParts(const CatalogueItem& item, bool laboratory)
{
    if (item.code.isEmpty()) {
        if (!laboratory)
            return departmentItemParts(item.text);
        // Description 1-45, "LB" 51-52, the section 53-55, the code from 56 on.
        const QString& t = item.text;
        // The braced order follows ItemParts: department, code, description, section. The code is
        // mid(55) to the end, so its length doesn't matter.
        return {t.mid(50, 2).trimmed(), t.mid(55).trimmed(), t.left(45).trimmed(), t.mid(52, 3).trimmed()};
    }
    // Non-laboratory lists carry no section, even when the item has one.
    return {item.text.mid(50, 2).trimmed(), item.code, item.text.left(45).trimmed(), laboratory ? item.section : QString()};
}

// Used both for pick-window items and for non-laboratory list items without a kept code; the
// section is always empty.
ItemParts departmentItemParts(const QString& item)
{
    // Description 1-45, the department 51-52, a blank, the code from 54 on.
    return {item.mid(50, 2).trimmed(), item.mid(53).trimmed(), item.left(45).trimmed(), QString()};
}

// The fields follow ListPick: list name, department, cleared name, cash flag, cash name,
// laboratory. Only the first entry is flagged laboratory.
const QVector<ListPick>& listPicks()
{
    static const QVector<ListPick> picks = {
        {QStringLiteral("lstListLaboratory"), QStringLiteral("LB"), QStringLiteral("Laboratory"), QStringLiteral("OkeyLab"),
         QStringLiteral("Laboratory"), true},
        {QStringLiteral("lstListXray"), QStringLiteral("XR"), QStringLiteral("Xray"), QStringLiteral("OkeyXray"),
         QStringLiteral("Xray"), false},
        {QStringLiteral("lstListUltra"), QStringLiteral("US"), QStringLiteral("Ultrasound"), QStringLiteral("OkeyUltra"),
         QStringLiteral("Ultrasound"), false},
    };
    return picks;
}

// A case-sensitive match on the exact list name; the pointer refers into the static table.
const ListPick* listPickOf(const QString& listName)
{
    for (const ListPick& p : listPicks())
        if (p.listName == listName)
            return &p;
    return nullptr;
}

// Example: the laboratory pick gives "Patient is already cleared by (Laboratory Department). If
// you have requests ..." ending in five dots, unlike kRequestsTail.
QString listClearedMessage(const ListPick& pick)
{
    return QStringLiteral("Patient is already cleared by (") + pick.clearedName + QStringLiteral(" Department). ")
        + QStringLiteral("If you have requests to make, notify the Billing staff immediately for further instructions.....");
}

// Example: the Xray pick gives kCashStart + "for ( Xray Charges ) by the Billing Officer. " +
// kAdvice.
QString listCashMessage(const ListPick& pick)
{
    return kCashStart + QStringLiteral("for ( ") + pick.cashName + QStringLiteral(" Charges ) by the Billing Officer. ") + kAdvice;
}

// One text for all three list picks, so no pick is passed.
QString listClosedMessage()
{
    return QStringLiteral("The patient's account has already been closed . "
                          "If you have charges to make, notify the Billing staff immediately for further instructions.....");
}

// The code is the item's last two characters; an item shorter than two characters is its own code.
// Known codes come from a static table built on the first call. An empty cash flag means no
// cash-basis test, and an empty pick list means typed entry with typedCaption. NE keeps a pick
// list but has neither cash flag nor message.
OtherDepartment otherDepartmentOf(const QString& item)
{
    const QString code = item.right(2);
    // Builds the usual Billing Officer wording; only AU uses different wording, addressed to
    // Credit & Collection.
    auto billing = [](const QString& name) {
        return kCashStart + QStringLiteral("for ( ") + name + QStringLiteral(" Charges ) by the Billing Officer. ") + kAdvice;
    };
    // The fields follow OtherDepartment: code, name, cash flag, cash message, pick list, typed
    // caption. MI and MR lead to the same typed entry.
    static const QVector<OtherDepartment> known = {
        {QStringLiteral("PT"), QStringLiteral("Physical Therapy"), QStringLiteral("OkeyPT"), billing(QStringLiteral("Physical Therapy")),
         QStringLiteral("lstListPT"), {}},
        {QStringLiteral("CT"), QStringLiteral("CT-Scan "), QStringLiteral("OkeyCT"), billing(QStringLiteral("CT-SCAN")),
         QStringLiteral("lstListCT"), {}},
        {QStringLiteral("PA"), QStringLiteral("Pulmonary"), QStringLiteral("OkeyRTS"), billing(QStringLiteral("Pulmonary")),
         QStringLiteral("lstListRTS"), {}},
        {QStringLiteral("AU"), QStringLiteral("Audiometry"), QStringLiteral("OkeyAU"),
         kCashStart + QStringLiteral("for ( Audiometry Charges ) by the Credit & Collection Officer. ")
             + QStringLiteral("Please refer to Credit & Collection Department for further instructions."),
         QStringLiteral("lstListAudio"), {}},
        {QStringLiteral("NU"), QStringLiteral("Nuclear Medicine"), QStringLiteral("OkeyNU"), billing(QStringLiteral("Nuclear")),
         QStringLiteral("lstListNuclear"), {}},
        {QStringLiteral("NE"), QStringLiteral("Neurology"), {}, {}, QStringLiteral("lstListNeuro"), {}},
        {QStringLiteral("HS"), QStringLiteral("Heart Station"), QStringLiteral("OkeyHS"), billing(QStringLiteral("Heart Station")),
         QStringLiteral("lstListHS"), {}},
        {QStringLiteral("MI"), QStringLiteral("MAGNETIC RESONANCE IMAGING"), {}, {}, {}, QStringLiteral("MRI Request Entry")},
        {QStringLiteral("MR"), QStringLiteral("MAGNETIC RESONANCE IMAGING"), {}, {}, {}, QStringLiteral("MRI Request Entry")},
        {QStringLiteral("WC"), QStringLiteral("CENTRE FOR WOMEN"), {}, {}, {}, QStringLiteral("Centre for Women Request Entry")},
    };
    // The first exact, case-sensitive code match wins, and it is returned as a copy.
    for (const OtherDepartment& d : known)
        if (d.code == code)
            return d;
    // Any other department is named by its item (its name without the blanks that
    // line its code up, so that a message reads whole).
    const QString name = item.left(item.size() - 2).trimmed();
    // An unknown code gets no cash flag and no pick list, so it becomes typed entry captioned with
    // its own name. Example: "Dietary   DT" gives code "DT" and name and caption "Dietary".
    return {code, name, {}, {}, {}, name};
}

// Unlike listClearedMessage, this ends with kRequestsTail, which has a single period.
QString otherClearedMessage(const OtherDepartment& d)
{
    return QStringLiteral("Patient is already cleared by (") + d.name + QStringLiteral(" Department). ") + kRequestsTail;
}

// The fields follow MoreButton: button, department, cleared message, cash flag, cash message,
// typed caption. The lambda builds the cleared text, and the Xray row writes its closing sentence
// out in place of kAdvice.
const QVector<MoreButton>& moreButtons()
{
    auto cleared = [](const char* name) {
        return QStringLiteral("Patient is already cleared by (") + QLatin1String(name) + QStringLiteral(" Department). ")
            + kRequestsTail;
    };
    static const QVector<MoreButton> buttons = {
        {QStringLiteral("cmdLabMore"), QStringLiteral("LB"), cleared("Laboratory"), QStringLiteral("OkeyLab"),
         kCashStart + QStringLiteral("for ( Laboratory Charges ) by the Billing Officer. ") + kAdvice,
         QStringLiteral("Laboratory Request Entry")},
        {QStringLiteral("cmdUltraMore"), QStringLiteral("US"), cleared("Ultrasound"), QStringLiteral("OkeyUltra"),
         kCashStart + QStringLiteral("for ( Ultrasound Charges ) by the Billing Officer. ") + kAdvice,
         QStringLiteral("Ultrasound Request Entry")},
        {QStringLiteral("cmdXrayMore"), QStringLiteral("XR"), cleared("Xray"), QStringLiteral("OkeyXray"),
         kCashStart + QStringLiteral("for ( Xray Charges ) by the Billing Officer. ")
             + QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for further instructions."),
         QStringLiteral("Xray Request Entry")},
    };
    return buttons;
}

// A case-sensitive match on the button name; nullptr for any other button.
const MoreButton* moreButtonOf(const QString& button)
{
    for (const MoreButton& b : moreButtons())
        if (b.button == button)
            return &b;
    return nullptr;
}

// Last name, one blank, then first name; the two CR-LF pairs leave an empty line before the
// instruction.
QString dischargeMessage(const QString& lastName, const QString& firstName)
{
    return QStringLiteral("Final discharge order was already sent for ") + lastName + u' ' + firstName
        + QStringLiteral(".\r\n\r\nYou have to revoke the discharge order to send additional requests.");
}

// The fields follow PickWindowKind. PT uses the Clinical_Area amount procedure, and five kinds use
// the ward procedure. Audiometry is unpriced and has no procedure. Neurology is priced without the
// rate-class test, reads tbCoOtherRevenue, and is the only kind with a close box.
const QVector<PickWindowKind>& pickWindowKinds()
{
    // Read only while the static table is first built; later calls build it and leave it unused.
    const QString ward = QStringLiteral("STATION..Nurse_GetExamAmount");
    static const QVector<PickWindowKind> kinds = {
        {QStringLiteral("frmPTFile"), QStringLiteral("PTExaminations"), QStringLiteral("PT"), QStringLiteral("lstListPT"),
         QStringLiteral("txtPtDept"), QStringLiteral("cmdPTExit"), true, true, "Build_File..tbCoPTExam", "PtExamID",
         QStringLiteral("Clinical_Area..Generic_GetExamAmount"), false},
        {QStringLiteral("frmCTfile"), QStringLiteral("CT Scan Examinations"), QStringLiteral("CT"), QStringLiteral("lstListCT"),
         QStringLiteral("txtCtdept"), QStringLiteral("cmdCtexit"), true, true, "Build_File..tbCoCTExam", "CtExamID", ward, false},
        {QStringLiteral("frmRTfile"), QStringLiteral("Pulmonary Examinations"), QStringLiteral("PA"), QStringLiteral("lstListRTS"),
         QStringLiteral("txtRTdept"), QStringLiteral("cmdRTExit"), true, true, "Build_File..tbCoRtsExam", "RtsExamID", ward, false},
        {QStringLiteral("frmAudio"), QStringLiteral("Audiometry Examinations"), QStringLiteral("AU"), QStringLiteral("lstListAudio"),
         QStringLiteral("txtAUDept"), QStringLiteral("cmdAUexit"), false, false, "Build_File..tbCoAudioExam", "AudioExamID",
         QString(), false},
        {QStringLiteral("frmHeart"), QStringLiteral("Heart Station Examinations"), QStringLiteral("HS"), QStringLiteral("lstListHS"),
         QStringLiteral("txtHSDept"), QStringLiteral("cmdHSexit"), true, true, "Build_File..tbCoHSExam", "HSExamID", ward, false},
        {QStringLiteral("frmNuclear"), QStringLiteral("Nuclear Medicine Examinations"), QStringLiteral("NU"),
         QStringLiteral("lstListNuclear"), QStringLiteral("txtNUDept"), QStringLiteral("cmdNUexit"), true, true,
         "Build_File..tbCoNucExam", "NucExamID", ward, false},
        {QStringLiteral("frmNeuRoExams"), QStringLiteral("Neurology Examinations"), QStringLiteral("NE"), QStringLiteral("lstListNeuro"),
         QStringLiteral("txtNEDept"), QStringLiteral("cmdNEexit"), true, false, "Build_File..tbCoOtherRevenue", "OtherRevenueID",
         ward, true},
    };
    return kinds;
}

// A case-sensitive match on the list name; nullptr when no window kind owns that list.
const PickWindowKind* pickWindowOfList(const QString& listName)
{
    for (const PickWindowKind& k : pickWindowKinds())
        if (k.listName == listName)
            return &k;
    return nullptr;
}

// There are three outcomes. An unpriced kind answers empty without a query. A kind that tests the
// rate class, for a class "F" patient, reads RateF by code from its special-rate table. Every
// other case calls the kind's amount procedure with its department, the given room class and the
// trimmed code. idNum, patientType and room serve only the rate-class lookup.
QString pickWindowAmount(const PickWindowKind& kind, const QString& idNum, const QString& patientType,
                         const QString& room, const QString& roomClass, const QString& code)
{
    if (!kind.priced)
        return QString();
    // Because && short-circuits, GetPatientRateClass runs only for kinds that test the rate class.
    if (kind.rateClassTest && GetPatientRateClass(idNum, patientType, room) == QLatin1String("F"))
        return firstRowAmount(CurrentConnection().Open(
            QStringLiteral("SELECT %1 AS Code, RateF AS Amount FROM %2 WHERE %1 = ?")
                .arg(kind.specialRateCode.toString(), kind.specialRateTable.toString()),
            {code.trimmed()}));
    return firstRowAmount(CurrentConnection().CallProc(kind.amountProc, {kind.department, roomClass, code.trimmed()}));
}

} // namespace requests
