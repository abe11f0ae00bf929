#include "charges/posting/ChargePosting.h"

#include "charges/rules/ChargeRowRule.h"
#include "charges/rules/ChargeValues.h"

#include "charges/rules/ChargeGridRow.h"
#include "charges/rules/PostChargesRules.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Doctors.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/Recordset.h"
#include "data/ServerDate.h"
#include "platform/rules/clsDrug.h"
#include "pricing/rules/modChargeSlip.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modPricingLookups.h"
#include "rights/rules/clsGlobal.h"

#include <QHash>

using namespace ChargeGridRow;
using data::Money;

namespace posting {

namespace {

const QString kDepartment = QStringLiteral("GC");

// A number as the statements write it: "301", "2.5".
QString plainNumber(double v) { return QString::number(v, 'g', 15); }

QString plainNumber(const QVariant& v) { return plainNumber(leadingNumber(v.toString())); }

bool isNumeric(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// The patient-type letter of the BIR series: admission numbers are numeric, visit
// numbers are not.
QString birLetter(const QString& idNum) { return isNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O"); }

QString rowName(const SlipRow& r)
{
    return QStringLiteral("Row %1: %2 %3 %4")
        .arg(r.gridRow)
        .arg(r.cell(Department).trimmed(), r.cell(Code).trimmed(), r.cell(Description).trimmed())
        .simplified();
}

// A row the checks before the save refuse: the message, then the row it is about (and
// the column, 0 for the row as a whole), told with an OK button only, no icon and the
// program's own title.
Refusal rowRefusal(const QString& message, const SlipRow& r, int column = 0)
{
    Refusal refusal{message + QStringLiteral("\n\n") + rowName(r), QStringLiteral("grdTable"), r.gridRow, column};
    refusal.icon = vbOKOnly;
    refusal.title = QString();
    return refusal;
}

// Nothing of a charge but its department (and what its validation wrote beside it).
bool departmentOnly(const SlipRow& r)
{
    for (const int col : {int(Code), int(Price), int(Quantity), int(Amount)})
        if (!r.cell(col).trimmed().isEmpty())
            return false;
    return true;
}

// A row that is not a charge yet, named with the cell it still needs.
Refusal unfinishedRowRefusal(const SlipRow& r)
{
    const bool noAmount = r.cell(Amount).trimmed().isEmpty();
    int column = Amount;
    QString missing = QStringLiteral("amount");
    // An item's amount is made by entering its quantity.
    if (charges::takesQuantity(r.cell(Department), r.cell(Code))) {
        const charges::QuantityValue q = charges::parseQuantity(r.cell(Quantity));
        if (q.ok() && noAmount && !r.cell(Price).trimmed().isEmpty()) {
            // A quantity the row shows no amount for: one too large for any amount at the
            // price shown (a mark-up's), or one never priced.
            const Money amount = charges::rowAmount(r.cell(Price), r.cell(Quantity));
            return rowRefusal(amount > charges::MaxAmount
                                  ? charges::amountTooLargeMessage(amount)
                                  : QStringLiteral("Nothing was saved: the row shows no amount for its quantity. "
                                                   "Please enter the quantity again."),
                              r, Quantity);
        }
        if (!q.ok() || noAmount) {
            column = Quantity;
            missing = QStringLiteral("quantity");
        }
    } else if (!noAmount) {
        column = Price;
        missing = QStringLiteral("price");
    }
    return rowRefusal(QStringLiteral("Nothing was saved: the row is not complete, it has no %1 yet.").arg(missing), r,
                      column);
}

/// The values every statement of one save shares.
struct Posting {
    const SlipHeader& h;
    QString slip;        // SavedChargeSlipNo
    QString postingSlip; // PostingSlipNo
    QString date;        // "MM/DD/YYYY hh:mm:ss AM/PM"
    Connection& c;

    QString slipT() const { return slip.trimmed(); }
    QString stat() const { return h.stat ? QStringLiteral("Y") : QStringLiteral("N"); }

    Recordset call(const char* proc, const QVariantList& args) { return c.CallProc(QString::fromLatin1(proc), args); }

    void chargingLine(const SlipRow& r, bool withRequest)
    {
        QVariantList v{h.hospNum, h.idNum, r.cell(Code), r.cell(Amount), r.cell(Quantity), date, r.cell(Department),
                       QStringLiteral("X"), h.userId, r.cell(Description), h.patientType, QStringLiteral("D"), h.room,
                       QString(), h.doctorId, slipT(), QString()};
        if (withRequest)
            v << r.cell(NurseRequest);
        call("Clinical_Area..spGeneric_AppendCharging", v);
    }

    void run(Step step, const DepartmentPosting& dept, const SlipRow& r);
};

clsDrugItem& drugComponent()
{
    if (G.Drug)
        return G.Drug->Drug;
    // Without the program's component (tools, tests) the stock card goes through the
    // current connection all the same.
    static clsDrugItem standalone;
    return standalone;
}

void Posting::run(Step step, const DepartmentPosting& dept, const SlipRow& r)
{
    const QString c1 = r.cell(Department);
    const QString c2 = r.cell(Code);
    switch (step) {
    case Step::StockCard: {
        QString dosage = r.cell(DosageID);
        QString stockRevenue = GetRevenueStockInfo(c1);
        QString stockRevenueAgain = stockRevenue;
        drugComponent().AppendStockCard(h.hospNum, h.idNum, c2, date, postingSlip, leadingNumber(r.cell(Quantity)), 0,
                                        Money::fromText(r.cell(Amount)), h.userId, dosage, QString(),
                                        GetRevenueLocationID(c1), QString(), h.room, 1, stockRevenue,
                                        stockRevenueAgain, {}, {}, {}, {}, h.patientType, {}, {}, {}, 0);
        break;
    }
    case Step::StockPrintLine:
        call("PATIENT_DATA..sp_ER_SaveChargePrint", {c2, r.cell(Amount), r.cell(Quantity), c1, r.cell(Description)});
        break;
    case Step::StockDiscountRate:
        if (h.discount)
            c.Execute(QStringLiteral("UPDATE Inventory..tbInvStockCard SET DiscountRate = ? "
                                     "WHERE IDNum = ? AND ItemID = ? AND RefNum = ?"),
                      {leadingNumber(h.discountRate), h.idNum, c2, postingSlip});
        break;
    case Step::LabMaster:
        call("laboratory..lab_appendlabmaster",
             {h.hospNum, h.idNum, c2, r.cell(Amount), h.userId, h.patientType, h.room, h.doctorId, stat(), slipT(),
              r.cell(Quantity), date, QString(), QString(), QString(), QString(), QString(), QString()});
        break;
    case Step::LabBarcodes:
        if (h.showLabSpecimen) {
            const QString specimen = r.cell(Specimen).trimmed();
            const QString section = r.cell(LabSection).trimmed();
            const QString barcode = GetBarcodePrefix(r.cell(LabSection)) + slipT() + specimen;
            call("LABORATORY..Lab_Barcode_Update", {barcode, slipT(), specimen, section});
            call("LABORATORY..Lab_Barcode_SaveMaster",
                 {slipT(), h.idNum, h.hospNum, barcode, c2, r.cell(Specimen), r.cell(LabSection)});
        }
        break;
    case Step::ChargingLine:
        chargingLine(r, false);
        break;
    case Step::ChargingLineWithRequest:
        chargingLine(r, true);
        break;
    case Step::RadiologyCharge: {
        const int k = int(dept.codes.indexOf(c1.trimmed().toUpper()));
        const QString examType = k >= 0 && k < dept.examTypes.size() ? dept.examTypes[k] : QString();
        const char* proc = h.patientType != QLatin1String("O") ? "Clinical_Area..spGeneric_Radio_SaveINCharge"
                                                               : "Clinical_Area..spGeneric_Radio_SaveOutCharge";
        call(proc, {examType, h.idNum, c2, r.cell(Quantity), r.cell(Amount), h.hospNum, h.doctorId, h.userId, slipT(),
                    h.room, c1});
        break;
    }
    case Step::PulmonaryRequest: {
        // Raised first, then read: the raise holds the counter's row to the end of the
        // save, so the number read is this save's alone whatever lock the hospital's
        // reading procedure takes. The request takes the number before the raise, as when
        // it is read first.
        call("CLINICAL_AREA..sp_pulmoincrequestnum", {});
        const Recordset rs = call("CLINICAL_AREA..sp_pulmogetrequestnum", {});
        const QString request = rs.isEmpty() ? QStringLiteral("0")
                                             : plainNumber(leadingNumber(rs.text(0, QStringLiteral("RequestNum"))) - 1);
        call("CLINICAL_AREA..sp_PulmoAddRequest",
             {h.hospNum.trimmed(), h.idNum.trimmed(), request, c2, r.cell(Amount), h.doctorId.trimmed(), h.patientType,
              slipT(), h.userId, request, QString(), r.cell(Amount), QStringLiteral("0"), c1, QString(), QString(),
              QString(), QString()});
        break;
    }
    case Step::EndoscopyRequest: {
        // Held against other savers to the end of the save, like the slip counters.
        const QVariant n = c.scalar(QStringLiteral("SELECT requestnum FROM CLINICAL_AREA..tbEndoSlip WITH (UPDLOCK, HOLDLOCK)"));
        const QString request = plainNumber(n.isValid() ? n : QVariant(0));
        call("CLINICAL_AREA..sp_Endo_IncRequestNum", {});
        call("CLINICAL_AREA..sp_Endo_AddRequest",
             {c1, h.hospNum.trimmed(), h.idNum.trimmed(), request, c2, r.cell(Amount), h.doctorId.trimmed(),
              h.patientType, slipT(), h.userId, request, QString(), r.cell(Amount), QStringLiteral("0"), c1});
        break;
    }
    case Step::EarCareRequest:
    case Step::EyeCareRequest: {
        const bool ear = step == Step::EarCareRequest;
        call(ear ? "CLINICAL_AREA..spGeneric_EarCareIncRequestNum" : "clinical_area..spGeneric_EyeCareIncRequestNum", {});
        call(ear ? "CLINICAL_AREA..spGeneric_EarCareAddRequest" : "CLINICAL_AREA..spGeneric_EyeCareAddRequest",
             {h.hospNum.trimmed(), h.idNum.trimmed(), slipT(), c2, r.cell(Amount), date, h.patientType, h.userId,
              h.doctorId.trimmed()});
        break;
    }
    case Step::EmgCounter:
        call("clinical_area..spGeneric_EMGIncRequestNum", {});
        break;
    case Step::HeartRequest:
        // The heart station books every request as an out-patient's.
        call("Clinical_Area..spGeneric_HrtAddRequest",
             {h.hospNum, h.idNum, c2, Money::fromText(r.cell(Amount)).plainText(), QString(), QStringLiteral("O"), slipT(),
              h.userId, plainNumber(r.cell(Quantity)), QStringLiteral("HS"), stat()});
        break;
    case Step::PrintLine:
        call("Clinical_Area..spGeneric_SaveChargePrint", {c2, r.cell(Amount), r.cell(Quantity), c1, r.cell(Description)});
        break;
    case Step::MriRequest:
        call("Radiology..spMRI_SaveOutRequest",
             {h.idNum, c2, r.cell(Quantity), r.cell(Amount), h.hospNum, h.doctorId, h.userId, slip, h.room, 0, 0, 0, 0, 0,
              0, 0, QString(), c1});
        break;
    case Step::MammoRequest:
        call("Radiology..spMammo_SaveRequest",
             {h.idNum, h.hospNum, slip, c2, r.cell(Amount), r.cell(Quantity), h.doctorId, h.patientType, h.room,
              QString(), h.userId, c1});
        break;
    }
}

// A ward request handed over is charged once: a row whose request another user revoked
// or charged since the hand-over, or a second row of the same request, is refused
// before anything is posted (the request's row is read under the save's lock, so no
// other save or revoke changes it meanwhile). A column-15 value that names no request
// of the row's patient and item (a package's code) is no request.
std::optional<Refusal> requestNoLongerPending(Connection& c, const SlipHeader& h, const QVector<SlipRow>& rows)
{
    QStringList seen;
    for (const SlipRow& r : rows) {
        const QString request = r.cell(NurseRequest).trimmed();
        if (!r.complete || request.isEmpty())
            continue;
        const Recordset rs = c.Open(QStringLiteral("SELECT RecordStatus, ReferenceNum FROM Station..tbNurseCommunicationFile "
                                                   "WITH (UPDLOCK, HOLDLOCK) WHERE RequestNum = ? AND IDNum = ? "
                                                   "AND RevenueID = ? AND ItemID = ?"),
                                    {request, h.idNum, r.cell(Department), r.cell(Code)});
        if (rs.isEmpty())
            continue;
        const QString what = request + QStringLiteral(" (") + r.cell(Description).trimmed() + u')';
        const QString status = rs.text(0, QStringLiteral("RecordStatus")).trimmed();
        if (status == QLatin1String("R"))
            return Refusal{QStringLiteral("The ward request %1 was revoked after it was handed over: it cannot be "
                                          "charged. Delete its row and save again. Nothing was saved.")
                               .arg(what),
                           QStringLiteral("grdTable"), r.gridRow};
        if (!status.isEmpty())
            return Refusal{QStringLiteral("The ward request %1 has already been charged on slip %2: it cannot be "
                                          "charged twice. Delete its row and save again. Nothing was saved.")
                               .arg(what, rs.text(0, QStringLiteral("ReferenceNum")).trimmed()),
                           QStringLiteral("grdTable"), r.gridRow};
        if (seen.contains(request))
            return Refusal{QStringLiteral("The ward request %1 is on the slip twice: it can be charged once only. "
                                          "Delete one of its rows and save again. Nothing was saved.")
                               .arg(what),
                           QStringLiteral("grdTable"), r.gridRow};
        seen << request;
    }
    return std::nullopt;
}

// A row the package picker wrote: it carries the package's code (in the column a ward
// request's number takes otherwise) and the package holds its item.
bool isPackageRow(Connection& c, const SlipRow& r)
{
    const QString package = r.cell(NurseRequest).trimmed();
    if (package.isEmpty())
        return false;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbGenericPackageItem WHERE PackageID = ? "
                                   "AND RevenueID = ? AND ItemID = ?"),
                    {package, r.cell(Department).trimmed(), r.cell(Code).trimmed()})
               .toInt()
        > 0;
}

// A row without the grid's mark (the slip's rows as values) that names a package in the
// column a ward request's number takes otherwise: the package's line it is when it holds
// that line's figures. Any other row is held to its price times its quantity: a code
// typed over a package's line leaves the package's code beside an item of the clerk's.
std::optional<charges::PackageFigures> packageFiguresInDb(Connection& c, const SlipRow& r)
{
    if (!isPackageRow(c, r))
        return std::nullopt;
    const QString package = r.cell(NurseRequest).trimmed();
    const QString department = r.cell(Department).trimmed();
    const QString code = r.cell(Code).trimmed();
    // The package's lines as the picker lists them, by position: line, item, department,
    // description, quantity, amount.
    const Recordset lines = pricing::packageItems(package);
    for (int i = 0; i < lines.RecordCount(); ++i) {
        if (lines.value(i, 1).toString().trimmed() != code || lines.value(i, 2).toString().trimmed() != department)
            continue;
        const QVariant quantity = lines.value(i, 4);
        const QVariant amount = lines.value(i, 5);
        charges::ChargeLine line;
        line.quantity = r.cell(Quantity);
        line.amount = r.cell(Amount);
        line.package = charges::PackageFigures{package, quantity.isNull() ? QString() : plainNumber(quantity),
                                               amount.isNull() ? QString() : plainNumber(amount)};
        if (!charges::packageLineFault(line))
            return line.package;
    }
    return std::nullopt;
}

QString stockMessage(double onHand)
{
    return QStringLiteral("Available stockOnhand for this item is : (") + plainNumber(onHand)
        + QStringLiteral(") \r\n Please enter quantity not greater than the stock onhand");
}

// The stock rows checked again inside the save's transaction, their stock read with
// update locks held to its end: the first row whose location no longer holds what the
// slip issues of the item (all its rows together), or nothing.
std::optional<Refusal> stockShortInSave(Connection& c, const QVector<SlipRow>& rows)
{
    if (G.AllowZeroOnHand)
        return std::nullopt;
    QHash<QString, double> issued;
    for (const SlipRow& r : rows) {
        if (!r.complete)
            continue;
        const QString location = GetRevenueLocationID(r.cell(Department));
        if (location.isEmpty())
            continue;
        const QString item = r.cell(Code).trimmed();
        const QString key = item + QLatin1Char('\x1f') + location;
        issued[key] += leadingNumber(r.cell(Quantity));
        const QVariant onHand = c.scalar(QStringLiteral("SELECT OnHand FROM Inventory..tbInvent WITH (UPDLOCK, HOLDLOCK) "
                                                        "WHERE ItemID = ? AND LocationID = ?"),
                                         {item, location});
        const double stock = onHand.isValid() && !onHand.isNull() ? onHand.toDouble() : 0.0;
        if (stock < issued[key])
            return Refusal{stockMessage(stock) + QStringLiteral("\n\n") + rowName(r), QStringLiteral("grdTable"),
                           r.gridRow, Quantity};
    }
    return std::nullopt;
}

} // namespace

const QVector<DepartmentPosting>& DepartmentTable()
{
    using S = Step;
    static const QVector<DepartmentPosting> table = {
        {QStringLiteral("stock"), {}, {}, true, {S::StockCard, S::StockPrintLine, S::StockDiscountRate}},
        {QStringLiteral("laboratory"), {QStringLiteral("LB")}, {}, false, {S::LabMaster, S::LabBarcodes, S::ChargingLine}},
        {QStringLiteral("centre for women"), {QStringLiteral("WC")}, {QStringLiteral("6")}, false, {S::RadiologyCharge}},
        {QStringLiteral("pulmonary"), {QStringLiteral("PA")}, {}, false, {S::PulmonaryRequest, S::ChargingLine}},
        {QStringLiteral("endoscopy"), {QStringLiteral("EY")}, {}, false, {S::EndoscopyRequest, S::ChargingLine}},
        {QStringLiteral("radiology"),
         {QStringLiteral("US"), QStringLiteral("CT"), QStringLiteral("XR")},
         {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")},
         false,
         {S::RadiologyCharge}},
        {QStringLiteral("ear care"), {QStringLiteral("HC")}, {}, false, {S::EarCareRequest, S::ChargingLine}},
        {QStringLiteral("EMG"), {QStringLiteral("MG")}, {}, false, {S::EmgCounter, S::ChargingLine}},
        {QStringLiteral("eye care"), {QStringLiteral("EC")}, {}, false, {S::EyeCareRequest, S::ChargingLine}},
        {QStringLiteral("heart station"), {QStringLiteral("HS")}, {}, false, {S::HeartRequest, S::ChargingLine}},
        // Magnetic resonance and mammography post like any other department, then send
        // their own request.
        {QStringLiteral("magnetic resonance"), {QStringLiteral("MI")}, {}, false,
         {S::ChargingLineWithRequest, S::PrintLine, S::MriRequest}},
        {QStringLiteral("mammography"), {QStringLiteral("MM")}, {}, false,
         {S::ChargingLineWithRequest, S::PrintLine, S::MammoRequest}},
        {QStringLiteral("other"), {}, {}, false, {S::ChargingLineWithRequest, S::PrintLine}},
    };
    return table;
}

const DepartmentPosting& DepartmentFor(const QString& code, const QString& stockLocation)
{
    const QVector<DepartmentPosting>& table = DepartmentTable();
    const QString c = code.trimmed().toUpper();
    for (const DepartmentPosting& d : table) {
        if (d.byLocation) {
            if (!stockLocation.isEmpty())
                return d;
        } else if (d.codes.contains(c)) {
            return d;
        }
    }
    return table.back();
}

QString GetRevenueLocationID(const QString& departmentCode)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT LocationID, StockCardRevenueID FROM Build_File..tbCoRevenueCode WHERE RevenueID = ?"),
        {departmentCode.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("LocationID"));
}

QString GetRevenueStockInfo(const QString& departmentCode)
{
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT LocationID, StockCardRevenueID FROM Build_File..tbCoRevenueCode WHERE RevenueID = ?"),
        {departmentCode.trimmed()});
    if (rs.isEmpty() || rs.text(0, QStringLiteral("LocationID")).isEmpty())
        return QString();
    return rs.text(0, QStringLiteral("StockCardRevenueID"));
}

