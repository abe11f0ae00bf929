// Every window that confirms a save, as a keyboard user and a busy workstation work it:
// the Enter typed ahead of the box she expects and a click on Save that comes with the
// Enter answering it reach the program while the confirmation is up (a box, the number,
// the slip's viewer). The window that saved takes none of them: nothing is stored twice,
// no list or search opens over it, the program lives. A window that stays open on what
// it saved takes input again once its confirmation is over.
#include "assessment/frmAssessStatus.h"
#include "assessment/rules/AssessmentStatus.h"
#include "assessment/rules/CashCreditMemo.h"
#include "assessment/frmAssessmentEntry.h"
#include "assessment/frmCashCM.h"
#include "charges/frmPostCharges.h"
#include "data/Globals.h"
#include "ecg/frmECG.h"
#include "ecg/frmHolter.h"
#include "patients/modPatientLookups.h"
#include "platform/DrugPickList.h"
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
#include "requests/rules/NurseRequests.h"
#include "requests/rules/OrdersGrid.h"
#include "requests/rules/RequestHistory.h"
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
#include "tests/support/WardSend.h"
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

// ---- Windows that stay open on what they saved ----

/// The window's confirmation reaches it closed to the keys and clicks that come with it;
/// answered, the window takes input again, and `again` (the window's own next action:
/// EMG's further Save that changes the result as designed) goes through.
struct StaysOpen {
    const char* name;
    void (*run)(SavedWindowTest&);
};

class StayingWindowTest : public SavedWindowTest, public ::testing::WithParamInterface<StaysOpen> {
public:
    /// `act` is the user's click that saves; the box that confirms it gets the Enter and
    /// the second click typed ahead (on `button`, or a double click at `at` of `on`).
    void saves(QWidget* window, const QString& box, const std::function<void()>& act, const std::function<void()>& typedAhead,
               const std::function<int()>& stored)
    {
        QPointer<QWidget> w(window);
        const int before = stored();
        messages->expect(box, vbOK, [w, typedAhead] {
            ASSERT_TRUE(w);
            EXPECT_TRUE(ui::inputClosed(w));
            typedAhead();
        });
        act();
        processEvents();
        EXPECT_EQ(messages->pending(), 0);
        EXPECT_EQ(dialogs->pending(), 0);
        EXPECT_EQ(stored(), before + 1) << "stored once";
        ASSERT_TRUE(w) << "the window stays";
        EXPECT_FALSE(ui::inputClosed(w)) << "the window takes input again";
    }
    QString text(const QString& sql) { return scalar(sql).toString(); }
    using SavedWindowTest::count;
    using SavedWindowTest::db;
    using SavedWindowTest::exec;
    using SavedWindowTest::fromWorkList;
    using SavedWindowTest::signInAdministrator;
    using SavedWindowTest::dialogs;
    using SavedWindowTest::messages;
};

ScriptedDialogs::Script accessCode(const QString& user, const QString& code)
{
    return [=](QWidget* w) {
        auto* d = static_cast<frmTransaction_UserValidation*>(w);
        d->txtUserID->setText(user);
        QTest::keyClick(d->txtUserID, Qt::Key_Return);
        d->txtAccessCode->setText(code);
        QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
    };
}

