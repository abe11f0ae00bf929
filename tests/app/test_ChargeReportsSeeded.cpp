// Random days of a charging department, made through the program's own saves: slips of
// charges, free amounts and stock items, some with a discount, cancels of earlier lines,
// cash assessments paid and credited back. Every charge report is then printed to PDF
// and its text read back (pdftotext): each stored line once, under its own name and
// status, and every total, against figures worked out here from the stored rows and
// from what each save or cancel wrote.
#include "app/frmAuditReport.h"
#include "assessment/rules/AssessmentSave.h"
#include "assessment/rules/CashCreditMemo.h"
#include "charges/posting/ChargeCancel.h"
#include "charges/posting/ChargePosting.h"
#include "charges/rules/ChargeGridRow.h"
#include "data/Globals.h"
#include "data/Money.h"
#include "platform/ReportOutput.h"
#include "platform/clsCurrentUser.h"
#include "reporting/modReports.h"
#include "tests/support/DemoSlip.h"
#include "tests/support/SaveLocks.h"
#include "tests/support/TestSupport.h"

#include <QMap>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <random>

using data::Money;

namespace {

// Builds the text from whole cents, with the sign taken from isNegative and the digits from the
// absolute value. Example: -123456789 cents gives whole "1234567", which becomes "1,234,567", and
// the result "-1,234,567.89".
QString amountText(Money m)
{
    const qint64 c = m.cents() < 0 ? -m.cents() : m.cents();
    QString whole = QString::number(c / 100);
    // Commas go in from the right every three digits, and the loop stops above index 0 so no comma
    // leads. For example, "123" starts at i = 0 and gets none, while "1234" gets one at 1.
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return (m.isNegative() ? QStringLiteral("-") : QString()) + whole + u'.'
           + QStringLiteral("%1").arg(c % 100, 2, 10, QLatin1Char('0'));
}

// "#,##0.##"
QString quantityText(double q)
{
    // Rounds to hundredths and then drops trailing zeros from the fraction. For example, 2.5 gives
    // h = 250 and frac "50", which becomes "5", so the text is "2.5"; 3 gives "00", which becomes
    // empty, so the text is "3" with no point.
    const qint64 h = qRound64(q * 100);
    const qint64 a = h < 0 ? -h : h;
    QString whole = QString::number(a / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    QString frac = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    while (frac.endsWith(u'0'))
        frac.chop(1);
    return (h < 0 ? QStringLiteral("-") : QString()) + whole + (frac.isEmpty() ? QString() : u'.' + frac);
}

// Sums a group of lines the way the summary reports print them: quantity, posted, cancelled and
// net, where net is posted minus cancelled.
struct Figures {
    double quantity = 0;
    Money posted, cancelled, net;
    void add(double q, Money amount, bool cancelling)
    {
        quantity += q;
        (cancelling ? cancelled : posted) += cancelling ? -amount : amount;
        net += amount;
    }
    QString text() const
    {
        return amountText(posted) + u' ' + amountText(cancelled) + u' ' + amountText(net);
    }
};

// One stored line of a bill or the stock card, with what wrote it.
struct StoredLine {
    // The stored row's table name, '#' and its rowid, the same form noteCancelling records, so the
    // two can be matched.
    QString key; // table and row
    QDateTime date;
    QString slip, revenue, item, description, user, patient;
    double quantity = 0;
    Money amount;
    bool cancelling = false;
    // An item line shows its code before its description; a free amount, which has no item, shows
    // only its description.
    QString name() const { return item.isEmpty() ? description : item + u' ' + description; }
};

// kMoney matches what amountText writes: signed, comma-grouped and with exactly two decimals. kQty
// matches quantityText, whose fraction is optional and of any length.
const QString kMoney = QStringLiteral("(-?[\\d,]+\\.\\d\\d)");
const QString kQty = QStringLiteral("(-?[\\d,]+(?:\\.\\d+)?)");

// Each test parameter is a seed for rng, so every seed replays the same sequence of slips, cancels
// and assessments, and the same reports are checked.
class SeededChargeReportsTest : public DemoDbTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        // Sets the globals the form and the reports read before any action runs, then seeds rng so
        // the run depends only on the parameter.
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        G.CurrentUser->Employeename = QStringLiteral("REPORT READER");
        G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
        G.HospitalAddress = QStringLiteral("MANILA");
        G.RequestDepartment = QStringLiteral("GC");
        SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports"));
        rng.seed(GetParam());
    }

