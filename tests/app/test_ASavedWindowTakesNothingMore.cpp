// Every window that confirms a save, as a keyboard user and a busy workstation work it:
// the Enter typed ahead of the box she expects and a click on Save that comes with the
// Enter answering it reach the program while the confirmation is up (a box, the number,
// the slip's viewer). The window that saved takes none of them: nothing is stored twice,
// no list or search opens over it, the program lives. A window that stays open on what
// it saved takes input again once its confirmation is over.
#include "assessment/frmAssessStatus.h"
#include "assessment/frmAssessmentEntry.h"
#include "assessment/frmCashCM.h"
#include "charges/frmPostCharges.h"
#include "data/Globals.h"
#include "ecg/frmECG.h"
#include "ecg/frmHolter.h"
#include "patients/modPatientLookups.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "platform/rules/clsPatientSearch.h"
#include "platform/rules/clsRequest.h"
#include "pricing/frmChargeSlipNo.h"
#include "pricing/frmGenericSettings.h"
#include "receivables/frmReceivableEntry.h"
#include "reporting/frmReportViewer.h"
#include "requests/frmCSEntry.h"
#include "requests/frmClearPatient.h"
#include "requests/frmFinal.h"
#include "requests/frmNursingRequest.h"
#include "requests/frmPHEntry.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequest.h"
#include "requests/frmRequestingDoctor.h"
#include "requests/rules/OrdersGrid.h"
#include "results/frmDentalResultEntry.h"
#include "results/frmEEGResult.h"
#include "results/frmEMGResult.h"
#include "results/frmEarCareResult.h"
#include "results/frmResultEntry.h"
#include "results/frmResultEntryTemplate.h"
#include "results/frmResultTemplates.h"
#include "rights/frmTransaction_UserValidation.h"
#include "rights/frmUserRights.h"
#include "rights/frmUserSettings.h"
#include "tests/support/ChargeWindowKeys.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/DemoPatients.h"
#include "tests/support/PrintingUser.h"
#include "tests/support/TypeAhead.h"
#include "ui/FlexGrid.h"
#include "ui/GridCells.h"
#include "ui/GridEntryEngine.h"
#include "ui/ListGrid.h"
#include "ui/SavedInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace savedwindows {
namespace {

using chargewindows::HiddenEditor;
using chargewindows::Window;

/// The window as it is about to save: the button the user clicks (and clicks again while
/// the confirmation is up), what confirms the save (a box's text or a modal window's
/// class), and what the save stores, counted.
struct Saving {
    QWidget* window = nullptr;
    QAbstractButton* save = nullptr;
    QString box;    // the confirmation is a message box with this text
    QString dialog; // or a modal window of this class (the number, the slip's viewer)
    std::function<int()> stored;
};

class SavedWindowTest : public ChargeWindowTest {
protected:
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    /// Clicks the window's button as the user does, with the Enter on the focused control
    /// and a second click on the button coming while the confirmation is up. The save
    /// stores once; nothing opens over the window meanwhile (the scripted boxes and modal
    /// windows fail the test on any they were not told of).
    void saveWithKeysTypedAhead(const Saving& s)
    {
        ASSERT_NE(s.window, nullptr);
        ASSERT_NE(s.save, nullptr);
        const int before = s.stored();
        QPointer<QWidget> window(s.window);
        QPointer<QAbstractButton> save(s.save);
        const auto typedAhead = [window, save] {
            ASSERT_TRUE(window && save);
            typeAhead::enterAndClick(window, save);
        };
        if (!s.box.isEmpty())
            messages->expect(s.box, vbOK, typedAhead);
        else
            dialogs->expect(s.dialog, [typedAhead](QWidget* w) {
                typedAhead();
                w->close();
            });
        QTest::mouseClick(s.save, Qt::LeftButton);
        processEvents();
        EXPECT_EQ(s.stored(), before + 1) << "stored once";
        EXPECT_EQ(messages->pending(), 0);
        EXPECT_EQ(dialogs->pending(), 0);
    }

    // ---- The windows, each opened as its user opens it and typed to its save ----