QString GetBarcodePrefix(const QString& labSectionId)
{
    const Recordset rs = CurrentConnection().CallProc(QStringLiteral("Laboratory..Lab_Barcode_GetPrefix"),
                                                      {labSectionId.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("BarcodeID")).trimmed();
}

bool UseRRSlip(const QVector<SlipRow>& rows)
{
    // Each data row replaces the answer of the one before: the last data row decides.
    bool rr = false;
    for (int i = 0; i + 1 < rows.size(); ++i)
        rr = rows[i].cell(Department).trimmed().compare(QLatin1String("RR"), Qt::CaseInsensitive) == 0;
    return rr;
}

QString GetRRChargeSlip(Connection& c)
{
    if (c.transactionDepth() == 0)
        throw DbError(QStringLiteral("number"), QStringLiteral("A slip number is taken only inside the save's transaction."));
    const std::optional<qlonglong> rr = TakeCounter(c, "Station..TbRRChargeslip", "ChargeSlip");
    return rr ? QStringLiteral("C") + QString::number(*rr) + QStringLiteral("R") : QString();
}

std::optional<Refusal> CheckLines(const QVector<SlipRow>& rows)
{
    Connection& c = CurrentConnection();
    for (const SlipRow& r : rows) {
        charges::ChargeLine line{r.cell(Department), r.cell(Code),     r.cell(Description),
                                 r.cell(Price),      r.cell(Quantity), r.cell(Amount)};
        if (!r.cell(WithItems).isEmpty() || !r.cell(StockItem).isEmpty())
            line.departmentTakesCodes = charges::departmentTakesItemCode(
                r.cell(WithItems), r.cell(StockItem) == QLatin1String("Y"), line.department.trimmed());
        // A row holding its department alone is no charge yet: the blank-charge check's.
        if (departmentOnly(r))
            continue;
        line.package = r.package ? r.package : packageFiguresInDb(c, r);
        line.quantityRefused = r.quantityRefused;
        // A package's line is named as the package's, whatever it lost.
        if (const std::optional<charges::RowNumberFault> changed = charges::packageLineFault(line))
            return rowRefusal(changed->message, r, changed->column);
        // Every other row was typed into (or handed over), and is stored or named: one
        // without its amount (an item without its quantity, a fee not typed yet, an item
        // a mark-up priced beyond any amount) is never passed over. A row without an
        // item is named for that, never asked a quantity for it.
        if (r.cell(Amount).trimmed().isEmpty() && !line.quantityRefused && !charges::holdsNoItem(line))
            return unfinishedRowRefusal(r);
        // The numbers as Enter would have read them (a value pasted and never entered is
        // refused here, before anything is written), and what the row is allowed to hold.
        if (const std::optional<charges::RowNumberFault> bad = charges::chargeLineFault(line))
            return rowRefusal(bad->message, r, bad->column);
    }
    return std::nullopt;
}

std::optional<Refusal> CheckRows(const QVector<SlipRow>& rows)
{
    if (std::optional<Refusal> refused = CheckLines(rows))
        return refused;
    Connection& c = CurrentConnection();
    for (const SlipRow& r : rows) {
        if (!r.complete)
            continue;
        const Money amount = charges::parseAmount(r.cell(Amount)).value;
        const QString department = r.cell(Department).trimmed();
        const bool doctorFee = department.compare(DoctorFeeDepartment(), Qt::CaseInsensitive) == 0;
        // The cell the charge is given in: a fee's or a free amount's amount, an item's
        // price (a ward's request sent without an amount is priced there too).
        if (r.cell(Amount).trimmed().isEmpty() || amount.isZero())
            return rowRefusal(QStringLiteral("Can't Save Zero/Blank Amount..."), r,
                              doctorFee || r.cell(Code).trimmed().isEmpty() ? int(Amount) : int(Price));

        // The amount is the price times the quantity: the row rule (`CheckLines`).

        const Recordset rev = c.Open(
            QStringLiteral("SELECT RevenueID, LocationID FROM Build_File..tbCoRevenueCode WHERE RevenueID = ?"), {department});
        if (rev.isEmpty())
            return rowRefusal(QStringLiteral("The department code %1 is not a revenue of the hospital.\n"
                                             "Please enter the row again.")
                                  .arg(department),
                              r);
        const QString location = rev.text(0, QStringLiteral("LocationID"));
        if (!location.isEmpty() && !G.AllowZeroOnHand) {
            const double quantity = leadingNumber(r.cell(Quantity));
            const QVariant onHand = c.scalar(
                QStringLiteral("SELECT OnHand FROM Inventory..tbInvent WHERE ItemID = ? AND LocationID = ?"),
                {r.cell(Code).trimmed(), location});
            const double stock = onHand.isValid() ? onHand.toDouble() : 0.0;
            if (stock < quantity) {
                // An item taken out of the catalogue since it was requested or typed has no
                // stock to wait for: what the clerk can do is let go of the row (and the
                // ward's request it carries).
                const QString code = r.cell(Code).trimmed();
                if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory..tbInvMaster WHERE ItemID = ?"), {code}).toInt()
                    == 0) {
                    // Column 15 holds a ward request's number, or a package's code.
                    const QString request = isPackageRow(c, r) ? QString() : r.cell(NurseRequest).trimmed();
                    const QString what = QStringLiteral("The item %1 %2 is not in the catalogue: it cannot be charged.")
                                             .arg(department, code);
                    return request.isEmpty()
                        ? rowRefusal(what + QStringLiteral("\nPlease enter the row again."), r, Code)
                        : rowRefusal(what
                                         + QStringLiteral("\nDelete its row and cancel the ward's request %1 in "
                                                          "Pending Requests.")
                                               .arg(request),
                                     r);
                }
                return rowRefusal(QStringLiteral("Only %1 left in stock at %2: the quantity %3 cannot be issued.")
                                      .arg(plainNumber(stock), location, plainNumber(quantity)),
                                  r, Quantity);
            }
        }
    }
    return std::nullopt;
}

