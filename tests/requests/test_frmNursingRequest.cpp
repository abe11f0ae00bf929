// Pending Requests as the demo clerk works it: the hand-over into Post Charges in
// nurse-request mode, the save that closes the requests out, and the revoke and print
// that act only on a listed request.
#include "requests/frmNursingRequest.h"

#include "charges/frmPostCharges.h"
#include "charges/rules/ChargeGridRow.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Formats.h"
#include "reporting/frmReportViewer.h"
#include "requests/frmRequestingDoctor.h"
#include "requests/rules/NurseRequests.h"
#include "tests/charges/PostChargesFixture.h"
#include "tests/support/Seeds.h"
#include "tests/support/ShownReport.h"
#include "ui/ListGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ChargeGridRow;
using requests::PendingColumn::RequestNum;

namespace {

// GARCIA, ELENA's three GC requests in the demo: nursing care, oxygen for two hours,
// oxygen for three.
const QStringList kGarciaRequests = {"R000148", "R000149", "R000151"};
// In 202 on a company account (PACIFIC SHIPPING LINES) that agreed no rates.
const SelectedPatient kBautista{QStringLiteral("00012428"), QStringLiteral("26000171"),
                                QStringLiteral("BAUTISTA,  CARMEN  VILLANUEVA,00012428"), QStringLiteral("I")};

class NursingRequestTest : public PostChargesFixture {
protected:
    void SetUp() override
    {
        PostChargesFixture::SetUp();
        useStartupComponents();
        useInstalledReports();
        G.CurrentRevenueCode = QStringLiteral("GC");
        G.HospitalName = QStringLiteral("BREVANTA GENERAL HOSPITAL");
        G.CurrentUser->Employeename = QStringLiteral("JUAN B. DELA CRUZ");
        select({});
    }
    frmNursingRequest& list() { return Forms::get<frmNursingRequest>(); }
    int rowOf(const QString& request)
    {
        for (int r = 1; r < list().grdRequest->Rows(); ++r)
            if (list().grdRequest->TextMatrix(r, RequestNum) == request)
                return r;
        return -1;
    }
    void pick(const QString& request)
    {
        const int r = rowOf(request);
        ASSERT_GT(r, 0) << request.toStdString();
        list().grdRequest->setRow(r);
        list().grdRequest_Click();
    }
    QString status(const QString& request)
    {
        return scalar(QStringLiteral("SELECT COALESCE(RecordStatus, '') || '/' || COALESCE(ReferenceNum, '') "
                                     "FROM Station..tbNurseCommunicationFile WHERE RequestNum = ?"),
                      {request})
            .toString();
    }
    QStringList gridRequests(frmPostCharges& f)
    {
        QStringList r;
        for (int row = 1; row < f.grdTable->Rows(); ++row)
            if (!f.grdTable->TextMatrix(row, NurseRequest).isEmpty())
                r << f.grdTable->TextMatrix(row, NurseRequest);
        return r;
    }
    void closeViewer() { dialogs->expect(QStringLiteral("frmReportViewer"), [](QWidget* w) { w->close(); }); }
};

} // namespace

TEST_F(NursingRequestTest, HandedOverRequestsAreChargedOnceAndLeaveTheList)
{
    list();
    // The list opens on its newest request, highlighted and ready to hand over.
    EXPECT_TRUE(list().cmdProcess->isEnabled());
    pick(QStringLiteral("R000149"));
    list().cmdProcess_Click();

    EXPECT_FALSE(Forms::isLoaded<frmNursingRequest>());
    const SelectedPatient p = CurrentSelectedPatient();
    EXPECT_EQ(p.IDNum, QStringLiteral("26000152"));
    EXPECT_EQ(p.PatName, QStringLiteral("GARCIA,  ELENA  LIM,00012402"));
    ASSERT_TRUE(Forms::isLoaded<frmPostCharges>());
    frmPostCharges& f = Forms::get<frmPostCharges>();
    EXPECT_TRUE(G.NurseRequestMode);
    EXPECT_EQ(G.NurseRequestDoctorID, QStringLiteral("103"));
    EXPECT_EQ(f.txtId->text(), QStringLiteral("26000152"));
    EXPECT_EQ(gridRequests(f), kGarciaRequests);
    // The nurse's doctor, locked.
    EXPECT_EQ(f.txtDoctorID->text(), QStringLiteral("103"));
    EXPECT_FALSE(f.txtDoctorID->isEnabled());
    EXPECT_FALSE(f.txtEntry->isVisible());
    data::Money total;
    for (int r = 1; r < f.grdTable->Rows(); ++r)
        total += data::Money::fromText(f.grdTable->TextMatrix(r, Amount));
    EXPECT_EQ(f.txtGross->text(), data::formatMoney(total, data::fmt::Total));

    closeViewer();
    f.cmdSave_Click();
    EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());
    EXPECT_FALSE(G.NurseRequestMode);
    EXPECT_EQ(G.NurseRequestDoctorID, QString());
    const QString slip = status(QStringLiteral("R000148")).section(u'/', 1);
    ASSERT_FALSE(slip.isEmpty());
    for (const QString& r : kGarciaRequests) {
        EXPECT_EQ(status(r), QStringLiteral("X/") + slip) << r.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus FROM Station..TBNURSELOGBOOK WHERE RequestNum = ?"), {r})
                      .toString(),
                  QStringLiteral("X"));
    }
    EXPECT_EQ(rowOf(QStringLiteral("R000148")), -1);
    EXPECT_GT(rowOf(QStringLiteral("R000150")), 0);
}

