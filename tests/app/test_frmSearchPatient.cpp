#include "app/frmGenMain.h"
#include "app/frmSearchPatient.h"
#include "charges/frmPostCharges.h"
#include "requests/frmFinal.h"
#include "platform/rules/clsRequest.h"
#include "app/PatientListModel.h"
#include "app/PatientListView.h"
#include "data/Globals.h"
#include "platform/clsCurrentUser.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/clsPatientSearch.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

#include "data/DbError.h"

#include <QApplication>
#include <QScrollBar>
#include <QSet>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

class SearchPatientTest : public DemoDbTest {
protected:
    // The charge clerk of the demo hospital logs in and the main window opens, with the
    // patient search list inside it.
    void SetUp() override
    {
        DemoDbTest::SetUp();
        G.CurrentUser = std::make_shared<clsCurrentUser>();
        auto c = Connection::openSqlite(dbPath());
        ASSERT_TRUE(G.CurrentUser->logIn(c, QStringLiteral("1002"), QStringLiteral("clerk")));
        G.CurrentRevenueCode = QStringLiteral("GC");
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        ASSERT_TRUE(G.PatientSearch->InitConnection(CurrentConnection(), mts));
        G.NurseRequest = std::make_shared<clsRequest>();
        Forms::get<frmGenMain>();
    }
    frmGenMain& main() { return Forms::get<frmGenMain>(); }
    QStringList selected()
    {
        return {main().txtHospNum->text(), main().txtIDNum->text(), main().txtPatName->text(), main().txtPatInOut->text()};
    }

    frmSearchPatient& window() { return Forms::get<frmSearchPatient>(); }
    QStringList column(int col)
    {
        QStringList out;
        for (int i = 0; i < window().ListModel->rowCount(); ++i)
            out << window().ListModel->text(i, col);
        return out;
    }
    void clickRow(int row)
    {
        window().ListView1->setCurrentIndex(window().ListModel->index(row, 0));
        window().ListView1_Click();
    }
    // As the user does it: into the box (which empties the others), type, Enter.
    void search(int box, const QString& text)
    {
        QLineEdit* edit = window().txtSearch[box];
        edit->setFocus();
        if (!edit->hasFocus()) {   // a window not shown gets no focus: tell the box as a click would
            QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(edit, &in);
        }
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The patient the ward exam request window is open for ("" when it is not open).
    QString requestWindowFor() { return Forms::isLoaded<frmFinal>() ? Forms::get<frmFinal>().patient().IDNum : QString(); }
};

TEST_F(SearchPatientTest, MainWindowOpensTheListLoadedWithTheInPatients)
{
    frmSearchPatient& f = window();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Patient Search"));
    EXPECT_TRUE(f.optPatientType[0]->isChecked());
    for (QLineEdit* box : f.txtSearch)
        EXPECT_TRUE(box->text().isEmpty());
    QStringList headers;
    for (int i = 0; i < f.ListModel->columnCount(); ++i)
        headers << f.ListModel->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Hospital #"), QStringLiteral("Admission #"), QStringLiteral("Patient Name"),
                                    QStringLiteral("Admission Date"), QStringLiteral("Billing Date")}));
    EXPECT_EQ(f.patientType(), QStringLiteral("I"));
    EXPECT_EQ(f.ListModel->rowCount(), 14);   // the patients in the hospital
}

TEST_F(SearchPatientTest, EnteringABoxEmptiesTheOthers)
{
    frmSearchPatient& f = window();
    f.txtSearch[0]->setText(QStringLiteral("DELA"));
    f.txtSearch[2]->setText(QStringLiteral("26"));
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(f.txtSearch[1], &in);   // clicking into the hospital-number box
    EXPECT_TRUE(f.txtSearch[0]->text().isEmpty());
    EXPECT_TRUE(f.txtSearch[2]->text().isEmpty());

    f.txtSearch[1]->setText(QStringLiteral("0001"));
    f.txtSearch[2]->setText(QStringLiteral("26"));
    f.txtSearch_GotFocus(2);
    EXPECT_TRUE(f.txtSearch[1]->text().isEmpty());
    EXPECT_EQ(f.txtSearch[2]->text(), QStringLiteral("26"));
    f.txtSearch_GotFocus(0);
    for (QLineEdit* box : f.txtSearch)
        EXPECT_TRUE(box->text().isEmpty());
}

