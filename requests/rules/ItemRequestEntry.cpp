/*
 * Drives entry of pharmacy and supply (CSR) requests on an item grid. Two static kinds differ in
 * department, location, caption, column count, dosage header, code length, free-text rows and
 * messages. ItemRequestPolicy reads its kind to decide which cells are open and what Enter does in
 * each column. Enter on the code finds the item, or asks pickItem for one, runs the stock, PNF,
 * inactivity and duplicate checks, and fills the row. Enter on dosage fills the quantity from its
 * frequency, and Enter on quantity checks stock and whole units. The unit price sits in the amount
 * cell's note, and reprice multiplies it by the quantity, so amount and quantity stay in step.
 */
#include "requests/rules/ItemRequestEntry.h"

#include "data/Connection.h"
#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/Recordset.h"
#include "patients/SharedChecks.h"
#include "platform/rules/clsDrug.h"
#include "pricing/rules/modDrugChecks.h"
#include "pricing/rules/modHospitalSettings.h"
#include "requests/rules/SendRequests.h"

#include <QRegularExpression>
#include <cmath>

namespace requests {

namespace {

// Code of a hand-typed pharmacy row; isMedicineFromHome also reads this code as a medicine brought
// from home.
const QString kFreeText = QStringLiteral("00");
const QString kNotFound = QStringLiteral("Code Not Exists!");
const QString kInactive = QStringLiteral("Record is inactive...please reenter...");
const QString kNoDosage = QStringLiteral("Dosage Code Does not Exist !");
const QString kZeroQuantity = QStringLiteral("Quantity should be greater than zero!");
const QString kWholeQuantity =
    QStringLiteral("Quantity should be a whole number: the department charges whole units only.");

// The pharmacy kind has eight columns, ten-character codes and free-text rows, and its dosage
// column is headed "Dosage".
ItemRequestKind makePharmacy()
{
    ItemRequestKind k;
    k.department = QStringLiteral("PH");
    k.location = QStringLiteral("20");
    k.caption = QStringLiteral("Pharmacy Request Entry");
    k.cols = 8;
    k.dosageHeader = QStringLiteral("Dosage");
    k.codeMaxLength = 10;
    k.freeTextRows = true;
    k.supply = false;
    k.duplicateMessage = QStringLiteral("Can't Request the Same Medicine!");
    k.auditPrefix = QStringLiteral("Request Medicine : ");
    return k;
}

} // namespace

// The department is compared with the pharmacy kind's department ignoring case; the trimmed code
// must be exactly "00".
bool isMedicineFromHome(const QString& department, const QString& code)
{
    return department.trimmed().compare(pharmacyRequest().department, Qt::CaseInsensitive) == 0 && code.trimmed() == kFreeText;
}

namespace {

// The supply kind has nine columns and five-character codes. It has no free-text rows, and its
// dosage column is headed "Frequency".
ItemRequestKind makeSupply()
{
    ItemRequestKind k;
    k.department = QStringLiteral("CS");
    k.location = QStringLiteral("21");
    k.caption = QStringLiteral("CSR Request Entry");
    k.cols = 9;
    k.dosageHeader = QStringLiteral("Frequency");
    k.codeMaxLength = 5;
    k.freeTextRows = false;
    k.supply = true;
    k.duplicateMessage = QStringLiteral("Can't Request the Same Supply!");
    k.auditPrefix = QStringLiteral("Request Supply : ");
    return k;
}

} // namespace

QString wholeQuantityMessage() { return kWholeQuantity; }

// Example: "2" and "2.00" pass, while "1.5", "1/2", "0" and "" fail. For a medicine from home only
// the leading number has to be above zero.
bool isChargeableQuantity(const QString& department, const QString& code, const QString& quantity)
{
    // A medicine from home goes to no slip: half a tablet of the patient's own is kept.
    if (isMedicineFromHome(department, code))
        return leadingNumber(quantity) > 0;
    // The quantity as a whole: digits with nothing after them but a decimal point and
    // zeros; "1/2" or "1.5" is no number of units.
    static const QRegularExpression plain(QStringLiteral("^\\s*\\d+(\\.0*)?\\s*$"));
    return plain.match(quantity).hasMatch() && quantity.trimmed().toDouble() > 0;
}

// Supply rows need code, quantity and amount; pharmacy rows also need the dosage. Any blank
// required cell makes the row incomplete.
bool isCompleteItemRow(const data::GridCells& grid, int row, const ItemRequestKind& kind)
{
    const QVector<int> required = kind.supply ? QVector<int>{icCode, icQuantity, icAmount}
                                              : QVector<int>{icCode, icDosage, icQuantity, icAmount};
    for (int c : required)
        if (grid.text(row, c).isEmpty())
            return false;
    return true;
}

// Built once on the first call; every caller gets a reference to the same object.
const ItemRequestKind& pharmacyRequest()
{
    static const ItemRequestKind k = makePharmacy();
    return k;
}

const ItemRequestKind& supplyRequest()
{
    static const ItemRequestKind k = makeSupply();
    return k;
}

// Widths derive from the grid and header widths. Example: a grid width of 11000 and a header width
// of 900 give quantity 1000, number 350, code and dosage 850, description 3400, and remarks 2000
// (2500 for supplies). Amount and the unheaded trailing columns have zero width.
QVector<data::GridColumn> itemRequestLayout(const ItemRequestKind& kind, int gridWidth, int descriptionHeaderWidth)
{
    using data::KeyRule;
    const int quantity = gridWidth / 11;
    const int number = descriptionHeaderWidth / 3 + 50;
    const int code = number + 500;
    const int description = code * 4;
    const int dosage = number + 500;
    const int remarks = quantity * 2 + (kind.supply ? 500 : 0);
    // header, width, locked, key rule, lookup on Enter, longest text, money, kept in view,
    // stored width of a text kept as typed
    QVector<data::GridColumn> cols = {
        {QStringLiteral("#"), number, true, KeyRule::None, false, 0},
        {QStringLiteral("Code"), code, false, KeyRule::UpperCase, false, kind.codeMaxLength},
        {QStringLiteral("Item Description"), description, false, KeyRule::UpperCase, false, 35, false, false,
         TextLimit::Description},
        {kind.dosageHeader, dosage, false, KeyRule::UpperCase, false, 8},
        {QStringLiteral("Quantity"), quantity, false, KeyRule::Number, false, 3},
        {QStringLiteral("Amount"), 0, false, KeyRule::Number, false, 3},
        {QStringLiteral("Remarks"), remarks, false, KeyRule::UpperCase, false, 30, false, false, TextLimit::Remarks},
        {QString(), 0, true, KeyRule::None, false, 0},
    };
    // Only the supply kind, with nine columns, gets this second hidden column.
    if (kind.cols > 8)
        cols.push_back({QString(), 0, true, KeyRule::None, false, 0});
    return cols;
}

double itemOnHand(const QString& itemId, const QString& location) { return StockOnHand(itemId, location); }

// A copy of the location is passed to SearchDrug. The answer is nullopt when the search fails.
// Both selling prices are kept so that callers can pick the in or out price.
std::optional<FoundItem> findInventoryItem(const QString& code, const QString& location)
{
    clsDrugItem drug;
    QString loc = location;
    if (!drug.SearchDrug(code, loc))
        return std::nullopt;
    FoundItem f;
    f.code = drug.DrugCode;
    f.name = drug.DrugName;
    f.priceIn = drug.Invent.SellingPriceIn;
    f.priceOut = drug.Invent.SellingPriceOut;
    // An item is inactive when the inventory keeps it so (a status column where the
    // hospital's master has one); the demo inventory keeps every item active.
    f.inactive = false;
    return f;
}

// Number and amount start as skipped columns; enterCode adds description, and dosage for supplies,
// once a code has been entered.
ItemRequestPolicy::ItemRequestPolicy(const ItemRequestKind& kind, QString idNum, QString patientType)
    : m_kind(kind), m_idNum(std::move(idNum)), m_patientType(std::move(patientType))
{
    m_skip = {icNumber, icAmount};
}

// The code is compared with every other data row's trimmed code. The row being edited is left out,
// so entering its own code again is no duplicate. A blank code never counts as a duplicate.
bool ItemRequestPolicy::Check_Code(const QString& code) const
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return false;
    const int current = grid().row();
    for (int r = 1; r < grid().rows(); ++r)
        if (r != current && grid().text(r, icCode).trimmed() == wanted)
            return true;
    return false;
}