// Requests stored with a fraction of a unit (sent before the wards' grids took whole
// units only) never hold up the slip: the hand-over loads them in the whole units that
// cover them, priced at their unit price, and tells the clerk; the save charges them
// with the rest and closes them out. Another is revoked from the list as any request is.
TEST_F(NursingRequestTest, ARequestStoredWithAFractionOfAUnitIsChargedInWholeUnitsOrRevoked)
{
    exec(QStringLiteral("UPDATE Station..tbNurseCommunicationFile SET Quantity = 1.5, Amount = 217.50 "
                        "WHERE RequestNum = 'R000149'"));
    exec(QStringLiteral("INSERT INTO Station..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, PatientType, RevenueID, "
                        "ItemID, Description, Quantity, Amount, RequestDate, DoctorID, UserID, StationID, Stat, RecordStatus) "
                        "VALUES ('R000190', '00012428', '26000171', 'I', 'GC', '902', 'OXYGEN PER HOUR', 0.5, 72.50, "
                        "'2026-03-10 09:50:00', '104', '2001', 'ST2', 'N', '')"));
    list();
    pick(QStringLiteral("R000149"));
    messages->expect(QStringLiteral("The ward asked for a fraction of a unit, and charges are made in whole units: these "
                                    "requests are loaded with the whole units that cover them, at the item's price for "
                                    "the patient.\n\n"
                                    "R000149 OXYGEN PER HOUR: 1.5 asked, 2 charged at 100.00\n\n"
                                    "Change a quantity before you save, or delete its row and revoke the request in "
                                    "Pending Requests."));
    list().cmdProcess_Click();
    EXPECT_EQ(messages->pending(), 0);
    frmPostCharges& f = Forms::get<frmPostCharges>();
    ASSERT_EQ(gridRequests(f), kGarciaRequests);
    EXPECT_EQ(f.grdTable->TextMatrix(2, Quantity), QStringLiteral("2"));
    // Her company's agreed rate for the item is 100.00 a unit.
    EXPECT_EQ(data::Money::fromText(f.grdTable->TextMatrix(2, Price)), data::Money::fromPesos(100));
    EXPECT_EQ(data::Money::fromText(f.grdTable->TextMatrix(2, Amount)), data::Money::fromPesos(200));
    EXPECT_EQ(f.grdTable->TextMatrix(1, Quantity), QStringLiteral("1")); // the others as asked

    closeViewer();
    f.cmdSave_Click();
    EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());
    const QString slip = status(QStringLiteral("R000149")).section(u'/', 1);
    ASSERT_FALSE(slip.isEmpty()) << "the slip was refused";
    for (const QString& r : kGarciaRequests)
        EXPECT_EQ(status(r), QStringLiteral("X/") + slip) << r.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RefNum = ? AND ItemID = '902' "
                                    "AND Quantity = 2 AND Amount = 200"),
                     {slip})
                  .toInt(),
              1);

    // The other, revoked from the list.
    pick(QStringLiteral("R000190"));
    messages->expect(QStringLiteral("Are you sure to revoke the request?"), vbYes);
    messages->expect(QStringLiteral("Request has been revoked."));
    list().cmdCancel_Click();
    EXPECT_EQ(status(QStringLiteral("R000190")).section(u'/', 0, 0), QStringLiteral("R"));
    EXPECT_EQ(rowOf(QStringLiteral("R000190")), -1);
}

TEST_F(NursingRequestTest, ADoubleClickHandsTheRowsPatientOver)
{
    list().grdRequest->setRow(rowOf(QStringLiteral("R000150")));
    list().grdRequest_DblClick();
    ASSERT_TRUE(Forms::isLoaded<frmPostCharges>());
    EXPECT_EQ(gridRequests(Forms::get<frmPostCharges>()), QStringList({"R000150"}));
}

