// Save/Print of Post Charges: the slip numbers, the department dispatch, the refusals
// before a number is taken, and a save that is whole or nothing.
#include "tests/charges/PostChargesFixture.h"
#include "tests/support/DemoSlip.h"
#include "charges/posting/ChargePosting.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "data/ServerClock.h"
#include "db/StandIns.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/clsDrug.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "platform/Report.h"
#include "reporting/frmReportViewer.h"
#include "reporting/modReports.h"
#include "tests/support/ShownReport.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"

#include <QCheckBox>
#include <QLocale>
#include <algorithm>
#include <functional>
#include <random>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace ChargeGridRow;

namespace {


/// A completed grid row as the lookups and column rules leave it.
struct Line {
    // The first six cells of a row, in the order fill writes them: department, item code,
    // description, unit price, quantity and amount, all as the grid shows them.
    QString dept, code, desc, price, qty, amount;
    // The other six default to empty, so a brace list may stop after the amount; they fill
    // Location, Specimen, LabSection, Discount, NurseRequest and Stat in that order. For example,
    // {..., {}, "BL", "1"} leaves the location empty, sets the specimen to BL and the section to
    // 1.
    QString location = {}, specimen = {}, section = {}, discount = {}, request = {}, stat = {};
};

// One row of every kind of department the demo clerk charges.
const QList<Line> kEightKinds = {
    {"LB", "1001", "COMPLETE BLOOD COUNT", "250.00", "1", "250.00", {}, "BL", "1"},
    {"XR", "101", "CHEST PA", "350.00", "1", "350.00"},
    {"PH", "10001", "BIOGESIC 500MG TAB", "5.50", "10", "55.00", "PHARM"},
    {"CS", "20001", "SYRINGE 3CC", "12.00", "4", "48.00", "CSR"},
    {"MD", "101", "(PF) DR. SANTIAGO, RAFAEL", "", "1", "1500.00"},
    {"GC", "901", "NURSING CARE SERVICE", "150.00", "2", "300.00"},
    {"HS", "HS01", "ECG 12 LEADS", "600.00", "1", "600.00"},
    {"PA", "PA01", "SPIROMETRY", "900.00", "1", "900.00"},
};

// Every test starts with the demo clerk signed in and the ward patient picked. Each saved slip is
// checked in the demo database through the counters, the audit log and the department tables.
class ChargePostingTest : public PostChargesFixture {
protected:
    // The hospital name is set so that the report parameters and the printed text can be compared
    // with it. Doctor 101 is set so that every open() types a requesting doctor, which Save asks
    // for.
    void SetUp() override
    {
        PostChargesFixture::SetUp();
        G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
        useInstalledReports();
        doctorId = QStringLiteral("101");
    }

    // Writes the cells straight into the grid, so no lookup, price rule or stock check runs while
    // filling. Each Line must already hold the values the editor would leave.
    static void fill(frmPostCharges& f, const QList<Line>& lines)
    {
        FlexGrid& g = *f.grdTable;
        // Row 0 holds no charge, so the grid needs one row per line plus a trailing empty row. For
        // example, three lines give five rows: rows 1 to 3 are filled and row 4 is empty.
        g.setRows(int(lines.size()) + 2);
        for (int i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            // Data rows start at 1, matching at(1, …) in the entry tests.
            const int r = i + 1;
            const std::pair<int, QString> cells[] = {
                {Department, l.dept}, {Code, l.code},        {Description, l.desc},     {Price, l.price},
                {Quantity, l.qty},    {Amount, l.amount},    {Location, l.location},    {Specimen, l.specimen},
                {LabSection, l.section}, {Discount, l.discount}, {NurseRequest, l.request}, {Stat, l.stat}};
            for (const auto& [c, text] : cells)
                g.setTextMatrix(r, c, text);
        }
        // Leaves the current row on the trailing empty row, where the editor sits after a row's
        // last Enter. The blank-charge check reads the current row, so a test that wants another
        // row sets it afterwards.
        g.setRow(int(lines.size()) + 1);
    }

    // Reads the first column of the first row the query returns as an int, so it serves both
    // COUNT(*) and plain value reads.
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    // Reads the slip counter's value, not a row count. Refused saves leave it at 1042, and one
    // save takes G1042C and leaves 1043.
    int counter() { return count(QStringLiteral("SELECT ChargeSlip FROM Clinical_Area..tbGenericChargeslip")); }
    // Counts every user-log row. The tests expect 0 after any refusal and one per posted row after
    // a save.
    int audits() { return count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs")); }
    // Rows under the slip number in both billing tables added together.
    int billed(const QString& slip)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = ?"), {slip})
            + count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillOPDailyOut WHERE RefNum = ?"), {slip});
    }
    // Stock on hand of one item at one location, read as a double.
    double onHand(const QString& item, const QString& loc)
    {
        return scalar(QStringLiteral("SELECT OnHand FROM Inventory..tbInvent WHERE ItemID = ? AND LocationID = ?"),
                      {item, loc})
            .toDouble();
    }
    // Flattens every cell, header row and trailing row included, so a single equality check
    // catches a change to any cell.
    QStringList gridText(frmPostCharges& f)
    {
        QStringList out;
        for (int r = 0; r < f.grdTable->Rows(); ++r)
            for (int c = 0; c < f.grdTable->Cols(); ++c)
                out << f.grdTable->TextMatrix(r, c);
        return out;
    }
};

/// Records which procedures a save calls, in order.
class ProcTrail {
public:
    explicit ProcTrail(const QStringList& names)
    {
        for (const QString& n : names) {
            m_saved.append({n, *ProcRegistry::find(n)});
            ProcStandIn inner = m_saved.back().second;
            ProcRegistry::add(n, [this, n, inner](Connection& c, const QVariantList& a) {
                calls << n;
                args << a;
                return inner(c, a);
            });
        }
    }
    // Restores each procedure to what it was before the trail, so later loop cases and tests run
    // unrecorded.
    ~ProcTrail()
    {
        for (const auto& [n, fn] : m_saved)
            ProcRegistry::add(n, fn);
    }
    // Full names with the database prefix, in call order. args[i] holds the arguments of calls[i].
    QStringList calls;
    QList<QVariantList> args;

private:
    QList<std::pair<QString, ProcStandIn>> m_saved;
};

// Only these procedures are wrapped by a trail built from this list, so a call to any other
// procedure goes unrecorded.
const QStringList kPostingProcs = {
    "Clinical_Area..spGeneric_AppendCharging", "Clinical_Area..spGeneric_MasterInsertion",
    "Clinical_Area..spGeneric_SaveChargeRemarks", "Clinical_Area..spGeneric_SaveChargePrint",
    "Patient_Data..sp_ER_SaveChargePrint", "Laboratory..lab_appendlabmaster", "Laboratory..Lab_Barcode_Update",
    "Laboratory..Lab_Barcode_SaveMaster", "Clinical_Area..spGeneric_Radio_SaveINCharge",
    "Clinical_Area..spGeneric_Radio_SaveOutCharge", "Clinical_Area..sp_pulmogetrequestnum",
    "Clinical_Area..sp_pulmoincrequestnum", "Clinical_Area..sp_PulmoAddRequest", "Clinical_Area..sp_Endo_IncRequestNum",
    "Clinical_Area..sp_Endo_AddRequest", "Clinical_Area..spGeneric_EarCareIncRequestNum",
    "Clinical_Area..spGeneric_EarCareAddRequest", "Clinical_Area..spGeneric_EyeCareIncRequestNum",
    "Clinical_Area..spGeneric_EyeCareAddRequest", "Clinical_Area..spGeneric_EMGIncRequestNum",
    "Clinical_Area..spGeneric_HrtAddRequest", "Radiology..spMRI_SaveOutRequest", "Radiology..spMammo_SaveRequest",
    "Patient_Data..sp_AOPD_SaveSeniorDiscountDetails",
};

} // namespace

