// The discharge notice list and the clearing window on the demo hospital, as a GC user
// works them after the character's announcement.
#include "requests/frmClearPatient.h"
#include "requests/frmDischargeNotice.h"

#include "data/Globals.h"
#include "platform/clsCurrentUser.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Each case signs in the demo clerk and then sets the employee name and the GC revenue code, which
// the clearing window shows as the clearer and saves the clearance under.
class DischargeNoticeTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInDemoClerk();
        G.CurrentUser->Employeename = QStringLiteral("JUAN B. DELA CRUZ");
        G.CurrentRevenueCode = QStringLiteral("GC");
    }
    // Scans every row and makes current each one whose third column holds idNum, so the last match
    // wins; with no match the current item stays as it was.
    static void pick(frmDischargeNotice* list, const QString& idNum)
    {
        for (int i = 0; i < list->lvwRequest->topLevelItemCount(); ++i)
            if (list->lvwRequest->topLevelItem(i)->text(2) == idNum)
                list->lvwRequest->setCurrentItem(list->lvwRequest->topLevelItem(i));
    }
};

} // namespace

TEST_F(DischargeNoticeTest, APatientWithPendingRequestsIsRefusedAndTheListStaysOpen)
{
    // Collects each on/off call the list makes through the callback given to Ask, so the test can
    // see the order of those calls around the window's life.
    QStringList poll;
    dialogs->expect(QStringLiteral("frmDischargeNotice"), [&](QWidget* w) {
        auto* list = static_cast<frmDischargeNotice*>(w);
        // "off" is already recorded when the list opens; "on" follows only once Ask has returned.
        EXPECT_EQ(poll, QStringList({"off"}));
        ASSERT_EQ(list->lvwRequest->topLevelItemCount(), 2);
        EXPECT_EQ(list->lvwRequest->headerItem()->text(4), QStringLiteral("Notice Time"));
        // Nothing chosen: nothing happens.
        list->cmdSelect_Click();
        // REYES, MARIA still has a GC request waiting.
        pick(list, QStringLiteral("26000131"));
        // The message is scripted before the double-click that raises it, so that
        // messages->shown() can then be checked for its title.
        messages->expect(QStringLiteral("Sorry, but you cannot clear patient with pending requests."));
        list->lvwRequest_DblClick();
        EXPECT_EQ(messages->shown().back().title, QStringLiteral("With Pending"));
        // The refusal leaves Valid false while IdNum still holds the refused patient, and the list
        // stays open for another pick.
        EXPECT_FALSE(list->Valid);
        EXPECT_EQ(list->IdNum, QStringLiteral("26000131"));
        // Enter on the highlighted notice selects it, as the button does.
        pick(list, QStringLiteral("26000184"));
        // Focus is given first so that the Return key reaches the list itself, not whichever
        // control held focus before.
        list->lvwRequest->setFocus();
        QTest::keyClick(list->lvwRequest, Qt::Key_Return);
    });
    // Ask returns only after the scripted dialog closes, and the choice it returns carries the
    // notice that Enter selected.
    const frmDischargeNotice::Choice choice =
        frmDischargeNotice::Ask(nullptr, [&](bool on) { poll << (on ? QStringLiteral("on") : QStringLiteral("off")); });
    EXPECT_TRUE(choice.Valid);
    EXPECT_EQ(choice.IdNum, QStringLiteral("26000184"));
    EXPECT_EQ(poll, QStringList({"off", "on"}));

    dialogs->expect(QStringLiteral("frmDischargeNotice"), [&](QWidget* w) {
        auto* list = static_cast<frmDischargeNotice*>(w);
        pick(list, QStringLiteral("26000184"));
        list->cmdClose_Click();
    });
    // Close returns an invalid choice with an empty IdNum even though a row was picked, so a
    // highlighted row alone chooses nothing.
    const frmDischargeNotice::Choice closed = frmDischargeNotice::Ask(nullptr);
    EXPECT_FALSE(closed.Valid);
    EXPECT_EQ(closed.IdNum, QString());
}