TEST_F(SearchPatientTest, FindsDemoPatientsByNameHospitalAndAdmissionNumber)
{
    frmSearchPatient& f = window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));

    search(0, QStringLiteral("dela"));
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("26000123"), QStringLiteral("25009876"), QStringLiteral("26000205")}));
    EXPECT_EQ(column(2)[0], QStringLiteral("DELA CRUZ, JOSE MARTINEZ"));
    EXPECT_EQ(column(3)[0], QStringLiteral("03/06/2026 02:20:00 PM"));
    EXPECT_EQ(column(4)[0], QString());                       // no billing date yet
    EXPECT_EQ(column(4)[1], QStringLiteral("11/20/2025 03:00:00 PM"));
    EXPECT_TRUE(f.ListView1->hasFocus());                     // rows found: on to the list

    search(0, QStringLiteral("o'b"));                         // a quote is searched as typed
    EXPECT_EQ(column(2), QStringList{QStringLiteral("O'BRIEN, PATRICK REYES")});

    search(0, QStringLiteral("nobody"));
    EXPECT_EQ(f.ListModel->rowCount(), 0);
    EXPECT_FALSE(f.ListView1->hasFocus());                    // nothing found: the focus stays

    search(1, QStringLiteral("0001237"));
    EXPECT_EQ(column(0), QStringList{QStringLiteral("00012377")});
    search(2, QStringLiteral("2600019"));
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("26000190"), QStringLiteral("26000195"), QStringLiteral("26000198")}));
    search(2, QString(4000, u'9'));
    EXPECT_EQ(f.ListModel->rowCount(), 0);
}

