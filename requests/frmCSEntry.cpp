/*
 * Builds the supply request window from its supply kind, named frmCSEntry.
 */
#include "requests/frmCSEntry.h"

frmCSEntry::frmCSEntry() : ItemRequestWindow(requests::supplyRequest()) { setObjectName(QStringLiteral("frmCSEntry")); }