const StaysOpen kStaysOpen[] = {
    {"EmgResult",
     [](SavedWindowTest& t) {
         auto& c = static_cast<StayingWindowTest&>(t);
         auto& f = c.fromWorkList<frmEMGResult>(QStringLiteral("G000095C"), QStringLiteral("912"));
         const auto results = [&c] {
             return c.count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbEMGResults WHERE RefNum = 'G000095C'"));
         };
         f.txtInterpretation->setPlainText(QStringLiteral("Carpal tunnel syndrome, left."));
         c.saves(&f, QStringLiteral("Result Successfully saved."), [&f] { QTest::mouseClick(f.cmdSave, Qt::LeftButton); },
                 [&f] { typeAhead::enterAndClick(&f, f.cmdSave); }, results);
         // A further Save changes the saved result, as the window is made for.
         f.txtFindings[1]->setPlainText(QStringLiteral("Added after the first save."));
         c.messages->expect(QStringLiteral("Result Successfully saved."));
         QTest::mouseClick(f.cmdSave, Qt::LeftButton);
         EXPECT_EQ(results(), 1);
         EXPECT_EQ(c.text(QStringLiteral("SELECT Findings2 FROM Clinical_Area..tbEMGResults WHERE RefNum = 'G000095C'")),
                   QStringLiteral("Added after the first save."));
     }},
    {"CreditMemo",
     [](SavedWindowTest& t) {
         auto& c = static_cast<StayingWindowTest&>(t);
         frmCashCM& f = Forms::get<frmCashCM>();
         f.IdNum = QStringLiteral("26004002B");
         f.Patient = QStringLiteral("FLORES, DANIEL");
         f.ORNumber = QStringLiteral("0045123");
         f.LoadCreditMemoItems();
         f.show();
         for (int r = 1; r < f.mshFlexCashCM->Rows(); ++r)
             if (f.mshFlexCashCM->TextMatrix(r, assessment::CMColumn::Code) == QLatin1String("104")) {
                 f.mshFlexCashCM->setRow(r);
                 f.mshFlexCashCM->setCol(4);
                 f.mshFlexCashCM_Click();
             }
         c.dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), accessCode(QStringLiteral("1002"), QStringLiteral("2468")));
         // The advice's slip, after the box.
         c.dialogs->expect(QStringLiteral("frmReportViewer"), [](QWidget* w) { w->close(); });
         // Save is the picture's caption: a click on it saves the ticked lines.
         c.saves(&f, QStringLiteral("Item(s) Successfully Saved!"), [&f] { QTest::mouseClick(f.lblExit[1], Qt::LeftButton); },
                 [&f] { typeAhead::enterAndClick(&f, f.lblExit[1]); },
                 [&c] { return c.count(QStringLiteral("SELECT COUNT(DISTINCT CMAdviceNumber) FROM Billing..tbCashCMAdvise")); });
     }},
    {"DefaultDepartment",
     [](SavedWindowTest& t) {
         auto& c = static_cast<StayingWindowTest&>(t);
         c.signInAdministrator();
         frmUserRights& w = Forms::get<frmUserRights>();
         w.show();
         for (int r = 1; r < w.grdUserRights->Rows(); ++r)
             if (w.grdUserRights->TextMatrix(r, 1) == QLatin1String("00"))
                 w.grdUserRights->setRow(r);
         const auto set = [&c] {
             return c.count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE "
                                           "'%Set Default Department%'"));
         };
         c.saves(&w, QStringLiteral("Done."), [&w] { QTest::mouseClick(w.cmdSetDefault, Qt::LeftButton); },
                 [&w] { typeAhead::enterAndClick(&w, w.cmdSetDefault); }, set);
     }},
    {"AssessmentRevoke",
     [](SavedWindowTest& t) {
         auto& c = static_cast<StayingWindowTest&>(t);
         frmAssessStatus& f = Forms::get<frmAssessStatus>();
         f.show();
         for (int r = 1; r < f.grdTable->Rows(); ++r)
             if (f.grdTable->TextMatrix(r, assessment::StatusColumn::Number) == QLatin1String("GC1001")
                 && f.grdTable->TextMatrix(r, assessment::StatusColumn::Code) == QLatin1String("101"))
                 f.grdTable->setRow(r);
         f.grdTable_Click();
         f.grdTable->setFocus();
         c.messages->expect(QStringLiteral("Are you sure to revoke the assessment entry?"), vbYes);
         // An Enter on the line revokes it, as the Revoke button does.
         c.saves(&f, QStringLiteral("Assessment has been revoked."), [&f] { QTest::mouseClick(f.cmdRevoke, Qt::LeftButton); },
                 [&f] { typeAhead::enterAndClick(&f, f.cmdRevoke); },
                 [&c] { return c.count(QStringLiteral("SELECT COUNT(*) FROM Billing..tbCashAssessment WHERE RecordStatus = 'R'")); });
     }},
    {"PendingRequestRevoke",
     [](SavedWindowTest& t) {
         auto& c = static_cast<StayingWindowTest&>(t);
         G.CurrentRevenueCode = QStringLiteral("GC");
         frmNursingRequest& l = Forms::get<frmNursingRequest>();
         l.show();
         for (int r = 1; r < l.grdRequest->Rows(); ++r)
             if (l.grdRequest->TextMatrix(r, requests::PendingColumn::RequestNum) == QLatin1String("R000150"))
                 l.grdRequest->setRow(r);
         l.grdRequest_Click();
         c.messages->expect(QStringLiteral("Are you sure to revoke the request?"), vbYes);
         c.saves(&l, QStringLiteral("Request has been revoked."), [&l] { QTest::mouseClick(l.cmdCancel, Qt::LeftButton); },
                 [&l] { typeAhead::enterAndClick(&l, l.cmdCancel); }, [&c] {
                     return c.count(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile WHERE RecordStatus = 'R'"));
                 });
     }},
    {"ExamRequestRevoke",
     [](SavedWindowTest& t) {
         auto& c = static_cast<StayingWindowTest&>(t);
         SignInDemoClerk(QStringLiteral("2001"));
         G.NurseRequest = std::make_shared<clsRequest>();
         G.PatientSearch = std::make_shared<clsPatientSearch>();
         QString mts;
         ASSERT_TRUE(G.PatientSearch->InitConnection(c.db(), mts));
         c.exec(QStringLiteral("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, RevenueID, ItemID, "
                               "Description, Quantity, RequestDate, UserID, RecordStatus) VALUES ('R900', '00012345', "
                               "'26000123', 'LB', '2002', 'CREATININE', 1, '2026-03-10 09:00:00', '2001', '')"));
         frmFinal* w = patients::PatientWindow::openFor<frmFinal>(kDelaCruz);
         ASSERT_NE(w, nullptr);
         w->Form_Activate();
         w->show();
         QTest::mouseClick(w->SSTab1->tabBar(), Qt::LeftButton, {}, w->SSTab1->tabBar()->tabRect(1).center());
         FlexGrid* pending = w->mshflexProcessed[requests::hgPending];
         int row = -1;
         for (int r = 1; r < pending->Rows(); ++r)
             if (pending->TextMatrix(r, pending->Cols() - 1).trimmed() == QLatin1String("R900"))
                 row = r;
         ASSERT_GT(row, 0);
         const QPoint line = pending->visualItemRect(pending->item(row, 1)).center();
         c.messages->expect(QStringLiteral("Are you sure you want to Cancel this request?"), vbYes);
         c.dialogs->expect(QStringLiteral("frmTransaction_UserValidation"), accessCode(QStringLiteral("2001"), QStringLiteral("1357")));
         // The line stays in the list until it is read again: a double click on it
         // meanwhile would ask to revoke it again.
         c.saves(w, QStringLiteral("Request has been revoked."),
                 [pending, line] {
                     QTest::mouseClick(pending->viewport(), Qt::LeftButton, {}, line);
                     QTest::mouseDClick(pending->viewport(), Qt::LeftButton, {}, line);
                 },
                 [pending, line] {
                     typeAhead::click(pending->viewport(), line);
                     QCoreApplication::postEvent(pending->viewport(),
                                                 new QMouseEvent(QEvent::MouseButtonDblClick, QPointF(line),
                                                                 pending->viewport()->mapToGlobal(QPointF(line)), Qt::LeftButton,
                                                                 Qt::LeftButton, Qt::NoModifier));
                     typeAhead::deliver();
                 },
                 [&c] {
                     return c.count(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile WHERE RecordStatus = 'R'"));
                 });
     }},
    {"TemplateAssignment",
     [](SavedWindowTest& t) {
         auto& c = static_cast<StayingWindowTest&>(t);
         SignInPrintingUser();
         G.ResultDepartment = QStringLiteral("DT");
         c.exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericResultFormats (FormatID, Description, RevenueID) "
                               "VALUES (5, 'EXTRACTION', 'DT')"));
         auto editor = Forms::open<frmResultTemplates>();
         frmResultTemplates& e = *editor;
         e.show();
         e.Grid1->setRow(2); // format 5
         Q_EMIT e.Grid1->Click();
         ASSERT_EQ(e.lblFormatID->text(), QStringLiteral("5"));
         e.cmdAssign->click();
         e.grdExams->setRow(2); // the extraction, ticked
         Q_EMIT e.grdExams->Click();
         c.saves(&e, QStringLiteral("Format Successfully assigned."), [&e] { QTest::mouseClick(e.cmdSet, Qt::LeftButton); },
                 [&e] { typeAhead::enterAndClick(&e, e.cmdSet); }, [&c] {
                     return c.count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericAssignedFormats WHERE "
                                                   "RevenueID = 'DT' AND Examid = '922' AND FormatID = 5"));
                 });
     }},
};