TEST_F(SearchPatientTest, BlankSearchListsThePatientsInTheHospital)
{
    frmSearchPatient& f = window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    f.txtSearch[0]->setText(QStringLiteral("   "));
    f.txtSearch[1]->setText(QStringLiteral(" "));
    QTest::mouseClick(f.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(f.ListModel->rowCount(), 14);          // the discharged ones are left out
    EXPECT_FALSE(column(1).contains(QStringLiteral("25009876")));
    for (QLineEdit* box : f.txtSearch)
        EXPECT_TRUE(box->text().isEmpty());                   // back in the emptied last-name box

    f.txtSearch[0]->setText(QStringLiteral("REYES"));
    QTest::mouseClick(f.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(column(1), QStringList{QStringLiteral("26000131")});
}

TEST_F(SearchPatientTest, APickBecomesTheSelectedPatientWithItsType)
{
    frmSearchPatient& f = window();
    clickRow(0);
    EXPECT_EQ(selected(), (QStringList{column(0)[0], column(1)[0], column(2)[0], QStringLiteral("I")}));
    f.optPatientType[1]->setChecked(true);
    EXPECT_EQ(f.patientType(), QStringLiteral("O"));
    EXPECT_EQ(f.ListModel->rowCount(), 6);
    EXPECT_TRUE(column(1).first().endsWith(u'B'));
    clickRow(1);
    EXPECT_EQ(selected(), (QStringList{column(0)[1], column(1)[1], column(2)[1], QStringLiteral("O")}));
    EXPECT_EQ(main().txtPatInOut->toolTip(), QStringLiteral("Out-Patient"));

    const QStringList before = selected();
    f.ListView1->clearSelection();
    f.ListView1_Click();                                      // no row selected: nothing
    EXPECT_EQ(selected(), before);
}

// The pick makes the patient the session's selected patient, type included: the
// closed-account check then reads the admission of an in-patient, not the visit record.
TEST_F(SearchPatientTest, APickedInPatientIsCheckedForAClosedAccountOnTheAdmission)
{
    search(2, QStringLiteral("26000160"));   // TAN, ROBERTO: billing closed the admission
    ASSERT_EQ(column(1), QStringList{QStringLiteral("26000160")});
    clickRow(0);
    const SelectedPatient p = CurrentSelectedPatient();
    EXPECT_EQ(QStringList({p.HospNum, p.IDNum, p.PatName, p.PatType}), selected());
    EXPECT_EQ(p.PatType, QStringLiteral("I"));

    // The request window makes the selected patient the component's current one.
    ASSERT_TRUE(G.PatientSearch->LoadPatient(p.IDNum));
    messages->expect(QStringLiteral("The patient's account has already been closed."));
    EXPECT_TRUE(IsAccountClosed(p.IDNum, p.PatType));

    search(2, QStringLiteral("26000123"));   // DELA CRUZ, JOSE: open
    clickRow(0);
    ASSERT_TRUE(G.PatientSearch->LoadPatient(CurrentSelectedPatient().IDNum));
    EXPECT_FALSE(IsAccountClosed(CurrentSelectedPatient().IDNum, CurrentSelectedPatient().PatType));
}

TEST_F(SearchPatientTest, DoubleClickOpensTheRequestWindowUnlessAPersonalAccountIsBarred)
{
    frmSearchPatient& f = window();
    search(0, QStringLiteral("SANTOS"));                      // 26000140: personal account
    ASSERT_EQ(column(1).first(), QStringLiteral("26000140"));
    clickRow(0);
    // Setting off: nothing opens, and the clerk is told why.
    messages->expect(QStringLiteral("Patient`s with Personal Account is Not Allowed.\nPlease Use Cash Assessment Entry Option"));
    f.ListView1_DblClick();
    EXPECT_EQ(requestWindowFor(), QString());
    EXPECT_EQ(messages->pending(), 0);
    messages->clear();

    exec(QStringLiteral("UPDATE Clinical_Area..tblGenericSettings SET Status = 1 WHERE ID = '3'"));
    f.ListView1_DblClick();
    EXPECT_EQ(requestWindowFor(), QStringLiteral("26000140"));
    Forms::get<frmFinal>().Form_Activate();                   // as it is shown
    EXPECT_EQ(Forms::get<frmFinal>().txtLastName->text(), QStringLiteral("SANTOS"));

    search(0, QStringLiteral("DELA CRUZ"));                   // company account
    clickRow(0);
    const QString cruz = column(1).first();
    int key = 'x';
    f.ListView1_KeyPress(key);
    EXPECT_EQ(requestWindowFor(), cruz);                      // the window, now for him
    EXPECT_EQ(Forms::get<frmFinal>().txtId->text(), cruz);

    search(0, QStringLiteral("nobody"));
    f.ListView1_DblClick();
    EXPECT_EQ(requestWindowFor(), cruz);
    EXPECT_TRUE(messages->shown().isEmpty());
}

// The first pick of a run shows the selected patient above the work area: nothing
// under the mouse may move, or the second click of the double-click lands on the next
// row (O'BRIEN chosen in place of REYES, and no request window).
TEST_F(SearchPatientTest, TheFirstPickMovesNothingUnderTheMouse)
{
    frmSearchPatient& f = window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    processEvents();
    ASSERT_TRUE(main().txtHospNum->text().isEmpty());
    const int reyes = int(column(1).indexOf(QStringLiteral("26000131")));
    ASSERT_GE(reyes, 0);
    ASSERT_LT(reyes + 1, f.ListModel->rowCount());            // a row below her to land on
    QWidget* rows = f.ListView1->viewport();
    const QPoint at = f.ListView1->visualRect(f.ListModel->index(reyes, 2)).center();
    const QPoint onScreen = rows->mapToGlobal(at);
    const QRect area = main().mdiArea->geometry();

    QTest::mouseClick(rows, Qt::LeftButton, {}, at);
    processEvents();
    EXPECT_EQ(selected().at(1), QStringLiteral("26000131"));
    EXPECT_EQ(main().mdiArea->geometry(), area);
    EXPECT_EQ(rows->mapToGlobal(at), onScreen);
    EXPECT_EQ(f.ListView1->indexAt(at).row(), reyes);

    // The second click at the same place on the screen.
    QTest::mouseDClick(rows, Qt::LeftButton, {}, rows->mapFromGlobal(onScreen));
    processEvents();
    EXPECT_EQ(selected().at(1), QStringLiteral("26000131"));
    EXPECT_EQ(requestWindowFor(), QStringLiteral("26000131"));
}

TEST_F(SearchPatientTest, TypingACharacterInTheListOpensTheRow)
{
    frmSearchPatient& f = window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    search(0, QStringLiteral("GARCIA"));
    ASSERT_TRUE(f.ListView1->hasFocus());
    QTest::keyClick(f.ListView1, Qt::Key_Down);               // no character: nothing opens
    EXPECT_EQ(requestWindowFor(), QString());
    QTest::keyClick(f.ListView1, Qt::Key_Return);
    EXPECT_EQ(requestWindowFor(), column(1).first());
    Forms::unload<frmFinal>();
    processEvents();
    f.ListView1->setFocus();
    QTest::keyClick(f.ListView1, Qt::Key_A);
    EXPECT_EQ(requestWindowFor(), column(1).first());
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(SearchPatientTest, HeaderClicksSortAndFlipTheOrder)
{
    frmSearchPatient& f = window();
    f.ListView1_ColumnClick(2);
    const QStringList ascending = column(2);
    QStringList sorted = ascending;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(ascending, sorted);
    f.ListView1_ColumnClick(2);
    QStringList descending = column(2);
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(descending, ascending);
    EXPECT_EQ(f.sortOrder(), Qt::DescendingOrder);
    f.ListView1_ColumnClick(2);
    EXPECT_EQ(column(2), ascending);

    // Dates sort as dates, not as their text (which would put March 2026 before November 2025).
    search(0, QStringLiteral("DELA CRUZ"));
    f.ListView1_ColumnClick(3);   // descending now
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("26000123"), QStringLiteral("25009876")}));
    f.ListView1_ColumnClick(3);
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("25009876"), QStringLiteral("26000123")}));
}

