// Holds the checks and save of frmEMGResult, frmEEGResult and frmStandardResult.
#pragma once

#include "data/Refusal.h"
#include "results/rules/ResultBookkeeping.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

/// The results written as findings and an interpretation (EMG with four numbered
/// findings, EEG and the standard result with one), with the reading doctor and the
/// staff member who prepared them: their reads, checks and save, without widgets. One
/// engine for the three, told apart by `FindingsLayout`.
namespace results {

/// How one kind of findings result is stored.
struct FindingsLayout {
    ResultWindowKind kind;
    QString saveProc;   ///< takes the result number, slip, hospital number, ID number, item,
                        ///< reader, staff, the findings, then the interpretation
    QString loadProc;   ///< answers one row for a result number, none when it is not stored
    QString dateColumn; ///< the stored date the load answers (ReportDate, VerifiedDate)
    int findings;       ///< how many findings texts
};

/// The longest finding or interpretation the three keep (their columns).
constexpr int kFindingsTextLength = 8000;

/// The layout of the EMG, EEG or standard result; AppError for any other kind.
const FindingsLayout& findingsLayout(ResultWindowKind kind);

/// A findings result as the window holds it.
struct FindingsResult {
    QString readerId;
    QString readerName;
    QString staffId;
    QString staffName;
    QStringList findings; ///< as many as the layout has
    QString interpretation;
    QDateTime stored;     ///< the stored date; invalid for a result not saved yet
};

/// The stored result of a number; nothing when no result is stored under it.
std::optional<FindingsResult> LoadFindingsResult(ResultWindowKind kind, const QString& resultId);

/// The longest text one finding or the interpretation keeps.
constexpr int kFindingsMaxLength = 8000;

/// The name of the box of finding `index` (from 0) in a window of `findings` findings:
/// "txtFindings" when there is one, else "txtFindings1", "txtFindings2", ….
QString findingsBoxName(int findings, int index);

/// What stops a save before anything is written, with the box to go to (`txtReaderId`,
/// `txtAudioID`, a findings box, `txtInterpretation`); nothing when the result may be
/// saved. A reader or staff code typed without its search must name a doctor or a
/// staff member of the department's list; no text may be longer than
/// kFindingsMaxLength. A result without a reader or staff member may be saved.
std::optional<data::Refusal> CheckFindingsResult(const FindingsResult& result);

/// Saves the result with the bookkeeping of its window kind as one transaction (see
/// ResultBookkeeping::save) and answers its number. Call CheckFindingsResult first.
QString SaveFindingsResult(ResultWindowKind kind, const ResultHeader& header, const FindingsResult& result);

} // namespace results