// DELA CRUZ's two GC requests are D'ANGELO's, his CBC doctor 101's: a slip is one doctor's.
TEST_F(NursingRequestTest, AHandOverBringsOnlyThePickedDoctorsRequestsTheOthersWaitForTheirOwn)
{
    exec(QStringLiteral("UPDATE Station..tbNurseCommunicationFile SET DoctorID = '104' WHERE RequestNum IN ('R000101', 'R000102')"));
    pick(QStringLiteral("R000102"));
    list().cmdProcess_Click();
    frmPostCharges& f = Forms::get<frmPostCharges>();
    EXPECT_EQ(gridRequests(f), QStringList({"R000101", "R000102"}));
    EXPECT_EQ(f.txtDoctorID->text(), QStringLiteral("104"));
    closeViewer();
    f.cmdSave_Click();
    EXPECT_EQ(status(QStringLiteral("R000110")), QStringLiteral("/"));
    pick(QStringLiteral("R000110"));
    list().cmdProcess_Click();
    EXPECT_EQ(gridRequests(Forms::get<frmPostCharges>()), QStringList({"R000110"}));
    EXPECT_EQ(Forms::get<frmPostCharges>().txtDoctorID->text(), QStringLiteral("101"));
}

// A requesting doctor outside the doctors' list is the request's own from the ward to the
// page: one typed by name ("0") and one under a code the list lacks (REYES's D0040) are
// printed on the request form, handed over locked, charged under their code and printed
// on the slip by the name the ward typed, or by the code where the ward typed none.
TEST_F(NursingRequestTest, ADoctorOutsideTheListIsHandedOverLockedChargedAndPrinted)
{
    exec(QStringLiteral("UPDATE Station..tbNurseCommunicationFile SET DoctorID = '0', DoctorName = 'JUAN P. CRUZ' "
                        "WHERE RequestNum = 'R000150'"));
    // Another doctor typed by name for the same patient waits for his own hand-over.
    seeds::WardRequest(db()).requestNum("R000160").patient("00012428", "26000171").item("GC", "902", "OXYGEN")
        .doctor("0").doctorName("LINA SY").insert();
    list().cmdRefresh_Click();
    const auto printedText = [this](QString& text) {
        dialogs->expect(QStringLiteral("frmReportViewer"), [&text](QWidget* w) {
            text = G.CurrentReport->render().allText();
            static_cast<frmReportViewer*>(w)->cmdClose_Click();
        });
    };
    QString form;
    pick(QStringLiteral("R000150"));
    printedText(form);
    list().Command1_Click();
    EXPECT_TRUE(form.contains(QStringLiteral("Requesting doctor: JUAN P. CRUZ (0)"))) << form.toStdString();

    struct Case {
        const char* request;
        QStringList handedOver;
        const char* code;
        const char* shown;
        const char* printed;
    };
    const Case cases[] = {
        {"R000150", {"R000150"}, "0", "JUAN P. CRUZ", "Requested by: DR. JUAN P. CRUZ"},
        {"R000103", {"R000103", "R000104"}, "D0040", "", "Requested by: D0040"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        pick(QString::fromLatin1(c.request));
        list().cmdProcess_Click();
        ASSERT_TRUE(Forms::isLoaded<frmPostCharges>());
        frmPostCharges& f = Forms::get<frmPostCharges>();
        EXPECT_EQ(gridRequests(f), c.handedOver);
        EXPECT_EQ(f.txtDoctorID->text(), QString::fromLatin1(c.code));
        EXPECT_EQ(f.txtDoctor->text(), QString::fromLatin1(c.shown));
        EXPECT_FALSE(f.txtDoctorID->isEnabled());
        EXPECT_FALSE(f.txtDoctor->isEnabled());
        // Saved at the first Save/Print, under the ward's doctor.
        QString slipText;
        printedText(slipText);
        f.cmdSave_Click();
        EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());
        const QString slip = status(QString::fromLatin1(c.request)).section(u'/', 1);
        ASSERT_FALSE(slip.isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT DoctorID) FROM Billing..tbBillDailyBill WHERE RefNum = ?"),
                         {slip})
                      .toString(),
                  QString::fromLatin1(c.code));
        EXPECT_TRUE(slipText.contains(QString::fromLatin1(c.printed))) << slipText.toStdString();
        list();
    }
    EXPECT_EQ(status(QStringLiteral("R000160")), QStringLiteral("/"));
}

