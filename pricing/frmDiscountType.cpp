/*
 * Lists the discount types from pricing::discountTypes in a two-column grid of code and
 * description, and moves the current row to the first match of the search text. Form_Load puts the
 * opener's trimmed text into the search box, which runs that search once. A double-click on a data
 * row records its code and description as the choice and unloads the form. PickDiscountType wraps
 * opening, showing modally and reading the choice.
 */
#include "pricing/frmDiscountType.h"

#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilters.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

frmDiscountType::frmDiscountType(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDiscountType"));
    setWindowTitle(QStringLiteral("Discount Type"));

    Label1 = new QLabel(QStringLiteral("Search Discount Type"), this);
    txtSearch = new QLineEdit(this);
    grdDiscount = new FlexGrid(this);
    grdDiscount->setFixedRows(1);
    grdDiscount->setFixedCols(0);
    grdDiscount->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* search = new QHBoxLayout;
    search->addWidget(Label1);
    search->addWidget(txtSearch, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(grdDiscount);
    resize(ui::twips(1200 + 3500 + 700, this), ui::twips(4200, this));

    ui::tabOrder({txtSearch, grdDiscount});
    Grid_Initialize();
    wireEvents();
}

void frmDiscountType::wireEvents()
{
    ui::on(txtSearch, &QLineEdit::textChanged, this, &frmDiscountType::txtSearch_Change);
    ui::on(grdDiscount, &FlexGrid::DblClick, this, &frmDiscountType::grdDiscount_DblClick);
    ui::onKeyPress(txtSearch, this, [this](int& keyAscii) { txtSearch_KeyPress(keyAscii); });
}

void frmDiscountType::Grid_Initialize()
{
    // Runs again after Form_Load fills the grid, because the loop only aligns cells that already
    // exist; the headers and widths are written anew each time.
    grdDiscount->setCols(2);
    grdDiscount->setFixedCols(0);
    grdDiscount->setTextMatrix(0, 0, QStringLiteral("Code "));
    grdDiscount->setTextMatrix(0, 1, QStringLiteral("Description"));
    grdDiscount->setColWidth(0, 1200);
    grdDiscount->setColWidth(1, 3500);
    for (int r = 0; r < grdDiscount->Rows(); ++r) {
        if (QTableWidgetItem* code = grdDiscount->item(r, 0))
            code->setTextAlignment(Qt::AlignCenter);
        if (QTableWidgetItem* desc = grdDiscount->item(r, 1))
            desc->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void frmDiscountType::Form_Load()
{
    m_types = pricing::discountTypes();
    // An empty list keeps one blank row, and nothing to choose from.
    grdDiscount->setRows(1 + std::max<int>(1, int(m_types.size())));
    grdDiscount->setCols(2);
    for (int i = 0; i < m_types.size(); ++i) {
        grdDiscount->setTextMatrix(i + 1, 0, m_types[i].code);
        grdDiscount->setTextMatrix(i + 1, 1, m_types[i].description);
    }
    // An empty list leaves a disabled grid, so nothing can be double-clicked.
    grdDiscount->setEnabled(!m_types.isEmpty());
    Grid_Initialize();
    if (!m_types.isEmpty())
        grdDiscount->setRow(1);

    const QString text = m_itemName.trimmed();
    if (txtSearch->text() != text)
        txtSearch->setText(text);
}

// Letters are upper-cased as they are typed, so the box only ever holds upper-case text.
void frmDiscountType::txtSearch_KeyPress(int& keyAscii) { keyAscii = UpperCaseKey(keyAscii); }

void frmDiscountType::txtSearch_Change()
{
    // discountSearchRow answers an index into m_types, or a negative value when nothing matches; a
    // miss leaves the current row where it was. Row 0 is the header, so index 2 becomes row 3,
    // which is scrolled to the top.
    const int found = pricing::discountSearchRow(m_types, txtSearch->text());
    if (found < 0)
        return;
    const int row = found + 1;
    grdDiscount->setRow(row);
    if (QTableWidgetItem* item = grdDiscount->item(row, 0))
        grdDiscount->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void frmDiscountType::grdDiscount_DblClick()
{
    const int row = grdDiscount->Row();
    // The guard rejects the header and, for an empty list, its blank row 1, since 1 is greater
    // than a size of 0.
    if (row < 1 || row > m_types.size())
        return;
    m_chosen = pricing::DiscountType{grdDiscount->TextMatrix(row, 0), grdDiscount->TextMatrix(row, 1)};
    Unload();
}

std::optional<pricing::DiscountType> PickDiscountType(const QString& typed)
{
    // The typed text is stored before Form_Load runs, so it reaches the search box.
    auto picker = Forms::open<frmDiscountType>([&](frmDiscountType& f) { f.setItemName(typed); });
    picker->Show(true);
    // A choice unloads the picker, which is destroyed only once control is back in the
    // event loop: its answer can still be read here.
    return picker ? picker->Chosen() : std::nullopt;
}