TEST_F(SearchPatientTest, CloseUnloadsAndTheNextUseStartsFresh)
{
    frmSearchPatient& f = window();
    f.optPatientType[1]->setChecked(true);
    f.txtSearch[0]->setText(QStringLiteral("X"));
    f.cmdClose_Click();
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmSearchPatient>());
    frmSearchPatient& again = window();
    EXPECT_TRUE(again.optPatientType[0]->isChecked());
    EXPECT_TRUE(again.txtSearch[0]->text().isEmpty());
}

TEST_F(SearchPatientTest, PostChargeAndPharmacyWorkOnThePatientPicked)
{
    auto pick = [&](const char* lastName) {
        search(0, QLatin1String(lastName));
        clickRow(0);
    };
    pick("SANTOS");                                           // personal account, setting off
    messages->expect(QStringLiteral("Patient`s with Personal Account is Not Allowed."));
    main().cmdPostCharge_Click();
    exec(QStringLiteral("UPDATE Clinical_Area..tblGenericSettings SET Status = 1 WHERE ID = '3'"));
    main().cmdPostCharge_Click();                             // allowed now: on to the window
    ASSERT_TRUE(Forms::isLoaded<frmPostCharges>());
    EXPECT_EQ(Forms::get<frmPostCharges>().txtLastName->text(), QStringLiteral("SANTOS"));
    pick("DELA CRUZ");                                        // company account
    main().cmdPostCharge_Click();                             // nothing typed: loaded afresh
    EXPECT_EQ(Forms::get<frmPostCharges>().txtLastName->text(), QStringLiteral("DELA CRUZ"));

    pick("BAUTISTA");                                         // cleared by the pharmacy
    messages->expect(QStringLiteral("Patient is already cleared by (Pharmacy Department)."));
    main().cmdPharmacy_Click();
    pick("TAN");                                              // account closed by billing
    messages->expect(QStringLiteral("The patient's account has already been closed ."));
    main().cmdPharmacy_Click();
    pick("MENDOZA");                                          // own medicine: only noted
    messages->expect(QStringLiteral("Records indicate that this Patient is under patients medicine."));
    dialogs->expect(QStringLiteral("frmPHEntry"), [](QWidget* w) { w->close(); }); // only noted: the window opens
    main().cmdPharmacy_Click();
    window().optPatientType[1]->setChecked(true);
    pick("PASCUAL");                                          // closed out-patient visit
    messages->expect(QStringLiteral("The patient's account has already been closed ."));
    main().cmdPharmacy_Click();
    EXPECT_EQ(messages->shown().size(), 5);
    EXPECT_EQ(dialogs->pending(), 0);
}

