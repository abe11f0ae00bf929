/*
 * Shows one doctor's active professional fees, description and amount, and hands back the amount
 * of the fee picked by double-click or Enter. LoadDoctorFees runs at load: it reads the fees for
 * the doctor code set beforehand and titles the list with the doctor's name. pick checks the
 * current row against the loaded list, stores that fee's amount and unloads. An event filter on
 * the grid sends Return and Enter to the KeyPress handler, so both ways of picking go through
 * pick.
 */
#include "pricing/frmDoctorsFee.h"

#include "data/Formats.h"
#include "data/KeyCodes.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/Layout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

frmDoctorsFee::frmDoctorsFee(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDoctorsFee"));
    setWindowTitle(QString());

    Image1 = new QLabel(this);
    Image3 = new QLabel(this);
    lblDoctor = new QLabel(this);
    QFont heading = lblDoctor->font();
    heading.setBold(true);
    lblDoctor->setFont(heading);
    lblPatient = new QLabel(this);

    mshFlexDoctorsFee = new FlexGrid(this);
    mshFlexDoctorsFee->setFixedRows(1);
    mshFlexDoctorsFee->setFixedCols(1);
    mshFlexDoctorsFee->setSelectionBehavior(QAbstractItemView::SelectRows);

    fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    lblMsg = new QLabel(fraMessage);
    lblMsg->setWordWrap(true);
    auto* message = new QVBoxLayout(fraMessage);
    message->addWidget(lblMsg);

    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addWidget(lblDoctor, 1);
    top->addWidget(Image3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblPatient);
    layout->addWidget(mshFlexDoctorsFee, 1);
    layout->addWidget(fraMessage);
    resize(ui::twips(4000 + 1000 + 900, this), ui::twips(4800, this));

    ui::tabOrder({mshFlexDoctorsFee});
    wireEvents();
}

void frmDoctorsFee::wireEvents()
{
    ui::on(mshFlexDoctorsFee, &FlexGrid::DblClick, this, &frmDoctorsFee::mshFlexDoctorsFee_DblClick);
    mshFlexDoctorsFee->installEventFilter(this);
}

// Asks the pricing rules directly, so it does not need the list loaded.
bool frmDoctorsFee::SearchRecord() const { return pricing::doctorHasActiveFees(m_doctorCode); }

void frmDoctorsFee::Form_Load() { LoadDoctorFees(); }

void frmDoctorsFee::LoadDoctorFees()
{
    FlexGrid* g = mshFlexDoctorsFee;
    g->Clear();
    g->setCols(3);
    g->setRows(2);
    // Column 0 is the fixed column and is hidden at width 0. Two rows keep a blank line under the
    // header when the doctor has no fees.
    g->setColWidth(0, 0);
    g->setColWidth(1, 4000);
    g->setColWidth(2, 1000);
    g->setTextMatrix(0, 1, QStringLiteral("Description"));
    g->setTextMatrix(0, 2, QStringLiteral("Amount"));

    m_fees = pricing::activeFeesOfDoctor(m_doctorCode);
    if (m_fees.isEmpty()) {
        // With no fees the grid is disabled, and pick rejects its blank row 1 because m_fees is
        // empty.
        g->setEnabled(false);
    } else {
        // One header row plus one row per fee: three fees give 4 rows.
        g->setRows(1 + int(m_fees.size()));
        for (int i = 0; i < m_fees.size(); ++i) {
            g->setTextMatrix(i + 1, 1, m_fees[i].description);
            g->setTextMatrix(i + 1, 2, data::formatMoney(m_fees[i].amount, data::fmt::Amount));
            if (QTableWidgetItem* amount = g->item(i + 1, 2))
                amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        g->setEnabled(true);
        // The first fee is current, so Enter straight away picks it.
        g->setRow(1);
        g->setCol(1);
    }
    lblDoctor->setText(QStringLiteral("List of Professional Fees of ") + m_doctorName);
}

void frmDoctorsFee::pick()
{
    const int row = mshFlexDoctorsFee->Row();
    // Grid row r holds m_fees[r - 1]. The header row and any row past the list pick nothing and
    // keep the window open.
    if (row < 1 || row > m_fees.size())
        return;
    // The amount as read, not the shown text.
    m_selectedFee = m_fees[row - 1].amount;
    Unload();
}

void frmDoctorsFee::mshFlexDoctorsFee_DblClick() { pick(); }

void frmDoctorsFee::mshFlexDoctorsFee_KeyPress(int& keyAscii)
{
    if (keyAscii == keys::Enter)
        pick();
}

bool frmDoctorsFee::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mshFlexDoctorsFee && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter are consumed so the grid does not also move its row; every other key
        // goes on to Form::eventFilter.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int keyAscii = keys::Enter;
            ui::deliver(this, &frmDoctorsFee::mshFlexDoctorsFee_KeyPress, keyAscii);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