// A doctor the ward named with his title prints with the title once: typed ("Dr.
// Peña-O'Hara" in capitals, the apostrophe dropped as the dialog drops typed ones) or
// pasted (as pasted).
TEST_F(NursingRequestTest, ADoctorNamedWithHisTitlePrintsTheTitleOnce)
{
    const QString named = QStringLiteral("Dr. Peña-O'Hara");
    QStringList sent;
    for (const bool pasted : {false, true}) {
        dialogs->expect(QStringLiteral("frmRequestingDoctor"), [&](QWidget* d) {
            auto& f = *static_cast<frmRequestingDoctor*>(d);
            QTest::keyClicks(f.txtRequestingDoctor[1], QStringLiteral("0"));
            messages->expect(QStringLiteral("Please Enter the Name of the requesting Doctor!"));
            QTest::keyClick(f.txtRequestingDoctor[1], Qt::Key_Return);
            QLineEdit* name = f.txtRequestingDoctor[0];
            if (pasted) {
                QApplication::clipboard()->setText(named);
                QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
                QApplication::sendEvent(name, &paste);
            } else {
                for (const QChar c : named)
                    QTest::sendKeyEvent(QTest::Click, name,
                                        c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown,
                                        QString(c), Qt::NoModifier);
            }
            f.cmdOption->click();
        });
        const std::optional<requests::RequestingDoctor> doctor = requests::AskRequestingDoctor();
        ASSERT_TRUE(doctor);
        sent << doctor->name;
    }
    ASSERT_EQ(sent, (QStringList{QStringLiteral("DR. PEÑA-OHARA"), named}));

    for (int i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(sent[i].toStdString());
        const QString request = QStringLiteral("R00016%1").arg(i);
        seeds::WardRequest(db()).requestNum(request).patient("00012428", "26000171").item("GC", "902", "OXYGEN")
            .doctor("0").doctorName(sent[i]).insert();
        list().cmdRefresh->click();
        pick(request);
        list().cmdProcess->click();
        ASSERT_TRUE(Forms::isLoaded<frmPostCharges>());
        frmPostCharges& f = Forms::get<frmPostCharges>();
        EXPECT_EQ(gridRequests(f), QStringList{request});
        ShownReport slip;
        expectReportPrinted(*dialogs, slip);
        f.cmdSave->click();
        EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());
        const QString printed = QStringLiteral("Requested by: ") + sent[i];
        for (const QString& text : {slip.text, slip.pdfText})
            EXPECT_TRUE(text.contains(printed)) << text.toStdString();
    }
}

TEST_F(NursingRequestTest, EnterHandsOverTheNewestRequestBeforeAnyClick)
{
    int enter = 13;
    list().grdRequest_KeyPress(enter);
    ASSERT_TRUE(Forms::isLoaded<frmPostCharges>());
    EXPECT_EQ(gridRequests(Forms::get<frmPostCharges>()), kGarciaRequests); // R000151 is the newest
}

TEST_F(NursingRequestTest, APostChargesHoldingAnotherPatientsRowsRefusesTheHandOver)
{
    frmPostCharges& charges = open(kDelaCruz);
    charges.grdTable->setTextMatrix(1, Department, QStringLiteral("GC"));
    charges.grdTable->setTextMatrix(1, Code, QStringLiteral("901"));
    charges.grdTable->setTextMatrix(1, Description, QStringLiteral("NURSING CARE SERVICE"));
    charges.grdTable->setTextMatrix(1, Amount, QStringLiteral("180.00"));
    ASSERT_TRUE(charges.isUncommitted());
    select({});
    pick(QStringLiteral("R000150"));
    messages->expect(QStringLiteral("Post Charges holds charges for"));
    list().cmdProcess_Click();
    EXPECT_TRUE(Forms::isLoaded<frmNursingRequest>());
    EXPECT_EQ(Forms::get<frmPostCharges>().txtId->text(), kDelaCruz.IDNum);
    EXPECT_EQ(Forms::get<frmPostCharges>().grdTable->TextMatrix(1, Code), QStringLiteral("901"));
    EXPECT_FALSE(G.NurseRequestMode);
}

TEST_F(NursingRequestTest, AnEmptyPostChargesIsLoadedAfreshForTheRequestsPatient)
{
    open(kDelaCruz);
    pick(QStringLiteral("R000150"));
    list().cmdProcess_Click();
    frmPostCharges& f = Forms::get<frmPostCharges>();
    EXPECT_EQ(f.txtId->text(), QStringLiteral("26000171"));
    EXPECT_EQ(gridRequests(f), QStringList({"R000150"}));
    // D'ANGELO, the doctor of the request.
    EXPECT_EQ(f.txtDoctor->text(), QStringLiteral("D'ANGELO, MARCO"));
}