    // Returns a uniform value from 0 to n - 1; n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return pick(100) < percent; }
    // Only these two user codes ever post, so the per-user reports in the test cover every line
    // between them.
    QString user() { return pick(2) ? QStringLiteral("1001") : QStringLiteral("1002"); }

    // The newest row of each table the postings write, so that a save's or a cancel's
    // own rows are told apart from everything before them.
    QMap<QString, qlonglong> marks()
    {
        QMap<QString, qlonglong> m;
        for (const QString& t : tables())
            m[t] = scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM ") + t).toLongLong();
        return m;
    }
    static QStringList tables()
    {
        return {QStringLiteral("Billing..tbBillDailyBill"), QStringLiteral("Billing..tbBillOPDailyOut"),
                QStringLiteral("Inventory..tbInvStockCard")};
    }
    // Marks every row added to each table since before as cancelling. It has to run right after
    // the cancel, with no other write in between, or those other rows would be marked too.
    void noteCancelling(const QMap<QString, qlonglong>& before)
    {
        const QMap<QString, qlonglong> after = marks();
        for (const QString& t : tables())
            for (qlonglong r = before[t] + 1; r <= after[t]; ++r)
                cancellingRows.insert(t + u'#' + QString::number(r));
    }

    void run();
    void postSlip(const QDateTime& when);
    void cancelOne(const QDateTime& when);
    void assessAndCredit(const QDateTime& when);
    QList<StoredLine> stored();
    QString printed(const QString& setting, const QString& revenue, const QString& userCode);
    void checkAudit(const QString& text, const QList<StoredLine>& lines);
    // Which group totals checkSummary expects: one per revenue, none, or one per day.
    enum class Totals { ByRevenue, None, ByDay };
    void checkSummary(const QString& text, const QList<StoredLine>& lines, Totals totals);

    std::mt19937 rng;
    // Everything a later cancel needs for one posted line, together with what the test expects
    // that cancel to give back.
    struct Posted {
        posting::CancelContext ctx;
        posting::PostedLine line;
        QString description;
        Money discount; ///< what the line received of its slip's discount
        QString slip;   ///< the number its slip's discount stands under
    };
    // Lines posted and not yet cancelled. cancelOne removes the one it picks, so no line is
    // cancelled twice.
    QList<Posted> cancellable;
    // Keys of rows written by cancels, in the form StoredLine::key uses; stored() flags these
    // lines as cancelling.
    QSet<QString> cancellingRows;
    QSet<QString> revenues;
    // A fresh folder for the exported PDFs. printedCount together with the seed gives each file
    // its own name.
    QTemporaryDir pdfs;
    int printedCount = 0;
};