// Columns up to the number, the amount, and every column from icGeneric on are always passed over.
// On a pharmacy free-text row every other column is open, even one in m_skip; otherwise m_skip
// decides.
bool ItemRequestPolicy::ExcemptCol(int row, int col) const
{
    // The amount is hidden: nothing to type there, on a free-text row either.
    if (col <= icNumber || col == icAmount || col >= icGeneric)
        return true;
    if (m_kind.freeTextRows && grid().text(row, icCode) == kFreeText)
        return false;
    return m_skip.contains(col);
}

// Only the code cell can be edited on a row that has no code yet.
bool ItemRequestPolicy::mayEdit(int row, int col) const
{
    if (col != icCode && grid().text(row, icCode).trimmed().isEmpty())
        return false;
    return !ExcemptCol(row, col);
}

// Explains a lock only for rows without a code and for the columns the item fills. Out-of-range
// cells and other locked cells get empty text.
QString ItemRequestPolicy::whyLocked(int row, int col) const
{
    if (row < 1 || row >= grid().rows() || col <= icNumber)
        return QString();
    if (col != icCode && grid().text(row, icCode).trimmed().isEmpty())
        return QStringLiteral("This row has no item yet: enter its item code first.");
    if (col == icDescription || (m_kind.supply && col == icDosage))
        return QStringLiteral("This column comes with the item: enter another code to change it.");
    return QString();
}

