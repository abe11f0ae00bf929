/*
 * Describes where each kind of code-search record lives and builds the SQL that reads them. Table
 * and column names come only from the static catalogue list, and every typed value goes in as a
 * bound parameter. CatalogueOf picks the entry for a kind. CatalogueRecord reads one record by its
 * code, and CatalogueRows reads the whole pick list. MatchRows then ranks those rows in memory
 * against what was typed, so typing needs no further query.
 */
#include "platform/rules/CodeSearchCatalogue.h"

#include "data/Connection.h"

#include <QRegularExpression>

namespace {

const std::vector<CodeSearchCatalogue>& catalogues()
{
    // Built once on first use and never changed, so CatalogueOf can hand out pointers into it.
    // Only the doctor entry has an empty name column; both reads branch on its kind instead. Only
    // other revenue sets bySection.
    static const std::vector<CodeSearchCatalogue> list = {
        {csDoctor, QStringLiteral("Doctor"), QStringLiteral("Build_File..tbCoDoctor"), QStringLiteral("DoctorID"), QString(),
         QString(), QString(), false, false},
        {csAudioExam, QStringLiteral("Audiometry Exam"), QStringLiteral("Build_File..tbCoAudioExam"),
         QStringLiteral("AudioExamID"), QStringLiteral("AudioExam"), QString(), QString(), true, false},
        {csCTExam, QStringLiteral("CT Scan Exam"), QStringLiteral("Build_File..tbCoCTExam"), QStringLiteral("CTExamID"),
         QStringLiteral("CTExam"), QString(), QString(), true, false},
        {csDosage, QStringLiteral("Dosage"), QStringLiteral("Build_File..tbCoDosage"), QStringLiteral("DosageID"),
         QStringLiteral("Dosage"), QStringLiteral("Frequency"), QStringLiteral("Frequency"), false, false},
        {csHSExam, QStringLiteral("Heart Station Exam"), QStringLiteral("Build_File..tbCoHSExam"), QStringLiteral("HSExamID"),
         QStringLiteral("HSExam"), QString(), QString(), true, false},
        {csLabExam, QStringLiteral("Laboratory Exam"), QStringLiteral("Build_File..tbCoLabExam"), QStringLiteral("LabExamID"),
         QStringLiteral("LabExam"), QStringLiteral("LabSectionID"), QStringLiteral("Section"), true, false},
        {csNuclearExam, QStringLiteral("Nuclear Medicine Exam"), QStringLiteral("Build_File..tbCoNucExam"),
         QStringLiteral("NucExamID"), QStringLiteral("NuclearExam"), QString(), QString(), true, false},
        {csOtherRevenue, QStringLiteral("Item"), QStringLiteral("Build_File..tbCoOtherRevenue"),
         QStringLiteral("OtherRevenueID"), QStringLiteral("OtherRevenue"), QStringLiteral("OtherSectionID"),
         QStringLiteral("Department"), true, true},
        {csPTExam, QStringLiteral("Physical Therapy Exam"), QStringLiteral("Build_File..tbCoPTExam"), QStringLiteral("PTExamID"),
         QStringLiteral("PTExam"), QString(), QString(), true, false},
        {csRTSExam, QStringLiteral("Pulmonary Exam"), QStringLiteral("Build_File..tbCoRtsExam"), QStringLiteral("RtsExamID"),
         QStringLiteral("RtsExam"), QString(), QString(), true, false},
        {csUltraSound, QStringLiteral("Ultrasound Exam"), QStringLiteral("Build_File..tbCoUltraExam"),
         QStringLiteral("UltraExamID"), QStringLiteral("UltraExam"), QString(), QString(), true, false},
        {csXRayExam, QStringLiteral("X-Ray Exam"), QStringLiteral("Build_File..tbCoXrayExam"), QStringLiteral("XrayExamID"),
         QStringLiteral("XrayExam"), QString(), QString(), true, false},
    };
    return list;
}

// The filter shared by both reads. Names come from the catalogue table above, never
// from what was typed; values are bound.
QString conditions(const CodeSearchCatalogue& cat, const QString& section, QVariantList& params)
{
    // Each piece starts with " AND" so callers can append the result straight after a condition
    // they already wrote.
    QString where;
    if (cat.hasStatus)
        where += QStringLiteral(" AND Status = 'A'");
    // The column is fixed rather than taken from the entry; it is applied only for catalogues with
    // bySection set. An empty section means no department filter and no extra parameter.
    if (cat.bySection && !section.isEmpty()) {
        where += QStringLiteral(" AND OtherSectionID = ?");
        // Appended after any parameters the caller already put in, matching the order of the
        // placeholders in the final statement.
        params << section;
    }
    return where;
}

} // namespace

const CodeSearchCatalogue* CatalogueOf(int kind)
{
    // A linear scan of the twelve entries; an unknown kind, such as 0, yields nullptr.
    for (const auto& c : catalogues())
        if (c.kind == kind)
            return &c;
    return nullptr;
}

QString DoctorListName(const QString& last, const QString& first, const QString& middle)
{
    QString name = last.trimmed();
    // Trimming again drops the joining space when the middle name is empty. For example, "DOE ",
    // "JANE", "" gives "DOE, JANE".
    const QString given = (first.trimmed() + QLatin1Char(' ') + middle.trimmed()).trimmed();
    // With no first or middle name, only the last name is returned, with no comma.
    if (!given.isEmpty())
        name += QStringLiteral(", ") + given;
    return name;
}