TEST_F(SearchPatientTest, ComingBackFromAnotherWindowStartsANewSearch)
{
    frmSearchPatient& f = window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    search(0, QStringLiteral("dela"));
    auto* frame = qobject_cast<QMdiSubWindow*>(f.parentWidget());
    ASSERT_NE(frame, nullptr);
    QMdiArea* area = main().mdiArea;

    // The main window deactivated and active again (a message box came and went).
    emit area->subWindowActivated(nullptr);
    emit area->subWindowActivated(frame);
    EXPECT_EQ(f.txtSearch[0]->text(), QStringLiteral("dela"));

    // Another of the main window's windows was the active one in between.
    auto* other = area->addSubWindow(new QWidget);
    other->show();
    area->setActiveSubWindow(other);
    area->setActiveSubWindow(frame);
    EXPECT_TRUE(f.txtSearch[0]->text().isEmpty());
    // ... and the list under the emptied boxes is the one they ask for: the in-patients.
    processEvents();
    EXPECT_EQ(f.ListModel->rowCount(), 14);
}

TEST_F(SearchPatientTest, EnterSearchesByTheBoxItWasTypedIn)
{
    frmSearchPatient& f = window();
    // Text left in another box (typed before the window lost the focus and got it back).
    f.txtSearch[0]->setText(QStringLiteral("BAUTISTA"));
    f.txtSearch[2]->setText(QStringLiteral("26000123"));
    QTest::keyClick(f.txtSearch[2], Qt::Key_Return);
    EXPECT_TRUE(f.txtSearch[0]->text().isEmpty());
    EXPECT_EQ(f.txtSearch[2]->text(), QStringLiteral("26000123"));
    ASSERT_EQ(f.ListModel->rowCount(), 1);
    EXPECT_TRUE(column(2).first().startsWith(QStringLiteral("DELA CRUZ, JOSE")));
}

TEST_F(SearchPatientTest, TabGoesFromBoxToBoxThenToTheButtons)
{
    frmSearchPatient& f = window();
    QList<QWidget*> order;
    for (QWidget* w = f.txtSearch[0]; order.size() < 5; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    EXPECT_EQ(order, (QList<QWidget*>{f.txtSearch[0], f.txtSearch[1], f.txtSearch[2], f.cmdSearch, f.cmdClose}));
}

}

namespace {

// The search procedure swapped for one that fails, for the life of the object.
struct FailingSearch {
    const QString name = QStringLiteral("Clinical_Area..spGeneric_GetPatient");
    ProcStandIn proc = *ProcRegistry::find(name);
    ProcStreamStandIn stream = *ProcRegistry::findStream(name);
    FailingSearch()
    {
        ProcRegistry::add(name, [](Connection&, const QVariantList&) -> Recordset {
            throw DbError(QStringLiteral("execute"), QStringLiteral("The server went away."));
        });
        ProcRegistry::addStream(name, [](Connection&, const QVariantList&) -> std::unique_ptr<RowStream> {
            throw DbError(QStringLiteral("execute"), QStringLiteral("The server went away."));
        });
    }
    ~FailingSearch()
    {
        ProcRegistry::add(name, proc);
        ProcRegistry::addStream(name, stream);
    }
};

TEST_F(SearchPatientTest, AFailedSwitchOfTypeKeepsThePreviousTypeAndRows)
{
    frmSearchPatient& f = window();
    const QStringList before = column(1);
    {
        FailingSearch failing;
        messages->expect(QStringLiteral("The server went away."));
        f.optPatientType[1]->setChecked(true);
    }
    EXPECT_TRUE(f.optPatientType[0]->isChecked());
    EXPECT_FALSE(f.optPatientType[1]->isChecked());
    EXPECT_EQ(f.patientType(), QStringLiteral("I"));
    EXPECT_EQ(column(1), before);
    clickRow(0);
    EXPECT_EQ(selected().last(), QStringLiteral("I"));       // an admission stays an in-patient's

    f.optPatientType[1]->setChecked(true);                    // working again: out-patients
    EXPECT_EQ(f.patientType(), QStringLiteral("O"));
    EXPECT_TRUE(column(1).first().endsWith(u'B'));
}

TEST_F(SearchPatientTest, TheListShowsWhatItsBoxesSay)
{
    frmSearchPatient& f = window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    // The focus comes back to the box with the main window (a message box closed): the
    // text typed stays.
    f.txtSearch[0]->setText(QStringLiteral("BAUTISTA"));
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(f.txtSearch[0], &back);
    EXPECT_EQ(f.txtSearch[0]->text(), QStringLiteral("BAUTISTA"));

    // The same while the search runs (the window came back just as Enter was pressed):
    // the list and the box agree on BAUTISTA.
    QCoreApplication::postEvent(f.txtSearch[0], new QFocusEvent(QEvent::FocusIn, Qt::ActiveWindowFocusReason));
    QTest::keyClick(f.txtSearch[0], Qt::Key_Return);
    EXPECT_EQ(f.txtSearch[0]->text(), QStringLiteral("BAUTISTA"));
    ASSERT_EQ(f.ListModel->rowCount(), 1);
    EXPECT_EQ(column(2).first(), QStringLiteral("BAUTISTA, CARMEN VILLANUEVA"));
    QTest::keyClick(f.ListView1, Qt::Key_Return);             // Enter opens the row listed
    EXPECT_EQ(requestWindowFor(), column(1).first());
}

TEST_F(SearchPatientTest, ReopenedTheListShowsTheInPatientsInTheSamePlace)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    processEvents();
    auto frameOf = [&] { return qobject_cast<QMdiSubWindow*>(window().parentWidget()); };
    ASSERT_NE(frameOf(), nullptr);
    const QRect first = frameOf()->geometry();
    const QRect room = main().mdiArea->viewport()->rect();
    EXPECT_TRUE(room.contains(first)) << "bottom " << first.bottom() << " of " << room.bottom();