void SeededChargeReportsTest::postSlip(const QDateTime& when)
{
    fixClock(when);
    // About 40% of slips go to an outpatient whose ID ends in 'B'; cancelOne looks at that letter
    // to choose the outpatient bill table.
    const bool out = chance(40);
    posting::SlipHeader h = demoWardSlipHeader();
    if (out) {
        h.hospNum = QStringLiteral("00012500");
        h.idNum = QStringLiteral("26004001B");
        h.room = QString();
        h.lastName = QStringLiteral("NAVARRO");
        h.firstName = QStringLiteral("GRACE");
        h.patientType = QStringLiteral("O");
    }
    h.userId = user();
    struct Item {
        const char* dept;
        const char* code;
        const char* name;
        int price;
        const char* location;
    };
    // In this table a price of 0 means a free amount whose price is drawn later, and a negative
    // price marks a doctor's fee. A location is given only for stock items.
    static const Item items[] = {
        {"GC", "901", "NURSING CARE SERVICE", 150, ""},  {"GC", "902", "OXYGEN PER HOUR", 120, ""},
        {"LB", "1001", "COMPLETE BLOOD COUNT", 250, ""}, {"MS", "", "WHEELCHAIR RENTAL", 0, ""},
        {"MS", "", "AMBULANCE SERVICE", 0, ""},          {"MS", "", "NEBULIZER RENTAL", 0, ""},
        {"PH", "10001", "BIOGESIC 500MG TAB", 5, "PHARM"},  {"CS", "20001", "SYRINGE 3CC", 15, "CSR"},
        // A doctor's fee: no price, so the discount passes it by. Its amounts are none
        // of the other lines', so a cancel's amount says which line it was.
        {"MD", "104", "(PF) DR. D'ANGELO, MARCO", -1, ""},
    };
    // About 30% of slips carry a 20% discount, either senior citizen or employee.
    const int discountPercent = chance(30) ? 20 : 0;
    if (discountPercent) {
        h.discount = true;
        // As the program saves a discount: each line's own recorded beside it.
        h.showDiscount = true;
        h.discountRate = QStringLiteral("20");
        const bool senior = pick(2);
        h.discType = senior ? QStringLiteral("SCD") : QStringLiteral("EMD");
        h.discTypeDesc = senior ? QStringLiteral("SENIOR CITIZEN DISCOUNT") : QStringLiteral("EMPLOYEE DISCOUNT");
    }
    QVector<posting::SlipRow> rows;
    Money discount;
    // Each slip gets 1 to 4 rows, with items drawn with repetition, so one slip can hold the same
    // item twice.
    const int count = 1 + pick(4);
    for (int r = 1; r <= count; ++r) {
        const Item& it = items[pick(int(std::size(items)))];
        const bool fee = it.price < 0;
        const int quantity = fee ? 1 : 1 + pick(3);
        // A fee has no price, a fixed item keeps its table price, and a free amount is 250 times 1
        // to 6, that is 250.00 to 1,500.00.
        const Money price = fee ? Money() : it.price ? Money::fromPesos(it.price) : Money::fromPesos(250 * (1 + pick(6)));
        static const int fees[] = {375, 525, 625, 875};
        // A fee takes one of the listed amounts at quantity 1. Anything else is price times
        // quantity; for example, 3 syringes at 15.00 give 45.00.
        const Money amount = fee ? Money::fromPesos(fees[pick(4)]) : price.times(quantity);
        QStringList cells(ChargeGridRow::PostChargesColumns);
        cells[ChargeGridRow::Department] = QString::fromLatin1(it.dept);
        cells[ChargeGridRow::Code] = QString::fromLatin1(it.code);
        cells[ChargeGridRow::Description] = QString::fromLatin1(it.name);
        cells[ChargeGridRow::Price] = fee ? QString() : price.plainText();
        cells[ChargeGridRow::Quantity] = QString::number(quantity);
        cells[ChargeGridRow::Amount] = amount.plainText();
        cells[ChargeGridRow::Location] = QString::fromLatin1(it.location);
        if (discountPercent) {
            // Fee lines get no discount. Any other line's share goes into its own cell and into
            // the slip total handed to SaveSlip.
            const Money d = fee ? Money() : amount.percent(discountPercent);
            cells[ChargeGridRow::Discount] = d.plainText();
            discount += d;
        }
        rows << posting::SlipRow{r, cells, true};
    }
    const posting::SaveResult saved = posting::SaveSlip(h, rows, discount);
    // On a refusal the test stops here; value_or gives an empty message when no refusal came back.
    ASSERT_TRUE(saved.slip) << saved.refusal.value_or(posting::Refusal{}).message.toStdString();
    // Every saved row becomes cancellable. Stock lines are cancelled under the posting slip number
    // and the others under the saved slip number, while the discount is looked for under the saved
    // slip number.
    for (const posting::SlipRow& r : rows) {
        const QString location = r.cell(ChargeGridRow::Location);
        cancellable << Posted{{h.hospNum, h.idNum, h.room, QString()},
                              {r.cell(ChargeGridRow::Department), r.cell(ChargeGridRow::Code), r.cell(ChargeGridRow::Quantity),
                               r.cell(ChargeGridRow::Amount),
                               location.isEmpty() ? saved.slip->savedSlipNo : saved.slip->postingSlipNo, location, QString()},
                              r.cell(ChargeGridRow::Description), Money::fromText(r.cell(ChargeGridRow::Discount)),
                              saved.slip->savedSlipNo};
    }
}

