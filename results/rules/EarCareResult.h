// Holds frmEarCareResult's reads, checks and save.
#pragma once

#include "data/Recordset.h"
#include "data/Refusal.h"
#include "results/rules/ResultBookkeeping.h"

#include <QDateTime>
#include <QString>
#include <optional>

/// The ear-care (OAE) result's reads and save, without widgets.
namespace results {

/// PASS (true) or REFER (false) of one test and ear; unset when neither is chosen.
using EarFlag = std::optional<bool>;

/// An OAE hearing screening result as the window holds it.
struct OaeResult {
    QString readerId;
    QString readerName;
    QString audiometristId;
    QString audiometristName;
    EarFlag firstRight, secondRight, firstLeft, secondLeft;
    QString comment;
    QDateTime verifiedDate; ///< invalid when none is stored
};

/// "1" for PASS, "0" for REFER or neither, as the result statement stores a flag.
QString oaeFlag(const EarFlag& pass);

/// The stored result of a number; nothing when no result is stored under it.
std::optional<OaeResult> LoadEarCareResult(const QString& resultId);

/// The staff who run the screenings: AudioMetristID, StaffName.
Recordset LoadAudiometrists();

/// What stops a save before anything is written, with the box to go to (`txtReaderId`,
/// `txtAudioID`); nothing when the result may be saved. The reader and the staff member
/// are both required, and a reader code typed without the search must be a doctor's.
std::optional<data::Refusal> CheckEarCareResult(const OaeResult& result);

/// Saves the result with the ear-care bookkeeping as one transaction (see
/// ResultBookkeeping::save) and answers its number. Call CheckEarCareResult first.
QString SaveEarCareResult(const ResultHeader& header, const OaeResult& result);

} // namespace results
