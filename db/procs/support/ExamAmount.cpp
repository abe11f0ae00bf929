/*
 * Answers an exam's rate from the requesting department's catalogue. The department code picks a
 * table and its code column from kCatalogues, and the class letter picks one of RateA to RateJ.
 * The exam code is the only value passed to the query as a parameter.
 */
#include "db/procs/support/ExamAmount.h"

#include "data/Connection.h"
#include "db/StandIns.h"

namespace {

// One department's catalogue: its two-letter code, its table and the column holding its exam
// codes.
struct Catalogue {
    const char* department;
    const char* table;
    const char* codeColumn;
};

// Every department a ward requests from by list or pick window; neurology's exams are
// other revenue items.
constexpr Catalogue kCatalogues[] = {
    {"LB", "Build_File..tbCoLabExam", "LabExamID"},     {"XR", "Build_File..tbCoXrayExam", "XrayExamID"},
    {"US", "Build_File..tbCoUltraExam", "UltraExamID"}, {"CT", "Build_File..tbCoCTExam", "CTExamID"},
    {"PT", "Build_File..tbCoPTExam", "PTExamID"},       {"PA", "Build_File..tbCoRtsExam", "RtsExamID"},
    {"AU", "Build_File..tbCoAudioExam", "AudioExamID"}, {"HS", "Build_File..tbCoHSExam", "HSExamID"},
    {"NU", "Build_File..tbCoNucExam", "NucExamID"},     {"NE", "Build_File..tbCoOtherRevenue", "OtherRevenueID"},
};

} // namespace

Recordset standins::examAmount(Connection& c, const QVariantList& args)
{
    const QString department = StandIns::arg(args, 0).trimmed();
    const QString rateClass = StandIns::arg(args, 1).trimmed().toUpper();
    const QString code = StandIns::arg(args, 2).trimmed();
    const QStringList columns = {QStringLiteral("Code"), QStringLiteral("Amount")};
    // The rate column is named from the fixed letters only, never from the argument.
    static const QString kLetters = QStringLiteral("ABCDEFGHIJ");
    // The class is uppercased first, so "b" passes as "B"; an empty class, "AB" or "K" answers no
    // row.
    if (rateClass.size() != 1 || !kLetters.contains(rateClass))
        return Recordset(columns, {});
    // The first department that matches answers; the loop never goes on past it.
    for (const Catalogue& cat : kCatalogues) {
        if (department != QLatin1String(cat.department))
            continue;
        // For example, class "C" gives the column "RateC".
        const QString column = QStringLiteral("Rate") + kLetters.at(kLetters.indexOf(rateClass));
        // The code column is used twice, as the answered Code and in the WHERE clause.
        return c.Open(QStringLiteral("SELECT %1 AS Code, %2 AS Amount FROM %3 WHERE %1 = ?")
                          .arg(QLatin1String(cat.codeColumn), column, QLatin1String(cat.table)),
                      {code});
    }
    // A department with no catalogue answers no row.
    return Recordset(columns, {});
}
