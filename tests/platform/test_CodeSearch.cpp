/*
 * Tests the code search that charge entry uses against the demo hospital's catalogues.
 * SearchListing looks up an exact code directly and rewrites the caller's code string with the
 * code it found. Failing that, in search mode, it opens a frmCodeSearch window, which each test
 * drives through a check queued on dialogs before the call. MatchRows is tested on its own for the
 * order of matches. DrugTest covers clsDrug's lookup of an item by location and the two pick
 * lists, by item name and by generic name.
 */
#include "platform/rules/CodeSearchCatalogue.h"
#include "platform/DrugPickList.h"
#include "platform/clsCodeSearch.h"
#include "platform/rules/clsDrug.h"
#include "platform/frmCodeSearch.h"
#include "platform/frmDrugList.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The demo hospital's catalogues, searched as charge entry does.
class CodeSearchTest : public DemoDbTest {
protected:
    // Search mode is on for every test here, so a code that is not found exactly opens the search
    // window; OtherRevenueIsSearchedInItsDepartment turns it off to check the exact-only path.
    void SetUp() override
    {
        DemoDbTest::SetUp();
        search.Initialize_Classes();
        search.SearchMode = true;
    }
    // The next search window: check what it lists, then type and press keys in it.
    void window(const QStringList& listed, const QString& type, QList<Qt::Key> keys)
    {
        // The check must be queued before the search that opens the window; it compares the listed
        // codes before anything is typed, so they show what the code passed to SearchListing alone
        // selected.
        dialogs->expect(QStringLiteral("frmCodeSearch"), [=](QWidget* w) {
            auto* f = static_cast<frmCodeSearch*>(w);
            EXPECT_EQ(f->shownCodes(), listed);
            // An empty string types nothing, leaving the list as the initial code narrowed it.
            if (!type.isEmpty())
                QTest::keyClicks(f->txtSearch, type);
            for (Qt::Key k : keys)
                QTest::keyClick(f->txtSearch, k);
        });
    }
    clsCodeSearch search;
};

