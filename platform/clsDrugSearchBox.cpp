#include "platform/rules/clsDrug.h"

#include <QLineEdit>

// The component's overload that reads the code from a text box lives with the widgets,
// so the component itself stays free of them.
bool clsDrugItem::SearchDrug(const QLineEdit* control, QString& location, const QVariant& unused, const QString& idNum)
{
    return SearchDrug(control ? control->text() : QString(), location, unused, idNum);
}
