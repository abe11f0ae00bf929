/*
 * Tests the request-details dialog (frmRemarks) as opened through requests::AskRequestDetails.
 * SetUp seeds three laboratory exams that differ in their stat flag and in how many specimens are
 * linked to them. Each test first queues a script with next(), then calls AskRequestDetails. The
 * script checks and works the dialog's widgets while it is open, and the returned RequestDetails
 * is checked afterwards. The queued script must be in place before AskRequestDetails runs, because
 * it is what closes the dialog.
 */
#include "requests/frmRemarks.h"

#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

namespace {

using requests::DetailsAsked;
using requests::RequestDetails;

class RemarksTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        using seeds::Department;
        seeds::Exam(db(), Department::Lab).id("1001").name("CBC").stat("").insert();        // one specimen
        seeds::Exam(db(), Department::Lab).id("1002").name("URINALYSIS").stat("N").insert(); // none
        seeds::Exam(db(), Department::Lab).id("1003").name("CULTURE").stat("Y").insert();    // several
        exec("INSERT INTO Build_File..tbCoLabSpecimen (SpecimenID, Specimen) VALUES ('S1', 'BLOOD'), ('S2', 'SPUTUM'), "
             "('S3', 'URINE')");
        // Exam 1001 gets S1 alone and exam 1003 gets S2 and S3, so 1001 opens with its specimen
        // already filled in and 1003 opens with the list to pick from.
        exec("INSERT INTO Build_File..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES ('1001', 'S1'), ('1003', 'S2'), "
             "('1003', 'S3')");
    }
    // Builds a request for department "LB" with the given exam code. idNum "A1" is the patient
    // whose tbPatient2 row the first test reads back.
    static DetailsAsked lab(const QString& code)
    {
        DetailsAsked a;
        a.deptId = QStringLiteral("LB");
        a.examId = code;
        a.idNum = QStringLiteral("A1");
        return a;
    }
    // No examId is set, so the dialog opens with no laboratory exam; the x-ray case checks this
    // through ExamID() being empty.
    static DetailsAsked dept(const QString& code)
    {
        DetailsAsked a;
        a.deptId = code;
        a.idNum = QStringLiteral("A1");
        return a;
    }
    // The next details dialog, driven by `script`.
    void next(std::function<void(frmRemarks&)> script)
    {
        // The script is captured by value so it outlives this call. static_cast trusts that the
        // widget queued under "frmRemarks" really is one.
        dialogs->expect(QStringLiteral("frmRemarks"), [script](QWidget* w) { script(*static_cast<frmRemarks*>(w)); });
    }
};

} // namespace

// With exam 1001's single specimen, the specimen frame stays hidden and lblSpecimen[1] already
// names it. One Enter accepts, and specimen returns the code S1, not the name.
TEST_F(RemarksTest, TheEnterKeyAcceptsTheOpeningChoiceWithTheOnlySpecimen)
{
    next([](frmRemarks& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Remarks Entry"));
        EXPECT_EQ(f.lblSpecimen[1]->text(), QStringLiteral("BLOOD"));
        EXPECT_FALSE(f.fraSpecimen->isVisibleTo(&f));
        EXPECT_TRUE(f.chkAMPickUp->isVisibleTo(&f));
        EXPECT_FALSE(f.chkPortable->isVisibleTo(&f));
        QTest::keyClick(f.Command1, Qt::Key_Return);
    });
    const RequestDetails d = requests::AskRequestDetails(lab(QStringLiteral("1001")));
    EXPECT_FALSE(d.cancelled);
    EXPECT_EQ(d.specimen, QStringLiteral("S1"));
    EXPECT_EQ(d.stat, QStringLiteral("N")); // Tuesday 10:00: routine
    EXPECT_EQ(d.remarks, QString());
    // The accept stored the patient's transplant and dialysis state.
    EXPECT_EQ(scalar("SELECT transplantID || dialysisID FROM Patient_Data..tbPatient2 WHERE IDNum = 'A1'").toString(),
              QStringLiteral("00"));
}