TEST_F(CodeSearchTest, AnExactCodeIsFoundAtOnceForEveryKind)
{
    // One catalogue kind: the section put in OtherSectionID, the code to look up, accessors for
    // the found record's description and rate record, and the expected rates A and J.
    struct Case {
        int kind;
        QString section;
        QString code;
        std::function<QString(const clsCodeSearch&)> description;
        std::function<const clsRateRecord*(const clsCodeSearch&)> rates;
        double rateA, rateJ;
    };
    const Case cases[] = {
        {csLabExam, QStringLiteral("LB"), QStringLiteral("2002"), [](auto& s) { return s.LABExamRecord.LabExam + '/' + s.LABExamRecord.LabSectionID; },
         [](auto& s) { return &s.LABExamRecord; }, 210, 370},
        {csXRayExam, QStringLiteral("XR"), QStringLiteral("101"), [](auto& s) { return s.XRayExamRecord.XrayExam; },
         [](auto& s) { return &s.XRayExamRecord; }, 350, 610},
        {csUltraSound, QStringLiteral("US"), QStringLiteral("202"), [](auto& s) { return s.UltraSoundRecord.UltraExam; },
         [](auto& s) { return &s.UltraSoundRecord; }, 1200, 2100},
        {csCTExam, QStringLiteral("CT"), QStringLiteral("301"), [](auto& s) { return s.CTExamRecord.ctExam; },
         [](auto& s) { return &s.CTExamRecord; }, 4500, 7875},
        {csPTExam, QStringLiteral("PT"), QStringLiteral("402"), [](auto& s) { return s.PTExamRecord.PTExam; },
         [](auto& s) { return &s.PTExamRecord; }, 250, 440},
        {csRTSExam, QStringLiteral("PA"), QStringLiteral("501"), [](auto& s) { return s.RTSExamRecord.RtsExam; },
         [](auto& s) { return &s.RTSExamRecord; }, 300, 525},
        {csAudioExam, QStringLiteral("AU"), QStringLiteral("601"), [](auto& s) { return s.AudioExamRecord.AudioExam; },
         [](auto& s) { return &s.AudioExamRecord; }, 800, 1400},
        {csHSExam, QStringLiteral("HS"), QStringLiteral("701"), [](auto& s) { return s.HSExamRecord.hsExam; },
         [](auto& s) { return &s.HSExamRecord; }, 350, 610},
        {csNuclearExam, QStringLiteral("NU"), QStringLiteral("801"), [](auto& s) { return s.NuclearExamRecord.nuclearExam; },
         [](auto& s) { return &s.NuclearExamRecord; }, 3800, 6650},
        {csOtherRevenue, QStringLiteral("GC"), QStringLiteral("902"), [](auto& s) { return s.OtherRevenueRecord.OtherRevenue + '/' + s.OtherRevenueRecord.OtherSectionID; },
         [](auto& s) { return &s.OtherRevenueRecord; }, 120, 210},
    };
    // Expected descriptions, in the same order as cases; i moves on by one for each case.
    const char* names[] = {"CREATININE/2", "CHEST PA", "PELVIC", "CT SCAN HEAD PLAIN", "HOT PACK", "NEBULIZATION",
                           "PURE TONE AUDIOMETRY", "ECG 12 LEADS", "THYROID SCAN", "OXYGEN PER HOUR/GC"};
    int i = 0;
    for (const Case& c : cases) {
        search.OtherSectionID = c.section;
        // The code goes in lowercased and padded with blanks and must come back as the catalogue's
        // code, so SearchListing trims it and writes the found code back; for these numeric codes
        // only the trimming shows, e.g. " 2002 " becomes "2002".
        QString code = QStringLiteral(" ") + c.code.toLower() + QStringLiteral(" ");
        ASSERT_TRUE(search.SearchListing(code, c.kind)) << c.code.toStdString();
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(c.description(search), QString::fromUtf8(names[i++]));
        EXPECT_EQ(c.rates(search)->RateA, data::Money::fromDouble(c.rateA)) << c.code.toStdString();
        EXPECT_EQ(c.rates(search)->RateJ, data::Money::fromDouble(c.rateJ)) << c.code.toStdString();
    }
    // The class rate is looked up by its letter: "C" gives 250 pesos, while lowercase "c" and the
    // unknown "K" give an empty Money.
    EXPECT_EQ(search.LABExamRecord.Rate(QStringLiteral("C")), data::Money::fromPesos(250));
    EXPECT_EQ(search.LABExamRecord.Rate(QStringLiteral("c")), data::Money());
    EXPECT_EQ(search.LABExamRecord.Rate(QStringLiteral("K")), data::Money());

    QString doctor = QStringLiteral("104");
    ASSERT_TRUE(search.SearchListing(doctor, csDoctor));
    EXPECT_EQ(search.DoctorRecord.LastName, QStringLiteral("D'ANGELO"));
    EXPECT_EQ(search.DoctorRecord.FirstName, QStringLiteral("MARCO"));
    EXPECT_EQ(search.DoctorRecord.MiddleName, QStringLiteral("SY"));
    // "tid" is found and rewritten as "TID", so dosage codes match whatever case is typed.
    QString dosage = QStringLiteral("tid");
    ASSERT_TRUE(search.SearchListing(dosage, csDosage));
    EXPECT_EQ(dosage, QStringLiteral("TID"));
    EXPECT_EQ(search.DosageRecord.Frequency, 3);
    // None of the lookups above opened a window.
    EXPECT_TRUE(dialogs->shownClasses().isEmpty());
}

TEST_F(CodeSearchTest, ANameTypedByAClerkOpensTheListNarrowedToIt)
{
    // "san" finds only Santiago; the clerk takes him with Enter.
    window({QStringLiteral("101")}, QString(), {Qt::Key_Return});
    QString code = QStringLiteral("san");
    ASSERT_TRUE(search.SearchListing(code, csDoctor));
    EXPECT_EQ(code, QStringLiteral("101"));
    EXPECT_EQ(search.DoctorRecord.LastName, QStringLiteral("SANTIAGO"));

    // An exam by part of its name; typing on narrows the list further.
    search.OtherSectionID = QStringLiteral("LB");
    // "pro" lists both 1003 and 2003; typing "f" narrows the list to LIPID PROFILE alone, which
    // Enter then picks.
    window({QStringLiteral("1003"), QStringLiteral("2003")}, QStringLiteral("f"), {Qt::Key_Return});
    code = QStringLiteral("pro");
    ASSERT_TRUE(search.SearchListing(code, csLabExam));
    EXPECT_EQ(code, QStringLiteral("2003"));
    EXPECT_EQ(search.LABExamRecord.LabExam, QStringLiteral("LIPID PROFILE"));
    EXPECT_EQ(search.LABExamRecord.LabSectionID, QStringLiteral("2"));
}

