// A clerk's whole pass through cash assessment: typed into the assessment window, saved
// from it, then found, reprinted and revoked in the status list. Each window is tested on
// its own elsewhere; this catches what only shows when one hands over to the next.
#include "assessment/frmAssessStatus.h"
#include "assessment/frmAssessmentEntry.h"
#include "assessment/rules/AssessmentStatus.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/clsDrug.h"
#include "platform/DrugPickList.h"
#include "platform/clsCodeSearch.h"
#include "pricing/frmChargeSlipNo.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/support/DemoPatients.h"
#include "ui/FlexGrid.h"
#include "ui/ListGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace assessment;

namespace {

class AssessmentFlowTest : public CashAssessmentTest {
protected:
    void SetUp() override
    {
        CashAssessmentTest::SetUp();
        G.CodeSearch = std::make_shared<clsCodeSearch>();
        G.CodeSearch->Initialize_Classes();
        G.Drug = std::make_shared<clsDrug>();
        G.DrugList = std::make_shared<clsListDrugs>();
    }
    frmAssessmentEntry& openEntry()
    {
        patients::select(kDelaCruz);
        frmAssessmentEntry& f = Forms::get<frmAssessmentEntry>();
        f.Form_Activate();
        QTest::keyClick(f.txtDoctorID, Qt::Key_Return);
        return f;
    }
    static void entries(frmAssessmentEntry& f, const QStringList& typed)
    {
        for (const QString& t : typed) {
            QTest::keyClicks(f.txtEntry, t);
            QTest::keyClick(f.txtEntry, Qt::Key_Return);
        }
    }
    // Saves the assessment as the clerk does and answers the number the slip-number box
    // showed (the box confirmed with OK).
    QString saveAndConfirmNumber(frmAssessmentEntry& f)
    {
        QString number;
        dialogs->expect(QStringLiteral("frmChargeSlipNo"), [&](QWidget* w) {
            number = static_cast<frmChargeSlipNo*>(w)->lblChargeslip->text();
            static_cast<frmChargeSlipNo*>(w)->cmdOk_Click();
        });
        f.cmdSave->click();
        processEvents();
        return number;
    }
    static QList<int> rowsOf(frmAssessStatus& s, const QString& number)
    {
        QList<int> rows;
        for (int r = 1; r < s.grdTable->Rows(); ++r)
            if (s.grdTable->TextMatrix(r, StatusColumn::Number) == number)
                rows << r;
        return rows;
    }
};

TEST_F(AssessmentFlowTest, AnAssessmentSavedFromTheWindowIsListedPendingAndCanBeRevoked)
{
    frmAssessmentEntry& f = openEntry();
    entries(f, {QStringLiteral("XR"), QStringLiteral("101"), QStringLiteral("2"), QStringLiteral("MD"),
                QStringLiteral("101"), QStringLiteral("500")});
    ASSERT_EQ(f.txtGross->text(), QStringLiteral("1200.00"));

    const QString number = saveAndConfirmNumber(f);
    ASSERT_EQ(number, QStringLiteral("GC1004"));
    EXPECT_FALSE(Forms::isLoaded<frmAssessmentEntry>());

    frmAssessStatus& s = Forms::get<frmAssessStatus>();
    const QList<int> rows = rowsOf(s, number);
    ASSERT_EQ(rows.size(), 2);
    QStringList amounts;
    for (int r : rows) {
        EXPECT_EQ(s.grdTable->TextMatrix(r, StatusColumn::Status).trimmed(), QStringLiteral("PENDING"));
        EXPECT_EQ(s.grdTable->TextMatrix(r, StatusColumn::PatientName), QStringLiteral("DELA CRUZ, JOSE"));
        amounts << s.grdTable->TextMatrix(r, StatusColumn::Amount);
    }
    amounts.sort();
    EXPECT_EQ(amounts, (QStringList{QStringLiteral("500.00"), QStringLiteral("700.00")}));

    s.grdTable->setRow(rows.first());
    s.grdTable_Click();
    ASSERT_TRUE(s.cmdRevoke->isEnabled());
    messages->expect(QStringLiteral("Are you sure to revoke the assessment entry?"), vbYes);
    messages->expect(QStringLiteral("Assessment has been revoked."));
    s.cmdRevoke_Click();
    EXPECT_EQ(messages->pending(), 0);
    int revoked = 0;
    for (int r : rowsOf(s, number))
        revoked += s.grdTable->TextMatrix(r, StatusColumn::Status).trimmed() == QLatin1String("REVOKED");
    EXPECT_EQ(revoked, 1);
}

// An exam added to its catalogue after the others (the lipid profile's members) keeps
// its own name from the grid to the stored line and the status list.
TEST_F(AssessmentFlowTest, ALipidProfileMemberIsSavedAndListedUnderItsOwnName)
{
    frmAssessmentEntry& f = openEntry();
    entries(f, {QStringLiteral("LB"), QStringLiteral("2005"), QStringLiteral("1")});
    ASSERT_EQ(f.grdTable->TextMatrix(1, ChargeGridRow::Description), QStringLiteral("TOTAL CHOLESTEROL"));
    const QString number = saveAndConfirmNumber(f);
    ASSERT_FALSE(number.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Description FROM Billing..tbCashAssessment WHERE RefNum = ?"), {number}).toString(),
              QStringLiteral("TOTAL CHOLESTEROL"));
    frmAssessStatus& s = Forms::get<frmAssessStatus>();
    const QList<int> rows = rowsOf(s, number);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(s.grdTable->TextMatrix(rows.first(), StatusColumn::Description), QStringLiteral("TOTAL CHOLESTEROL"));
}

// The clerk picks the row to delete by clicking its description (a locked cell) and
// types on into the editor, which stayed on the new row: what is typed lands in that
// row and nothing changes in the row above.
TEST_F(AssessmentFlowTest, TypingAfterDeletingARowFillsTheEditorsRowNotTheRowAbove)
{
    using namespace ChargeGridRow;
    frmAssessmentEntry& f = openEntry();
    entries(f, {QStringLiteral("LB"), QStringLiteral("1002"), QStringLiteral("2"), QStringLiteral("XR"),
                QStringLiteral("104"), QStringLiteral("1")});
    ASSERT_EQ(f.grdTable->Rows(), 4);

    f.grdTable->setRow(1);
    f.grdTable->setCol(Description);
    emit f.grdTable->Click();
    messages->expect(QStringLiteral("Are you sure to delete the request?"), vbYes);
    f.cmdDelete_Click();
    ASSERT_EQ(f.grdTable->Rows(), 3);

    entries(f, {QStringLiteral("MD"), QStringLiteral("101"), QStringLiteral("500")});
    EXPECT_EQ(f.grdTable->TextMatrix(1, Department), QStringLiteral("XR"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, Quantity), QStringLiteral("1"));
    EXPECT_EQ(f.grdTable->TextMatrix(1, Amount), QStringLiteral("400.00"));
    EXPECT_EQ(f.grdTable->TextMatrix(2, Department), QStringLiteral("MD"));
    EXPECT_EQ(f.grdTable->TextMatrix(2, Code), QStringLiteral("101"));
    EXPECT_EQ(f.grdTable->TextMatrix(2, Amount), QStringLiteral("500.00"));
    EXPECT_EQ(f.txtGross->text(), QStringLiteral("900.00"));
    EXPECT_EQ(messages->pending(), 0);
}

// A program started without the code-search component tells the clerk so when a doctor's
// fee code is typed, instead of failing; the row keeps no doctor.
TEST_F(AssessmentFlowTest, ADoctorsFeeCodeWithoutTheCodeSearchComponentSaysSo)
{
    using namespace ChargeGridRow;
    frmAssessmentEntry& f = openEntry();
    G.CodeSearch.reset();
    messages->expect(QStringLiteral("The code search component is not available."));
    entries(f, {QStringLiteral("MD"), QStringLiteral("101")});
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(f.grdTable->TextMatrix(1, Department), QStringLiteral("MD"));
    EXPECT_FALSE(f.grdTable->TextMatrix(1, Description).startsWith(QStringLiteral("(PF)")));
}

} // namespace