void SeededChargeReportsTest::cancelOne(const QDateTime& when)
{
    if (cancellable.isEmpty())
        return;
    fixClock(when);
    // Picks any line still open at random and takes it out of the list.
    Posted p = cancellable.takeAt(pick(int(cancellable.size())));
    p.ctx.userId = user();
    const QString bill = p.ctx.idNum.endsWith(u'B') ? QStringLiteral("Billing..tbBillOPDailyOut")
                                                     : QStringLiteral("Billing..tbBillDailyBill");
    // The names of the slip's lines of this item and amount still open: free amounts
    // alike in amount are told apart by nothing the cancel is given.
    QStringList open;
    {
        Connection::EmbeddedOnlySql fixture;
        // Nets debits against credits for each description on the same slip, revenue, item and
        // absolute amount, so a positive count means that many lines are still open. For example,
        // two debits of one name and one credit leave 1.
        const Recordset rs = lookAt(QStringLiteral("SELECT Description, SUM(CASE WHEN DRCR = 'D' THEN 1 ELSE -1 END) AS Open "
                                                      "FROM ") + bill
                                           + QStringLiteral(" WHERE RefNum = ? AND RevenueID = ? AND COALESCE(ItemID, '') = ? "
                                                            "AND ABS(Amount) = ? GROUP BY Description"),
                                       {p.line.slip, p.line.revenueId, p.line.itemId, Money::fromText(p.line.amount).toDb()});
        for (int r = 0; r < rs.RecordCount(); ++r)
            if (rs.value(r, QStringLiteral("Open")).toInt() > 0)
                open << rs.text(r, QStringLiteral("Description"));
    }
    const QMap<QString, qlonglong> before = marks();
    // The mark is taken just before the cancel so that noteCancelling can see exactly the rows it
    // wrote.
    ASSERT_TRUE(posting::CancelLine(p.ctx, p.line)) << p.line.slip.toStdString() << ' ' << p.line.itemId.toStdString();
    noteCancelling(before);
    // The cancel gave back the discount its line received, a stock return's included.
    EXPECT_EQ(Money::fromDb(scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM ") + bill
                                       + QStringLiteral(" WHERE rowid > ? AND RefNum = ? AND DRCR = 'D' AND COALESCE(ItemID, '') = '' "
                                                        "AND RevenueID IN ('SCD', 'EMD')"),
                                   {before[bill], p.slip})),
              p.discount)
        << p.line.slip.toStdString() << ' ' << p.line.itemId.toStdString() << ' ' << p.line.amount.toStdString();
    // Only lines without a location are checked here; stock lines are returned through the stock
    // card.
    if (p.line.location.isEmpty()) {
        // The credit is named as the line it cancels, or as one alike of that slip.
        const QString credit = scalar(QStringLiteral("SELECT Description FROM ") + bill
                                          + QStringLiteral(" WHERE rowid > ? AND DRCR = 'C' AND RevenueID = ?"),
                                      {before[bill], p.line.revenueId})
                                   .toString();
        EXPECT_TRUE(open.contains(credit)) << credit.toStdString() << " for " << p.description.toStdString();
    }
}