// Revoked by the ward or charged by another workstation since the list was read: the
// Process button opens nothing and says why.
TEST_F(NursingRequestTest, ARequestGoneSinceTheListLoadedOpensNothingSaysWhyAndLeavesTheModeOff)
{
    for (const char* gone : {"RecordStatus = 'R'", "RecordStatus = 'X', ReferenceNum = 'G001042C'"}) {
        SCOPED_TRACE(gone);
        exec(QStringLiteral("UPDATE Station..tbNurseCommunicationFile SET RecordStatus = NULL, ReferenceNum = NULL "
                            "WHERE RequestNum = 'R000150'"));
        list().cmdRefresh->click();
        pick(QStringLiteral("R000150"));
        exec(QStringLiteral("UPDATE Station..tbNurseCommunicationFile SET %1 WHERE RequestNum = 'R000150'")
                 .arg(QLatin1String(gone)));
        messages->expect(QStringLiteral("Request R000150 (MINOR SUTURING) of BAUTISTA, CARMEN VILLANUEVA was revoked "
                                        "or charged since the list was read: there is nothing of it left to charge."));
        list().cmdProcess->click();
        EXPECT_EQ(messages->pending(), 0);
        EXPECT_FALSE(Forms::isLoaded<frmNursingRequest>());
        EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());
        EXPECT_FALSE(G.NurseRequestMode);
        EXPECT_EQ(CurrentSelectedPatient().IDNum, QStringLiteral("26000171"));
    }
}

// The request picked is revoked by another workstation, and the doctor's other requests of
// the patient are still pending (one of them the same oxygen): Post Charges opens with
// those, and the clerk is told that the one picked is gone.
TEST_F(NursingRequestTest, ARequestGoneSinceTheListLoadedIsToldOfWhenItsSiblingsOpen)
{
    list().show();
    pick(QStringLiteral("R000151"));
    ASSERT_EQ(requests::revokePendingRequest(QStringLiteral("R000151"), QStringLiteral("1001"), QStringLiteral("26000152"),
                                             QStringLiteral("902")),
              requests::DepartmentRevoke::Revoked);
    messages->expect(QStringLiteral("Request R000151 (OXYGEN PER HOUR) of GARCIA, ELENA LIM was revoked or charged "
                                    "since the list was read: there is nothing of it left to charge."));
    QTest::mouseClick(list().cmdProcess, Qt::LeftButton);
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_FALSE(Forms::isLoaded<frmNursingRequest>());
    ASSERT_TRUE(Forms::isLoaded<frmPostCharges>());
    frmPostCharges& f = Forms::get<frmPostCharges>();
    EXPECT_TRUE(G.NurseRequestMode);
    EXPECT_EQ(f.txtId->text(), QStringLiteral("26000152"));
    EXPECT_EQ(gridRequests(f), (QStringList{QStringLiteral("R000148"), QStringLiteral("R000149")}));
    EXPECT_EQ(status(QStringLiteral("R000151")).left(1), QStringLiteral("R"));
}

