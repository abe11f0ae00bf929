#pragma once

#include "receivables/frmReceivable.h"
#include "receivables/frmReceivableEntry.h"
#include "ui/Forms.h"
#include "ui/ListGrid.h"

#include <QLineEdit>
#include <QRadioButton>

// The demo receivables as the clerk reaches them: header-only, for the test programs that
// link the receivable windows.

/// The receivable charge window of DELA CRUZ, JOSE's discharged admission, opened as the
/// clerk opens it: the list searched by last name and its first row double-clicked. Null
/// when the double-click opened no window.
inline frmReceivableEntry* openDelaCruzReceivable()
{
    auto& list = Forms::get<frmReceivable>();
    list.Option1[0]->click();
    list.txtSearch->setText(QStringLiteral("DELA CRUZ"));
    list.cmdSearch_Click();
    list.mshflexList->setRow(1);
    list.mshflexList_DblClick();
    return Forms::isLoaded<frmReceivableEntry>() ? &Forms::get<frmReceivableEntry>() : nullptr;
}
