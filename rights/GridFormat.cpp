/*
 * Builds the revenue list window's shared layout and formats FlexGrid columns from a header string
 * and widths. The grid's column count always comes from the widths list, not from the header
 * string.
 */
#include "rights/GridFormat.h"

#include "ui/FlexGrid.h"
#include "ui/Forms.h"
#include "ui/Layout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace rightsui {

RevenueListControls layOutRevenueList(QWidget* window, int widthTwips, int heightTwips)
{
    RevenueListControls c;
    c.grid = new FlexGrid(window);
    c.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.cmdSetDefault = new QPushButton(QStringLiteral("S&et as &Default"), window);
    c.cmdSelect = new QPushButton(QStringLiteral("&Select"), window);
    c.cmdClose = new QPushButton(QStringLiteral("&Close"), window);
    // Close becomes the cancel button only when the window is a Form.
    if (auto* form = qobject_cast<Form*>(window))
        form->setCancelButton(c.cmdClose);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(c.cmdSetDefault);
    buttons->addStretch();
    buttons->addWidget(c.cmdSelect);
    buttons->addWidget(c.cmdClose);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(c.grid, 1);
    layout->addLayout(buttons);
    window->resize(ui::twips(widthTwips, window), ui::twips(heightTwips, window));
    return c;
}

void formatGrid(FlexGrid* grid, const QString& format, const QList<int>& widths)
{
    grid->setCols(int(widths.size()));
    const QStringList headers = format.split(u'|');
    for (int c = 0; c < grid->Cols(); ++c) {
        // Headers past the last width are ignored and missing ones are empty: "|Code |Employee
        // Name" with four widths gives an empty first header, "Code", "Employee Name" and an empty
        // fourth.
        QString text = c < headers.size() ? headers[c] : QString();
        const bool left = text.startsWith(u'<');
        if (left)
            text.remove(0, 1);
        // Header text goes into row 0 only when the grid has a fixed row; alignment applies to
        // items already present in fixed rows.
        if (grid->FixedRows() > 0)
            grid->setTextMatrix(0, c, text.trimmed());
        grid->setColWidth(c, widths[c]);
        const Qt::Alignment align = (left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
        for (int r = 0; r < grid->FixedRows(); ++r)
            if (QTableWidgetItem* it = grid->item(r, c))
                it->setTextAlignment(align);
    }
}

}