// Cash assessments: stored under each line's own name, paid, and credited back line by
// line, each paid line once.
void SeededChargeReportsTest::assessAndCredit(const QDateTime& when)
{
    fixClock(when);
    struct Line {
        const char* dept;
        const char* code;
        const char* name; // as stored
        int amount;       // 0: a free amount or fee of its own
    };
    static const Line pool[] = {
        {"LB", "2005", "TOTAL CHOLESTEROL", 220}, {"LB", "2006", "TRIGLYCERIDES", 260},
        {"LB", "2007", "HDL CHOLESTEROL", 280},   {"LB", "2008", "LDL CHOLESTEROL", 280},
        {"LB", "1001", "COMPLETE BLOOD COUNT", 250}, {"MS", "", "MISCELLANEOUS CHARGES", 0},
        {"MD", "104", nullptr, 0},
    };
    // The fee's description is read from the doctor table, so the stored name can be compared as
    // it is written.
    const QString doctor = scalar(QStringLiteral("SELECT '(PF) DR. ' || LastName || ', ' || FirstName "
                                                 "FROM Build_File..tbCoDoctor WHERE DoctorID = '104'"))
                               .toString();
    QVector<assessment::AssessmentLine> grid;
    QStringList names;
    const int count = 1 + pick(5);
    for (int i = 0; i < count; ++i) {
        const Line& l = pool[pick(int(std::size(pool)))];
        // Lines with amount 0 in the pool draw 300.00, 400.00 or 500.00 instead.
        const Money amount = Money::fromPesos(l.amount ? l.amount : 300 + 100 * pick(3));
        const bool fee = QLatin1String(l.dept) == QLatin1String("MD");
        grid << assessment::AssessmentLine{QString::fromLatin1(l.dept), QString::fromLatin1(l.code),
                                           l.name ? QString::fromLatin1(l.name) : doctor, amount.plainText(),
                                           fee ? QString() : QStringLiteral("1"), amount.plainText(), QString()};
        names << (l.name ? QString::fromLatin1(l.name) : doctor);
    }
    const assessment::AssessmentPatient patient{QStringLiteral("FLORES, DANIEL"), QStringLiteral("26004002B"),
                                                QStringLiteral("00012512"), QStringLiteral("101"),
                                                QStringLiteral("SANTIAGO, RAFAEL")};
    const assessment::SavedAssessment saved =
        assessment::SaveAssessment(patient, grid, {user(), QStringLiteral("GC"), QString()});
    ASSERT_TRUE(saved.saved);
    Connection::EmbeddedOnlySql fixture;
    const Recordset rows = lookAt(QStringLiteral("SELECT Description FROM Billing..tbCashAssessment WHERE RefNum = ? "
                                                    "ORDER BY TransNum"),
                                     {saved.number});
    // The check relies on TransNum following the order of the grid, since row r is compared with
    // names[r].
    ASSERT_EQ(rows.RecordCount(), names.size());
    for (int r = 0; r < rows.RecordCount(); ++r)
        EXPECT_EQ(rows.text(r, QStringLiteral("Description")), names[r]) << saved.number.toStdString();
    // About 30% of assessments stay unpaid and are never credited.
    if (!chance(70))
        return;
    // The cashier's program takes the payment.
    const QString receipt = QStringLiteral("OR") + saved.number;
    // Stands in for the cashier's payment: the receipt number is "OR" plus the assessment number,
    // and every line of the assessment is marked paid.
    exec(QStringLiteral("UPDATE Billing..tbCashAssessment SET RecordStatus = '1', ORNumber = ?, ORDate = ? WHERE RefNum = ?"),
         {receipt, when, saved.number});
    // Credit memos, a few lines at a time, until each paid line is credited or left.
    for (int round = 0; round < 3; ++round) {
        const Recordset list = assessment::LoadCreditMemoItems(patient.idNum, receipt);
        QVector<assessment::CreditMemoItem> ticked;
        for (int r = 0; r < list.RecordCount(); ++r)
            if (list.text(r, QStringLiteral("CMState")) == QLatin1String("0") && chance(50))
                ticked << assessment::CreditMemoItem{list.text(r, QStringLiteral("RevenueID")),
                                                     list.text(r, QStringLiteral("ItemID")),
                                                     list.text(r, QStringLiteral("Description")),
                                                     list.text(r, QStringLiteral("Quantity")),
                                                     list.text(r, QStringLiteral("Amount")), r + 1};
        if (ticked.isEmpty())
            continue;
        const assessment::SavedCreditMemo memo = assessment::SaveCreditMemo(ticked, patient.idNum, receipt, user());
        ASSERT_TRUE(memo.saved) << (memo.refusal ? memo.refusal->message.toStdString() : std::string());
        // The list shows as many lines waiting as there are advices, each line once.
        const Recordset after = assessment::LoadCreditMemoItems(patient.idNum, receipt);
        int waiting = 0;
        for (int r = 0; r < after.RecordCount(); ++r)
            waiting += after.text(r, QStringLiteral("CMState")) != QLatin1String("0");
        // After each memo, every line not in state 0 must have exactly one advice row for this
        // receipt, so a line credited twice or left unlisted would show here.
        EXPECT_EQ(waiting, scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashCMAdvise WHERE ORNumber = ?"),
                                  {receipt})
                               .toInt());
        // The advice slip: each credited line under its own name and amount.
        const auto slip = LoadReport(ReportPath(QStringLiteral("CashCM_Slip.rpt")), {receipt, memo.adviceNumber});
        const QString text = slip->render().allText();
        for (const assessment::CreditMemoItem& t : ticked)
            EXPECT_TRUE(text.contains(t.description.trimmed())) << text.toStdString();
        // The slip must also state how many lines this advice credits.
        EXPECT_TRUE(text.contains(QStringLiteral("%1 item(s) to be credited").arg(ticked.size()))) << text.toStdString();
    }
}