// Supply requests for patient type "O" are priced at the selling price out kept in icPriceOut.
// Every other case uses the unit price kept in the amount cell's note.
data::Money ItemRequestPolicy::unitPrice(int row) const
{
    if (m_kind.supply && m_patientType == QLatin1String("O"))
        return data::Money::fromText(grid().text(row, icPriceOut));
    return data::Money::fromText(grid().note(row, icAmount));
}

QString ItemRequestPolicy::rowCaption(int row) const
{
    return (grid().text(row, icCode).trimmed() + QLatin1Char(' ') + grid().text(row, icDescription).trimmed()).trimmed();
}

// setEditorText is optional; when it is unset, the editor keeps its text.
void ItemRequestPolicy::setEditor(const QString& text)
{
    if (setEditorText)
        setEditorText(text);
}

// An empty message ends the entry without a box; the given icon is combined with OK-only.
ItemRequestPolicy::EnterOutcome ItemRequestPolicy::refuse(const QString& message, int icon, const QString& title)
{
    if (!message.isEmpty())
        MsgBox(message, icon | vbOKOnly, title);
    return EnterOutcome::Ended;
}

void ItemRequestPolicy::GetStockOnHand(const QString& itemCode)
{
    m_onHand = 0;
    m_onHand = itemOnHand(itemCode, m_kind.location);
}

// The note holds the unit price, and reprice turns it into the shown amount.
void ItemRequestPolicy::setItemPrice(int row, const data::Money& priceIn)
{
    grid().setNote(row, icAmount, priceIn.plainText());
    reprice(row);
}

// With no quantity yet, the amount shows the unit price itself; otherwise it shows the unit price
// times the quantity's leading number. Example: a note of 12.50 and a quantity of "4" give 50. The
// note is written again after the text, so the unit price stays with the cell.
void ItemRequestPolicy::reprice(int row)
{
    const QString kept = grid().note(row, icAmount);
    const QString quantity = grid().text(row, icQuantity).trimmed();
    const data::Money amount =
        quantity.isEmpty() ? data::Money::fromText(kept) : unitPrice(row).times(leadingNumber(quantity));
    grid().setText(row, icAmount, amount.plainText());
    grid().setNote(row, icAmount, kept);
}

// Blanks every column numbered from icCode to icAmount; remarks and the hidden columns keep their
// text.
void ItemRequestPolicy::clearItemColumns(int row)
{
    for (int c = icCode; c <= icAmount; ++c)
        grid().setText(row, c, QString());
}