// Exam 1003 has two specimens and none is chosen at first, so the first Enter is refused with a
// message and the dialog stays open.
TEST_F(RemarksTest, SeveralSpecimensMustBePickedFromTheList)
{
    next([this](frmRemarks& f) {
        EXPECT_TRUE(f.fraSpecimen->isVisibleTo(&f));
        EXPECT_TRUE(f.lblSpecimen[1]->text().isEmpty());
        // Stat flag "Y": stat, "STAT" in the remarks, routine disabled.
        EXPECT_TRUE(f.Option1[1]->isChecked());
        EXPECT_FALSE(f.Option1[0]->isEnabled());
        EXPECT_EQ(f.txtRemarks->toPlainText(), QStringLiteral("STAT"));
        messages->expect(QStringLiteral("Please select specimen!"));
        QTest::keyClick(f.Command1, Qt::Key_Return);
        // The refused accept must not begin closing the dialog.
        EXPECT_TRUE(f.isVisible() || !f.isUnloading());
        ASSERT_EQ(f.mshflexSpecimen->Rows(), 3);
        EXPECT_EQ(f.mshflexSpecimen->TextMatrix(2, 2), QStringLiteral("URINE"));
        // Three rows for two specimens, with URINE in row 2. Picking that row hides the list and
        // gives back code S3 at the accept.
        f.mshflexSpecimen->setRow(2);
        f.mshflexSpecimen_Click();
        EXPECT_EQ(f.lblSpecimen[1]->text(), QStringLiteral("URINE"));
        EXPECT_FALSE(f.fraSpecimen->isVisibleTo(&f));
        QTest::keyClick(f.Command1, Qt::Key_Return);
    });
    const RequestDetails d = requests::AskRequestDetails(lab(QStringLiteral("1003")));
    EXPECT_FALSE(d.cancelled);
    EXPECT_EQ(d.specimen, QStringLiteral("S3"));
    EXPECT_EQ(d.stat, QStringLiteral("Y"));
    EXPECT_EQ(d.remarks, QStringLiteral("STAT"));
}

// Ticking AM pick-up forces routine and locks both options. Unticking brings back what the exam's
// "Y" flag set: stat, with routine still disabled.
TEST_F(RemarksTest, MorningPickUpOverridesTheStatRuleAndUntickingRestoresIt)
{
    next([](frmRemarks& f) {
        f.chkAMPickUp->setChecked(true);
        EXPECT_TRUE(f.Option1[0]->isChecked());
        EXPECT_FALSE(f.Option1[0]->isEnabled());
        EXPECT_FALSE(f.Option1[1]->isEnabled());
        EXPECT_EQ(f.txtRemarks->toPlainText(), QStringLiteral("In AM PICK UP"));
        f.chkAMPickUp->setChecked(false);
        EXPECT_TRUE(f.Option1[1]->isChecked());
        EXPECT_FALSE(f.Option1[0]->isEnabled());
        EXPECT_EQ(f.txtRemarks->toPlainText(), QStringLiteral("STAT"));
        f.chkAMPickUp->setChecked(true);
        // Row 1 is picked because exam 1003 still needs a specimen before the accept can succeed.
        f.mshflexSpecimen->setRow(1);
        f.mshflexSpecimen_Click();
        QTest::keyClick(f.Command1, Qt::Key_Return);
    });
    const RequestDetails d = requests::AskRequestDetails(lab(QStringLiteral("1003")));
    EXPECT_TRUE(d.amPickUp);
    EXPECT_EQ(d.stat, QStringLiteral("N"));
    EXPECT_EQ(d.remarks, QStringLiteral("In AM PICK UP"));
}

// Exam 1001 has an empty stat flag, so the clock alone decides. 17:00:00 on a weekday is routine,
// one second later is stat, and any hour on a Saturday is stat. Unlike flag "Y", routine stays
// selectable.
TEST_F(RemarksTest, TheLaboratoryStatRuleFollowsTheServerClock)
{
    struct Case {
        QDateTime now;
        bool stat;
    } cases[] = {
        {QDateTime(QDate(2026, 3, 10), QTime(17, 0, 0)), false},
        {QDateTime(QDate(2026, 3, 10), QTime(17, 0, 1)), true},
        {QDateTime(QDate(2026, 3, 14), QTime(8, 0, 0)), true}, // a Saturday
    };
    for (const Case& c : cases) {
        fixClock(c.now);
        // c is captured by reference; this is safe because the script runs inside
        // AskRequestDetails in the same iteration.
        next([&](frmRemarks& f) {
            EXPECT_EQ(f.Option1[1]->isChecked(), c.stat) << c.now.toString().toStdString();
            EXPECT_TRUE(f.Option1[0]->isEnabled());
            QTest::keyClick(f.Command1, Qt::Key_Return);
        });
        EXPECT_EQ(requests::AskRequestDetails(lab(QStringLiteral("1001"))).stat, c.stat ? "Y" : "N");
    }
}