    window().cmdClose_Click();
    processEvents();
    main().cmdPatientList_Click();
    processEvents();
    EXPECT_EQ(window().ListModel->rowCount(), 14);            // the in-patients, as at start-up
    EXPECT_EQ(frameOf()->geometry(), first);
}

// More patients than a screen holds: the list reads them a screen's worth at a time,
// sorts all of them on a header click, and a pick takes the patient of the row shown.
TEST_F(SearchPatientTest, SortingAndPickingInAResultLongerThanTheScreen)
{
    constexpr int kPatients = 1000;
    // Seeding takes a while on a slow build; the discharge-notice poll would then show the
    // agent, which the headless platform makes the active window, taking the list's focus.
    main().tmrNotice->stop();
    Transaction tx(db());
    for (int i = 0; i < kPatients; ++i) {
        const QString hosp = QStringLiteral("Z%1").arg(i, 5, 10, QLatin1Char('0'));
        seeds::Patient(db()).hospNum(hosp).name("ZAMORA", QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))).insert();
        seeds::Admission(db())
            .idNum(QStringLiteral("Y%1").arg(i, 5, 10, QLatin1Char('0')))
            .hospNum(hosp)
            .admDate(QDateTime(QDate(2026, 1, 1 + i % 28), QTime(8, 0)))
            .insert();
    }
    tx.commit();
    frmSearchPatient& f = window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    search(0, QStringLiteral("zamora"));
    EXPECT_LT(f.ListModel->rowCount(), kPatients);            // the first screens only
    EXPECT_TRUE(f.ListModel->canFetchMore({}));
    EXPECT_TRUE(f.ListView1->hasFocus());
    // The first row stands selected: Enter in the list opens it.
    EXPECT_EQ(f.ListModel->text(f.ListView1->currentIndex().row(), 1), QStringLiteral("Y00000"));

    // The list's keys: End and Home go to the last row read and back to the first, Page
    // Down moves a screen, Right and Left scroll sideways and keep the row, Tab leaves.
    const int lastRead = f.ListModel->rowCount() - 1;
    QTest::keyClick(f.ListView1, Qt::Key_End);
    EXPECT_EQ(f.ListView1->currentIndex().row(), lastRead);
    QTest::keyClick(f.ListView1, Qt::Key_Right);
    QTest::keyClick(f.ListView1, Qt::Key_Left);
    EXPECT_EQ(f.ListView1->currentIndex().row(), lastRead);
    EXPECT_TRUE(f.ListView1->selectionModel()->isRowSelected(lastRead, {}));
    QTest::keyClick(f.ListView1, Qt::Key_Home);
    EXPECT_EQ(f.ListView1->currentIndex().row(), 0);
    QTest::keyClick(f.ListView1, Qt::Key_PageDown);
    EXPECT_GT(f.ListView1->currentIndex().row(), 1);
    QTest::keyClick(f.ListView1, Qt::Key_Home);
    QTest::keyClick(f.ListView1, Qt::Key_Tab);
    EXPECT_FALSE(f.ListView1->hasFocus());
    EXPECT_TRUE(messages->shown().isEmpty());

    // Scrolling to the end reads on, also after another statement ran in between.
    main().tmrCheckPending_Timer();
    const int shown = f.ListModel->rowCount();
    f.ListView1->verticalScrollBar()->setValue(f.ListView1->verticalScrollBar()->maximum());
    EXPECT_GT(f.ListModel->rowCount(), shown);
    main().tmrCheckPending_Timer();
    f.ListModel->fetchAll();
    QStringList ids = column(1);
    ASSERT_EQ(ids.size(), kPatients);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), kPatients);   // none twice
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));

    search(0, QStringLiteral("zamora"));                       // a new search, partly read again
    f.ListView1_ColumnClick(1);                                // admission number, ascending
    f.ListView1_ColumnClick(1);                                // descending: the whole result
    ASSERT_EQ(f.ListModel->rowCount(), kPatients);
    EXPECT_EQ(column(1).first(), QStringLiteral("Y00999"));
    clickRow(0);
    EXPECT_EQ(selected().mid(0, 3), (QStringList{QStringLiteral("Z00999"), QStringLiteral("Y00999"),
                                                 QStringLiteral("ZAMORA, P999")}));
    f.ListView1_ColumnClick(3);                                // admission date, ascending
    const QStringList dates = column(3);
    EXPECT_EQ(dates.first().left(10), QStringLiteral("01/01/2026"));
    EXPECT_EQ(dates.last().left(10), QStringLiteral("01/28/2026"));
    // The picked row keeps its selection through the sort.
    EXPECT_EQ(f.ListModel->text(f.ListView1->currentIndex().row(), 1), QStringLiteral("Y00999"));
}

