/*
 * Lists the packages, shows the items of the one clicked and lets the clerk mark each item
 * selected or un-used before accepting. Form_Load fills the package grid; a package click runs
 * LoadPackageItems, which rebuilds the item grid, records the shown package's code and, where
 * allowed, asks laboratory specimens. Each item's status column holds "1" (selected) or "2"
 * (un-used), and item clicks, the charged total and Accept all read it. Accept turns the marked
 * rows into a PackagePick sent by PackageAccepted, which ShowPackagePicker captures for its
 * caller.
 */
#include "pricing/frmOPDPackage.h"

#include "data/Formats.h"
#include "data/Globals.h"
#include "data/Money.h"
#include "data/Messages.h"
#include "data/Recordset.h"
#include "pricing/frmSpecimenEntry.h"
#include "pricing/rules/modPricingLookups.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Marks the chosen package row and each item turned un-used.
const QColor kRed(255, 0, 0);

// Item grid columns.
enum ItemCol { ItemPicture = 1, ItemCode = 2, ItemRevenue = 3, ItemDescription = 4, ItemQty = 5, ItemAmount = 6,
               ItemLocation = 7, ItemStatus = 8, ItemSpecimen = 9, ItemSection = 10, ItemCols = 11 };

// A 16-pixel mark: a green tick for a selected item, a red cross for an un-used one.
QIcon drawMark(bool selected)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(selected ? QColor(0, 140, 0) : QColor(200, 0, 0), 2.5);
    p.setPen(pen);
    if (selected) {
        p.drawLine(QPointF(3, 8.5), QPointF(6.5, 12));
        p.drawLine(QPointF(6.5, 12), QPointF(13, 4));
    } else {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return QIcon(pm);
}

QString trimmedCell(const FlexGrid* g, int row, int col) { return g->TextMatrix(row, col).trimmed(); }

} // namespace

namespace PackageCopy {

// With a quantity, the price is what data::unitPrice makes of the parsed amount and the quantity's
// leading number, written as a plain number.
QString unitPrice(const QString& amount, const QString& quantity)
{
    const data::Money value = data::Money::fromText(amount);
    const std::optional<double> unit = data::unitPrice(value, leadingNumber(quantity));
    // Without a quantity there is nothing to divide by: the line's amount is its price.
    return unit ? data::plainNumber(*unit) : value.plainText();
}

} // namespace PackageCopy

