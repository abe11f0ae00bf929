#pragma once

#include "data/DentalRecord.h"

#include <QString>
#include <QVariantList>

class Connection;

/// The embedded stand-in of the hospital's dental table, made from the dental record's
/// mapping table: one row per result, keyed by the hospital number, the ID number and
/// the result number, holding the rest of the save's head, the verification date and
/// every column of the record (450).
namespace DentalRecordTable {

/// The statement that creates the table (run by its schema step).
QString createStatement();

/// One save statement's values written into the result's row: the row is updated when
/// the result has one (by its hospital number, ID number and result number; the rest of
/// the head is taken from this call), else inserted with the server's date as its
/// verification date.
void save(Connection& c, dental::Statement statement, const QVariantList& args);

} // namespace DentalRecordTable