Recordset CatalogueRecord(Connection& c, const CodeSearchCatalogue& cat, const QString& code, const QString& section)
{
    // The code must be the first parameter because its placeholder comes before any that
    // conditions adds.
    QVariantList params{code};
    const QString where = conditions(cat, section, params);
    // The columns a record is filled from (clsCodeSearch::fill), by name: the hospital's
    // catalogues may hold more.
    QStringList columns;
    if (cat.kind == csDoctor) {
        columns = {QStringLiteral("DoctorID"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
                   QStringLiteral("MiddleName")};
    } else {
        columns = {cat.codeColumn, cat.nameColumn};
        if (!cat.extraColumn.isEmpty())
            columns << cat.extraColumn;
        // Every catalogue except dosage also yields the ten columns RateA to RateJ. For example,
        // the laboratory record reads LabExamID, LabExam, LabSectionID and then RateA…RateJ, which
        // is thirteen columns.
        if (cat.kind != csDosage)
            for (char letter = 'A'; letter <= 'J'; ++letter)
                columns << QStringLiteral("Rate") + QLatin1Char(letter);
    }
    // A single multi-argument arg() substitutes all placeholders in one pass, so a '%' inside a
    // name is not substituted again.
    return c.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4")
                      .arg(columns.join(QStringLiteral(", ")), cat.table, cat.codeColumn, where),
                  params);
}

std::vector<CodeSearchRow> CatalogueRows(Connection& c, const CodeSearchCatalogue& cat, const QString& section)
{
    QVariantList params;
    const QString where = conditions(cat, section, params);
    std::vector<CodeSearchRow> out;
    if (cat.kind == csDoctor) {
        // "1 = 1" gives the appended " AND …" pieces a condition to follow even when there is no
        // other filter.
        const Recordset rs = c.Open(QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName FROM %1 WHERE 1 = 1%2 "
                                                   "ORDER BY LastName, FirstName, DoctorID")
                                        .arg(cat.table, where),
                                    params);
        // Doctors have no extra column, so their third field stays empty.
        for (int r = 0; r < rs.RecordCount(); ++r)
            out.push_back({rs.text(r, QStringLiteral("DoctorID")),
                           DoctorListName(rs.text(r, QStringLiteral("LastName")), rs.text(r, QStringLiteral("FirstName")),
                                          rs.text(r, QStringLiteral("MiddleName"))),
                           QString()});
        return out;
    }
    // Catalogues without an extra column select an empty literal, so every result set has an Extra
    // column to read.
    const QString extra = cat.extraColumn.isEmpty() ? QStringLiteral("''") : cat.extraColumn;
    // The aliases let one loop read every catalogue. Rows are sorted by name, then by code.
    const Recordset rs = c.Open(QStringLiteral("SELECT %1 AS Code, %2 AS Name, %3 AS Extra FROM %4 WHERE 1 = 1%5 "
                                               "ORDER BY %2, %1")
                                    .arg(cat.codeColumn, cat.nameColumn, extra, cat.table, where),
                                params);
    for (int r = 0; r < rs.RecordCount(); ++r)
        out.push_back({rs.text(r, QStringLiteral("Code")), rs.text(r, QStringLiteral("Name")), rs.text(r, QStringLiteral("Extra"))});
    return out;
}

std::vector<int> MatchRows(const std::vector<CodeSearchRow>& rows, const QString& typed)
{
    const QString t = typed.trimmed();
    std::vector<int> out;
    // After trimming, blank input returns every index in the rows' own order.
    if (t.isEmpty()) {
        for (int i = 0; i < int(rows.size()); ++i)
            out.push_back(i);
        return out;
    }
    static const QRegularExpression spaces(QStringLiteral("[\\s,]+"));
    // Commas count as separators, so "doe, jane" becomes the two words "doe" and "jane".
    const QStringList words = t.split(spaces, Qt::SkipEmptyParts);
    std::vector<int> exact, codeStart, nameStart, nameWords;
    for (int i = 0; i < int(rows.size()); ++i) {
        const CodeSearchRow& r = rows[i];
        const QString code = r.code.trimmed();
        // Because of the else-if chain, each row lands in at most one tier: the first test it
        // passes.
        if (code.compare(t, Qt::CaseInsensitive) == 0) {
            exact.push_back(i);
        } else if (code.startsWith(t, Qt::CaseInsensitive)) {
            codeStart.push_back(i);
        } else if (r.name.startsWith(t, Qt::CaseInsensitive)) {
            nameStart.push_back(i);
        } else {
            // Input made only of separators, such as ",", yields no words, so such rows match no
            // tier here.
            bool all = !words.isEmpty();
            for (const QString& w : words)
                all = all && r.name.contains(w, Qt::CaseInsensitive);
            if (all)
                nameWords.push_back(i);
        }
    }
    // Tiers are joined best first, and rows keep their input order within a tier. For example,
    // typing "cbc" puts code "CBC" before code "CBC2", and that before a row whose name begins
    // "CBC".
    for (const auto* part : {&exact, &codeStart, &nameStart, &nameWords})
        out.insert(out.end(), part->begin(), part->end());
    return out;
}