std::optional<Refusal> CheckHeader(const SlipHeader& h)
{
    // "0" is no doctor; any other code, an empty one included, must be a doctor's, but
    // the handed-over request's own doctor is charged as the ward sent him.
    if (!h.requestDoctor && h.doctorId != QLatin1String("0") && !DoctorExists(h.doctorId)) {
        Refusal noDoctor{QStringLiteral("Please enter patient's requesting doctor")};
        noDoctor.icon = vbExclamation;
        noDoctor.title = QStringLiteral("Assessment");
        return noDoctor;
    }
    return CheckHeaderTexts(h);
}

std::optional<Refusal> CheckHeaderTexts(const SlipHeader& h)
{
    struct Box {
        const QString& text;
        int limit;
        const char* what;
        const char* control;
    };
    const Box boxes[] = {
        {h.remarks, TextLimit::Remarks, "remark", "txtRemarks"},
        {h.doctorId, TextLimit::DoctorId, "doctor's code", "txtDoctorID"},
        {h.discType, TextLimit::DiscType, "discount type", "txtDiscType"},
        {h.discTypeDesc, TextLimit::DiscTypeDesc, "discount type's name", "txtDiscTypeDesc"},
    };
    for (const Box& b : boxes) {
        if (b.text.trimmed().size() > b.limit)
            return Refusal{QStringLiteral("The %1 has %2 characters; at most %3 can be stored. "
                                          "Please shorten it. Nothing was saved.")
                               .arg(QString::fromLatin1(b.what))
                               .arg(b.text.trimmed().size())
                               .arg(b.limit),
                           QString::fromLatin1(b.control)};
    }
    return std::nullopt;
}

