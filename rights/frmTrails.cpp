/*
 * Lists audit lines for a user code and a date range in a two-column tree. Form_Load puts both
 * date pickers on today, and the Search Logs button, which is also the default button, calls
 * LoadUserLogs to fetch rights::userLogLines and fill the list. Each line is a LogItem that
 * carries its QDateTime under kDateRole, so the date column sorts by real time while it shows text
 * formatted by data::generalDate. Header clicks go to ListView1_ColumnClick, which flips
 * m_sortOrder and sorts.
 */
#include "rights/frmTrails.h"

#include "rights/rules/RightsAdministration.h"
#include "data/Formats.h"
#include "data/Recordset.h"
#include "ui/Events.h"
#include "ui/Layout.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A custom role that holds each line's raw date stamp; UserRole + 1 keeps it apart from
// Qt::UserRole.
const int kDateRole = Qt::UserRole + 1;

// A line sorts by its date stamp in the date column, by its text elsewhere.
class LogItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Called by QTreeWidget when it sorts. Without this override the date column would sort by its
    // formatted text, whose order need not match time order.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item that is not yet in a tree falls back to column 0, the date comparison.
        const int col = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (col == 0)
            return data(0, kDateRole).toDateTime() < other.data(0, kDateRole).toDateTime();
        // Other columns ignore case, so "abc" and "ABC" sort together.
        return text(col).compare(other.text(col), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

frmTrails::frmTrails(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmTrails"));
    setWindowTitle(QStringLiteral("User Audit Trails"));

    Frame1 = new QGroupBox(QStringLiteral("   User Log Details"), this);
    ListView1 = new QTreeWidget(Frame1);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAlternatingRowColors(true);
    // The list has no columns until the first search, when LoadUserLogs sets the two headers.
    ListView1->setColumnCount(0);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSortIndicatorShown(true);

    lblUserID = new QLabel(QStringLiteral("User ID :"), Frame1);
    txtUserID = new QLineEdit(Frame1);
    lblUserID->setBuddy(txtUserID);
    // The blanks push the word "To" to the right across the label, which spans both picker
    // columns.
    lblDates = new QLabel(QStringLiteral("From") + QString(32, u' ') + QStringLiteral("To"), Frame1);
    dptStart = new QDateEdit(Frame1);
    dptEnd = new QDateEdit(Frame1);
    for (QDateEdit* d : {dptStart, dptEnd}) {
        d->setDisplayFormat(data::qtDateFormat(data::fmt::ShownDate));
        d->setCalendarPopup(true);
    }
    cmdPrint = new QPushButton(QStringLiteral("&Search Logs"), Frame1);
    // As the default button it makes Enter in the user ID box start a search.
    cmdPrint->setDefault(true);

    auto* criteria = new QGridLayout;
    criteria->addWidget(lblUserID, 0, 0);
    criteria->addWidget(txtUserID, 1, 0);
    criteria->addWidget(lblDates, 0, 1, 1, 2);
    criteria->addWidget(dptStart, 1, 1);
    criteria->addWidget(dptEnd, 1, 2);
    criteria->addWidget(cmdPrint, 1, 3);
    // The empty fifth column takes the spare width, which keeps the criteria packed to the left.
    criteria->setColumnStretch(4, 1);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addLayout(criteria);
    frameLayout->addWidget(ListView1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    resize(ui::twips(13500, this), ui::twips(7800, this));

    ui::tabOrder({txtUserID, dptStart, dptEnd, cmdPrint, ListView1});
    // The window opens where its tab order starts: a user ID typed at once goes in, and
    // Enter then searches for it.
    txtUserID->setFocus();
    // No button leaves the list: Esc closes it, as its close box does.
    setCancelAction([this] { Unload(); });

    wireEvents();
}

void frmTrails::wireEvents()
{
    ui::on(cmdPrint, &QPushButton::clicked, this, &frmTrails::cmdPrint_Click);
    ui::on(ListView1->header(), &QHeaderView::sectionClicked, this, &frmTrails::ListView1_ColumnClick);
}

void frmTrails::Form_Load()
{
    // The workstation's day, as the pickers show it.
    dptStart->setDate(QDate::currentDate());
    dptEnd->setDate(QDate::currentDate());
}

void frmTrails::cmdPrint_Click() { LoadUserLogs(); }

void frmTrails::LoadUserLogs()
{
    // Clearing deletes the previous items, and the headers and widths are set again on every
    // search.
    ListView1->clear();
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Trans. Date #"), QStringLiteral("Remarks #")});
    ListView1->setColumnWidth(0, ui::twips(3000, ListView1));
    ListView1->setColumnWidth(1, ui::twips(10000, ListView1));
    // Sorting stays off while items are added, so they keep the order the recordset returns. Only
    // a header click sorts, because sortItems works without sorting being enabled.
    ListView1->setSortingEnabled(false);

    // The user code is trimmed, so blanks typed around it do not change the query.
    const Recordset rs = rights::userLogLines(dptStart->date(), dptEnd->date(), txtUserID->text().trimmed());
    QList<QTreeWidgetItem*> items;
    items.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QDateTime when = rs.date(i, QStringLiteral("TransDate"));
        auto* item = new LogItem;
        item->setText(0, data::generalDate(when));
        item->setData(0, kDateRole, when);
        item->setText(1, rs.text(i, QStringLiteral("remarks")));
        items << item;
    }
    // All items are added in one batch after the list has been built.
    ListView1->addTopLevelItems(items);
}

void frmTrails::ListView1_ColumnClick(int column)
{
    // One sort order serves every column. Starting from descending, the first click on any column
    // sorts ascending, and a click on another column after that sorts it descending.
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ListView1->sortItems(column, m_sortOrder);
    ListView1->header()->setSortIndicator(column, m_sortOrder);
}
