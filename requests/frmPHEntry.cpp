/*
 * Builds the medicine request window from the pharmacy's item request configuration.
 */
#include "requests/frmPHEntry.h"

frmPHEntry::frmPHEntry() : ItemRequestWindow(requests::pharmacyRequest()) { setObjectName(QStringLiteral("frmPHEntry")); }