TEST_P(StayingWindowTest, TakesNothingTypedAheadOfItsConfirmationThenTakesInputAgain) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(EveryWindow, StayingWindowTest, ::testing::ValuesIn(kStaysOpen),
                         [](const ::testing::TestParamInfo<StaysOpen>& i) { return std::string(i.param.name); });

// ---- Alt and a letter, then Enter at once ----

// The nurse saves with Alt+S and presses Enter right after, for the box she expects. The
// Enter comes after the save: it never reaches the grid's blank row, where it would list
// the items over a window about to close.
class AccessKeyThenEnterTest : public SavedWindowTest, public ::testing::WithParamInterface<bool /* pharmacy */> {};

TEST_P(AccessKeyThenEnterTest, TheEnterAfterAltSReachesNothingAndTheRequestIsSentOnce)
{
    const bool pharmacy = GetParam();
    G.ItemList = std::make_shared<clsListDrugs>(); // the medicine window's list, as the program's start makes it
    itemRequest(pharmacy, [&](requests::ItemRequestWindow& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        typeItem(w, pharmacy);
        messages->expect(QStringLiteral("Transaction successfully saved ."));
        QTest::keyClick(w.txtEntry, Qt::Key_S, Qt::AltModifier);
        typeAhead::enter(&w);
        // Past the tenth of a second a button's own access key waits before it clicks.
        QTest::qWait(200);
    });
    processEvents();
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(requestsOf(pharmacy ? QStringLiteral("10002") : QStringLiteral("20001"))(), 1);
    EXPECT_FALSE(Forms::isLoaded<frmPHEntry>() || Forms::isLoaded<frmCSEntry>());
}