// A save of all eight kinds through the button path: the report viewer shows the slip, the window
// closes, and each department's tables receive their rows under one slip number.
TEST_F(ChargePostingTest, ASlipOfEveryKindIsPostedUnderOneNumberAndPrinted)
{
    frmPostCharges& f = open();
    fill(f, kEightKinds);
    // The apostrophes check that the remark is stored exactly as typed (see the Remarks read
    // below).
    f.txtRemarks->setText(QStringLiteral("O'Brien's request"));
    // Save emits this signal once, so the spy's count shows that the pending poll was requested.
    QSignalSpy poll(&f, &frmPostCharges::PendingPollRequested);
    QStringList params;
    // Runs when the viewer opens. It collects the report's parameter values and its rendered text,
    // then closes the viewer the way its Close button does.
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        auto* v = static_cast<frmReportViewer*>(w);
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Print ChargeSlip"));
        EXPECT_FALSE(v->ShowGroupTree);
        for (const auto& p : G.CurrentReport->parameterFields())
            params << p.value().toString();
        // The slip a person recognises: the hospital, the patient, the number, the copy,
        // the eight lines and their total.
        const QString text = G.CurrentReport->render().allText();
        // The expected total is 250 + 350 + 55 + 48 + 1,500 + 300 + 600 + 900 = 4,003.00, grouped
        // with a comma.
        for (const char* part : {"BREVANTA GENERAL HOSPITAL", "CHARGE SLIP", "ORIGINAL COPY", "G1042C", "DELA CRUZ, JOSE",
                                 "COMPLETE BLOOD COUNT", "CHEST PA", "BIOGESIC 500MG TAB", "SYRINGE", "1,500.00",
                                 "8 line(s)", "4,003.00"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
        v->cmdClose_Click();
    });
    f.cmdSave_Click();

    // The six parameters in order: hospital name, address, slip number, patient number, "0" and
    // the copy label.
    EXPECT_EQ(params, (QStringList{"BREVANTA GENERAL HOSPITAL", G.HospitalAddress, "G1042C", "26000123", "0",
                                   "ORIGINAL COPY"}));
    // The slip took the counter's value 1042, and the counter was then raised once to 1043.
    EXPECT_EQ(counter(), 1043);
    EXPECT_EQ(poll.count(), 1);
    // A completed save with its print closes the window.
    EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());

    const QString slip = QStringLiteral("G1042C");
    // The bill: the charge lines of laboratory, doctor's fee, other revenue, heart station
    // and pulmonary; x-ray bills itself; the stock items go on the stock card.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = ? AND DRCR = 'D'", {slip}), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = ? AND RevenueID = 'XR' "
                    "AND Description = 'CHEST PA'", {slip}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Radiology..tbRadioRequest WHERE RefNum = ? AND ExamType = '2'", {slip}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Laboratory..tbLabMaster WHERE RefNum = ? AND ItemID = '1001'", {slip}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory..tbInvStockCard WHERE RefNum = ?", {slip}), 2);
    // What remains at each location after the 10 tablets and the 4 syringes of the slip were
    // issued.
    EXPECT_EQ(onHand("10001", "PHARM"), 490.0);
    EXPECT_EQ(onHand("20001", "CSR"), 796.0);
    // One master row for each of the eight grid lines.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RefNum = ?", {slip}), 8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbDeptRequest WHERE RefNum = ? AND RevenueID IN ('HS', 'PA')",
                    {slip}), 2);
    // After the save the pulmonary slip counter reads 302, while the PA request row stores 301.
    EXPECT_EQ(scalar("SELECT RequestNum FROM Clinical_Area..tbPulmoSlip").toInt(), 302);
    // The pulmonary request takes the counter's number before its raise.
    EXPECT_EQ(scalar("SELECT RequestNum FROM Clinical_Area..tbDeptRequest WHERE RefNum = ? AND RevenueID = 'PA'", {slip})
                  .toString(),
              QStringLiteral("301"));
    EXPECT_EQ(scalar("SELECT Remarks FROM Clinical_Area..tbGenericChargeRemarks WHERE RefNum = ?", {slip}).toString(),
              QStringLiteral("O'Brien's request"));
    // One audit line per posted row, none for the trailing empty row.
    EXPECT_EQ(audits(), 8);
    // The audit remark carries the patient's name with no space after the comma, then the slip
    // number and the item code in parentheses.
    EXPECT_EQ(scalar("SELECT Remarks FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE '%1001%'").toString(),
              QStringLiteral("Save / Print Charges for Patient: DELA CRUZ,JOSE ( G1042C - 1001 ) "));
    // The amounts add up to the slip's total.
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(Amount) FROM Clinical_Area..tbGenericMaster WHERE RefNum = ?", {slip}).toDouble(),
                     4003.0);
}

