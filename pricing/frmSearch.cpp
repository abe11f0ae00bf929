/*
 * Runs the department search dialog. Ask clears the outcome, opens a new window carrying the
 * request's caption, criteria and query, and shows it modally. Form_Load lists the logged-in
 * employee's revenues unless searching is disabled. Selecting a row stores its code in a static
 * shared by the run and marks the outcome valid, and Ask reads both once the modal show returns.
 */
#include "pricing/frmSearch.h"

#include "pricing/rules/modPricingLookups.h"
#include "data/Globals.h"
#include "platform/clsCurrentUser.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

QString frmSearch::s_resultCode;
bool frmSearch::s_valid = false;
bool frmSearch::s_disableSearch = false;

frmSearch::frmSearch(QWidget* parent) : SearchDialogBase(parent)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search Department"));
    lblTitle->setText(QStringLiteral("Products "));
    lblHospital->setText(QStringLiteral("#Hospital#"));
    // The heading's second line, under the title.
    lblSTitle = new QLabel(QStringLiteral("Products"), this);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    if (auto* rows = qobject_cast<QVBoxLayout*>(layout()))
        rows->insertWidget(1, lblSTitle);
}

void frmSearch::Form_Load()
{
    // Cleared at each load, so a window closed without Select reports invalid even when an earlier
    // window selected a row.
    s_valid = false;
    if (!s_disableSearch)
        runSearch(QString());
    else
        txtSearchStr->setEnabled(false);
    formatList(200, 4150, 1500);
}

void frmSearch::runSearch(const QString& text)
{
    const QString employee = platform::loggedInEmployee();
    bindList(pricing::searchRevenues(text, employee));
}

void frmSearch::selectRow(int row)
{
    // The code is column 2 of the row. It is kept in the static after the window is gone, which is
    // how Ask reads it.
    s_resultCode = grdDispWindow->TextMatrix(row, 2);
    s_valid = true;
}

clsRevenueCode::SearchAnswer frmSearch::Ask(const clsRevenueCode::SearchRequest& request)
{
    // A fresh window each time: the list starts whole again.
    s_valid = false;
    auto f = Forms::open<frmSearch>([&](frmSearch& w) {
        w.setSearchCaption(request.SearchCaption);
        w.setCriteria(request.Criteria);
        w.setQuery(request.Query);
    });
    f->Show(true);
    // The code is answered only with Valid. After a close without Select the answer's code is
    // empty, though ResultCode still holds the last code selected.
    return {s_valid, s_valid ? s_resultCode : QString()};
}
