#include "requests/rules/OrderSheet.h"

#include "tests/requests/rules/TableGrid.h"
#include "tests/support/TestSupport.h"

using namespace requests;

namespace {

// The pick step on a sheet of two grids in memory, for an in-patient with nothing
// requested before.
class OrderSheetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sheet.patient.idNum = QStringLiteral("A1");
        sheet.patient.roomClass = QStringLiteral("D");
        sheet.transplantCode = QStringLiteral("1");
    }
    // The CT exam 301 as a pick window ticks it, or the x-ray 301 as the request window's
    // list does.
    static ExamPick pick(bool byItem)
    {
        ExamPick p;
        p.exam.department = byItem ? QStringLiteral("CT") : QStringLiteral("XR");
        p.exam.code = QStringLiteral("301");
        p.exam.description = QStringLiteral("Ct brain");
        p.exam.list = byItem ? QStringLiteral("lstListCT") : QStringLiteral("lstListXray");
        p.exam.item = QStringLiteral("Ct brain ... CT  301");
        p.exam.index = QStringLiteral("0");
        p.checkDepartment = p.exam.department;
        p.byItem = byItem;
        return p;
    }
    // The details dialog: each question kept, answered as `answer` says.
    AskDetails dialog(const RequestDetails& answer)
    {
        return [this, answer](const DetailsAsked& a) {
            asked << a;
            return answer;
        };
    }

    TableGrid orders{kOrderCols};
    TableGrid profiles{kProfileCols};
    OrderSheet sheet{orders, profiles};
    QVector<DetailsAsked> asked;
};

} // namespace

// The details are asked for the sheet's patient with its codes; the price only once they
// are accepted, whose codes the sheet keeps. Esc orders nothing and changes no code.
TEST_F(OrderSheetTest, ThePriceFollowsAcceptedDetailsWhoseCodesTheSheetKeeps)
{
    int priced = 0;
    ExamPick p = pick(true);
    p.price = [&] {
        ++priced;
        return QStringLiteral(" 4500");
    };
    EXPECT_EQ(pickExam(sheet, p, dialog(RequestDetails{})), Picked::Kept); // Esc
    EXPECT_EQ(priced, 0);
    EXPECT_EQ(sheet.count(), 0);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].idNum, QStringLiteral("A1"));
    EXPECT_EQ(asked[0].deptId, QStringLiteral("CT"));
    EXPECT_EQ(asked[0].examId, QString());
    EXPECT_EQ(asked[0].transplantCode, QStringLiteral("1"));

    RequestDetails accepted;
    accepted.cancelled = false;
    accepted.transplantCode = QStringLiteral("0");
    accepted.dialysisCode = QStringLiteral("2");
    EXPECT_EQ(pickExam(sheet, p, dialog(accepted)), Picked::Added);
    EXPECT_EQ(priced, 1);
    EXPECT_EQ(orders.text(1, ocAmount), QStringLiteral(" 4500"));
    EXPECT_EQ(orders.text(1, ocDialysis), QStringLiteral("2"));
    EXPECT_EQ(sheet.transplantCode, QStringLiteral("0"));
    EXPECT_EQ(sheet.dialysisCode, QStringLiteral("2"));
}

// An exam ordered already: a pick window's tick whose own row is there stands without a
// word; the request window's list refuses any order of the code, from whatever list.
TEST_F(OrderSheetTest, ARepeatStandsInAPickWindowAndIsRefusedInAList)
{
    RequestDetails accepted;
    accepted.cancelled = false;
    ASSERT_EQ(pickExam(sheet, pick(true), dialog(accepted)), Picked::Added);

    EXPECT_EQ(pickExam(sheet, pick(true), dialog(accepted)), Picked::Kept);
    EXPECT_EQ(messages->shown().size(), 0);
    messages->expect(QStringLiteral("Examination is already in the Orders List!"));
    EXPECT_EQ(pickExam(sheet, pick(false), dialog(accepted)), Picked::Refused);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(sheet.count(), 1);

    // Unticked, each finds only its own order: the list's x-ray 301 leaves the CT's.
    unpickExam(sheet, pick(false));
    EXPECT_EQ(sheet.count(), 1);
    unpickExam(sheet, pick(true));
    EXPECT_EQ(sheet.count(), 0);
}