// One user revokes a request while another has it in Post Charges: the revoke wins, the
// save is refused whole and says why.
TEST_F(NursingRequestTest, ARequestRevokedAfterTheHandOverIsNotCharged)
{
    pick(QStringLiteral("R000151"));
    list().cmdProcess_Click();
    frmPostCharges& f = Forms::get<frmPostCharges>();
    ASSERT_EQ(requests::revokePendingRequest(QStringLiteral("R000149"), QStringLiteral("1001"), QStringLiteral("26000152"),
                                             QStringLiteral("902")),
              requests::DepartmentRevoke::Revoked);
    messages->expect(QStringLiteral("The ward request R000149 (OXYGEN PER HOUR) was revoked after it was handed over"));
    f.cmdSave_Click();
    EXPECT_TRUE(Forms::isLoaded<frmPostCharges>());
    EXPECT_EQ(status(QStringLiteral("R000148")), QStringLiteral("/"));
    EXPECT_EQ(status(QStringLiteral("R000149")).left(1), QStringLiteral("R"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE IDNum = '26000152'")).toInt(), 0);
}

TEST_F(NursingRequestTest, RevokeAndPrintActOnAListedRequestOnly)
{
    G.CurrentUser->employeecode = QStringLiteral("9999"); // no revenue: an empty list
    frmNursingRequest& l = list();
    ASSERT_EQ(l.grdRequest->Rows(), 1);
    l.grdRequest_Click();
    EXPECT_FALSE(l.cmdCancel->isEnabled());
    EXPECT_TRUE(l.cmdProcess->isEnabled());
    int enter = 13;
    l.cmdCancel_Click();
    l.Command1_Click();
    l.cmdProcess_Click();
    l.grdRequest_KeyPress(enter);
    EXPECT_TRUE(messages->shown().isEmpty());
    EXPECT_TRUE(dialogs->shownClasses().isEmpty());
    EXPECT_TRUE(Forms::isLoaded<frmNursingRequest>());
}

TEST_F(NursingRequestTest, RevokeAsksThenRevokesOrSaysWhoWasFirst)
{
    pick(QStringLiteral("R000150"));
    messages->expect(QStringLiteral("Are you sure to revoke the request?"), vbNo);
    list().cmdCancel_Click();
    EXPECT_EQ(messages->shown().back().title, QStringLiteral("Notification"));
    EXPECT_GT(rowOf(QStringLiteral("R000150")), 0);

    pick(QStringLiteral("R000150"));
    messages->expect(QStringLiteral("Are you sure to revoke the request?"), vbYes);
    messages->expect(QStringLiteral("Request has been revoked."));
    list().cmdCancel_Click();
    EXPECT_EQ(rowOf(QStringLiteral("R000150")), -1);
    EXPECT_EQ(status(QStringLiteral("R000150")), QStringLiteral("R/"));

    // Charged on another workstation since the list was loaded.
    pick(QStringLiteral("R000148"));
    exec(QStringLiteral("UPDATE Station..tbNurseCommunicationFile SET RecordStatus = 'X' WHERE RequestNum = 'R000148'"));
    messages->expect(QStringLiteral("Are you sure to revoke the request?"), vbYes);
    messages->expect(QStringLiteral("already been charged"));
    list().cmdCancel_Click();
    EXPECT_EQ(status(QStringLiteral("R000148")), QStringLiteral("X/"));
}

TEST_F(NursingRequestTest, TheRequestFormPrintsTheRowsRequestAndIsAudited)
{
    pick(QStringLiteral("R000150"));
    QString text;
    dialogs->expect(QStringLiteral("frmReportViewer"), [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Nurse Request Form"));
        text = G.CurrentReport->render().allText();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
    list().Command1_Click();
    for (const char* part : {"R000150", "MINOR SUTURING", "BAUTISTA,  CARMEN  VILLANUEVA", "BREVANTA GENERAL HOSPITAL",
                             "D'ANGELO", "JUAN B. DELA CRUZ"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks = ?"),
                     {QStringLiteral("Print Communication Request for Patient : BAUTISTA,  CARMEN  VILLANUEVA; ")})
                  .toInt(),
              1);
}

TEST_F(NursingRequestTest, APatientWithFiveHundredRequestsIsHandedOverAndChargedWhole)
{
    for (int i = 0; i < 500; ++i)
        seeds::WardRequest(db())
            .requestNum(QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')))
            .patient("00012428", "26000171")
            .item("GC", "902", "OXYGEN PER HOUR")
            .amount(145.0)
            .doctor("104")
            .insert();
    pick(QStringLiteral("M000"));
    list().cmdProcess_Click();
    frmPostCharges& f = Forms::get<frmPostCharges>();
    ASSERT_EQ(gridRequests(f).size(), 501);
    closeViewer();
    f.cmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile WHERE IDNum = '26000171' "
                                    "AND RecordStatus = 'X'"))
                  .toInt(),
              501);
}

// A hand-over that fails on its way (a dropped connection, or a time-out in the rate
// procedure once Post Charges is open) is told and leaves nothing behind: the next Post
// Charges the clerk opens is a plain one, and its charge is stored under the doctor typed.
TEST_F(NursingRequestTest, AHandOverThatFailsLeavesNoNurseRequestModeBehind)
{
    struct Case {
        const char* proc;
        const char* error;
    };
    const Case cases[] = {
        {"CLinical_Area..spGeneric_LoadExamEntry", "Communication link failure"},
        {"Build_File..spBuild_GetItemRate", "Lock request time out period exceeded."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proc);
        const QString proc = QString::fromLatin1(c.proc);
        const ProcStandIn real = *ProcRegistry::find(proc);
        const QString error = QString::fromLatin1(c.error);
        ProcRegistry::add(proc, [error](Connection&, const QVariantList&) -> Recordset {
            throw DbError(QStringLiteral("execute"), error);
        });
        pick(QStringLiteral("R000151")); // GARCIA's, doctor 103; her company's rates are read
        messages->expect(error);
        list().cmdProcess->click(); // through the handler boundary, as the button does
        ProcRegistry::add(proc, real);
        EXPECT_FALSE(Forms::isLoaded<frmNursingRequest>());
        EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());
        EXPECT_FALSE(G.NurseRequestMode);

        frmPostCharges& f = open(kGarcia);
        EXPECT_FALSE(f.NurseRequestMode());
        ASSERT_TRUE(f.txtDoctorID->isEnabled());
        EXPECT_EQ(f.txtDoctorID->text(), QString());
        f.show();
        f.txtDoctorID->setFocus();
        QTest::keyClicks(f.txtDoctorID, QStringLiteral("101"));
        f.grdTable->setTextMatrix(1, Department, QStringLiteral("GC"));
        f.grdTable->setTextMatrix(1, Code, QStringLiteral("901"));
        f.grdTable->setTextMatrix(1, Description, QStringLiteral("NURSING CARE SERVICE"));
        f.grdTable->setTextMatrix(1, Price, QStringLiteral("180.00"));
        f.grdTable->setTextMatrix(1, Quantity, QStringLiteral("1"));
        f.grdTable->setTextMatrix(1, Amount, QStringLiteral("180.00"));
        closeViewer();
        f.cmdSave_Click();
        ASSERT_FALSE(Forms::isLoaded<frmPostCharges>()) << "not saved";
        EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT DoctorID) FROM Clinical_Area..tbGenericMaster "
                                        "WHERE IDNum = '26000152'"))
                      .toString(),
                  QStringLiteral("101"));
        EXPECT_EQ(status(QStringLiteral("R000151")), QStringLiteral("/"));
        exec(QStringLiteral("DELETE FROM Clinical_Area..tbGenericMaster WHERE IDNum = '26000152'"));
    }
}