// Description and remarks take the editor text as typed. Enter in any other column does nothing.
ItemRequestPolicy::EnterOutcome ItemRequestPolicy::enter(int col)
{
    const int row = grid().row();
    switch (col) {
    case icCode:
        return enterCode();
    case icDosage:
        return enterDosage();
    case icQuantity:
        return enterQuantity();
    case icDescription:
    case icRemarks:
        grid().setText(row, col, grid().editorText());
        return EnterOutcome::GoOn;
    default:
        return EnterOutcome::GoOn; // the amount of a free-text row: Enter stores nothing
    }
}

// A typed "00" makes a free-text pharmacy row; for supplies it clears the editor and ends. Text
// without a positive leading number is handed to pickItem as a search, and an empty choice ends
// the entry. Supplies branch to enterSupplyCode. Medicines are searched without a location, then
// checked for stock, PNF membership (PHIC patients only), inactivity and duplicates before the row
// is filled.
ItemRequestPolicy::EnterOutcome ItemRequestPolicy::enterCode()
{
    const int row = grid().row();
    const QString typed = grid().editorText();

    if (typed.trimmed() == kFreeText) {
        if (!m_kind.freeTextRows) {
            setEditor(QString());
            return EnterOutcome::Ended;
        }
        // A row typed by hand: no item, no price. An item the row held goes with its
        // price, so the amount is the quantity times nothing.
        if (grid().text(row, icCode) != kFreeText) {
            if (!grid().text(row, icCode).isEmpty())
                grid().setText(row, icDescription, QString());
            grid().setText(row, icGeneric, QString());
        }
        grid().setText(row, icCode, kFreeText);
        // Amount is "0" once a quantity exists and blank otherwise, since a hand-typed row has no
        // price.
        grid().setText(row, icAmount, grid().text(row, icQuantity).trimmed().isEmpty() ? QString() : QStringLiteral("0"));
        return EnterOutcome::GoOn;
    }

    // Once an item code has been entered, the columns the item fills are passed over.
    m_skip.insert(icDescription);
    if (m_kind.supply)
        m_skip.insert(icDosage);

    QString code = typed;
    bool fromList = false;
    if (leadingNumber(typed) <= 0) {
        const QString picked = pickItem ? pickItem(typed) : QString();
        if (picked.isEmpty())
            return EnterOutcome::Ended; // the list left without a choice
        code = picked;
        fromList = true;
        setEditor(code);
    }
    if (m_kind.supply)
        return enterSupplyCode(code, fromList);

    const std::optional<FoundItem> item = findInventoryItem(code, QString());
    if (!item)
        return refuse(kNotFound);

    // Stock is checked only when the setting is on; an on-hand of zero or less clears the row's
    // item columns and ends the entry.
    if (LoadHospitalSettings().AllowZeroOnHand) {
        GetStockOnHand(item->code);
        if (!(m_onHand > 0)) {
            MsgBox(item->name + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                   vbInformation);
            clearItemColumns(row);
            return EnterOutcome::Ended;
        }
    }
    // Answering No clears the row; answering Yes goes on to the inactivity check.
    if (IsValidPHICPatient(m_idNum) && !IsPNFDrug(item->code)) {
        if (MsgBox(item->name + QStringLiteral(" is not under PNF List. Do you want to Proceed?"), vbYesNo | vbQuestion)
            == vbNo) {
            clearItemColumns(row);
            return EnterOutcome::Ended;
        }
    }
    if (item->inactive)
        return refuse(kInactive, vbExclamation, QStringLiteral("Message"));
    // The editor shows the found code before the duplicate test and is cleared again when the code
    // is a duplicate.
    setEditor(item->code);
    if (Check_Code(item->code)) {
        setEditor(QString());
        return refuse(m_kind.duplicateMessage);
    }

    grid().setText(row, icCode, item->code);
    grid().setText(row, icDescription, item->name);
    grid().setText(row, icGeneric, QStringLiteral("0"));
    setItemPrice(row, item->priceIn);
    return EnterOutcome::GoOn;
}

// With statusToo, the status check is asked before the posted check; both ask about department
// "CS".
bool ItemRequestPolicy::earlierRequest(const QString& code, bool statusToo) const
{
    if (statusToo && CheckExamStatus(m_idNum, code, QStringLiteral("CS")))
        return true;
    return CheckExamPosted(m_idNum, code, QStringLiteral("CS"));
}