frmOPDPackage::frmOPDPackage(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmOPDPackage"));
    setWindowTitle(QString());

    // Slot 2 is the "1" (selected) mark and slot 3 the "2" (un-used) mark; the legend,
    // LoadPackageItems and item clicks all read these two slots, so they are filled before the
    // legend below.
    ImageList1[2] = drawMark(true);
    ImageList1[3] = drawMark(false);

    lblPSI = new QLabel(QStringLiteral("GENERIC PACKAGE"), this);
    QFont heading = lblPSI->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    lblPSI->setFont(heading);
    // lblInfo[1] takes the shown package's description and lblInfo[2] its gross.
    for (int i = 0; i < 3; ++i)
        lblInfo[i] = new QLabel(this);
    lblInfo[0]->setText(QStringLiteral("LIST OF PACKAGES"));
    QFont bold = lblInfo[0]->font();
    bold.setBold(true);
    lblInfo[0]->setFont(bold);
    lblInfo[1]->setFont(bold);
    lblInfo[2]->setFont(bold);
    lblGross = new QLabel(this);
    // Hidden: it keeps the shown package's gross as read from the grid, which Accept copies into
    // the pick.
    lblGross->setVisible(false);
    lblCharged = new QLabel(this);
    lblCharged->setObjectName(QStringLiteral("lblCharged"));
    lblCharged->setFont(bold);

    // Index 0 is the guideline text, 1 and 2 the legend captions, 3 and 4 the headings beside
    // them.
    const char* messages[5] = {"Click on the List of Packages to view the details.", "Selected Item", "Un-used Item",
                               "LEGEND:", "Guideline:"};
    for (int i = 0; i < 5; ++i)
        lblMessage[i] = new QLabel(QString::fromLatin1(messages[i]), this);
    lblMessage[3]->setFont(bold);
    lblMessage[4]->setFont(bold);
    // 0 shows the selected mark, 1 an exit icon and 2 the un-used mark; eventFilter turns a click
    // on any of them into imgLegend_Click.
    for (int i = 0; i < 3; ++i) {
        imgLegend[i] = new QLabel(this);
        imgLegend[i]->setCursor(Qt::PointingHandCursor);
    }
    imgLegend[0]->setPixmap(ImageList1[2].pixmap(16, 16));
    imgLegend[2]->setPixmap(ImageList1[3].pixmap(16, 16));
    imgLegend[1]->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(16, 16));
    imgLegend[1]->setToolTip(QStringLiteral("Exit"));

    // The index of each button is what cmdOption_Click receives. Accept stays disabled until a
    // package is shown.
    cmdOption[0] = new QPushButton(QStringLiteral("Exit"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("Accept "), this);
    cmdOption[1]->setEnabled(false);

    mshflexPackage = new FlexGrid(this);
    mshflexPackage->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexPackageItems = new FlexGrid(this);
    mshflexPackageItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexPackageItems->setIconSize(QSize(16, 16));
    layOutPackageList();
    layOutItemGrid();

    // The packages' code and description side by side, so that a click on a package does
    // not scroll its code out of view.
    mshflexPackage->setMinimumWidth(ui::twips(6300, this));
    auto* left = new QVBoxLayout;
    left->addWidget(lblInfo[0]);
    left->addWidget(mshflexPackage, 1);
    auto* guideline = new QHBoxLayout;
    guideline->addWidget(lblMessage[4]);
    guideline->addWidget(lblMessage[0], 1);
    left->addLayout(guideline);

    auto* right = new QVBoxLayout;
    auto* info = new QHBoxLayout;
    info->addWidget(lblInfo[1], 1);
    info->addWidget(lblInfo[2]);
    info->addSpacing(12);
    info->addWidget(lblCharged);
    right->addLayout(info);
    right->addWidget(mshflexPackageItems, 1);
    auto* legend = new QHBoxLayout;
    legend->addWidget(lblMessage[3]);
    legend->addWidget(imgLegend[0]);
    legend->addWidget(lblMessage[1]);
    legend->addSpacing(12);
    legend->addWidget(imgLegend[2]);
    legend->addWidget(lblMessage[2]);
    legend->addStretch(1);
    legend->addWidget(imgLegend[1]);
    legend->addWidget(cmdOption[1]);
    legend->addWidget(cmdOption[0]);
    right->addLayout(legend);

    // The package list takes two parts of the width and the item side three.
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPSI);
    layout->addLayout(body, 1);
    resize(ui::twips(14500, this), ui::twips(7000, this));

    setCancelButton(cmdOption[0]);
    ui::tabOrder({mshflexPackage, mshflexPackageItems, cmdOption[1], cmdOption[0]});
    wireEvents();
}

void frmOPDPackage::wireEvents()
{
    ui::on(mshflexPackage, &FlexGrid::Click, this, &frmOPDPackage::mshflexPackage_Click);
    ui::on(mshflexPackageItems, &FlexGrid::Click, this, &frmOPDPackage::mshflexPackageItems_Click);
    // The keyboard's click: Enter or Space shows the current package's items, or marks
    // the current item selected or un-used. The arrows only move: showing a package may
    // ask the specimens of its laboratory exams, which no mere move should do.
    ui::onChooseKey(mshflexPackage, this, [this] { mshflexPackage_Click(); });
    ui::onChooseKey(mshflexPackageItems, this, [this] { mshflexPackageItems_Click(); });
    ui::on(cmdOption[0], &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    ui::on(cmdOption[1], &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
    for (QLabel* img : imgLegend)
        img->installEventFilter(this);
}

// Only a mouse release on a legend image is taken and consumed; every other event goes on to Form.
bool frmOPDPackage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 3; ++i)
            if (watched == imgLegend[i]) {
                ui::deliver(this, &frmOPDPackage::imgLegend_Click, i);
                return true;
            }
    return Form::eventFilter(watched, event);
}