INSTANTIATE_TEST_SUITE_P(BothWindows, AccessKeyThenEnterTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return std::string(i.param ? "Pharmacy" : "Supply"); });

// Typed order entry: Alt+A and Enter at once. The order goes to Exam Request and stays
// there; the Enter opens no exam search over the entry window that has closed.
TEST_F(SavedWindowTest, TheEnterAfterAltAOpensNoSearchAndTheAcceptedOrderStays)
{
    SignInDemoClerk(QStringLiteral("2001"));
    G.NurseRequest = std::make_shared<clsRequest>();
    G.CodeSearch = std::make_shared<clsCodeSearch>();
    G.CodeSearch->SearchMode = true; // as the program's searches leave it: Enter on no code lists the exams
    G.PatientSearch = std::make_shared<clsPatientSearch>();
    QString mts;
    ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
    frmFinal* final = patients::PatientWindow::openFor<frmFinal>(kDelaCruz);
    ASSERT_NE(final, nullptr);
    final->Form_Activate();
    dialogs->expect(QStringLiteral("frmRequest"), [&](QWidget* d) {
        auto& w = *static_cast<frmRequest*>(d);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        dialogs->expect(QStringLiteral("frmRemarks"),
                        [](QWidget* r) { QTest::keyClick(static_cast<frmRemarks*>(r)->Command1, Qt::Key_Return); });
        for (const char* k : {"105", "", "n", "for the film"}) {
            QTest::keyClicks(w.txtEntry, QString::fromLatin1(k));
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
        }
        ASSERT_EQ(w.mshflexEntry->Row(), 2);
        ASSERT_EQ(w.txtEntry->text(), QString());
        QTest::keyClick(w.txtEntry, Qt::Key_A, Qt::AltModifier);
        typeAhead::enter(&w);
        QTest::qWait(200);
    });
    ShowTypedEntry(final, final->sheet(), QStringLiteral("Xray Request Entry"), QStringLiteral("XR"));
    processEvents();
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(requests::orderCount(ui::FlexGridCells(final->mshflexOrders)), 1);
    EXPECT_EQ(final->mshflexOrders->TextMatrix(1, requests::ocCode), QStringLiteral("105"));
}

