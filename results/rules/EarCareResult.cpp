// Holds frmEarCareResult's reads, checks and save.
#include "results/rules/EarCareResult.h"

#include "data/Connection.h"
#include "data/Doctors.h"

namespace results {

// Only an explicit PASS stores "1". REFER and an unchosen flag both store "0".
QString oaeFlag(const EarFlag& pass) { return pass.value_or(false) ? QStringLiteral("1") : QStringLiteral("0"); }

namespace {

EarFlag storedFlag(const Recordset& rs, const char* column)
{
    const QVariant v = rs.value(0, QString::fromLatin1(column));
    // A null or missing value gives unset. Otherwise the trimmed, lower-cased text decides: "TRUE"
    // is PASS, "0" is REFER, and anything else, such as "Y", stays unset.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true"))
        return true;
    if (t == QLatin1String("0") || t == QLatin1String("false"))
        return false;
    return std::nullopt;
}

} // namespace

std::optional<OaeResult> LoadEarCareResult(const QString& resultId)
{
    // The number is trimmed before the lookup. No row means nothing is stored, and only the first
    // row is read.
    const Recordset rs =
        CurrentConnection().CallProc(QStringLiteral("Clinical_Area..spGeneric_GetEarCareResult"), {resultId.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    OaeResult r;
    r.audiometristId = rs.text(0, QStringLiteral("Audiometristid"));
    r.audiometristName = rs.text(0, QStringLiteral("StaffName"));
    r.readerId = rs.text(0, QStringLiteral("ReadersID"));
    r.readerName = rs.text(0, QStringLiteral("ReaderName"));
    r.verifiedDate = rs.date(0, QStringLiteral("VerifiedDate"));
    r.firstRight = storedFlag(rs, "FirstRightEar");
    r.secondRight = storedFlag(rs, "SecondRightEar");
    r.firstLeft = storedFlag(rs, "FirstLeftEar");
    r.secondLeft = storedFlag(rs, "SecondLeftEar");
    r.comment = rs.text(0, QStringLiteral("Comments"));
    return r;
}

Recordset LoadAudiometrists()
{
    return CurrentConnection().Open(
        QStringLiteral("SELECT AudioMetristID, StaffName FROM Clinical_Area..tbGenericAudiometrist ORDER BY StaffName"));
}

std::optional<data::Refusal> CheckEarCareResult(const OaeResult& r)
{
    // The first refusal found wins, checked in this order: an empty reader, an empty staff code,
    // then a reader code that DoctorExists does not know. The doctor lookup runs only when both
    // boxes hold text.
    static const QString required = QStringLiteral("Please fill up the required information.");
    if (r.readerId.trimmed().isEmpty())
        return data::Refusal{required, QStringLiteral("txtReaderId")};
    if (r.audiometristId.trimmed().isEmpty())
        return data::Refusal{required, QStringLiteral("txtAudioID")};
    if (!DoctorExists(r.readerId.trimmed()))
        return data::Refusal{QStringLiteral("Invalid Doctor's ID. Please try again."), QStringLiteral("txtReaderId")};
    return std::nullopt;
}

QString SaveEarCareResult(const ResultHeader& header, const OaeResult& r)
{
    const ResultBookkeeping bookkeeping(ResultWindowKind::EarCare);
    return bookkeeping.save(header, [&](Connection& c, const QString& id) {
        // Arguments follow the statement's order: number, trimmed slip, hospital and ID numbers,
        // item, trimmed reader and staff codes, the four flags as "1" or "0" (right then left,
        // first test then second), then the comment as typed.
        c.CallProc(QStringLiteral("Clinical_Area..sp_Save_tbOAEREsults"),
                   {id, header.refNum.trimmed(), header.hospNum, header.idNum, header.itemId, r.readerId.trimmed(),
                    r.audiometristId.trimmed(), oaeFlag(r.firstRight), oaeFlag(r.secondRight), oaeFlag(r.firstLeft),
                    oaeFlag(r.secondLeft), r.comment});
    });
}

} // namespace results
