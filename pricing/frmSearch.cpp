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
    s_valid = false;
    if (!s_disableSearch)
        runSearch(QString());
    else
        txtSearchStr->setEnabled(false);
    formatList(200, 4150, 1500);
}

void frmSearch::runSearch(const QString& text)
{
    const QString employee = G.CurrentUser ? G.CurrentUser->employeecode : QString();
    bindList(pricing::searchRevenues(text, employee));
}

void frmSearch::selectRow(int row)
{
    s_resultCode = grdDispWindow->TextMatrix(row, 2);
    s_valid = true;
}

clsRevenueCode::SearchAnswer frmSearch::Ask(const clsRevenueCode::SearchRequest& request)
{
    // A fresh load each time: the list starts whole again.
    Forms::unload<frmSearch>();
    s_valid = false;
    frmSearch& f = Forms::get<frmSearch>();
    f.setSearchCaption(request.SearchCaption);
    f.setCriteria(request.Criteria);
    f.setQuery(request.Query);
    QPointer<frmSearch> alive(&f);
    f.Show(true);
    if (alive)
        alive->Unload();
    return {s_valid, s_valid ? s_resultCode : QString()};
}