Refusal BlankChargeRefusal(const QVector<SlipRow>& rows)
{
    // A grid that shows an item on a row is not blank, whatever stopped the row (a
    // quantity refused): the row is named, with the cell it still needs.
    bool charge = false;
    for (const SlipRow& r : rows)
        charge = charge || r.complete;
    for (const SlipRow& r : rows) {
        if (charge || r.cell(Code).trimmed().isEmpty())
            continue;
        return unfinishedRowRefusal(r);
    }
    Refusal blank{QStringLiteral("Can't Save a Blank Charge!! Enter a Charge first....."), QStringLiteral("grdTable")};
    blank.icon = vbExclamation;
    blank.title = QString();
    return blank;
}

QString AuditRemark(const SlipHeader& h, const QString& postingSlip, const QString& itemCode)
{
    return QStringLiteral("Save / Print Charges for Patient: ") + h.lastName + QStringLiteral(",") + h.firstName
        + QStringLiteral(" ( ") + postingSlip + QStringLiteral(" - ") + itemCode.trimmed() + QStringLiteral(" ) ");
}

SaveResult SaveSlip(const SlipHeader& h, const QVector<SlipRow>& rows, Money discountAmount)
{
    // One transaction: the number, every row and the closing lines commit together, or
    // nothing is written and no number is spent. On the embedded file it holds the
    // write lock from its start; on SQL Server the counters are read under an update
    // lock, so two workstations never read the same value.
    if (std::optional<Refusal> tooLong = CheckHeaderTexts(h))
        return SaveResult{std::nullopt, std::move(tooLong)};
    try {
        // What is stored is the number each cell reads as, never its text as typed.
        QVector<SlipRow> stored = rows;
        for (SlipRow& r : stored) {
            if (r.cells.size() > Amount) {
                r.cells[Quantity] = charges::storedQuantity(r.cells[Quantity]);
                r.cells[Amount] = charges::storedAmount(r.cells[Amount]);
            }
        }
        Transaction saving(CurrentConnection());
        SaveResult result = detail::PostSlipStatements(h, stored, discountAmount);
        if (result.slip)
            saving.commit();
        return result;
    } catch (const DbError& e) {
        throw NothingSaved(e);
    }
}