// Four columns: the hidden fixed column, code, description and a zero-width column 3 that holds
// the gross read on a package click. Clear and two rows leave the header and one blank row.
void frmOPDPackage::layOutPackageList()
{
    FlexGrid* g = mshflexPackage;
    g->Clear();
    g->setRows(2);
    g->setCols(4);
    g->setFixedRows(1);
    g->setFixedCols(1);
    const int widths[4] = {0, 500, 5500, 0};
    for (int c = 0; c < 4; ++c)
        g->setColWidth(c, widths[c]);
    g->setTextMatrix(0, 1, QStringLiteral("Code"));
    g->setTextMatrix(0, 2, QStringLiteral("Description"));
}

// Resets the item grid to its header and one blank row, clearing that row's mark and colours so
// nothing of the last package shows on it.
void frmOPDPackage::layOutItemGrid()
{
    FlexGrid* g = mshflexPackageItems;
    g->Clear();
    g->setRows(2);
    g->setCols(ItemCols);
    g->setFixedRows(1);
    g->setFixedCols(1);
    const int widths[ItemCols] = {0, 350, 600, 800, 3500, 400, 800, 0, 0, 0, 0};
    const char* headers[ItemCols] = {"", "", "Code", "Revenue", "Description", "Qty", "Amt", "Location", "", "", ""};
    for (int c = 0; c < ItemCols; ++c) {
        g->setColWidth(c, widths[c]);
        g->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
    }
    g->setCellPicture(1, ItemPicture, QIcon());
    for (int c = 1; c < ItemCols; ++c)
        g->setCellForeColor(1, c, QColor());
}

// The three fields of each package (code, description, gross) go to columns 1 to 3. With no
// packages the grid is disabled and keeps its blank row, so package clicks are ignored.
void frmOPDPackage::Form_Load()
{
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    layOutPackageList();
    const Recordset rs = pricing::admissionPackages();
    if (rs.isEmpty()) {
        mshflexPackage->setEnabled(false);
        MsgBox(QStringLiteral("There is no Package Build in Buildfile Program.."), vbInformation, QStringLiteral("Information"));
        return;
    }
    mshflexPackage->setEnabled(true);
    mshflexPackage->setRows(1 + rs.RecordCount());
    const int fields = qMin(3, rs.columnCount());
    for (int r = 0; r < rs.RecordCount(); ++r)
        for (int f = 0; f < fields; ++f) {
            const QVariant v = rs.value(r, f);
            mshflexPackage->setTextMatrix(r + 1, f + 1, v.isNull() ? QString() : v.toString());
        }
}

// Row 0 is the header, so only rows 1 to Rows()-1 of an enabled grid load a package.
void frmOPDPackage::mshflexPackage_Click()
{
    const int row = mshflexPackage->Row();
    if (!mshflexPackage->isEnabled() || row < 1 || row >= mshflexPackage->Rows())
        return;
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    lblCharged->clear();
    // Enabled before the load because LoadPackageItems disables Accept again when the package has
    // no items.
    cmdOption[1]->setEnabled(true);
    mshflexPackage->setRedraw(false);
    LoadPackageItems(mshflexPackage->TextMatrix(row, 1));
    lblInfo[1]->setText(mshflexPackage->TextMatrix(row, 2));
    lblInfo[2]->setText(QStringLiteral("Gross: ") + trimmedCell(mshflexPackage, row, 3));
    lblGross->setText(trimmedCell(mshflexPackage, row, 3));
    showCharged();
    // The clicked row alone turns red and underlined; every other row returns to the default
    // colour.
    for (int r = 1; r < mshflexPackage->Rows(); ++r)
        for (int c = 1; c < mshflexPackage->Cols(); ++c) {
            mshflexPackage->setCellForeColor(r, c, r == row ? kRed : QColor());
            mshflexPackage->setCellFontUnderline(r, c, r == row);
        }
    mshflexPackage->setRedraw(true);
}