// Reads every line of both bill tables and the stock card for the five days that run() fills,
// labelling each with its patient as "LAST, FIRST (ID)".
QList<StoredLine> SeededChargeReportsTest::stored()
{
    Connection::EmbeddedOnlySql fixture;
    QList<StoredLine> out;
    const QString patient = QStringLiteral("TRIM(m.LastName) || ', ' || TRIM(m.FirstName) || ' (' || TRIM(l.IDNum) || ')'");
    // The stock card takes its name from the inventory master, not from the row, since the report
    // prints the item's name.
    const QStringList sql = {
        QStringLiteral("SELECT 'Billing..tbBillDailyBill' AS T, l.rowid AS R, l.TransDate, l.RefNum, l.RevenueID, "
                       "COALESCE(l.ItemID, '') AS ItemID, l.Description, l.Quantity, l.Amount, l.UserID, %1 AS Patient "
                       "FROM Billing..tbBillDailyBill l LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = l.HospNum"),
        QStringLiteral("SELECT 'Billing..tbBillOPDailyOut', l.rowid, l.TransDate, l.RefNum, l.RevenueID, "
                       "COALESCE(l.ItemID, ''), l.Description, l.Quantity, l.Amount, l.UserID, %1 "
                       "FROM Billing..tbBillOPDailyOut l LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = l.HospNum"),
        QStringLiteral("SELECT 'Inventory..tbInvStockCard', l.rowid, l.TransDate, l.RefNum, l.RevenueID, "
                       "COALESCE(l.ItemID, ''), i.ItemName, l.Quantity, l.Amount, l.UserID, %1 "
                       "FROM Inventory..tbInvStockCard l LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = l.HospNum "
                       "LEFT JOIN Inventory..tbInvMaster i ON i.ItemID = l.ItemID"),
    };
    // The window starts at the first day run() fills and ends before the day after its fifth,
    // matching the range printed() asks the form for.
    const Recordset rs = lookAt(QStringLiteral("SELECT * FROM (") + sql.join(QStringLiteral(" UNION ALL ")).arg(patient)
                                   + QStringLiteral(") x WHERE x.TransDate >= '2026-03-02' AND x.TransDate < '2026-03-07'"));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        StoredLine l;
        l.key = rs.text(r, QStringLiteral("T")) + u'#' + rs.text(r, QStringLiteral("R"));
        l.date = rs.value(r, QStringLiteral("TransDate")).toDateTime();
        l.slip = rs.text(r, QStringLiteral("RefNum"));
        l.revenue = rs.text(r, QStringLiteral("RevenueID"));
        l.item = rs.text(r, QStringLiteral("ItemID")).trimmed();
        l.description = rs.text(r, QStringLiteral("Description")).trimmed();
        l.quantity = rs.number(r, QStringLiteral("Quantity"));
        l.amount = rs.money(r, QStringLiteral("Amount"));
        l.user = rs.text(r, QStringLiteral("UserID"));
        l.patient = rs.text(r, QStringLiteral("Patient"));
        // A line is cancelling only if a cancel wrote its row, whatever its amount or sign.
        l.cancelling = cancellingRows.contains(l.key);
        out << l;
    }
    return out;
}