// ---- Exam Request: a send told after its commit ----

// The requests are sent, then the history cannot be read again: the failure is told with
// the window closed to the click on Save that comes with its box, and the window starts
// over empty all the same, so that nothing sends the orders a second time.
TEST_F(SavedWindowTest, ASentRequestWhoseHistoryCannotBeReadAgainIsNotSentTwice)
{
    SignInDemoClerk(QStringLiteral("2001"));
    G.NurseRequest = std::make_shared<clsRequest>();
    G.PatientSearch = std::make_shared<clsPatientSearch>();
    QString mts;
    ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
    frmFinal* w = patients::PatientWindow::openFor<frmFinal>(kDelaCruz);
    ASSERT_NE(w, nullptr);
    w->Form_Activate();
    w->show();
    {
        ui::FlexGridRows orders(w->mshflexOrders);
        requests::Order o;
        o.dept = QStringLiteral("XR");
        o.code = QStringLiteral("105");
        o.description = QStringLiteral("SKULL APL");
        o.qty = QStringLiteral("1");
        o.amount = QStringLiteral(" 350");
        o.stat = QStringLiteral("N");
        o.specimen = QStringLiteral("0");
        o.amPickUp = QStringLiteral("0");
        requests::addOrder(orders, o);
    }
    const auto sent = [this] {
        return count(QStringLiteral("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE IDNum = '26000123' AND ItemID = '105'"));
    };
    const int before = sent();
    // The history's reader is gone once the send has gone through.
    const QString logBook = QStringLiteral("STATION..Nurse_AppendNurseLogBook");
    const ProcStandIn real = *ProcRegistry::find(logBook);
    ProcRegistry::add(logBook, [real](Connection& c, const QVariantList& args) {
        const Recordset rs = real(c, args);
        G.NurseRequest.reset();
        return rs;
    });
    answerTheSendsQuestions(*dialogs);
    messages->expect(QStringLiteral("The nurse requests component is not started."), vbOK, [w] {
        G.NurseRequest = std::make_shared<clsRequest>(); // once only
        typeAhead::enterAndClick(w, w->cmdSave);
    });
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    processEvents();
    ProcRegistry::add(logBook, real);
    EXPECT_EQ(sent(), before + 1);
    EXPECT_EQ(requests::orderCount(ui::FlexGridCells(w->mshflexOrders)), 0) << "the window started over";
    EXPECT_FALSE(ui::inputClosed(w));
    EXPECT_TRUE(w->cmdSave->isEnabled());
}

} // namespace
} // namespace savedwindows
