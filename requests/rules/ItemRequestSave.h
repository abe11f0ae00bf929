// Holds the save of frmPHEntry and frmCSEntry (the medicine and supply request windows).
#pragma once

#include "data/Refusal.h"
#include "requests/rules/ItemRequestEntry.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

class Connection;

/// Saving a ward medicine or supply request: every complete row of the grid to the
/// nurse log book, where it waits in the department's pending requests, each with its
/// audit line, in one transaction.
namespace requests {

/// Who the rows are for and who sends them.
struct ItemRequestHeader {
    QString hospNum, idNum;
    QString patientType;    ///< "I", "O" or "C"
    QString patientName;
    QString doctorCode;     ///< the patient's attending doctor
    QString employeeCode;   ///< the user, who signs the audit lines
    QString revenueCode;    ///< the user's revenue (the medicine rows carry it)
    QString userDepartment; ///< the user's department (the supply save's user-log line)
};

/// One row of the grid as it is sent.
struct ItemRequestRow {
    QString code, description, dosage, quantity, amount, remarks, generic;
    int gridRow = 0; ///< the grid row it was read from
    /// It holds what the kind's request needs (as the grid's rules say): only such a
    /// row is sent; the save refuses any other by its row.
    bool complete = true;
};

/// Every row of the grid the nurse typed into (one that shows anything in a column she
/// sees), complete or not, in the grid's order. A row showing nothing, the blank one
/// kept for the next item among them, is none.
QVector<ItemRequestRow> typedItemRows(const data::GridCells& grid, const ItemRequestKind& kind);

/// The values of `STATION..Nurse_AppendNurseLogBook` for one row: 18 for a medicine,
/// 22 for a supply (the last an unquoted 0).
QVariantList itemLogBookRow(const ItemRequestKind& kind, const ItemRequestHeader& h, const ItemRequestRow& r,
                            const QString& requestDate);

/// The audit line of one saved row: "Request Medicine : NAME( code ); ".
QString itemAuditRemark(const ItemRequestKind& kind, const ItemRequestHeader& h, const ItemRequestRow& r);

/// The patient's attending doctor, read afresh: the patient-search component's record
/// is made this patient's and refreshed first, so it is never another patient's doctor.
QString attendingDoctorCode(const QString& idNum, const QString& patientType);

/// Closes the patient's medicines from home still pending in the department (the
/// communication file and the nurse log book): they are recorded, never charged.
void closeMedicinesFromHome(Connection& c, const QString& idNum, const QString& department, const QDateTime& when);

/// What stops a save before anything is written: no row (nothing would be sent, and the
/// user would think the request went), a row typed into that is not complete (it would
/// not be sent, and its item would be lost without a word), or a row whose quantity is
/// no whole number of units (the department's slip could not charge it). The refusal
/// names the row it is about and the cell to mend. Nothing when the rows may be saved.
std::optional<data::Refusal> checkItemRequests(const ItemRequestKind& kind, const QVector<ItemRequestRow>& rows);

/// Checks the rows (checkItemRequests) and answers the refusal, with nothing written;
/// else saves them in one transaction and answers nothing: per row its log-book row
/// and its audit line; the supply save's rows carry one request time from the server's
/// clock and end with the user-log line, the medicine rows each carry the
/// workstation's time as it is taken.
/// A database error undoes everything and is thrown with the database's words.
std::optional<data::Refusal> saveItemRequests(const ItemRequestKind& kind, const ItemRequestHeader& h,
                                              const QVector<ItemRequestRow>& rows);

} // namespace requests
