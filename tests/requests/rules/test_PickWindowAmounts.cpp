#include "requests/rules/ExamPicks.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

using namespace requests;

namespace {

class PickWindowAmountTest : public DbTest {};

// A pick window prices its exam for the room class through its amount procedure (the
// department's own for physical therapy, the ward's for the others), and a special
// patient (rate class F) at the catalogue's special rate.
TEST_F(PickWindowAmountTest, TheRoomClassPriceOrTheSpecialRate)
{
    seeds::Room(db()).id("305").roomClass("D", "PRIVATE").insert();
    seeds::Admission(db()).idNum("A1").room("305").isSpecial(0).insert();
    seeds::Admission(db()).idNum("A2").room("305").isSpecial(1).insert();
    seeds::Exam(db(), seeds::Department::PhysicalTherapy).id("7001").rates(100).rate('D', 300).rate('F', 150).insert();
    seeds::Exam(db(), seeds::Department::CTScan).id("31").rates(100).rate('D', 500.5).rate('F', 250).insert();
    const struct {
        const char* window;
        const char* idNum;
        const char* code;
        double expected;
    } cases[] = {
        {"frmPTFile", "A1", "7001", 300}, {"frmPTFile", "A2", "7001", 150},
        {"frmCTfile", "A1", "31", 500.5}, {"frmCTfile", "A2", "31", 250},
    };
    for (const auto& c : cases) {
        const PickWindowKind* kind = nullptr;
        for (const PickWindowKind& k : pickWindowKinds())
            if (k.className == QLatin1String(c.window))
                kind = &k;
        ASSERT_NE(kind, nullptr) << c.window;
        EXPECT_EQ(pickWindowAmount(*kind, QString::fromLatin1(c.idNum), QStringLiteral("I"), QStringLiteral("305"),
                                   QStringLiteral("D"), QString::fromLatin1(c.code)),
                  priceText(c.expected))
            << c.window << " " << c.idNum;
    }
}

} // namespace