    void itemRequest(bool pharmacy, const std::function<void(requests::ItemRequestWindow&)>& script)
    {
        SignInDemoClerk(QStringLiteral("2001"));
        G.CodeSearch = std::make_shared<clsCodeSearch>(); // exact codes only: no search window
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
        dialogs->expect(pharmacy ? QStringLiteral("frmPHEntry") : QStringLiteral("frmCSEntry"),
                        [&](QWidget* w) { script(*static_cast<requests::ItemRequestWindow*>(w)); });
        if (pharmacy)
            requests::showItemRequest<frmPHEntry>(kDelaCruz, nullptr);
        else
            requests::showItemRequest<frmCSEntry>(kDelaCruz, nullptr);
    }
    /// The request typed as the nurse types it: code, Enter, on to the blank row after it.
    static void typeItem(requests::ItemRequestWindow& w, bool pharmacy)
    {
        const QStringList keys = pharmacy ? QStringList{"10002", "tid", "", "after meals"} : QStringList{"20001", "1", "for the ward"};
        for (const QString& k : keys) {
            QTest::keyClicks(w.txtEntry, k);
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
        }
        ASSERT_EQ(w.mshflexEntry->Row(), 2);
        ASSERT_EQ(w.mshflexEntry->Col(), int(requests::icCode));
    }
    std::function<int()> requestsOf(const QString& item)
    {
        return [this, item] {
            return count(QStringLiteral("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = ?"), {item});
        };
    }