// A typed order the ward could not price (an x-ray for a patient in a class G/H room is
// stored without an amount) comes priced as Post Charges prices the item typed for the
// patient. Where it has no price for her (a company that agreed no rate for it), Save's
// refusal puts the editor on its price, and the price typed there charges the request.
TEST_F(NursingRequestTest, ARequestSentWithoutAnAmountIsPricedOrItsPriceIsTyped)
{
    useStartupComponents();
    f = &open(kBautista);
    f->show();
    editAt(1, Department);
    typeEnter(QStringLiteral("XR"));
    typeEnter(QStringLiteral("105"));
    const QString typedPrice = at(1, Price);
    ASSERT_FALSE(data::Money::fromText(typedPrice).isZero());
    f->Unload();

    seeds::WardRequest(db()).requestNum("R000191").patient("00012428", "26000171").item("XR", "105", "PORTABLE X-RAY")
        .amount(QVariant()).doctor("101").insert();
    list().cmdRefresh_Click();
    pick(QStringLiteral("R000191"));
    list().cmdProcess_Click();
    f = &Forms::get<frmPostCharges>();
    ASSERT_EQ(gridRequests(*f), QStringList({"R000191"}));
    EXPECT_EQ(at(1, Price), typedPrice);
    EXPECT_EQ(at(1, Amount), typedPrice);
    closeViewer();
    f->cmdSave_Click();
    EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());
    EXPECT_EQ(status(QStringLiteral("R000191")).left(2), QStringLiteral("X/"));

    // GARCIA's company lets extra items be charged at its agreed rates and agreed none
    // for these: 0.00, refused at Save with the editor on the price, whether the item's
    // price may be changed (the x-ray) or is fixed (the platelet count).
    struct Case {
        const char* request;
        const char* department;
        const char* code;
        const char* description;
    };
    const Case cases[] = {
        {"R000192", "XR", "105", "PORTABLE X-RAY"},
        {"R000193", "LB", "1002", "PLATELET COUNT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const QString request = QString::fromLatin1(c.request);
        seeds::WardRequest(db()).requestNum(request).patient("00012402", "26000152")
            .item(c.department, c.code, c.description).amount(QVariant()).doctor("101").insert();
        list().cmdRefresh_Click();
        pick(request);
        list().cmdProcess_Click();
        f = &Forms::get<frmPostCharges>();
        f->show();
        ASSERT_EQ(gridRequests(*f), QStringList({request}));
        EXPECT_EQ(at(1, Amount), QStringLiteral("0.00"));
        messages->expect(QStringLiteral("Can't Save Zero/Blank Amount...\n\nRow 1: %1 %2 %3")
                             .arg(QLatin1String(c.department), QLatin1String(c.code), QLatin1String(c.description)));
        f->cmdSave_Click();
        ASSERT_TRUE(Forms::isLoaded<frmPostCharges>());
        ASSERT_TRUE(f->txtEntry->isVisible());
        EXPECT_EQ(f->Entry->editRow(), 1);
        EXPECT_EQ(f->Entry->editCol(), Price);
        typeEnter(QStringLiteral("500"));
        EXPECT_EQ(at(1, Department), QString::fromLatin1(c.department));
        EXPECT_EQ(at(1, Price), QStringLiteral("500.00"));
        EXPECT_EQ(at(1, Amount), QStringLiteral("500.00"));
        closeViewer();
        f->cmdSave_Click();
        EXPECT_FALSE(Forms::isLoaded<frmPostCharges>());
        const QString slip = status(request).section(u'/', 1);
        ASSERT_FALSE(slip.isEmpty()) << "not saved";
        EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Clinical_Area..tbGenericMaster WHERE RefNum = ? AND ItemID = ?"),
                         {slip, QString::fromLatin1(c.code)})
                      .toDouble(),
                  500.0);
    }
}