void frmOPDPackage::LoadPackageItems(const QString& packageCode)
{
    FlexGrid* g = mshflexPackageItems;
    layOutItemGrid();
    const Recordset rs = pricing::packageItems(packageCode);
    if (!rs.isEmpty()) {
        g->setRows(1 + rs.RecordCount());
        // At most ten fields are copied, so the tenth lands in ItemSection; further fields are
        // dropped.
        const int fields = qMin(ItemCols - 1, rs.columnCount());
        for (int r = 0; r < rs.RecordCount(); ++r)
            for (int f = 0; f < fields; ++f) {
                const QVariant v = rs.value(r, f);
                g->setTextMatrix(r + 1, f + 1, v.isNull() ? QString() : v.toString());
            }
        g->setEnabled(true);
        cmdOption[1]->setEnabled(true);
    } else {
        cmdOption[1]->setEnabled(false);
        g->setEnabled(false);
    }
    g->setRedraw(false);
    g->setCols(ItemCols);

    // Laboratory items carry their specimen, asked one exam after the other when an
    // exam has several, and their laboratory section.
    if (G.IsAllowShowLabSpecimen)
        for (int r = 1; r < g->Rows(); ++r) {
            if (g->TextMatrix(r, ItemRevenue) != QLatin1String("LB"))
                continue;
            const QString exam = g->TextMatrix(r, ItemCode);
            g->setTextMatrix(r, ItemSpecimen, ChooseLabSpecimen(exam));
            g->setTextMatrix(r, ItemSection, GetLabSectionID(exam));
        }

    // Status "1" shows the tick, "2" the cross and any other value no mark.
    for (int r = 1; r < g->Rows(); ++r) {
        g->setRowHeightTwips(r, 280);
        const QString status = trimmedCell(g, r, ItemStatus);
        g->setCellPicture(r, ItemPicture, status == QLatin1String("1") ? ImageList1[2]
                                          : status == QLatin1String("2") ? ImageList1[3] : QIcon());
    }
    g->setRedraw(true);
    // Set only after the rows are filled; Accept copies this code as the chosen package.
    m_shownPackageCode = packageCode.trimmed();
}

void frmOPDPackage::mshflexPackageItems_Click()
{
    FlexGrid* g = mshflexPackageItems;
    const int row = g->Row();
    if (!g->isEnabled() || row < 1 || row >= g->Rows())
        return;
    g->setRedraw(false);
    // Toggles: "1" becomes "2", and any other status, blank included, becomes "1". So a first
    // click on an item with no mark selects it.
    const bool nowSelected = trimmedCell(g, row, ItemStatus) != QLatin1String("1");
    g->setCellPicture(row, ItemPicture, nowSelected ? ImageList1[2] : ImageList1[3]);
    g->setTextMatrix(row, ItemStatus, nowSelected ? QStringLiteral("1") : QStringLiteral("2"));
    for (int c = 1; c < g->Cols(); ++c)
        g->setCellForeColor(row, c, nowSelected ? QColor() : kRed);
    g->setRedraw(true);
    showCharged();
}