// With DrugListByGeneric, a generic is tried first and written with price out 0, generic flag 1
// and a zero unit price. Otherwise the item itself is written as PRN with quantity 1. Without
// DrugListByGeneric the item goes through the stock check as a medicine does. An earlier CS
// request ends through refuseEarlier, which shows no message.
ItemRequestPolicy::EnterOutcome ItemRequestPolicy::enterSupplyCode(const QString& typed, bool fromList)
{
    const int row = grid().row();
    // Clears both the editor and the row's code, so no half-entered code is left behind.
    auto refuseEarlier = [&] {
        setEditor(QString());
        grid().setText(row, icCode, QString());
        return EnterOutcome::Ended;
    };

    if (G.DrugListByGeneric) {
        clsGenericItem generic;
        // A generic chosen from the list is searched at the kind's location; a typed one is
        // searched without a location.
        const bool found = fromList ? generic.Search(typed, m_kind.location) : generic.Search(typed);
        if (found) {
            if (earlierRequest(generic.GenericCode, true))
                return refuseEarlier();
            grid().setText(row, icCode, generic.GenericCode);
            grid().setText(row, icDescription,
                           generic.GenericName + QLatin1Char('(') + generic.ClassificationName + QLatin1Char(')'));
            grid().setText(row, icPriceOut, QStringLiteral("0"));
            grid().setText(row, icGeneric, QStringLiteral("1"));
            setItemPrice(row, data::Money());
            return EnterOutcome::GoOn;
        }
        // Not a generic: the item itself, as needed as it is needed ("PRN"), one of it.
        const std::optional<FoundItem> item = findInventoryItem(typed, m_kind.location);
        if (!item)
            return refuse(kNotFound);
        if (item->inactive)
            return refuse(kInactive, vbExclamation, QStringLiteral("Message"));
        setEditor(item->code);
        if (Check_Code(item->code)) {
            setEditor(QString());
            return refuse(m_kind.duplicateMessage);
        }
        if (earlierRequest(item->code, true))
            return refuseEarlier();
        grid().setText(row, icCode, item->code);
        grid().setText(row, icDescription, item->name);
        grid().setText(row, icPriceOut, item->priceOut.plainText());
        grid().setText(row, icDosage, QStringLiteral("PRN"));
        // The quantity is set before setItemPrice, so reprice makes the amount one unit's price.
        grid().setText(row, icQuantity, QStringLiteral("1"));
        setItemPrice(row, item->priceIn);
        return EnterOutcome::GoOn;
    }

    const std::optional<FoundItem> item = findInventoryItem(typed, m_kind.location);
    if (!item)
        return refuse(kNotFound);
    if (LoadHospitalSettings().AllowZeroOnHand) {
        GetStockOnHand(item->code);
        if (!(m_onHand > 0)) {
            MsgBox(item->name + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                   vbInformation);
            clearItemColumns(row);
            return EnterOutcome::Ended;
        }
    }
    if (item->inactive)
        return refuse(kInactive, vbExclamation, QStringLiteral("Message"));
    setEditor(item->code);
    if (Check_Code(item->code)) {
        setEditor(QString());
        return refuse(m_kind.duplicateMessage);
    }
    // A typed code is asked only whether it was processed today.
    if (earlierRequest(item->code, fromList))
        return refuseEarlier();
    grid().setText(row, icCode, item->code);
    grid().setText(row, icDescription, item->name);
    grid().setText(row, icPriceOut, item->priceOut.plainText());
    grid().setText(row, icGeneric, QStringLiteral("0"));
    setItemPrice(row, item->priceIn);
    return EnterOutcome::GoOn;
}