    Saving chargeWindow(Window window, bool savePrint = false)
    {
        chargewindows::Screen s = openChargeWindow(window);
        const bool assessment = window == Window::Assessment;
        typeKeys(s, assessment ? QStringLiteral("xr\n101\n1\n") : QStringLiteral("lb\n1001\n2\n"), HiddenEditor::KeysToEditor);
        Saving saving;
        saving.window = s.window;
        if (assessment) {
            auto* f = static_cast<frmAssessmentEntry*>(s.window);
            saving.save = savePrint ? f->cmdSavePrint : f->cmdSave;
            saving.dialog = savePrint ? QStringLiteral("frmReportViewer") : QStringLiteral("frmChargeSlipNo");
            saving.stored = [this] {
                return count(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM Billing..tbCashAssessment WHERE IdNum = '26000123'"));
            };
        } else {
            saving.save = static_cast<charges::ChargeWindow*>(s.window)->cmdSave;
            saving.dialog = QStringLiteral("frmReportViewer");
            saving.stored = [this] {
                return count(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM Billing..tbBillDailyBill WHERE ItemID = '1001'"));
            };
        }
        return saving;
    }

    frmResultEntry& workList()
    {
        SignInPrintingUser();
        G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
        frmResultEntry& w = Forms::get<frmResultEntry>();
        w.setMode(QStringLiteral("Entry"));
        w.show();
        return w;
    }
    /// The exam's result window, opened from the work list by a double click on its row.
    template <class W>
    W& fromWorkList(const QString& ref, const QString& item)
    {
        frmResultEntry& w = workList();
        for (int r = 1; r < w.mfgrdPatient->Rows(); ++r)
            if (w.mfgrdPatient->TextMatrix(r, results::WorkListColumn::RefNum) == ref
                && w.mfgrdPatient->TextMatrix(r, results::WorkListColumn::ItemID) == item)
                w.mfgrdPatient->setRow(r);
        w.mfgrdPatient_DblClick();
        EXPECT_TRUE(Forms::isLoaded<W>());
        W& f = Forms::get<W>();
        f.show();
        return f;
    }
    Saving resultWindow(results::ResultWindow& f, QAbstractButton* save, const QString& table, const QString& ref)
    {
        return {&f, save, QStringLiteral("Result Successfully saved."), {}, [this, table, ref] {
                    return count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..%1 WHERE RefNum = ?").arg(table), {ref});
                }};
    }

    template <class W>
    Saving ecgWindow(const QString& request)
    {
        SignInPrintingUser();
        W* w = ecg::EcgReportWindow::open<W>(request);
        EXPECT_NE(w, nullptr);
        if (!w)
            return {};
        QTest::keyClicks(w->txtCardiologistID, QStringLiteral("105"));
        QTest::keyClick(w->txtCardiologistID, Qt::Key_Return);
        // Every save of a report writes its log-book line, the first and every one after.
        m_logBook = std::make_unique<ProcCallRecorder>(QStringLiteral("Clinical_Area..spECG_AddLogBook"));
        return {w, w->cmdSave, QStringLiteral("Data Successfully Saved."), {},
                [this] { return int(m_logBook->calls.size()); }};
    }
    std::unique_ptr<ProcCallRecorder> m_logBook;

    void signInAdministrator()
    {
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        auto c = Connection::openSqlite(dbPath());
        ASSERT_TRUE(G.CurrentUser->logIn(c, QStringLiteral("1001"), QStringLiteral("admin")));
    }
    int auditLines() { return count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs")); }
};

// ---- Windows that close after their confirmation ----

struct Closing {
    const char* name;
    void (*run)(SavedWindowTest&);
};

class ClosingWindowTest : public SavedWindowTest, public ::testing::WithParamInterface<Closing> {
public:
    // The cases reach the fixture's protected parts through these.
    void saves(const Saving& s) { saveWithKeysTypedAhead(s); }
    using SavedWindowTest::chargeWindow;
    using SavedWindowTest::count;
    using SavedWindowTest::ecgWindow;
    using SavedWindowTest::fromWorkList;
    using SavedWindowTest::workList;
    using SavedWindowTest::itemRequest;
    using SavedWindowTest::requestsOf;
    using SavedWindowTest::resultWindow;
    using SavedWindowTest::signInAdministrator;
    using SavedWindowTest::typeItem;
    using SavedWindowTest::auditLines;
    using SavedWindowTest::exec;
    using SavedWindowTest::dialogs;
    using SavedWindowTest::messages;
};

void itemRequestCase(ClosingWindowTest& t, bool pharmacy)
{
    t.itemRequest(pharmacy, [&](requests::ItemRequestWindow& w) {
        ClosingWindowTest::typeItem(w, pharmacy);
        // The blank row's Enter would list the items ("List Of Supplies"), and Save send
        // the rows again.
        t.saves({&w, w.cmdMedOption[0], QStringLiteral("Transaction successfully saved ."), {},
                 t.requestsOf(pharmacy ? QStringLiteral("10002") : QStringLiteral("20001"))});
    });
    EXPECT_FALSE(Forms::isLoaded<frmPHEntry>() || Forms::isLoaded<frmCSEntry>());
}

const Closing kClosing[] = {
    {"PharmacyRequest", [](SavedWindowTest& t) { itemRequestCase(static_cast<ClosingWindowTest&>(t), true); }},
    {"SupplyRequest", [](SavedWindowTest& t) { itemRequestCase(static_cast<ClosingWindowTest&>(t), false); }},
    {"PostCharges",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         c.saves(c.chargeWindow(Window::PostCharges));
     }},
    {"Receivables",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         c.saves(c.chargeWindow(Window::Receivables));
     }},
    {"AssessmentSave",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         c.saves(c.chargeWindow(Window::Assessment));
         EXPECT_FALSE(Forms::isLoaded<frmAssessmentEntry>());
     }},
    {"AssessmentSavePrint",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         c.saves(c.chargeWindow(Window::Assessment, true));
         EXPECT_FALSE(Forms::isLoaded<frmAssessmentEntry>());
     }},
    {"EarCareSavePrint",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         auto& f = c.fromWorkList<frmEarCareResult>(QStringLiteral("G000101C"), QStringLiteral("846"));
         QTest::keyClicks(f.txtReaderId, QStringLiteral("105"));
         QTest::keyClick(f.txtReaderId, Qt::Key_Return);
         QTest::keyClick(f.txtAudioID, Qt::Key_Return); // the staff list
         f.grdAudio->setRow(1);
         f.grdAudio_Click();
         QTest::keyClicks(f.txtComment, QStringLiteral("Passed"));
         // The box first, then the result's viewer.
         c.dialogs->expect(QStringLiteral("frmReportViewer"), [](QWidget* w) { w->close(); });
         c.saves(c.resultWindow(f, f.cmdSavePrint, QStringLiteral("tbOAEResults"), QStringLiteral("G000101C")));
     }},
    {"EegResult",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         c.workList();
         auto& f = Forms::get<frmEEGResult>();
         f.openExam({QStringLiteral("00012377"), QStringLiteral("26000131"), QStringLiteral("REYES, MARIA"), QStringLiteral("I"),
                     QStringLiteral("G000098C"), QStringLiteral("NEW"), QStringLiteral("911"), QStringLiteral("2,640.00"),
                     QStringLiteral("EG"), false});
         f.show();
         f.txtInterpretation->setPlainText(QStringLiteral("Normal study."));
         c.saves(c.resultWindow(f, f.cmdSave, QStringLiteral("tbEEGResults"), QStringLiteral("G000098C")));
     }},
    {"DentalChart",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         auto& f = c.fromWorkList<frmDentalResultEntry>(QStringLiteral("G000093C"), QStringLiteral("922"));
         c.saves({&f, f.cmdSaveOnly, QStringLiteral("Result Successfully saved."), {}, [&c] {
                      return c.count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbDentalTeethResults"));
                  }});
     }},
    {"TemplateResult",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         SignInPrintingUser();
         G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
         G.ResultDepartment = QStringLiteral("DT");
         auto& f = Forms::get<frmResultEntryTemplate>();
         f.openExam({QStringLiteral("00012541"), QStringLiteral("26004005B"), QStringLiteral("SORIANO, LIZA"), QStringLiteral("C"),
                     QStringLiteral("GC0999"), QStringLiteral("NEW"), QStringLiteral("921"), QStringLiteral("800.00"),
                     QStringLiteral("DT"), false});
         f.show();
         c.saves({&f, f.cmdSave, QStringLiteral("Result Successfully saved."), {}, [&c] {
                      return c.count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericResults WHERE Refnum = 'GC0999'"));
                  }});
     }},
    {"Ecg",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         c.saves(c.ecgWindow<frmECG>(QStringLiteral("26000505")));
     }},
    {"Holter",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         c.saves(c.ecgWindow<frmHolter>(QStringLiteral("26000501")));
     }},
    {"UserSettings",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         c.signInAdministrator();
         frmUserSettings& w = Forms::get<frmUserSettings>();
         w.show();
         for (int r = 1; r < w.grdUsers->Rows(); ++r)
             if (w.grdUsers->TextMatrix(r, 1) == QLatin1String("1002"))
                 w.grdUsers->setRow(r);
         w.grdUsers_Click();
         c.saves({&w, w.cmdSave, QStringLiteral("Settings were successfully saved."), {}, [&c] { return c.auditLines(); }});
         EXPECT_FALSE(Forms::isLoaded<frmUserSettings>());
     }},
    {"ModuleSettings",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         auto f = Forms::open<frmGenericSettings>();
         f->show();
         c.saves({f.get(), f->cmdSave, QStringLiteral("Data was successfully save."), {}, [&c] { return c.auditLines(); }});
         EXPECT_FALSE(f);
     }},
    {"DischargeClearance",
     [](SavedWindowTest& t) {
         auto& c = static_cast<ClosingWindowTest&>(t);
         G.CurrentUser->Employeename = QStringLiteral("JUAN B. DELA CRUZ");
         G.CurrentRevenueCode = QStringLiteral("GC");
         c.dialogs->expect(QStringLiteral("frmClearPatient"), [&c](QWidget* w) {
             auto* f = static_cast<frmClearPatient*>(w);
             f->txtClearRemarks->setPlainText(QStringLiteral("Bill settled"));
             c.saves({f, f->cmdSave, QStringLiteral("Patient has been cleared for discharge."), {}, [&c] {
                          return c.count(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseDischargeClearance WHERE "
                                                        "IdNum = '26000184' AND RevenueID = 'GC' AND ClearRemarks = 'Bill settled'"));
                      }});
         });
         frmClearPatient::ShowFor(nullptr, QStringLiteral("26000184"));
     }},
};

TEST_P(ClosingWindowTest, TakesNothingTypedAheadOfItsConfirmation) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(EveryWindow, ClosingWindowTest, ::testing::ValuesIn(kClosing),
                         [](const ::testing::TestParamInfo<Closing>& i) { return std::string(i.param.name); });

} // namespace
} // namespace savedwindows