// Sums ItemAmount over the rows marked "1": two selected items of 150.00 and 250.00 show 400 in
// the grouped money format, whatever the package's gross.
void frmOPDPackage::showCharged()
{
    // The package's gross is its own figure; the rows Accept writes charge their items'
    // amounts, and the clerk sees that sum before accepting.
    data::Money charged;
    const FlexGrid* g = mshflexPackageItems;
    for (int r = 1; r < g->Rows(); ++r)
        if (trimmedCell(g, r, ItemStatus) == QLatin1String("1"))
            charged = charged + data::Money::fromText(g->TextMatrix(r, ItemAmount));
    lblCharged->setText(QStringLiteral("Items charged: ") + data::formatMoney(charged, data::fmt::Grouped));
}

// Also true when the grid holds only its blank row, so Accept refuses an empty package.
bool frmOPDPackage::NoPackageItemSelected() const
{
    // Only an item marked "1" is selected, as only such an item is copied.
    for (int r = 1; r < mshflexPackageItems->Rows(); ++r)
        if (trimmedCell(mshflexPackageItems, r, ItemStatus) == QLatin1String("1"))
            return false;
    return true;
}

// Index 1 is Accept; any other index, Exit included, closes without a pick.
void frmOPDPackage::cmdOption_Click(int index)
{
    if (index == 1)
        accept();
    else
        Unload();
}

// The index is ignored: a click on any of the three legend images closes the window.
void frmOPDPackage::imgLegend_Click(int) { Unload(); }

// Each field is the row's trimmed cell, except the unit price, which is derived from the raw
// amount and quantity cells.
pricing::PackageLine frmOPDPackage::lineOf(int row) const
{
    const FlexGrid* items = mshflexPackageItems;
    pricing::PackageLine line;
    line.department = trimmedCell(items, row, ItemRevenue);
    line.code = trimmedCell(items, row, ItemCode);
    line.description = trimmedCell(items, row, ItemDescription);
    line.unitPrice = PackageCopy::unitPrice(items->TextMatrix(row, ItemAmount), items->TextMatrix(row, ItemQty));
    line.quantity = trimmedCell(items, row, ItemQty);
    line.amount = trimmedCell(items, row, ItemAmount);
    line.location = trimmedCell(items, row, ItemLocation);
    line.specimen = trimmedCell(items, row, ItemSpecimen);
    line.labSection = trimmedCell(items, row, ItemSection);
    return line;
}

// When nothing is selected the window stays open with its marks untouched.
void frmOPDPackage::accept()
{
    if (NoPackageItemSelected()) {
        MsgBox(QStringLiteral("Please select Package Items!"), vbCritical, QStringLiteral("Message"));
        return;
    }
    m_selectedPackageCode = m_shownPackageCode;
    pricing::PackagePick package;
    package.code = m_shownPackageCode;
    package.gross = lblGross->text();
    // Selected ("1") and un-used ("2") items; any other mark is neither.
    for (int i = 1; i < mshflexPackageItems->Rows(); ++i) {
        const QString status = trimmedCell(mshflexPackageItems, i, ItemStatus);
        if (status == QLatin1String("1"))
            package.selected << lineOf(i);
        else if (status == QLatin1String("2"))
            package.unused << lineOf(i);
    }
    // Sent before Unload; ShowPackagePicker's same-thread connection records the pick before the
    // window closes.
    Q_EMIT PackageAccepted(package);
    Unload();
}

// Returns the pick of an Accept and nothing when the window closes any other way. The captured
// optional is read only after Show returns.
std::optional<pricing::PackagePick> ShowPackagePicker(QWidget* owner)
{
    // Each showing starts from a fresh window: its list reloaded, no package chosen.
    auto f = Forms::open<frmOPDPackage>();
    std::optional<pricing::PackagePick> accepted;
    QObject::connect(f.get(), &frmOPDPackage::PackageAccepted,
                     [&accepted](const pricing::PackagePick& package) { accepted = package; });
    f->Show(true, owner);
    // The run's `SelectedPackageCode` is the last package accepted in any window; Exit
    // leaves it.
    if (accepted)
        G.SelectedPackageCode = accepted->code;
    return accepted;
}