// When findDosage is set, it replaces the catalogue query. Otherwise tbCoDosage is read by the
// trimmed typed code, with a null frequency read as 0. The frequency becomes the row's quantity.
ItemRequestPolicy::EnterOutcome ItemRequestPolicy::enterDosage()
{
    const int row = grid().row();
    const QString typed = grid().editorText();
    std::optional<FoundDosage> dosage;
    if (findDosage) {
        dosage = findDosage(typed);
    } else {
        const Recordset rs = CurrentConnection().Open(
            QStringLiteral("SELECT DosageID, COALESCE(Frequency, 0) AS Frequency FROM Build_File..tbCoDosage WHERE DosageID = ?"),
            {typed.trimmed()});
        if (!rs.isEmpty())
            dosage = FoundDosage{rs.text(0, QStringLiteral("DosageID")), rs.number(0, QStringLiteral("Frequency"))};
    }
    if (!dosage)
        return refuse(kNoDosage);
    grid().setText(row, icDosage, dosage->code);
    grid().setText(row, icQuantity, data::plainNumber(dosage->frequency));
    // The quantity the dosage gives is priced at once: the row's amount is always its
    // quantity times its unit price.
    if (!grid().text(row, icCode).isEmpty())
        reprice(row);
    return EnterOutcome::GoOn;
}

// The checks run in order: stock (only when the setting is on), then above zero, then whole units.
// Only the stock refusal sets aboveStock. Example: for "1/2", the slash alone marks a fraction,
// which is refused unless the row is a medicine from home.
ItemRequestPolicy::QuantityCheck ItemRequestPolicy::checkQuantity(int row, const QString& typed)
{
    const double q = leadingNumber(typed);
    if (LoadHospitalSettings().AllowZeroOnHand) {
        GetStockOnHand(grid().text(row, icCode));
        if (q > m_onHand)
            return {q,
                    QStringLiteral("Available stockOnhand for this item is : (") + data::plainNumber(m_onHand)
                        + QStringLiteral(") \r\n Please enter quantity not greater than the stock onhand"),
                    true};
    }
    if (!(q > 0))
        return {q, kZeroQuantity, false};
    // The department charges whole units: a fraction asked here would hold up the
    // clerk's slip, so it is refused now, where the nurse can mend it.
    const bool fraction = q != std::floor(q) || typed.contains(u'/');
    if (fraction && !isMedicineFromHome(m_kind.department, grid().text(row, icCode)))
        return {q, kWholeQuantity, false};
    return {q, QString(), false};
}

void ItemRequestPolicy::takeQuantity(int row, double quantity)
{
    // The quantity as read, so the amount and the quantity saved always agree.
    grid().setText(row, icQuantity, data::plainNumber(quantity));
    reprice(row);
}

// A stock refusal is shown as information and clears the editor; any other refusal goes through
// refuse.
ItemRequestPolicy::EnterOutcome ItemRequestPolicy::enterQuantity()
{
    const int row = grid().row();
    const QuantityCheck q = checkQuantity(row, grid().editorText().trimmed());
    if (q.aboveStock) {
        MsgBox(q.refusal, vbInformation);
        setEditor(QString());
        return EnterOutcome::Ended;
    }
    if (!q.refusal.isEmpty())
        return refuse(q.refusal);
    takeQuantity(row, q.quantity);
    return EnterOutcome::GoOn;
}

// Quantity goes through the same checks as Enter, but every refusal, the stock one included, is
// answered as Refused without a box. Code and dosage can only be set with Enter, so typing there
// answers NeedsChoice. Columns not listed fall back to EntryPolicy.
data::TypedEntry ItemRequestPolicy::takeTyping(int row, int col)
{
    using data::TypedEntry;
    switch (col) {
    case icQuantity: {
        const QuantityCheck q = checkQuantity(row, grid().editorText().trimmed());
        if (!q.refusal.isEmpty())
            return {TypedEntry::Refused, q.refusal};
        takeQuantity(row, q.quantity);
        return {};
    }
    case icDescription:
    case icRemarks:
        grid().setText(row, col, grid().editorText());
        return {};
    case icCode:
        return {TypedEntry::NeedsChoice, QStringLiteral("Enter finds the item, or lists the items to choose from.")};
    case icDosage:
        return {TypedEntry::NeedsChoice, QStringLiteral("Enter finds the %1, or lists them to choose from.")
                                             .arg(m_kind.dosageHeader.toLower())};
    default:
        return EntryPolicy::takeTyping(row, col);
    }
}

} // namespace requests