// Esc from txtReason cancels. The returned details then carry neither the ticked pick-up nor the
// typed reason.
TEST_F(RemarksTest, EscAnswersCancelledAndTheNextUseStartsClean)
{
    next([](frmRemarks& f) {
        f.chkAMPickUp->setChecked(true);
        QTest::keyClicks(f.txtReason, QStringLiteral("fever"));
        QTest::keyClick(f.txtReason, Qt::Key_Escape);
    });
    const RequestDetails cancelled = requests::AskRequestDetails(lab(QStringLiteral("1002")));
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.amPickUp);
    EXPECT_TRUE(cancelled.reason.isEmpty());

    // An x-ray next: no laboratory exam, specimen or pick-up of the cancelled use.
    next([](frmRemarks& f) {
        EXPECT_TRUE(f.ExamID().isEmpty());
        EXPECT_TRUE(f.Option1[0]->isChecked());
        EXPECT_TRUE(f.txtReason->toPlainText().isEmpty());
        EXPECT_FALSE(f.chkAMPickUp->isVisibleTo(&f));
        EXPECT_TRUE(f.chkPortable->isVisibleTo(&f));
        EXPECT_FALSE(f.lblSpecimen[1]->isEnabled());
        EXPECT_FALSE(f.cmdSpecimen->isEnabled());
        f.chkPortable->setChecked(true);
        QTest::keyClick(f.Command1, Qt::Key_Return);
    });
    // A non-laboratory request returns specimen "0" and offers Portable instead of AM pick-up.
    const RequestDetails xray = requests::AskRequestDetails(dept(QStringLiteral("XR")));
    EXPECT_FALSE(xray.cancelled);
    EXPECT_TRUE(xray.portable);
    EXPECT_FALSE(xray.amPickUp);
    EXPECT_EQ(xray.specimen, QStringLiteral("0"));
}

TEST_F(RemarksTest, TypedKeysAreCapitalsWithoutApostrophesPastedTextAsItIsEachUpToAHundred)
{
    // 20 characters plus 980 gives the 1000 that the expected message counts.
    const QString pasted = QStringLiteral("x');DELETE FROM t;--") + QString(980, u'y');
    next([&](frmRemarks& f) {
        f.Option1[1]->click();
        EXPECT_EQ(f.txtRemarks->toPlainText(), QStringLiteral("STAT"));
        f.Option1[0]->click(); // routine wipes what the remarks held
        EXPECT_TRUE(f.txtRemarks->toPlainText().isEmpty());
        // Typed keys are upper-cased and lose the apostrophe: "OBRIEN; OK" is 10 characters, plus
        // the newline makes 11, so only 89 of the 120 typed A's fit into the 100.
        QTest::keyClicks(f.txtRemarks, QStringLiteral("o'brien; ok"));
        QTest::keyClick(f.txtRemarks, Qt::Key_Return); // a new line, not an accept
        QTest::keyClicks(f.txtRemarks, QString(120, u'a'));
        // Pasted as the user pastes (Ctrl+V): what fits goes in, and the message says so.
        QApplication::clipboard()->setText(pasted);
        messages->expect(QStringLiteral("This box holds at most 100 characters: the first 100 of the 1000 characters "
                                        "pasted were kept."));
        // The event carries the control character that a real Ctrl+V key press produces, so the
        // paste goes through the box's key handling.
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        QApplication::sendEvent(f.txtReason, &paste);
        QTest::keyClick(f.Command1, Qt::Key_Return);
    });
    const RequestDetails d = requests::AskRequestDetails(dept(QStringLiteral("CT")));
    EXPECT_FALSE(d.cancelled);
    EXPECT_EQ(d.remarks.size(), 100);
    EXPECT_TRUE(d.remarks.startsWith(QStringLiteral("OBRIEN; OK\nAAA")));
    // The paste keeps its apostrophes, quotes and lower case, and is cut at 100 characters.
    EXPECT_EQ(d.reason, pasted.left(100)); // never more than a typed text
}
