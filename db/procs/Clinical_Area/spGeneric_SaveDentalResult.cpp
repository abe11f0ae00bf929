// Clinical_Area..spGeneric_SaveDentalResult (the six head values, then the dental record's
// values of this statement by their argument numbers): writes them into the result's
// row of the dental table, which it makes when the result has none yet (see
// DentalRecordTable: the row is found by hospital number, ID number and result number).
#include "db/StandIns.h"
#include "db/procs/support/DentalRecordTable.h"

void register_spGeneric_SaveDentalResult()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_SaveDentalResult"), [](Connection& c, const QVariantList& args) {
        DentalRecordTable::save(c, dental::Statement::Charts, args);
        return Recordset();
    });
}
