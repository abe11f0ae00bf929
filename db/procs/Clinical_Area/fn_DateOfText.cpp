// Clinical_Area.dbo.fn_DateOfText: the procedures receive the save's date as text
// ("MM/DD/YYYY hh:mm:ss AM/PM"); the embedded file keeps dates as "yyyy-MM-dd HH:mm:ss"
// so that they sort and compare as dates. NULL for a text that is no date.
#include "data/Recordset.h"
#include "db/StandIns.h"

void register_fn_DateOfText()
{
    StandIns::addFunction(QStringLiteral("Clinical_Area.dbo.fn_DateOfText"), 1,
                          [](Connection&, const QVariantList& args) -> QVariant {
                              const QDateTime d = toDateTime(args.value(0));
                              if (!d.isValid())
                                  return QVariant();
                              return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                          });
}
