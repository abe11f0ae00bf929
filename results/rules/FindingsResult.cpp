// Holds the checks and save of frmEMGResult, frmEEGResult and frmStandardResult.
#include "results/rules/FindingsResult.h"

#include "data/AppError.h"
#include "data/Connection.h"
#include "data/Doctors.h"

namespace results {

const FindingsLayout& findingsLayout(ResultWindowKind kind)
{
    // These are function-local statics, so the returned references stay valid for the program's
    // life. EMG keeps four findings and dates by ReportDate; the standard result keeps one finding
    // and dates by VerifiedDate.
    static const FindingsLayout emg{ResultWindowKind::Emg, QStringLiteral("Clinical_Area..spGeneric_SaveEMGResult"),
                                    QStringLiteral("Clinical_Area..spGeneric_GetEMGResult"), QStringLiteral("ReportDate"), 4};
    static const FindingsLayout eeg{ResultWindowKind::Eeg, QStringLiteral("Clinical_Area..spGeneric_SaveEEGResult"),
                                    QStringLiteral("Clinical_Area..spGeneric_GetEEGResult"), QStringLiteral("ReportDate"), 1};
    static const FindingsLayout standard{ResultWindowKind::Standard,
                                         QStringLiteral("Clinical_Area..spGeneric_SaveStandardResult"),
                                         QStringLiteral("Clinical_Area..spGeneric_GetStandardResult"),
                                         QStringLiteral("VerifiedDate"), 1};
    switch (kind) {
    case ResultWindowKind::Emg: return emg;
    case ResultWindowKind::Eeg: return eeg;
    case ResultWindowKind::Standard: return standard;
    // Ear care, template and dental windows fall through to the throw below.
    default: break;
    }
    throw AppError(QStringLiteral("This result window keeps no findings."));
}

namespace {

QStringList findingColumns(const FindingsLayout& layout)
{
    // A single finding reads the column "Findings"; four findings read "Findings1" to "Findings4".
    if (layout.findings == 1)
        return {QStringLiteral("Findings")};
    QStringList columns;
    for (int i = 1; i <= layout.findings; ++i)
        columns << QStringLiteral("Findings%1").arg(i);
    return columns;
}

} // namespace

std::optional<FindingsResult> LoadFindingsResult(ResultWindowKind kind, const QString& resultId)
{
    const FindingsLayout& layout = findingsLayout(kind);
    const Recordset rs = CurrentConnection().CallProc(layout.loadProc, {resultId.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    FindingsResult r;
    // All three layouts read the staff code and name from the Audiometristid and StaffName
    // columns. Only the date column and the findings columns differ.
    r.staffId = rs.text(0, QStringLiteral("Audiometristid"));
    r.staffName = rs.text(0, QStringLiteral("StaffName"));
    r.readerId = rs.text(0, QStringLiteral("ReadersID"));
    r.readerName = rs.text(0, QStringLiteral("ReaderName"));
    r.stored = rs.date(0, layout.dateColumn);
    for (const QString& column : findingColumns(layout))
        r.findings << rs.text(0, column);
    r.interpretation = rs.text(0, QStringLiteral("Interpretation"));
    return r;
}

QString findingsBoxName(int findings, int index)
{
    // Worked: index 0 of 4 gives "txtFindings1" and index 3 gives "txtFindings4". With a single
    // finding, any index gives "txtFindings".
    return findings == 1 ? QStringLiteral("txtFindings") : QStringLiteral("txtFindings%1").arg(index + 1);
}

std::optional<data::Refusal> CheckFindingsResult(const FindingsResult& r)
{
    static const QString tooLong = QStringLiteral("This text is longer than the %L1 characters a result keeps.")
                                       .arg(kFindingsMaxLength);
    // Lengths are checked first, without the database, and the first over-long box is the one
    // named.
    for (int i = 0; i < r.findings.size(); ++i)
        if (r.findings[i].size() > kFindingsMaxLength)
            return data::Refusal{tooLong, findingsBoxName(int(r.findings.size()), i)};
    if (r.interpretation.size() > kFindingsMaxLength)
        return data::Refusal{tooLong, QStringLiteral("txtInterpretation")};
    Connection& c = CurrentConnection();
    const QString reader = r.readerId.trimmed();
    // Empty codes pass; only a typed code is looked up.
    if (!reader.isEmpty() && !DoctorExists(reader))
        return data::Refusal{QStringLiteral("Invalid Doctor's ID. Please try again."), QStringLiteral("txtReaderId")};
    const QString staff = r.staffId.trimmed();
    // The staff code counts as known only when the lookup on the department's list answers a valid
    // value.
    if (!staff.isEmpty()
        && !c.scalar(QStringLiteral("SELECT AudioMetristID FROM Clinical_Area..tbGenericAudiometrist WHERE AudioMetristID = ?"),
                     {staff})
                .isValid())
        return data::Refusal{
            QStringLiteral("No staff member has the code %1. Press \"...\" and pick one from the list.").arg(staff),
            QStringLiteral("txtAudioID")};
    return std::nullopt;
}

QString SaveFindingsResult(ResultWindowKind kind, const ResultHeader& header, const FindingsResult& r)
{
    const FindingsLayout& layout = findingsLayout(kind);
    // Checked before the bookkeeping starts, so a findings list of the wrong size writes nothing.
    if (r.findings.size() != layout.findings)
        throw AppError(QStringLiteral("The result holds %1 findings where %2 are kept.").arg(r.findings.size()).arg(layout.findings));
    const ResultBookkeeping bookkeeping(kind);
    return bookkeeping.save(header, [&](Connection& c, const QString& id) {
        // Seven fixed arguments come first, then the findings in order, then the interpretation.
        // That makes twelve for EMG and nine for EEG and the standard result.
        QVariantList values{id, header.refNum.trimmed(), header.hospNum, header.idNum, header.itemId, r.readerId.trimmed(),
                            r.staffId.trimmed()};
        for (const QString& f : r.findings)
            values << f;
        values << r.interpretation;
        c.CallProc(layout.saveProc, values);
    });
}

} // namespace results