TEST_F(CodeSearchTest, ArrowsAndEnterPickFromTheList)
{
    search.OtherSectionID = QStringLiteral("LB");
    // The arrow keys move the selection within the two listed rows, and Enter takes the selected
    // row, here 1003, not the first row shown after the last key.
    window({QStringLiteral("1003"), QStringLiteral("2003")}, QString(), {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return});
    QString code = QStringLiteral("pro");
    ASSERT_TRUE(search.SearchListing(code, csLabExam));
    EXPECT_EQ(code, QStringLiteral("1003"));
    EXPECT_EQ(search.LABExamRecord.LabExam, QStringLiteral("PROTHROMBIN TIME"));
}

TEST_F(CodeSearchTest, CodesWithQuotesAreOnlyValues)
{
    // A quote inside the typed name is matched as a plain character: "d'ang" lists D'ANGELO.
    window({QStringLiteral("104")}, QString(), {Qt::Key_Return});
    QString code = QStringLiteral("d'ang");
    ASSERT_TRUE(search.SearchListing(code, csDoctor));
    EXPECT_EQ(search.DoctorRecord.LastName, QStringLiteral("D'ANGELO"));

    // A code that closes a quote finds nothing and breaks nothing: the window says so.
    dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* w) {
        auto* f = static_cast<frmCodeSearch*>(w);
        EXPECT_TRUE(f->shownCodes().isEmpty());
        EXPECT_EQ(f->lblStatus->text(), QStringLiteral("No doctor matches \"101' OR '1'='1\"."));
        QTest::keyClick(f->txtSearch, Qt::Key_Return); // nothing to pick
        EXPECT_TRUE(f->isVisible());
        QTest::keyClick(f->txtSearch, Qt::Key_Escape);
    });
    code = QStringLiteral("101' OR '1'='1");
    // The failed search leaves the caller's code as typed and the record from the last successful
    // search.
    EXPECT_FALSE(search.SearchListing(code, csDoctor));
    EXPECT_EQ(code, QStringLiteral("101' OR '1'='1"));
    EXPECT_EQ(search.DoctorRecord.LastName, QStringLiteral("D'ANGELO")) << "a failed search keeps the last record";
}

TEST_F(CodeSearchTest, ACancelledSearchAnswersNotFound)
{
    // An empty dosage code lists all eight dosages in this order; Escape makes the search return
    // false with an empty ResultCode.
    window({QStringLiteral("PRN"), QStringLiteral("HS"), QStringLiteral("Q6H"), QStringLiteral("Q8H"),
            QStringLiteral("QID"), QStringLiteral("OD"), QStringLiteral("TID"), QStringLiteral("BID")},
           QString(), {Qt::Key_Escape});
    QString none;
    EXPECT_FALSE(search.SearchListing(none, csDosage)); // the dosage search starts from an empty code
    EXPECT_EQ(search.DosageRecord.ResultCode, QString());

    // Closing the window is cancelling too.
    dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* w) { w->close(); });
    QString code = QStringLiteral("SANTOS");
    EXPECT_FALSE(search.SearchListing(code, csDoctor));
}

TEST_F(CodeSearchTest, OtherRevenueIsSearchedInItsDepartment)
{
    // 904 is the recovery room's, not the department's own: not found as it stands,
    // and the department's list offers only its own items.
    search.OtherSectionID = QStringLiteral("GC");
    // The window opens empty on "904"; cleared, it lists the GC items in the order 903, 901, 902.
    dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* w) {
        auto* f = static_cast<frmCodeSearch*>(w);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Search Item"));
        EXPECT_TRUE(f->shownCodes().isEmpty());
        f->txtSearch->clear();
        EXPECT_EQ(f->shownCodes(), (QStringList{QStringLiteral("903"), QStringLiteral("901"), QStringLiteral("902")}));
        QTest::keyClick(f->txtSearch, Qt::Key_Escape);
    });
    QString code = QStringLiteral("904");
    EXPECT_FALSE(search.SearchListing(code, csOtherRevenue));

    // A stock department has no other revenue to pick from: no window at all.
    search.OtherSectionID = QStringLiteral("PH");
    code = QStringLiteral("10001");
    EXPECT_FALSE(search.SearchListing(code, csOtherRevenue));

    // Out of search mode only an exact code counts.
    search.SearchMode = false;
    search.OtherSectionID = QStringLiteral("RR");
    code = QStringLiteral("RECOVERY");
    EXPECT_FALSE(search.SearchListing(code, csOtherRevenue));
    code = QStringLiteral("904");
    EXPECT_TRUE(search.SearchListing(code, csOtherRevenue));
    EXPECT_FALSE(search.SearchListing(code, 99));
}