// A request stored with a fraction of a unit: its rounded amount holds no exact unit
// price, so the whole units are charged at the item's own price for the patient, which
// the clerk's message names; the slip charges that.
TEST_F(NursingRequestTest, AFractionOfAUnitIsChargedInWholeUnitsAtTheItemsOwnPrice)
{
    struct Case {
        double asked;
        double price;  // GC 902's price for the patient
        double stored; // the ward's amount, rounded to the centavo
        int charged;
        const char* priceText;
    };
    const Case cases[] = {
        {0.75, 5.50, 4.13, 1, "5.50"},     // read back: 5.51
        {0.1, 120.05, 12.01, 1, "120.05"}, // read back: 120.10
        {0.3, 10.01, 3.00, 1, "10.01"},    // read back: 10.00
        {1.5, 145.00, 217.50, 2, "145.00"},
        {2.333, 33.33, 77.76, 3, "33.33"},
        {0.75, 1125.00, 843.75, 1, "1,125.00"}, // grouped as the grid shows it
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString request = QStringLiteral("R00020%1").arg(n++);
        SCOPED_TRACE(request.toStdString());
        QStringList rates;
        for (const char* kind : {"Rate", "HMORate"})
            for (char letter = 'A'; letter <= 'J'; ++letter)
                rates << QStringLiteral("%1%2 = ?").arg(QLatin1String(kind)).arg(QLatin1Char(letter));
        exec(QStringLiteral("UPDATE Build_File..tbCoOtherRevenue SET %1 WHERE OtherRevenueID = '902'").arg(rates.join(u',')),
             QVariantList(rates.size(), c.price));
        seeds::WardRequest(db()).requestNum(request).patient("00012428", "26000171").item("GC", "902", "OXYGEN PER HOUR")
            .quantity(c.asked).amount(c.stored).doctor("101").insert();
        list().cmdRefresh_Click();
        pick(request);
        messages->expect(QStringLiteral("%1 OXYGEN PER HOUR: %2 asked, %3 charged at %4")
                             .arg(request, data::plainNumber(c.asked), QString::number(c.charged),
                                  QString::fromLatin1(c.priceText)));
        list().cmdProcess_Click();
        EXPECT_EQ(messages->pending(), 0);
        f = &Forms::get<frmPostCharges>();
        ASSERT_EQ(gridRequests(*f), QStringList({request}));
        EXPECT_EQ(f->grdTable->shownText(1, Price), QString::fromLatin1(c.priceText));
        EXPECT_EQ(at(1, Quantity), QString::number(c.charged));
        const data::Money amount = data::Money::fromDouble(c.price).times(c.charged);
        EXPECT_EQ(at(1, Amount), data::formatMoney(amount, data::fmt::Amount));
        closeViewer();
        f->cmdSave_Click();
        const QString slip = status(request).section(u'/', 1);
        ASSERT_FALSE(slip.isEmpty()) << "not saved";
        EXPECT_EQ(data::Money::fromDouble(
                      scalar(QStringLiteral("SELECT Amount FROM Billing..tbBillDailyBill WHERE RefNum = ? AND ItemID = '902'"),
                             {slip})
                          .toDouble()),
                  amount);
    }
}

// The hand-over selects the patient as the main window's name box shows him, the hospital
// number after his name; the questions about the handed-over entries name him alone.
TEST_F(NursingRequestTest, QuestionsAfterAHandOverNameThePatientWithoutHisNumber)
{
    pick(QStringLiteral("R000151"));
    list().cmdProcess_Click();
    ASSERT_EQ(CurrentSelectedPatient().PatName, QStringLiteral("GARCIA,  ELENA  LIM,00012402"));
    frmPostCharges& f = Forms::get<frmPostCharges>();
    messages->expect(QStringLiteral("The entries for GARCIA, ELENA LIM are not saved yet.\nClose Post Charges and discard them?"),
                     vbNo);
    f.closeWindow();
    ASSERT_TRUE(Forms::isLoaded<frmPostCharges>());
    pick(QStringLiteral("R000150"));
    messages->expect(QStringLiteral("Post Charges holds charges for GARCIA, ELENA LIM that are not saved yet."));
    list().cmdProcess_Click();
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_FALSE(messages->texts().join(u'\n').contains(QStringLiteral("00012402")));
}