TEST_F(DischargeNoticeTest, ClearingSavesTheRemarksThenTheNoticeShowsReadOnly)
{
    dialogs->expect(QStringLiteral("frmClearPatient"), [&](QWidget* w) {
        auto* f = static_cast<frmClearPatient*>(w);
        EXPECT_EQ(f->txtSname->text(), QStringLiteral("AQUINO"));
        EXPECT_TRUE(f->txtSname->isReadOnly());
        EXPECT_EQ(f->txtClearDate->text(), QStringLiteral("For clearing"));
        EXPECT_EQ(f->txtClearedBy->text(), QStringLiteral("(1002) JUAN B. DELA CRUZ"));
        EXPECT_EQ(f->txtDischargeNurse->text(), QStringLiteral("ANA L. GARCIA"));
        f->txtClearRemarks->setPlainText(QStringLiteral("Patient's bill settled"));
        messages->expect(QStringLiteral("Patient has been cleared for discharge."));
        f->cmdSave_Click();
    });
    frmClearPatient::ShowFor(nullptr, QStringLiteral("26000184"));
    // The apostrophe typed in the remarks is read back from the table as a backtick.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ClearRemarks FROM Station..tbNurseDischargeClearance WHERE IdNum = '26000184' "
                                    "AND RevenueID = 'GC'"))
                  .toString(),
              QStringLiteral("Patient`s bill settled"));

    // Opening the same notice again finds it cleared, so the window is read-only: Save is off,
    // Ignore reads Close, ClearedBy holds only the code, and the date replaces "For clearing".
    dialogs->expect(QStringLiteral("frmClearPatient"), [&](QWidget* w) {
        auto* f = static_cast<frmClearPatient*>(w);
        EXPECT_FALSE(f->cmdSave->isEnabled());
        EXPECT_EQ(f->cmdIgnore->text(), QStringLiteral("&Close"));
        EXPECT_TRUE(f->txtClearRemarks->isReadOnly());
        EXPECT_EQ(f->txtClearedBy->text(), QStringLiteral("1002"));
        EXPECT_NE(f->txtClearDate->text(), QStringLiteral("For clearing"));
        f->cmdIgnore_Click();
    });
    frmClearPatient::ShowFor(nullptr, QStringLiteral("26000184"));
}

TEST_F(DischargeNoticeTest, ANoticeNotFoundCannotBeSaved)
{
    dialogs->expect(QStringLiteral("frmClearPatient"), [&](QWidget* w) {
        auto* f = static_cast<frmClearPatient*>(w);
        EXPECT_FALSE(f->cmdSave->isEnabled());
        EXPECT_TRUE(f->txtAdmNo->text().isEmpty());
        f->cmdSave_Click(); // a disabled Save does nothing
        f->cmdIgnore_Click();
    });
    frmClearPatient::ShowFor(nullptr, QStringLiteral("26999999"));
    // No user log with a "Clear Patient" remark proves that no save ran for the unknown number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE 'Clear Patient%'"))
                  .toInt(),
              0);
}

// The admission and room numbers stand beside the admission date, which takes the
// column's room: each still shows whole at the window's own size.
TEST_F(DischargeNoticeTest, TheNumbersShowWholeBesideTheDates)
{
    dialogs->expect(QStringLiteral("frmClearPatient"), [&](QWidget* w) {
        auto* f = static_cast<frmClearPatient*>(w);
        // The form is shown and events are processed so that the layout gives the boxes their real
        // widths before they are measured.
        f->show();
        processEvents();
        f->txtRoomNo->setText(QStringLiteral("ICU-10-B")); // longer than the demo's rooms
        for (QLineEdit* box : {f->txtAdmNo, f->txtRoomNo, f->txtAdmDate}) {
            ASSERT_FALSE(box->text().isEmpty()) << box->objectName().toStdString();
            // Each box must fit its text's pixel width with at least 8 pixels to spare.
            EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->text()) + 8)
                << box->objectName().toStdString() << " " << box->text().toStdString();
        }
        f->cmdIgnore_Click();
    });
    frmClearPatient::ShowFor(nullptr, QStringLiteral("26000184"));
}