TEST_F(CodeSearchTest, InactiveExamsAreNotFound)
{
    // Status 'I' marks the exam inactive; with search mode off, the exact code then fails without
    // opening a window.
    exec(QStringLiteral("UPDATE Build_File..tbCoXrayExam SET Status = 'I' WHERE XrayExamID = '104'"));
    search.SearchMode = false;
    QString code = QStringLiteral("104");
    EXPECT_FALSE(search.SearchListing(code, csXRayExam));
}

TEST(CodeSearchMatch, BestMatchesFirst)
{
    // Rows given as code and name, with an empty third field; the expected results below are
    // indexes into this list.
    const std::vector<CodeSearchRow> rows = {
        {QStringLiteral("12"), QStringLiteral("CHEST PA"), {}},
        {QStringLiteral("120"), QStringLiteral("KUB"), {}},
        {QStringLiteral("3"), QStringLiteral("12 LEAD ECG"), {}},
        {QStringLiteral("4"), QStringLiteral("SKULL AP AND LATERAL"), {}},
        {QStringLiteral("5"), QStringLiteral("CHEST PA AND LATERAL"), {}},
    };
    struct Case {
        const char* typed;
        std::vector<int> rows;
    };
    // Each case pairs the typed text with the expected row indexes, best match first; empty text
    // keeps all rows in their given order, and surrounding blanks are ignored, as "  kub " shows.
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4}},
        {"12", {0, 1, 2}},          // the code, a code starting with it, a name starting with it
        {"chest", {0, 4}},
        {"lateral chest", {4}},     // every word, in any order
        {"AP", {3}},                // a word inside the name
        {"and lat", {3, 4}},
        {"xyz", {}},
        {"  kub ", {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchRows(rows, QString::fromUtf8(c.typed)), c.rows) << c.typed;
}

class DrugTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        // The drug component must connect through the run's own connection string, or every lookup
        // below would fail.
        ASSERT_TRUE(drug.InitConnect(db().connectionString()));
    }
    clsDrug drug;
};

TEST_F(DrugTest, SearchDrugFindsAnItemOfTheLocationWithItsStockAndPrices)
{
    QString pharmacy = QStringLiteral("PHARM");
    QLineEdit box;
    box.setText(QStringLiteral("10005"));
    // Found by the code in the box within the PHARM location, with that location's stock and
    // selling prices; the location argument comes back unchanged.
    ASSERT_TRUE(drug.Drug.SearchDrug(&box, pharmacy, QVariant(), QStringLiteral("26000001")));
    EXPECT_EQ(drug.Drug.DrugCode, QStringLiteral("10005"));
    EXPECT_EQ(drug.Drug.DrugName, QStringLiteral("OMEPRAZOLE 40MG VIAL"));
    EXPECT_EQ(drug.Drug.Invent.StockOnHand, 2);
    EXPECT_EQ(drug.Drug.Invent.SellingPriceIn, data::Money::fromPesos(380));
    EXPECT_EQ(drug.Drug.Invent.SellingPriceOut, data::Money::fromPesos(330));
    EXPECT_EQ(pharmacy, QStringLiteral("PHARM"));

    // A supply is not a pharmacy item; a miss keeps the drug found last.
    QString supply = QStringLiteral("CSR");
    // The same code in CSR, a code carrying a quote and an empty code all miss, and none of them
    // replaces the drug found before.
    EXPECT_FALSE(drug.Drug.SearchDrug(QStringLiteral("10005"), supply));
    EXPECT_FALSE(drug.Drug.SearchDrug(QStringLiteral("10005' OR '1'='1"), pharmacy));
    EXPECT_FALSE(drug.Drug.SearchDrug(QString(), pharmacy));
    EXPECT_EQ(drug.Drug.DrugCode, QStringLiteral("10005"));

    // Out of stock is still found, with nothing on hand; the saline is in both stores.
    ASSERT_TRUE(drug.Drug.SearchDrug(QStringLiteral("10007"), pharmacy));
    EXPECT_EQ(drug.Drug.Invent.StockOnHand, 0);
    ASSERT_TRUE(drug.Drug.SearchDrug(QStringLiteral("10008"), supply));
    EXPECT_EQ(drug.Drug.Invent.StockOnHand, 20);
    // An empty location filters by no location, so the stock is summed over every place holding
    // the item.
    QString anywhere;
    ASSERT_TRUE(drug.Drug.SearchDrug(QStringLiteral("10008"), anywhere));
    EXPECT_EQ(drug.Drug.Invent.StockOnHand, 160); // the two stores and the wards' two locations
}