// The window keeps the patient it was opened for, even if the main list's selection changes before
// Save.
TEST_F(ChargePostingTest, TheSlipIsForTheWindowsPatientWhenTheListSelectsAnotherBeforeTheSave)
{
    frmPostCharges& f = open();
    fill(f, {kEightKinds[0]});
    // The clerk clicks another patient in the patient list while the slip is typed.
    select(kGarcia);
    ShownReport shown;
    expectReportShown(*dialogs, shown);
    f.cmdSave_Click();
    // The same six parameters as the full-slip test. Index 3 is the patient number, which must
    // still be the window's patient.
    ASSERT_EQ(shown.values.size(), 6);
    EXPECT_EQ(shown.values[3], kDelaCruz.IDNum);
    for (const char* part : {"DELA CRUZ, JOSE", "COMPLETE BLOOD COUNT", "1 line(s)", "250.00"})
        EXPECT_TRUE(shown.text.contains(QString::fromUtf8(part))) << part << "\n" << shown.text.toStdString();
    EXPECT_FALSE(shown.text.contains(QStringLiteral("GARCIA")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RefNum = 'G1042C'"), 1);
}

// Saves one row for each department case and records which posting procedures the save calls, in
// order.
TEST_F(ChargePostingTest, EachDepartmentPostsThroughItsOwnStatements)
{
    struct Case {
        QString dept;
        QString patientType;
        // The master insertion and the remarks procedure run for every department, so they are
        // filtered out of the recorded calls before the comparison.
        QStringList procs; // besides the master row
    };
    const QList<Case> cases = {
        {"LB", "I", {"lab_appendlabmaster", "Lab_Barcode_Update", "Lab_Barcode_SaveMaster", "spGeneric_AppendCharging"}},
        {"WC", "I", {"spGeneric_Radio_SaveINCharge"}},
        {"WC", "O", {"spGeneric_Radio_SaveOutCharge"}},
        // The pulmonary counter is raised before it is read: the raise holds it to the save's end.
        {"PA", "I", {"sp_pulmoincrequestnum", "sp_pulmogetrequestnum", "sp_PulmoAddRequest", "spGeneric_AppendCharging"}},
        {"EY", "I", {"sp_Endo_IncRequestNum", "sp_Endo_AddRequest", "spGeneric_AppendCharging"}},
        {"CT", "I", {"spGeneric_Radio_SaveINCharge"}},
        {"US", "O", {"spGeneric_Radio_SaveOutCharge"}},
        {"HC", "I", {"spGeneric_EarCareIncRequestNum", "spGeneric_EarCareAddRequest", "spGeneric_AppendCharging"}},
        {"MG", "I", {"spGeneric_EMGIncRequestNum", "spGeneric_AppendCharging"}},
        {"EC", "I", {"spGeneric_EyeCareIncRequestNum", "spGeneric_EyeCareAddRequest", "spGeneric_AppendCharging"}},
        {"HS", "O", {"spGeneric_HrtAddRequest", "spGeneric_AppendCharging"}},
        {"MI", "I", {"spGeneric_AppendCharging", "spGeneric_SaveChargePrint", "spMRI_SaveOutRequest"}},
        {"MM", "I", {"spGeneric_AppendCharging", "spGeneric_SaveChargePrint", "spMammo_SaveRequest"}},
        {"MR", "I", {"spGeneric_AppendCharging", "spGeneric_SaveChargePrint"}},
        {"MD", "I", {"spGeneric_AppendCharging", "spGeneric_SaveChargePrint"}},
        {"PH", "I", {"sp_ER_SaveChargePrint"}},
    };
    G.IsAllowShowLabSpecimen = true;
    G.AllowZeroOnHand = true;
    // MR is not a demo revenue. Without this row it would be refused the way ZZ is in the refusal
    // test.
    exec(QStringLiteral("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, ItemName, DRCR, LGRP) VALUES ('MR', 'MRI', 'D', 'R')"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dept.toStdString() + " " + k.patientType.toStdString());
        select(k.patientType == QLatin1String("O") ? kNavarro : kDelaCruz);
        frmPostCharges& f = open();
        // Only the PH case needs a real item and stock location (10001 at PHARM). The others use a
        // made-up item X1. The MD row has no price because a doctor's fee is typed as an amount.
        const bool stock = k.dept == QLatin1String("PH");
        fill(f, {{k.dept, stock ? "10001" : "X1", "ITEM", k.dept == "MD" ? "" : "100.00", "1", "100.00",
                  stock ? "PHARM" : ""}});
        ProcTrail trail(kPostingProcs);
        ASSERT_TRUE(f.SaveCharges());
        QStringList got;
        for (const QString& c : trail.calls) {
            // Drops the database prefix: "Clinical_Area..spGeneric_HrtAddRequest" becomes
            // "spGeneric_HrtAddRequest".
            const QString name = c.section(QStringLiteral(".."), 1);
            if (name != QLatin1String("spGeneric_MasterInsertion") && name != QLatin1String("spGeneric_SaveChargeRemarks"))
                got << name;
        }
        EXPECT_EQ(got, k.procs);
        EXPECT_TRUE(trail.calls.contains(QStringLiteral("Clinical_Area..spGeneric_MasterInsertion")));
        if (k.dept == QLatin1String("HS")) {
            const QVariantList& a = trail.args[trail.calls.indexOf("Clinical_Area..spGeneric_HrtAddRequest")];
            // The sixth argument of the heart-station request is "O". Only the outpatient case
            // reaches this check.
            EXPECT_EQ(a[5].toString(), QStringLiteral("O")); // always, whatever the patient
        }
        if (k.dept == QLatin1String("MD")) {
            const QVariantList& a = trail.args[trail.calls.indexOf("Clinical_Area..spGeneric_AppendCharging")];
            // The doctor's-fee charging call passes 18 arguments. Index 17 carries the nurse
            // request number, as read in the nurse-request test.
            EXPECT_EQ(a.size(), 18); // the nurse request number rides along
        }
        // Unloads the window so that the next case's open() builds a fresh one for its own
        // patient.
        f.Unload();
    }
}

// Giving LB a stock location turns it into a stock department. Lower case xr still maps to
// radiology, and an unknown code falls to "other".
TEST_F(ChargePostingTest, AStockLocationDecidesBeforeTheDepartmentCode)
{
    exec(QStringLiteral("UPDATE Build_File..tbCoRevenueCode SET LocationID = 'CSR', StockCardRevenueID = 'CS' WHERE RevenueID = 'LB'"));
    EXPECT_EQ(posting::DepartmentFor(QStringLiteral("LB"), posting::GetRevenueLocationID(QStringLiteral("LB"))).name,
              QStringLiteral("stock"));
    EXPECT_EQ(posting::DepartmentFor(QStringLiteral("xr"), QString()).name, QStringLiteral("radiology"));
    EXPECT_EQ(posting::DepartmentFor(QStringLiteral("ZZ"), QString()).name, QStringLiteral("other"));
    // Reads the StockCardRevenueID set above, CS. XR has none, so the result is empty.
    EXPECT_EQ(posting::GetRevenueStockInfo(QStringLiteral("LB")), QStringLiteral("CS"));
    EXPECT_EQ(posting::GetRevenueStockInfo(QStringLiteral("XR")), QString());
}

// Each case fills a window and expects one refusal that names the offending row. The refusal must
// leave the grid untouched and must come before a slip number or an audit line is taken.
TEST_F(ChargePostingTest, RefusalsComeBeforeANumberIsTakenAndNameTheRow)
{
    struct Case {
        const char* what;
        QList<Line> lines;
        QString message;
        // The grid row the refusal names, where the current row must end up.
        int row;
    };
    // Worked examples: 150.00 × 2 = 300, not the typed 150. The stock of 10005 at PHARM is 2, so a
    // quantity of 3 is refused.
    const QList<Case> cases = {
        {"zero amount in a middle row",
         {{"GC", "901", "NURSING CARE", "150.00", "1", "150.00"}, {"GC", "902", "OXYGEN", "0.00", "1", "0.00"},
          {"GC", "903", "SUCTION", "80.00", "1", "80.00"}},
         "Can't Save Zero/Blank Amount...\n\nRow 2: GC 902 OXYGEN", 2},
        {"negative doctor's fee (a cancelling line)",
         {{"LB", "1001", "COMPLETE BLOOD COUNT", "200.00", "2", "400.00"}, {"MD", "104", "(PF) DR. X", "", "", "-500.00"}},
         "Please enter the amount as a number (for example 1,250.50).\n\nRow 2: MD 104 (PF) DR. X", 2},
        {"amount not price times quantity",
         {{"GC", "901", "NURSING CARE", "150.00", "2", "150.00"}},
         "The amount 150 is not the price times the quantity (300)", 1},
        {"department gone",
         {{"ZZ", "1", "SOMETHING", "10.00", "1", "10.00"}},
         "The department code ZZ is not a revenue of the hospital", 1},
        {"stock short",
         {{"PH", "10005", "OMEPRAZOLE 40MG VIAL", "500.00", "3", "1500.00", "PHARM"}},
         "Only 2 left in stock at PHARM: the quantity 3 cannot be issued.", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        frmPostCharges& f = open();
        fill(f, k.lines);
        // A snapshot of every cell before the save, compared after it to show the refusal changed
        // nothing.
        const QStringList before = gridText(f);
        messages->expect(k.message);
        EXPECT_FALSE(f.SaveCharges());
        EXPECT_EQ(messages->shown().back().icon(), 0);
        EXPECT_EQ(f.grdTable->Row(), k.row);
        EXPECT_EQ(gridText(f), before);
        // 1042 is the counter's untouched value, so no slip number was taken.
        EXPECT_EQ(counter(), 1042);
        EXPECT_EQ(audits(), 0);
        f.Unload();
    }
    // A stat row carries its mark-up (its price shows the unit price the mark-up makes, as
    // the window shows it); a doctor's fee its typed amount.
    frmPostCharges& f = open();
    // Closing case: a stat row priced at its marked-up unit price and a doctor's fee with no price
    // both pass the same checks.
    fill(f, {{"GC", "901", "NURSING CARE", "180.00", "1", "180.00", {}, {}, {}, {}, {}, "Y"},
             {"MD", "101", "(PF) DR. SANTIAGO", "", "1", "2000.00"}});
    EXPECT_TRUE(f.SaveCharges());
}

TEST_F(ChargePostingTest, BlankGridAndMissingDoctorWriteNothing)
{
    // A fresh window has no filled row, so Save refuses with the exclamation icon.
    frmPostCharges& f = open();
    messages->expect(QStringLiteral("Can't Save a Blank Charge!! Enter a Charge first....."));
    EXPECT_FALSE(f.SaveCharges());
    EXPECT_EQ(messages->shown().back().icon(), vbExclamation);

    // A department typed without its item on the current row.
    fill(f, {{"GC", "901", "NURSING CARE", "150.00", "1", "150.00"}});
    // Gives the trailing row a department and no item, then makes it current. A blank charge on
    // the current row is refused even though row 1 is complete.
    f.grdTable->setTextMatrix(2, Department, QStringLiteral("LB"));
    f.grdTable->setRow(2);
    messages->expect(QStringLiteral("Can't Save a Blank Charge!!"));
    EXPECT_FALSE(f.SaveCharges());

    // Doctor "0" is no doctor; an empty one is refused, and the poll still runs.
    QSignalSpy poll(&f, &frmPostCharges::PendingPollRequested);
    f.txtDoctorID->setText(QString());
    messages->expect(QStringLiteral("Please enter patient's requesting doctor"));
    f.cmdSave_Click();
    // The missing-doctor refusal carries the title "Assessment" and still requests the poll once,
    // while neither the counter nor the audit log moves.
    EXPECT_EQ(messages->shown().back().title, QStringLiteral("Assessment"));
    EXPECT_EQ(poll.count(), 1);
    EXPECT_EQ(counter(), 1042);
    EXPECT_EQ(audits(), 0);

    // In nurse-request mode neither blank check runs.
    f.Unload();
    frmPostCharges& n = handOver(QStringLiteral("101"), {wardRequest("R000101", "GC", "GC001", "NEBULIZATION", 1, 350)});
    // In a hand-over window the same half-typed current row does not stop the save.
    n.grdTable->setRows(3);
    n.grdTable->setTextMatrix(2, Department, QStringLiteral("LB"));
    n.grdTable->setRow(2);
    EXPECT_TRUE(n.SaveCharges());
}

// Removing a counter's row makes the save refuse, naming that counter, rather than post under an
// empty number.
TEST_F(ChargePostingTest, WithoutACounterRowNothingIsSavedUnderAnEmptyNumber)
{
    struct Case {
        const char* what;
        const char* sql;
        QString dept;
        QString message;
    };
    const QList<Case> cases = {
        {"recovery room", "DELETE FROM Station..TbRRChargeslip", "RR", "the recovery room's slip counter is not set up"},
        {"department", "DELETE FROM Clinical_Area..tbGenericChargeslip", "GC", "the department's slip counter is not set up"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        exec(QString::fromLatin1(k.sql));
        frmPostCharges& f = open();
        fill(f, {{k.dept, "901", "NURSING CARE", "150.00", "1", "150.00"}});
        messages->expect(k.message);
        EXPECT_FALSE(f.SaveCharges());
        // No master row exists for the case's department, so nothing of the slip was written.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RevenueID = '" + k.dept + "'"), 0);
        EXPECT_EQ(audits(), 0);
        f.Unload();
    }
}

// An RR row puts the slip in the recovery-room series, while the stock card keeps the posting
// number.
TEST_F(ChargePostingTest, TheRecoveryRoomSeriesNumbersTheSlipWhileTheStockCardKeepsThePostingNumber)
{
    G.AllowZeroOnHand = true;
    // The stock is not short, so the PH row posts next to the RR row.
    frmPostCharges& f = open();
    fill(f, {{"PH", "10001", "BIOGESIC", "5.50", "2", "11.00", "PHARM"}, {"RR", "R1", "RECOVERY ROOM FEE", "800.00", "1", "800.00"}});
    ASSERT_TRUE(f.SaveCharges());
    // The posting number comes from the department counter (1042). The printed slip number C55R
    // comes from the recovery-room counter at 55, which is then raised to 56.
    EXPECT_EQ(f.PostingSlipNo, QStringLiteral("G1042C"));
    EXPECT_EQ(f.SavedChargeSlipNo, QStringLiteral("C55R"));
    EXPECT_TRUE(f.UseRRSlip);
    EXPECT_EQ(scalar("SELECT ChargeSlip FROM Station..TbRRChargeslip").toInt(), 56);
    // The stock issue is filed under the posting number and the bill line under the recovery-room
    // number. Both audit lines carry the posting number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Inventory..tbInvStockCard WHERE RefNum = 'G1042C'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'C55R'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE '%( G1042C - %'"), 2);
}

// With the BIR flag on, GC's slip number comes from its own setup row, starting at 123 for
// inpatients and 40 for outpatients.
TEST_F(ChargePostingTest, TheBirSeriesRaisesItsCounterOnceAndLeavesTheDepartmentCounter)
{
    exec(QStringLiteral("UPDATE Clinical_Area..tbHospitalInfo SET isForBIR = 1"));
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbChargeSlipSetUp (DepartmentCode, IPDSlip, OPDSlip) VALUES ('GC', 123, 40)"));
    // A print row left by another user, which the save must not remove.
    exec(QStringLiteral("INSERT INTO Patient_Data..tberChargePrint (ItemID) VALUES ('OTHER-USER')"));
    frmPostCharges& f = open();
    fill(f, {{"GC", "901", "NURSING CARE", "150.00", "1", "150.00"}});
    ASSERT_TRUE(f.SaveCharges());
    EXPECT_EQ(f.SavedChargeSlipNo, QStringLiteral("GCI-0000124"));
    // The window is loaded again with an empty grid.
    EXPECT_EQ(f.grdTable->Rows(), 2);
    EXPECT_EQ(f.grdTable->TextMatrix(1, Department), QString());
    EXPECT_EQ(f.grdTable->TextMatrix(1, Amount), QString());
    EXPECT_EQ(scalar("SELECT IPDSlip FROM Clinical_Area..tbChargeSlipSetUp").toInt(), 124);
    EXPECT_EQ(scalar("SELECT OPDSlip FROM Clinical_Area..tbChargeSlipSetUp").toInt(), 40);
    // The department counter stays at 1042, and the other user's print row is still there.
    EXPECT_EQ(counter(), 1042);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Patient_Data..tberChargePrint WHERE ItemID = 'OTHER-USER'"), 1);

    // An empty BIR number refuses the save.
    exec(QStringLiteral("UPDATE Clinical_Area..tbChargeSlipSetUp SET IPDSlip = NULL"));
    fill(f, {{"GC", "901", "NURSING CARE", "150.00", "1", "150.00"}});
    messages->expect(QStringLiteral("the BIR slip numbers of the department are not set up"));
    EXPECT_FALSE(f.SaveCharges());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE RevenueID = 'GC'"), 1);
}

// An outpatient uses the OPD counter, 40 to 41, and leaves the IPD counter at 123.
TEST_F(ChargePostingTest, AnOutPatientsBirSlipRaisesTheOutPatientCounter)
{
    exec(QStringLiteral("UPDATE Clinical_Area..tbHospitalInfo SET isForBIR = 1"));
    exec(QStringLiteral("INSERT INTO Clinical_Area..tbChargeSlipSetUp (DepartmentCode, IPDSlip, OPDSlip) VALUES ('GC', 123, 40)"));
    frmPostCharges& f = open(kNavarro);
    fill(f, {{"GC", "901", "NURSING CARE", "150.00", "1", "150.00"}});
    ASSERT_TRUE(f.SaveCharges());
    EXPECT_EQ(scalar("SELECT OPDSlip FROM Clinical_Area..tbChargeSlipSetUp").toInt(), 41);
    EXPECT_EQ(scalar("SELECT IPDSlip FROM Clinical_Area..tbChargeSlipSetUp").toInt(), 123);
}

// Each handed-over request is marked X under the slip, and its number is passed to the charging
// procedure.
TEST_F(ChargePostingTest, NurseRequestsAreClosedRowByRowUnderTheSlip)
{
    frmPostCharges& f = handOver(QStringLiteral("101"), {wardRequest("R000101", "GC", "GC001", "NEBULIZATION", 1, 350),
                                                        wardRequest("R000102", "GC", "GC014", "ECG 12 LEADS", 1, 600)});
    ProcTrail trail({"Clinical_Area..spGeneric_AppendCharging"});
    ASSERT_TRUE(f.SaveCharges());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile WHERE RecordStatus = 'X' "
                    "AND ReferenceNum = 'G1042C' AND RequestNum IN ('R000101', 'R000102')"),
              2);
    // The first charging call carries the first request's number as its 18th argument.
    EXPECT_EQ(trail.args[0][17].toString(), QStringLiteral("R000101"));
    // A request is charged once: a second slip with it is refused whole.
    fill(f, {{"GC", "GC001", "NEBULIZATION", "350.00", "1", "350.00", {}, {}, {}, {}, "R000101"}});
    messages->expect(QStringLiteral("The ward request R000101 (NEBULIZATION) has already been charged on slip G1042C"));
    EXPECT_FALSE(f.SaveCharges());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = 'G1043C'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile WHERE ReferenceNum = 'G1043C'"), 0);
}

// A ward's amount for several units that no unit price makes whole (100.00 for 3) is no
// line a charge can store: the row charges the unit price to the centavo times the
// quantity, as it shows them, and the clerk is told as the request loads.
TEST_F(ChargePostingTest, AWardAmountThatIsNoMultipleOfItsQuantityIsChargedAtItsUnitPriceTimesTheQuantity)
{
    // The notice is expected before handOver because it appears while the requests load. A pending
    // count of 0 afterwards shows it was shown. For example, 100 / 3 = 33.333… rounds to 33.33,
    // and 33.33 × 3 = 99.99.
    messages->expect(QStringLiteral("R000101 NEBULIZATION: 100.00 sent for 3, charged at 33.33 (99.99)"));
    frmPostCharges& f = handOver(QStringLiteral("101"), {wardRequest("R000101", "GC", "GC001", "NEBULIZATION", 3, 100)});
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(f.grdTable->TextMatrix(1, Price), QStringLiteral("33.33"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, Quantity), QStringLiteral("3"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, Amount), QStringLiteral("99.99"));
    ASSERT_TRUE(f.SaveCharges());
    // The database is SQLite, so CAST and printf format the stored quantity and amount as "3
    // 99.99".
    EXPECT_EQ(scalar("SELECT CAST(Quantity AS INTEGER) || ' ' || printf('%.2f', Amount) FROM Clinical_Area..tbGenericMaster "
                     "WHERE RefNum = 'G1042C' AND ItemID = 'GC001'")
                  .toString(),
              QStringLiteral("3 99.99"));
}

// A handed-over request whose item has left the catalogue since the ward sent it is
// refused as such, with what the clerk does about it, never as a stock of 0.
TEST_F(ChargePostingTest, ARequestForAnItemNoLongerInTheCatalogueSaysSo)
{
    // Item 29999 does not exist, so the refusal explains what to do about it and names row 1 and
    // the request.
    frmPostCharges& f = handOver(QStringLiteral("101"), {wardRequest("R000201", "CS", "29999", "REMOVED ITEM", 1, 100)});
    messages->expect(QStringLiteral("The item CS 29999 is not in the catalogue: it cannot be charged.\n"
                                    "Delete its row and cancel the ward's request R000201 in Pending Requests.\n\n"
                                    "Row 1: CS 29999 REMOVED ITEM"));
    EXPECT_FALSE(f.SaveCharges());
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericMaster WHERE ItemID = '29999'"), 0);
    // An item the catalogue holds is still refused by its stock.
    f.Unload();
    // Item 20006 exists, with 25 on hand at CSR, so asking for 30 is refused as a stock shortage.
    frmPostCharges& g = handOver(QStringLiteral("101"), {wardRequest("R000202", "CS", "20006", "FOLEY CATHETER FR16", 30, 5400)});
    messages->expect(QStringLiteral("Only 25 left in stock at CSR: the quantity 30 cannot be issued."));
    EXPECT_FALSE(g.SaveCharges());
}

// The row discounts 30.00 + 200.00 are credited as a single −230 line under the trimmed discount
// type, with no item. The doctor's fee row's empty quantity is stored as 0 in the senior details.
TEST_F(ChargePostingTest, TheDiscountIsCreditedOnceAndTheSeniorDetailsTakeAnEmptyQuantity)
{
    G.IsAllowShowDiscount = true;
    frmPostCharges& f = open();
    fill(f, {{"GC", "901", "NURSING CARE", "150.00", "1", "150.00", {}, {}, {}, "30.00"},
             {"MD", "101", "(PF) DR. SANTIAGO", "", "", "1000.00", {}, {}, {}, "200.00"}});
    f.chkDiscount->setChecked(true);
    f.txtDiscType->setText(QStringLiteral(" SCD "));
    f.txtDiscTypeDesc->setText(QStringLiteral("SENIOR CITIZEN DISCOUNT"));
    ASSERT_TRUE(f.SaveCharges());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE DRCR = 'C' AND RevenueID = 'SCD' "
                    "AND Amount = -230 AND ItemID = ''"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Patient_Data..tbSeniorDiscountDetails WHERE RefNum = 'G1042C'"), 2);
    EXPECT_EQ(scalar("SELECT Quantity FROM Patient_Data..tbSeniorDiscountDetails WHERE ItemID = '101'").toDouble(), 0.0);
}

// The 9.60 discount is 20 % of 48.00. The stock card line keeps the rate, 20, rather than the
// amount.
TEST_F(ChargePostingTest, ADiscountedSlipsStockCardLinesCarryTheDiscountRate)
{
    G.IsAllowShowDiscount = true;
    frmPostCharges& f = open();
    fill(f, {{"CS", "20001", "SYRINGE 3CC", "12.00", "4", "48.00", "CSR", {}, {}, "9.60"}});
    f.chkDiscount->setChecked(true);
    f.txtDiscountRate->setText(QStringLiteral("20"));
    f.txtDiscType->setText(QStringLiteral("SCD"));
    f.txtDiscTypeDesc->setText(QStringLiteral("SENIOR CITIZEN DISCOUNT"));
    ASSERT_TRUE(f.SaveCharges());
    EXPECT_EQ(scalar("SELECT DiscountRate FROM Inventory..tbInvStockCard WHERE ItemID = '20001'")
                  .toDouble(),
              20.0);
}

// A save that fails partway through must roll back completely. The file's bytes before and after
// are compared, and the grid must stay as filled.
TEST_F(ChargePostingTest, AFailureAtTheFifthStatementLeavesTheFileAsItWasAndTheGridAsTyped)
{
    frmPostCharges& f = open();
    fill(f, kEightKinds);
    const QStringList typed = gridText(f);
    // Settle the file before taking its bytes: nothing of the setup is left in a journal.
    exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    auto bytes = [&] {
        QFile file(dbPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QByteArray before = bytes();

    // The save's fifth writing step fails: after the counter read and raise, the print
    // table emptied and the laboratory request, the laboratory's charging line.
    int statements = 0;
    // Chains a counter onto whatever observer was already set: setStatementObserver returns the
    // previous observer, which the new one calls first and which is put back afterwards.
    Connection::StatementObserver observer;
    observer = Connection::setStatementObserver([&](const QString& sql) {
        observer(sql);
        ++statements;
    });
    const ProcStandIn charging = *ProcRegistry::find("Clinical_Area..spGeneric_AppendCharging");
    ProcRegistry::add("Clinical_Area..spGeneric_AppendCharging", [](Connection&, const QVariantList&) -> Recordset {
        throw DbError(QStringLiteral("execute"), QStringLiteral("The charging line was refused by the server."));
    });
    messages->expect(QStringLiteral("The charging line was refused by the server."));
    // Clicks the button rather than calling the slot, so the thrown DbError passes through the
    // button's handler and reaches the clerk as a message.
    f.cmdSave->click(); // through the handler boundary, as the button does
    ProcRegistry::add("Clinical_Area..spGeneric_AppendCharging", charging);
    // The clerk reads first that nothing was saved and the rows are kept, then the
    // database's words.
    EXPECT_EQ(messages->shown().back().text,
              QStringLiteral("Nothing was saved; the entries are kept as typed, so the save can be tried again.\n\n"
                             "The charging line was refused by the server."));
    Connection::setStatementObserver(observer);
    // At least four statements ran before the failure, so the unchanged bytes show that real
    // writes were undone, not that nothing was written.
    EXPECT_GE(statements, 4);

    EXPECT_EQ(gridText(f), typed);
    EXPECT_TRUE(f.cmdSave->isEnabled());
    // Checkpoints again, so any write the save left in the log would show up in the file's bytes.
    exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    EXPECT_EQ(bytes(), before);
}

TEST_F(ChargePostingTest, StockTakenByAnotherClerkAfterTheCheckRefusesTheRowInsideTheSave)
{
    // Builds a posting row with its grid row number, every column padded to PostChargesColumns and
    // only the named cells set. The final true marks it as a row to post.
    auto slipRow = [](int r, const Line& l) {
        QStringList cells;
        while (cells.size() < PostChargesColumns)
            cells << QString();
        cells[Department] = l.dept;
        cells[Code] = l.code;
        cells[Description] = l.desc;
        cells[Price] = l.price;
        cells[Quantity] = l.qty;
        cells[Amount] = l.amount;
        cells[Location] = l.location;
        return posting::SlipRow{r, cells, true};
    };
    const Line nursing{"GC", "901", "NURSING CARE", "150.00", "1", "150.00"};
    const Line two{"PH", "10005", "OMEPRAZOLE 40MG VIAL", "500.00", "2", "1000.00", "PHARM"};
    const Line one{"PH", "10005", "OMEPRAZOLE 40MG VIAL", "500.00", "1", "500.00", "PHARM"};
    struct Case {
        const char* what;
        // The stock put on hand after the window's check passed and before SaveSlip runs.
        double onHandAtSave;
        QVector<posting::SlipRow> rows;
        int refusedRow; // 0: saved
    };
    // Worked case three: two one-unit rows against 1 on hand. The first row fits, but the second
    // brings the total to 2, so row 3 is refused even though a row sits between them.
    const Case cases[] = {
        {"another clerk issued one of the two", 1, {slipRow(1, nursing), slipRow(2, two)}, 2},
        {"none left at all", 0, {slipRow(1, one)}, 1},
        {"two rows of the item together above the stock", 1, {slipRow(1, one), slipRow(2, nursing), slipRow(3, one)}, 3},
        {"exactly what is left", 2, {slipRow(1, two), slipRow(2, nursing)}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Resets to 2 at the start of each case, because the saved case issues both units and
        // leaves 0.
        exec(QStringLiteral("UPDATE Inventory..tbInvent SET OnHand = 2 WHERE ItemID = '10005' AND LocationID = 'PHARM'"));
        // The window's check passed while the two were on hand.
        ASSERT_FALSE(posting::CheckRows({slipRow(1, two)}).has_value());
        exec(QStringLiteral("UPDATE Inventory..tbInvent SET OnHand = ? WHERE ItemID = '10005' AND LocationID = 'PHARM'"),
             {k.onHandAtSave});
        const int counterBefore = counter();
        const int auditsBefore = audits();
        // Calls the posting layer directly with the demo ward header and a zero discount, skipping
        // the window's own checks.
        const posting::SaveResult r = posting::SaveSlip(demoWardSlipHeader(), k.rows, data::Money());
        if (k.refusedRow == 0) {
            ASSERT_TRUE(r.slip.has_value()) << r.refusal.value_or(posting::Refusal{}).message.toStdString();
            EXPECT_EQ(onHand("10005", "PHARM"), 0.0);
            // The saved case has nothing further to check, so the refusal checks below are
            // skipped.
            continue;
        }
        EXPECT_FALSE(r.slip.has_value());
        const posting::Refusal refusal = r.refusal.value_or(posting::Refusal{});
        // The refusal states the stock as it was at save time; for example, 1 gives "(1)".
        EXPECT_TRUE(refusal.message.startsWith(QStringLiteral("Available stockOnhand for this item is : (%1) \r\n Please "
                                                              "enter quantity not greater than the stock onhand")
                                                   .arg(k.onHandAtSave)))
            << refusal.message.toStdString();
        EXPECT_TRUE(refusal.message.contains(QStringLiteral("Row %1: PH 10005").arg(k.refusedRow)))
            << refusal.message.toStdString();
        EXPECT_EQ(refusal.gridRow, k.refusedRow);
        // The stock, the counter and the audit log are all unchanged, so the refused save wrote
        // nothing.
        EXPECT_EQ(onHand("10005", "PHARM"), k.onHandAtSave);
        EXPECT_EQ(counter(), counterBefore);
        EXPECT_EQ(audits(), auditsBefore);
    }
}

TEST_F(ChargePostingTest, PackageRowsCarryThePickersAmountsAndPricedRowsPassWithinACentavoOfRounding)
{
    struct Case {
        const char* what;
        QList<Line> lines;
    };
    // The package rows keep the amounts the picker wrote, including a PHARM line with quantity 0.
    // Priced rows pass when price × quantity is within a centavo of the amount: 33.3333333333333 ×
    // 3 ≈ 100.00, and 12.345 × 3 = 37.035, shown as 37.04.
    const QList<Case> cases = {
        {"package MINOR SURGERY as the picker writes it (a line without a quantity)",
         {{"GC", "903", "MINOR SUTURING", "850", "1", "850.00", "", "", "", "", "P02"},
          {"CS", "20005", "GAUZE PAD 4X4", "8", "10", "80.00", "CSR", "", "", "", "P02"},
          {"CS", "20003", "SURGICAL GLOVES 7.5", "30", "2", "60.00", "CSR", "", "", "", "P02"},
          {"PH", "10004", "CEFTRIAXONE 1G VIAL", "450.00", "0", "450.00", "PHARM", "", "", "", "P02"}}},
        {"a price of a third times three", {{"GC", "901", "NURSING CARE", "33.3333333333333", "3", "100.00"}}},
        {"a price with three decimals", {{"GC", "901", "NURSING CARE", "12.345", "3", "37.04"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        frmPostCharges& f = open();
        fill(f, k.lines);
        EXPECT_TRUE(f.SaveCharges());
        f.Unload();
    }
    // Three successful saves raise the counter from 1042 to 1045.
    EXPECT_EQ(counter(), 1042 + 3);

    // A row the clerk priced still has to agree with its price, beyond the centavo.
    frmPostCharges& f = open();
    // 100.02 is two centavos away from the roughly 100 that price × quantity gives, so it is
    // refused.
    fill(f, {{"GC", "901", "NURSING CARE", "33.3333333333333", "3", "100.02"}});
    messages->expect(QStringLiteral("The amount 100.02 is not the price times the quantity (100)"));
    EXPECT_FALSE(f.SaveCharges());
    // So does a row that names a package the item is not part of.
    fill(f, {{"GC", "901", "NURSING CARE", "150.00", "2", "150.00", "", "", "", "", "P02"}});
    messages->expect(QStringLiteral("The amount 150 is not the price times the quantity (300)"));
    EXPECT_FALSE(f.SaveCharges());
}

TEST_F(ChargePostingTest, HeaderTextsLongerThanTheirColumnsAreRefusedBeforeAnyWriteAndTheBoxesHoldNoMore)
{
    // One complete GC row and an empty trailing row, where false marks the trailing row as one
    // that is not posted.
    const QVector<posting::SlipRow> rows = [] {
        QStringList cells{"", "GC", "901", "NURSING CARE", "150.00", "1", "150.00"};
        while (cells.size() < PostChargesColumns)
            cells << QString();
        return QVector<posting::SlipRow>{{1, cells, true}, {2, {}, false}};
    }();
    struct Case {
        const char* what;
        std::function<void(posting::SlipHeader&)> type;
        QString message;
        // The object name of the box the refusal sends the clerk to.
        QString focus;
    };
    const Case cases[] = {
        {"remarks of 10,000 characters", [](posting::SlipHeader& h) { h.remarks = QString(10000, u'R'); },
         "The remark has 10000 characters; at most 250 can be stored. Please shorten it. Nothing was saved.", "txtRemarks"},
        {"a discount type of 11", [](posting::SlipHeader& h) { h.discType = QString(11, u'D'); },
         "The discount type has 11 characters; at most 10 can be stored.", "txtDiscType"},
        {"a doctor's code of 21", [](posting::SlipHeader& h) { h.doctorId = QString(21, u'9'); },
         "The doctor's code has 21 characters; at most 20 can be stored.", "txtDoctorID"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        posting::SlipHeader h = demoWardSlipHeader();
        k.type(h);
        const posting::SaveResult r = posting::SaveSlip(h, rows, data::Money());
        EXPECT_FALSE(r.slip.has_value());
        const posting::Refusal refusal = r.refusal.value_or(posting::Refusal{});
        EXPECT_TRUE(refusal.message.startsWith(k.message)) << refusal.message.toStdString();
        EXPECT_EQ(refusal.focus, k.focus);
        EXPECT_EQ(counter(), 1042);
        EXPECT_EQ(audits(), 0);
    }
    // At the limit the remark is stored whole.
    posting::SlipHeader h = demoWardSlipHeader();
    // Exactly 250 characters is accepted and stored whole.
    h.remarks = QString(250, u'R');
    ASSERT_TRUE(posting::SaveSlip(h, rows, data::Money()).slip.has_value());
    EXPECT_EQ(scalar("SELECT LENGTH(Remarks) FROM Clinical_Area..tbGenericChargeRemarks").toInt(), 250);

    // The window's boxes take no more than their columns hold, pasted text included.
    frmPostCharges& f = open();
    // Setting 10,000 characters leaves 250 in the box, the same limit as the stored column.
    f.txtRemarks->setText(QString(10000, u'R'));
    EXPECT_EQ(f.txtRemarks->text().size(), 250);
    EXPECT_EQ(ui::lengthLimit(f.txtDiscType), 10);
    EXPECT_EQ(ui::lengthLimit(f.txtDoctorID), 20);
}

// Slips of every department mixed, the recovery room's series among them: the printed
// slip shows every line its save stored, whichever series numbered the slip, and its
// lines and total are what was typed.
TEST_F(ChargePostingTest, ThePrintedSlipShowsEveryStoredLineWhicheverSeriesNumberedIt)
{
    // Raises every item's stock so that no random slip is refused for stock.
    exec(QStringLiteral("UPDATE Inventory..tbInvent SET OnHand = 100000"));
    struct Item {
        Line line;
        // A price of 0 marks a doctor's fee. Its quantity is 1 and its amount is typed directly.
        double price; // 0: a doctor's fee, typed as an amount
    };
    const QList<Item> pool = {
        {{"LB", "1001", "COMPLETE BLOOD COUNT", "", "", "", {}, "BL", "1"}, 250},
        {{"XR", "101", "CHEST PA", "", "", ""}, 350},
        {{"PH", "10001", "BIOGESIC 500MG TAB", "", "", "", "PHARM"}, 5.5},
        {{"PH", "10002", "AMOXIL 500MG CAP", "", "", "", "PHARM"}, 18},
        {{"PH", "10008", "PLAIN NSS 1L", "", "", "", "PHARM"}, 95},
        {{"CS", "20001", "SYRINGE 3CC", "", "", "", "CSR"}, 12},
        {{"MD", "101", "(PF) DR. SANTIAGO, RAFAEL", "", "", ""}, 0},
        {{"GC", "901", "NURSING CARE SERVICE", "", "", ""}, 150},
        {{"HS", "HS01", "ECG 12 LEADS", "", "", ""}, 600},
        {{"PA", "PA01", "SPIROMETRY", "", "", ""}, 900},
        {{"RR", "904", "RECOVERY ROOM USE", "", "", ""}, 1800},
    };
    // Two decimals with no grouping, the form in which amounts are typed, compared and stored.
    auto money = [](double v) { return QString::number(v, 'f', 2); };
    // A fixed seed makes every run produce the same 24 slips.
    std::mt19937 random(20260310);
    // Returns a number from 0 to n − 1.
    auto below = [&random](int n) { return int(random() % unsigned(n)); };

    frmPostCharges& f = open();
    QDateTime moment(QDate(2026, 3, 10), QTime(10, 0));
    int recoveryRoomSlips = 0;
    for (int slipIndex = 0; slipIndex < 24; ++slipIndex) {
        SCOPED_TRACE(slipIndex);
        // Up to eight distinct items, in any order; a recovery-room row in most slips.
        QList<Item> picked = pool;
        std::shuffle(picked.begin(), picked.end(), random);
        // Keeps between one and eight of the shuffled items.
        picked = picked.mid(0, 1 + below(8));
        // The last row decides the series: the recovery room's in about half the slips.
        if (below(2) == 0) {
            const auto rr = std::find_if(picked.begin(), picked.end(), [](const Item& i) { return i.line.dept == "RR"; });
            if (rr != picked.end())
                picked.erase(rr);
            // Caps the list at seven before adding the RR row from the end of the pool, so the
            // slip keeps at most eight rows and the RR row is last.
            picked = picked.mid(0, 7);
            picked << pool.last();
        }
        QList<Line> lines;
        QMultiMap<QString, QString> typed; // department/code -> amount
        double total = 0;
        for (const Item& it : picked) {
            Line l = it.line;
            // Worked example: the syringe at quantity 3 gives 12 × 3 = 36.00. A doctor's fee is
            // 500 plus a multiple of 250, up to 1,750.
            const int qty = it.price == 0 ? 1 : 1 + below(4);
            const double amount = it.price == 0 ? 500 + 250 * below(6) : it.price * qty;
            l.price = it.price == 0 ? QString() : money(it.price);
            l.qty = QString::number(qty);
            l.amount = money(amount);
            lines << l;
            typed.insert(l.dept + QLatin1Char('/') + l.code, l.amount);
            total += amount;
        }

        // Each save at its own moment, a few minutes after the one before.
        moment = moment.addSecs(60 * (1 + below(5)));
        ServerClock::fix(moment);
        fill(f, lines);
        ASSERT_TRUE(f.SaveCharges());
        const QString slip = f.SavedChargeSlipNo;
        recoveryRoomSlips += f.UseRRSlip ? 1 : 0;

        // What the save stored: the bill's charge lines under the slip's number, the
        // items issued on the stock card under the posting number.
        const Recordset stored = lookAt(
            QStringLiteral("SELECT RevenueID, ItemID, Amount FROM Billing..tbBillDailyBill "
                           "WHERE IDNum = '26000123' AND RefNum = ? AND DRCR = 'D' "
                           "UNION ALL SELECT RevenueID, ItemID, Amount FROM Inventory..tbInvStockCard "
                           "WHERE IDNum = '26000123' AND RefNum = ? AND Quantity > 0"),
            {slip, f.PostingSlipNo});
        QMultiMap<QString, QString> storedLines;
        for (int i = 0; i < stored.RecordCount(); ++i)
            storedLines.insert(stored.text(i, QStringLiteral("RevenueID")) + QLatin1Char('/')
                                   + stored.text(i, QStringLiteral("ItemID")),
                               money(stored.money(i, QStringLiteral("Amount")).toDouble()));
        EXPECT_EQ(storedLines, typed);

        // What the slip prints for that number.
        const ReportDocument doc = LoadReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")),
                                              {G.HospitalName, G.HospitalAddress, slip, QStringLiteral("26000123"),
                                               QStringLiteral("0"), QStringLiteral("ORIGINAL COPY")})
                                       ->render();
        QMultiMap<QString, QString> printed;
        QStringList footer;
        for (int p = 0; p < doc.pageCount(); ++p) {
            for (const QStringList& line : doc.pageLines(p)) {
                // A six-cell line whose first two cells form a typed key is an item line. Its
                // amount in the sixth cell loses its grouping commas, so "1,500.00" becomes
                // "1500.00".
                if (line.size() == 6 && typed.contains(line[0] + QLatin1Char('/') + line[1]))
                    printed.insert(line[0] + QLatin1Char('/') + line[1], QString(line[5]).remove(QLatin1Char(',')));
                if (line.size() == 3 && line[1] == QLatin1String("TOTAL"))
                    footer = line;
            }
        }
        EXPECT_EQ(printed, typed) << doc.allText().toStdString();
        // The footer shows the line count, TOTAL, and the sum with English grouping; for example,
        // 4003 prints as "4,003.00".
        EXPECT_EQ(footer, (QStringList{QStringLiteral("%1 line(s)").arg(lines.size()), QStringLiteral("TOTAL"),
                                       QLocale(QLocale::English).toString(total, 'f', 2)}))
            << doc.allText().toStdString();
    }
    // About half the slips force an RR row last, so at least 8 of the 24 should have used the
    // recovery-room series.
    EXPECT_GE(recoveryRoomSlips, 8);
}