QString SeededChargeReportsTest::printed(const QString& setting, const QString& revenue, const QString& userCode)
{
    // The user code is set before the form opens, and the audit and summary for one user are
    // printed under that user's code.
    G.CurrentUser->employeecode = userCode;
    auto dialog = Forms::open<frmAuditReport>([&](frmAuditReport& w) { w.SettingType = setting; });
    dialog->Show(false);
    if (!revenue.isEmpty()) {
        // A revenue-only report picks the single-revenue option and hands the form a code and a
        // made-up name.
        dialog->optSingle->setChecked(true);
        dialog->takeRevenue(revenue, revenue + QStringLiteral(" NAME"));
    }
    const frmAuditReport::ReportChoice choice = dialog->ChooseReport(QStringLiteral("2026/03/02"), QStringLiteral("2026/03/06"));
    const auto report = LoadReport(ReportPath(choice.file), choice.parameters);
    // The file is named after the seed and a running count, so no two reports of a run share a
    // file.
    const QString pdf = pdfs.filePath(QStringLiteral("%1-%2.pdf").arg(GetParam()).arg(++printedCount));
    ExportReportPdf(report->render(), pdf);
    QProcess text;
    // -layout keeps each printed row on one text line, which lets the patterns below split it into
    // columns.
    text.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // If pdftotext fails or times out the text comes back empty, and the checks then fail on
    // missing lines.
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Every line once, with its patient, item, name, quantity, amount and status; each
// revenue's total and the grand total.
void SeededChargeReportsTest::checkAudit(const QString& text, const QList<StoredLine>& lines)
{
    QStringList expected, seen;
    QMap<QString, Money> totals;
    Money grand;
    for (const StoredLine& l : lines) {
        // Each line's expected row: date as the report writes it, slip, patient and name with
        // spaces collapsed, quantity, amount, and CANCELLED or nothing.
        expected << QStringList{l.date.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")), l.slip,
                                (l.patient + u' ' + l.name()).simplified(), quantityText(l.quantity), amountText(l.amount),
                                l.cancelling ? QStringLiteral("CANCELLED") : QString()}
                        .join(u'|');
        totals[l.revenue] += l.amount;
        grand += l.amount;
    }
    // The name is matched lazily so the quantity and amount are taken from the end of the row,
    // with CANCELLED optional after them.
    static const QRegularExpression detail(QStringLiteral("^\\s*(\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M)\\s+(\\S+)\\s+(.+?)\\s+")
                                           + kQty + QStringLiteral("\\s+") + kMoney + QStringLiteral("(?:\\s+(CANCELLED))?\\s*$"));
    static const QRegularExpression total(QStringLiteral("(\\d+) line\\(s\\)\\s+Total of (\\S+)\\s+") + kMoney);
    static const QRegularExpression grandTotal(QStringLiteral("(\\d+) line\\(s\\)\\s+GRAND TOTAL\\s+") + kMoney);
    QMap<QString, QString> printedTotals;
    QString printedGrand;
    for (const QString& line : text.split(u'\n')) {
        if (const auto m = detail.match(line); m.hasMatch())
            seen << QStringList{m.captured(1), m.captured(2), m.captured(3).simplified(), m.captured(4), m.captured(5),
                                m.captured(6)}
                        .join(u'|');
        if (const auto m = total.match(line); m.hasMatch())
            printedTotals[m.captured(2)] = m.captured(3);
        if (const auto m = grandTotal.match(line); m.hasMatch())
            printedGrand = m.captured(1) + u' ' + m.captured(2);
    }
    expected.sort();
    seen.sort();
    // Both lists are sorted, so a line printed twice or left out shows up as a difference.
    EXPECT_EQ(seen, expected);
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        EXPECT_EQ(printedTotals.value(it.key()), amountText(it.value())) << it.key().toStdString();
    // Catches any total printed for a revenue that has no stored line.
    EXPECT_EQ(printedTotals.size(), totals.size());
    // The grand total row must count every line and sum all of their amounts.
    EXPECT_EQ(printedGrand, QString::number(lines.size()) + u' ' + amountText(grand));
}

// Each charge once under its own name (its item code, or its description when it has
// none) with its quantity, posted, cancelled and net amounts; by day too for the
// detailed income report; the totals.
void SeededChargeReportsTest::checkSummary(const QString& text, const QList<StoredLine>& lines, Totals totals)
{
    const bool byDay = totals == Totals::ByDay;
    QMap<QString, Figures> rows;
    QMap<QString, QString> names;
    QMap<QString, Figures> groups; // revenues, or days
    Figures all;
    for (const StoredLine& l : lines) {
        const QString day = byDay ? l.date.toString(QStringLiteral("MMMM dd, yyyy")) + u'|' : QString();
        // The charge key puts the day first, then the revenue, then the item code or '~' and the
        // description for a free amount. For example, "GC|901" and "MS|~WHEELCHAIR RENTAL", so a
        // description can never collide with an item code.
        const QString charge = day + l.revenue + u'|' + (l.item.isEmpty() ? u'~' + l.description : l.item);
        rows[charge].add(l.quantity, l.amount, l.cancelling);
        // The empty default sorts below any name, so the first line always sets it.
        if (names.value(charge) < l.name())
            names[charge] = l.name(); // the greatest description of an item's lines
        // Day groups are keyed in the short date form, which has no spaces, so the \S+ capture of
        // "Total for" takes it whole.
        groups[byDay ? l.date.toString(QStringLiteral("MM/dd/yyyy")) : l.revenue].add(l.quantity, l.amount, l.cancelling);
        all.add(l.quantity, l.amount, l.cancelling);
    }
    QStringList expected, seen;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        expected << (byDay ? it.key().section(u'|', 0, 0) + u'|' : QString()) + names[it.key()] + u'|'
                        + quantityText(it.value().quantity) + u'|' + it.value().text();
    static const QRegularExpression detail(QStringLiteral("^\\s*(.+?)\\s+") + kQty + QStringLiteral("\\s+") + kMoney
                                           + QStringLiteral("\\s+") + kMoney + QStringLiteral("\\s+") + kMoney
                                           + QStringLiteral("\\s*$"));
    static const QRegularExpression groupTotal(QStringLiteral("(?:Total of|Total for) (\\S+)\\s+") + kMoney
                                               + QStringLiteral("\\s+") + kMoney + QStringLiteral("\\s+") + kMoney);
    static const QRegularExpression grandTotal(QStringLiteral("(?:GRAND TOTAL|TOTAL INCOME)\\s+") + kMoney
                                               + QStringLiteral("\\s+") + kMoney + QStringLiteral("\\s+") + kMoney);
    static const QRegularExpression dayHeading(
        QStringLiteral("^\\s*((?:January|February|March|April|May|June|July|August|September|October|November|December) "
                       "\\d\\d, \\d{4})\\s*$"));
    QString day;
    QMap<QString, QString> printedGroups;
    QString printedAll;
    // Each day heading sets the day for the rows that follow it. Total lines also fit the detail
    // pattern, so the continue keeps them from being counted as charges.
    for (const QString& line : text.split(u'\n')) {
        if (const auto m = dayHeading.match(line); m.hasMatch())
            day = m.captured(1);
        if (const auto m = groupTotal.match(line); m.hasMatch()) {
            printedGroups[m.captured(1)] = m.captured(2) + u' ' + m.captured(3) + u' ' + m.captured(4);
            continue;
        }
        if (const auto m = grandTotal.match(line); m.hasMatch()) {
            printedAll = m.captured(1) + u' ' + m.captured(2) + u' ' + m.captured(3);
            continue;
        }
        if (const auto m = detail.match(line); m.hasMatch())
            seen << (byDay ? day + u'|' : QString()) + m.captured(1).simplified() + u'|' + m.captured(2) + u'|'
                        + m.captured(3) + u' ' + m.captured(4) + u' ' + m.captured(5);
    }
    expected.sort();
    seen.sort();
    EXPECT_EQ(seen, expected);
    // The income summary prints no group totals, only the grand total.
    if (totals != Totals::None) {
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            EXPECT_EQ(printedGroups.value(it.key()), it.value().text()) << it.key().toStdString();
        EXPECT_EQ(printedGroups.size(), groups.size());
    }
    EXPECT_EQ(printedAll, all.text());
}

void SeededChargeReportsTest::run()
{
    const QDate first(2026, 3, 2);
    // Five days starting at 07:00, each with 8 to 15 actions 5 to 44 minutes apart. At most 15 ×
    // 44 = 660 minutes, so the last action falls by 18:00 on the same day.
    for (int d = 0; d < 5; ++d) {
        const QDate day = first.addDays(d);
        QTime t(7, 0);
        const int actions = 8 + pick(8);
        for (int a = 0; a < actions; ++a) {
            t = t.addSecs(60 * (5 + pick(40)));
            const QDateTime when(day, t);
            // Roughly 60% of actions post a slip, 30% cancel a line and 10% make an assessment.
            const int what = pick(10);
            answerNextClick(); // each action the clerk's own click
            if (what < 6)
                postSlip(when);
            else if (what < 9)
                cancelOne(when);
            else
                assessAndCredit(when);
            // An ASSERT inside a helper only returns from that helper, so the run stops here too.
            if (HasFatalFailure())
                return;
        }
    }
    // The clock is moved past the filled days before any report is printed.
    fixClock(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
}

} // namespace

TEST_P(SeededChargeReportsTest, EveryReportShowsEachLineOnceUnderItsOwnNameAndStatusWithItsTotals)
{
    // Without pdftotext nothing can be read back from the PDFs, so the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    run();
    ASSERT_FALSE(HasFatalFailure());
    const QList<StoredLine> lines = stored();
    ASSERT_FALSE(lines.isEmpty());
    // Every revenue that has a stored line, in the order first seen.
    QStringList revenues;
    for (const StoredLine& l : lines)
        if (!revenues.contains(l.revenue))
            revenues << l.revenue;
    // Each user's audit and summary must hold only that user's lines.
    for (const QString& u : {QStringLiteral("1001"), QStringLiteral("1002")}) {
        SCOPED_TRACE(("user " + u).toStdString());
        QList<StoredLine> mine;
        for (const StoredLine& l : lines)
            if (l.user == u)
                mine << l;
        if (mine.isEmpty())
            continue;
        checkAudit(printed(QStringLiteral("Audit"), QString(), u), mine);
        checkSummary(printed(QStringLiteral("Summary"), QString(), u), mine, Totals::ByRevenue);
    }
    for (const QString& r : revenues) {
        SCOPED_TRACE(("revenue " + r).toStdString());
        QList<StoredLine> theirs;
        for (const StoredLine& l : lines)
            if (l.revenue == r)
                theirs << l;
        // Per revenue, all four reports are printed under one user code and must hold every line
        // of that revenue, whichever user posted it.
        checkAudit(printed(QStringLiteral("Audit"), r, QStringLiteral("1002")), theirs);
        checkSummary(printed(QStringLiteral("Summary"), r, QStringLiteral("1002")), theirs, Totals::ByRevenue);
        checkSummary(printed(QStringLiteral("Income_Summary"), r, QStringLiteral("1002")), theirs, Totals::None);
        checkSummary(printed(QStringLiteral("Income_Detailed"), r, QStringLiteral("1002")), theirs, Totals::ByDay);
    }
}

// Five seeds, and so five different random runs.
INSTANTIATE_TEST_SUITE_P(Seeds, SeededChargeReportsTest, ::testing::Values(11u, 23u, 37u, 41u, 53u));