SaveResult detail::PostSlipStatements(const SlipHeader& h, const QVector<SlipRow>& rows, Money discountAmount)
{
    Connection& c = CurrentConnection();
    SaveResult result;
    SavedSlip slip;

    const bool bir = LoadHospitalSettings().IsForBIR;
    const QString letter = birLetter(h.idNum);
    if (bir) {
        // Holds the BIR counter row for this save before its number is read.
        c.Execute(QStringLiteral("UPDATE Clinical_Area..tbChargeSlipSetUp SET IPDSlip = IPDSlip WHERE DepartmentCode = ?"),
                  {kDepartment});
        slip.postingSlipNo = GenerateChargeSlipNo(kDepartment, letter);
        if (slip.postingSlipNo.trimmed().isEmpty()) {
            result.refusal = Refusal{QStringLiteral("No charge slip number could be taken: the BIR slip numbers of "
                                                    "the department are not set up. Nothing was saved.")};
            return result;
        }
    } else {
        const std::optional<qlonglong> n = TakeCounter(c, "Clinical_Area..tbGenericChargeslip", "ChargeSlip");
        if (!n) {
            result.refusal = Refusal{QStringLiteral("No charge slip number could be taken: the department's slip "
                                                    "counter is not set up. Nothing was saved.")};
            return result;
        }
        slip.postingSlipNo = QStringLiteral("G") + QString::number(*n) + QStringLiteral("C");
        slip.departmentCounter = *n + 1;
        // The print work table is shared by every workstation and emptied as a whole.
        c.Execute(QStringLiteral("DELETE FROM Patient_Data..tberChargePrint"));
    }

    slip.savedSlipNo = slip.postingSlipNo;
    if (UseRRSlip(rows)) {
        slip.savedSlipNo = GetRRChargeSlip(c);
        if (slip.savedSlipNo.isEmpty()) {
            result.refusal = Refusal{QStringLiteral("No charge slip number could be taken: the recovery room's slip "
                                                    "counter is not set up. Nothing was saved.")};
            return result;
        }
    }

    result.refusal = stockShortInSave(c, rows);
    if (!result.refusal && h.nurseRequestMode)
        result.refusal = requestNoLongerPending(c, h, rows);
    if (result.refusal)
        return result;

    const QDateTime now = GetServerDate();
    Posting p{h, slip.savedSlipNo, slip.postingSlipNo, now.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")), c};

    for (const SlipRow& r : rows) {
        if (!r.complete)
            continue;
        const QString c1 = r.cell(Department);
        const DepartmentPosting& dept = DepartmentFor(c1, GetRevenueLocationID(c1));
        for (const Step step : dept.steps)
            p.run(step, dept, r);

        c.CallProc(QStringLiteral("Clinical_Area..spGeneric_MasterInsertion"),
                   {h.hospNum, h.idNum, r.cell(Code), Money::fromText(r.cell(Amount)).toDb(), r.cell(Quantity), p.date,
                    c1, QStringLiteral("X"), h.userId, h.patientType, h.room, h.doctorId, p.slipT()});

        // The row's tail: senior-citizen discount details, its audit line, and the ward
        // request it came from closed under this slip.
        if (h.showDiscount && h.discount)
            c.CallProc(QStringLiteral("Patient_Data..sp_AOPD_SaveSeniorDiscountDetails"),
                       {h.idNum, p.slipT(), c1, r.cell(Code), leadingNumber(r.cell(Quantity)),
                        Money::fromText(r.cell(Amount)).toDb(), Money::fromText(r.cell(Price)).toDb(),
                        Money::fromText(r.cell(Discount)).toDb(), r.cell(Location)});
        AuditTrail().SaveAuditTrail_UserLogFile(kDepartment, h.userId, AuditRemark(h, slip.postingSlipNo, r.cell(Code)));
        if (h.nurseRequestMode) {
            const QVariantList match{p.slip, now, h.idNum, c1, r.cell(Code), r.cell(NurseRequest)};
            c.Execute(QStringLiteral("UPDATE Station..tbNursecommunicationfile SET recordstatus = 'X', ReferenceNum = ?, "
                                     "ProcessDate = ? WHERE idnum = ? AND RevenueID = ? AND itemid = ? "
                                     "AND (recordstatus = '' OR recordstatus IS NULL) AND RequestNum = ?"),
                      match);
            c.Execute(QStringLiteral("UPDATE Station..TBNURSELOGBOOK SET recordstatus = 'X', ReferenceNum = ? "
                                     "WHERE idnum = ? AND RevenueID = ? AND itemid = ? "
                                     "AND (recordstatus = '' OR recordstatus IS NULL) AND RequestNum = ?"),
                      {p.slip, h.idNum, c1, r.cell(Code), r.cell(NurseRequest)});
        }
    }

    if (h.discount)
        c.CallProc(QStringLiteral("Clinical_Area..spGeneric_AppendCharging"),
                   {h.hospNum, h.idNum, QString(), discountAmount.plainText(), QStringLiteral("1"), p.date,
                    h.discType.trimmed(), QStringLiteral("X"), h.userId, h.discTypeDesc.trimmed(), h.patientType,
                    QStringLiteral("C"), h.room, QString(), h.doctorId, p.slipT(), QString()});

    c.CallProc(QStringLiteral("Clinical_Area..spGeneric_SaveChargeRemarks"), {h.idNum, p.slip, h.remarks});

    if (bir) {
        c.Execute(letter == QLatin1String("I")
                      ? QStringLiteral("UPDATE Clinical_Area..tbChargeSlipSetUp SET IPDSlip = COALESCE(IPDSlip, 0) + 1 "
                                       "WHERE DepartmentCode = ?")
                      : QStringLiteral("UPDATE Clinical_Area..tbChargeSlipSetUp SET OPDSlip = COALESCE(OPDSlip, 0) + 1 "
                                       "WHERE DepartmentCode = ?"),
                  {kDepartment});
    }

    result.slip = slip;
    return result;
}

QVector<SlipRow> slipRowsOf(const data::GridCells& grid, int cols, const std::function<bool(int row)>& complete)
{
    QVector<SlipRow> rows;
    for (int r = 1; r < grid.rows(); ++r) {
        SlipRow row;
        row.gridRow = r;
        for (int c = 0; c < cols; ++c)
            row.cells << grid.text(r, c);
        row.complete = complete(r);
        row.package = charges::packageFiguresOf(grid, r);
        row.quantityRefused = charges::isRefusedQuantity(grid, r);
        rows << row;
    }
    return rows;
}

bool isBlankCharge(const data::GridCells& grid, int currentRow, const std::function<bool(int row)>& complete)
{
    // A charge is a complete row, whatever empty rows follow it (or none).
    bool noRow = true;
    for (int r = 1; r < grid.rows() && noRow; ++r)
        noRow = !complete(r);
    // A department without its item yet; a free amount has no item and is complete.
    const bool noItem = currentRow >= 1 && currentRow < grid.rows()
        && !grid.text(currentRow, ChargeGridRow::Department).isEmpty()
        && grid.text(currentRow, ChargeGridRow::Code).isEmpty() && !complete(currentRow);
    return noRow || noItem;
}

}