TEST_F(DrugTest, TheListsOfferTheLocationsItemsByNameOrByGenericName)
{
    // Both lists take the run's connection string; plain lists by item name, generic by generic
    // name.
    clsListDrugs plain;
    clsListGeneric generic;
    ASSERT_TRUE(plain.InitConnection(db().connectionString()));
    ASSERT_TRUE(generic.InitConnection(db().connectionString()));
    QString supply = QStringLiteral("CSR");

    // Plain: by item name; what was typed narrows it; Enter puts the code in the box.
    dialogs->expect(QStringLiteral("frmDrugList"), [](QWidget* w) {
        auto* f = static_cast<frmDrugList*>(w);
        EXPECT_EQ(f->txtSearch->text(), QStringLiteral("GAUZE"));
        EXPECT_EQ(f->shownCodes(), QStringList{QStringLiteral("20005")});
        QTest::keyClick(f->txtSearch, Qt::Key_Return);
    });
    QLineEdit box;
    box.setText(QStringLiteral("GAUZE"));
    EXPECT_EQ(plain.ShowList(&box, false, supply), QStringLiteral("20005"));
    EXPECT_EQ(box.text(), QStringLiteral("20005"));

    // By generic name, every pharmacy item; a typed 0 narrows nothing; Esc leaves the box.
    QString pharmacy = QStringLiteral("PHARM");
    // A box holding "0" starts the search text empty, so all eight PHARM items show, ordered by
    // generic name; Escape returns an empty string and leaves the box's text alone.
    dialogs->expect(QStringLiteral("frmDrugList"), [](QWidget* w) {
        auto* f = static_cast<frmDrugList*>(w);
        EXPECT_EQ(f->txtSearch->text(), QString());
        const QStringList codes = f->shownCodes();
        ASSERT_EQ(codes.size(), 8);
        EXPECT_EQ(codes.first(), QStringLiteral("10002")); // AMOXICILLIN first
        EXPECT_EQ(codes.last(), QStringLiteral("10008"));  // SODIUM CHLORIDE last
        QTest::keyClicks(f->txtSearch, QStringLiteral("paracetamol"));
        EXPECT_EQ(f->shownCodes(), QStringList{QStringLiteral("10001")});
        QTest::keyClick(f->txtSearch, Qt::Key_Escape);
    });
    box.setText(QStringLiteral("0"));
    EXPECT_EQ(generic.ShowList(&box, false, pharmacy), QString());
    EXPECT_EQ(box.text(), QStringLiteral("0"));
}

} // namespace

TEST_F(CodeSearchTest, ALongTypedTextNeverWidensTheSearchWindowPastTheScreen)
{
    // 840 characters pasted into a code cell, then Enter: the window opens on the text and
    // quotes its start in the status line, its buttons on the screen.
    QString pasted;
    // The phrase is repeated until the text reaches at least 840 characters, then cut to exactly
    // 840.
    while (pasted.size() < 840)
        pasted += QStringLiteral("PARACETAMOL 500MG TABLET FROM THE WARD STOCK, ");
    pasted.truncate(840);
    search.OtherSectionID = QStringLiteral("GC");
    dialogs->expect(QStringLiteral("frmCodeSearch"), [](QWidget* w) {
        auto* f = static_cast<frmCodeSearch*>(w);
        // Lets the window finish its layout before its size and its place on the screen are
        // measured.
        processEvents();
        const QRect screen = f->screen()->availableGeometry();
        EXPECT_TRUE(f->shownCodes().isEmpty());
        // The status line quotes only the first 40 characters of the 840, "PARACETAMOL 500MG
        // TABLET FROM THE WARD S", followed by "...".
        EXPECT_EQ(f->lblStatus->text(),
                  QStringLiteral("No item matches \"PARACETAMOL 500MG TABLET FROM THE WARD S...\"."));
        EXPECT_LE(f->minimumSizeHint().width(), screen.width());
        EXPECT_LE(f->frameGeometry().width(), screen.width());
        // The Cancel button's bottom-right corner must lie on the screen, so the button stays
        // reachable.
        EXPECT_TRUE(screen.contains(f->cmdCancel->mapToGlobal(f->cmdCancel->rect().bottomRight())));
        QTest::keyClick(f->txtSearch, Qt::Key_Escape);
    });
    EXPECT_FALSE(search.SearchListing(pasted, csOtherRevenue));
}