// A long result is read a page at a time through the list's own connection: the
// program's statements in between (the polls) neither stop it nor make it search again.
// A result left unread is let go, and the next page searches again from where it was.
TEST_F(SearchPatientTest, ALongListReadsOnThroughThePollsWithoutSearchingAgain)
{
    main().tmrNotice->stop();
    constexpr int kPatients = 250;
    {
        Transaction tx(db());
        for (int i = 0; i < kPatients; ++i) {
            const QString hosp = QStringLiteral("Z%1").arg(i, 5, 10, QLatin1Char('0'));
            seeds::Patient(db()).hospNum(hosp).name("ZAMORA", QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))).insert();
            seeds::Admission(db()).idNum(QStringLiteral("Y%1").arg(i, 5, 10, QLatin1Char('0'))).hospNum(hosp).insert();
        }
        tx.commit();
    }
    PatientListModel model;
    const auto search = [](Connection& c) {
        return c.CallProcStream(QStringLiteral("Clinical_Area..spGeneric_GetPatient"),
                                {QStringLiteral("I"), QStringLiteral("zamora"), QString(), QString()});
    };
    auto idsOf = [&] {
        QStringList ids;
        for (int r = 0; r < model.rowCount(); ++r)
            ids << model.text(r, PatientListModel::ColIdNum);
        return ids;
    };
    model.load(search);
    while (model.canFetchMore({})) {
        main().tmrCheckPending_Timer();                       // a poll between two pages
        main().tmrNotice_Timer();
        main().tmrNotice->stop();
        model.fetchMore({});
    }
    EXPECT_EQ(model.searchesRun(), 1);
    const QStringList ids = idsOf();
    ASSERT_EQ(ids.size(), kPatients);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), kPatients);   // none twice
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));

    model.load(search);
    model.fetchMore({});
    model.release();                                          // left unread a while
    model.fetchAll();
    EXPECT_EQ(model.searchesRun(), 2);
    EXPECT_EQ(idsOf(), ids);
}

}
