/*
 * Tests the findings-result rules on their own, without windows: saving and loading for each
 * result kind, the checks made before a save, and what a failed save leaves behind. chargedExam
 * seeds a patient, an admission and a master exam row, then builds the header a window would pass
 * to the save. typed builds a result whose findings and interpretation contain quotes and line
 * breaks, so exact storage is tested.
 */
#include "data/DbError.h"
#include "results/rules/FindingsResult.h"
#include "tests/results/ResultsFixture.h"

using namespace results;

namespace {

class FindingsResultTest : public ResultsTest {
protected:
    ResultHeader chargedExam(const QString& department, const QString& item)
    {
        ResultHeader h;
        // Each seed's insert returns the new key, which links the next seed: the patient's number
        // goes to the admission, both go to the master exam.
        h.hospNum = seeds::Patient(db()).name(QStringLiteral("REYES"), QStringLiteral("MARIA")).insert();
        h.idNum = seeds::Admission(db()).hospNum(h.hospNum).insert();
        seeds::MasterExam(db()).hospNum(h.hospNum).idNum(h.idNum).department(department).item(item)
            .refNum(QStringLiteral("G000098C")).insert();
        h.resultId = QStringLiteral("NEW");
        h.patientType = QStringLiteral("I");
        h.itemId = item;
        h.amount = QStringLiteral("2640.00");
        h.refNum = QStringLiteral("G000098C ");
        h.department = department;
        h.employeeCode = kUser;
        return h;
    }
    FindingsResult typed(int findings)
    {
        FindingsResult r;
        r.readerId = QStringLiteral("105");
        r.staffId = QStringLiteral("A01");
        // Finding numbers start at 1, and each finding has a double-quoted word and an embedded
        // line break.
        for (int i = 1; i <= findings; ++i)
            r.findings << QStringLiteral("Finding %1: the patient's \"left\" side;\nsecond line").arg(i);
        r.interpretation = QStringLiteral("Normal.\r\nO'Brien's sign absent.");
        return r;
    }
};

} // namespace

// Each kind stores its findings and interpretation exactly, under the number its
// bookkeeping gives (0 first for EMG and EEG, 1 for the standard result), and reads
// them back with the names of the reader and the staff member.
TEST_F(FindingsResultTest, EachKindStoresAndReadsItsFindingsExactly)
{
    const struct {
        ResultWindowKind kind;
        const char* department;
        int findings;
        const char* firstId;
    } cases[] = {{ResultWindowKind::Emg, "MG", 4, "0"}, {ResultWindowKind::Eeg, "EG", 1, "0"}, {ResultWindowKind::Standard, "DT", 1, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.department);
        // Clears the master table so each case seeds its exam again under the same reference
        // number.
        exec(QStringLiteral("DELETE FROM Clinical_Area..tbGenericMaster"));
        const ResultHeader h = chargedExam(QString::fromLatin1(c.department), QStringLiteral("911"));
        const FindingsResult r = typed(c.findings);
        const QString id = SaveFindingsResult(c.kind, h, r);
        EXPECT_EQ(id, QString::fromLatin1(c.firstId));
        const std::optional<FindingsResult> back = LoadFindingsResult(c.kind, id);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->findings, r.findings);
        EXPECT_EQ(back->interpretation, r.interpretation);
        EXPECT_EQ(back->readerName, QStringLiteral("DR. TAN,GRACE UY"));
        EXPECT_EQ(back->staffName, QStringLiteral("LORNA P. MACARAEG"));
        EXPECT_TRUE(back->stored.isValid());
        // An id that has no stored result loads as an empty optional.
        EXPECT_FALSE(LoadFindingsResult(c.kind, QStringLiteral("99")).has_value());
    }
}

TEST_F(FindingsResultTest, ChecksCodesAndLengthsBeforeTheSave)
{
    FindingsResult r = typed(4);
    // CheckFindingsResult returns an empty optional when nothing is refused.
    EXPECT_FALSE(CheckFindingsResult(r));
    r.readerId.clear();
    r.staffId.clear();
    EXPECT_FALSE(CheckFindingsResult(r)); // neither is required

    FindingsResult unknownReader = typed(1);
    unknownReader.readerId = QStringLiteral("999");
    // value_or supplies an empty Refusal, so a missing refusal fails the comparison instead of
    // throwing.
    EXPECT_EQ(CheckFindingsResult(unknownReader).value_or(data::Refusal{}).focus, QStringLiteral("txtReaderId"));
    FindingsResult unknownStaff = typed(1);
    // A code made of quotes and SQL comment characters is refused like any other unknown staff
    // code.
    unknownStaff.staffId = QStringLiteral("' OR 1=1 --");
    EXPECT_EQ(CheckFindingsResult(unknownStaff).value_or(data::Refusal{}).focus, QStringLiteral("txtAudioID"));

    FindingsResult longFinding = typed(4);
    // One character over kFindingsMaxLength is refused, and exactly kFindingsMaxLength below is
    // accepted.
    longFinding.findings[2] = QString(kFindingsMaxLength + 1, u'x');
    const data::Refusal refusal = CheckFindingsResult(longFinding).value_or(data::Refusal{});
    // findingsBoxName maps the zero-based finding 2 of 4 to the one-based box name txtFindings3.
    EXPECT_EQ(refusal.focus, findingsBoxName(4, 2)); // the third finding's box
    EXPECT_EQ(refusal.focus, QStringLiteral("txtFindings3"));
    longFinding.findings[2] = QString(kFindingsMaxLength, u'x');
    EXPECT_FALSE(CheckFindingsResult(longFinding));
}

TEST_F(FindingsResultTest, AFailedSaveLeavesNothingWritten)
{
    const ResultHeader h = chargedExam(QStringLiteral("MG"), QStringLiteral("912"));
    ProcRegistry::add(QStringLiteral("Clinical_Area..spGeneric_UpdateMaster"), [](Connection&, const QVariantList&) -> Recordset {
        throw DbError(QStringLiteral("update"), QStringLiteral("The master table is locked."));
    });
    // The DbError from the master update reaches the caller of SaveFindingsResult.
    EXPECT_THROW(SaveFindingsResult(ResultWindowKind::Emg, h, typed(4)), DbError);
    // The results row is not kept either, and the master row keeps status X.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clinical_Area..tbEMGResults")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT RecordStatus FROM Clinical_Area..tbGenericMaster WHERE RefNum = 'G000098C'")),
              QStringLiteral("X"));
}
