#include "assessment/frmAssessStatus.h"

#include "assessment/frmCashCM.h"
#include "assessment/rules/AssessmentStatus.h"
#include "charges/rules/ChargeValues.h"
#include "data/Formats.h"
#include "data/KeyCodes.h"
#include "reporting/modReports.h"
#include "data/DbError.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/Recordset.h"
#include "platform/clsCurrentUser.h"
#include "ui/Events.h"
#include "ui/Layout.h"
#include "ui/ListGrid.h"
#include "ui/SavedInput.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace assessment;

frmAssessStatus::frmAssessStatus(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAssessStatus"));
    setWindowTitle(QStringLiteral("Assessment Status"));

    lblSearch = new QLabel(QStringLiteral("&Search Text :"), this);
    txtSearch = new QLineEdit(this);
    lblSearch->setBuddy(txtSearch);

    grdTable = new ui::ListGrid(this);
    grdTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTable->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTable->setCols(kStatusColumns);
    grdTable->setFixedCols(1);
    const QStringList captions = {QString(),           QStringLiteral("TransNum"), QStringLiteral("Patient Name"),
                                  QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Assessment #"),
                                  QStringLiteral("Amount"), QStringLiteral("Status")};
    for (int c = 0; c < captions.size(); ++c)
        grdTable->setTextMatrix(0, c, captions[c]);
    // Every amount an assessment may hold reads whole, the largest one too.
    grdTable->setColLeastText(StatusColumn::Amount, data::formatMoney(charges::MaxAmount, data::fmt::Amount));

    lblHint = new QLabel(QStringLiteral("* Double-Click on the List to Revoke the Item."), this);
    cmdRevoke = new QPushButton(QStringLiteral("&Revoke"), this);
    cmdReprint = new QPushButton(QStringLiteral("Re&Print"), this);
    cmdCM = new QPushButton(QStringLiteral("&Cash Credit Memo"), this);
    cmdRefresh = new QPushButton(QStringLiteral("Re&fresh"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    setCancelButton(cmdClose);
    cmdCM->setVisible(false);

    auto* search = new QHBoxLayout;
    search->addWidget(lblSearch);
    search->addWidget(txtSearch, 1);
    // Revoke and the credit memo button are never shown together: they share one place,
    // which keeps its size when both are hidden, so no button moves under the mouse as
    // the rows are clicked.
    auto* revokeOrCM = new QGridLayout;
    revokeOrCM->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {cmdRevoke, cmdCM}) {
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        b->setSizePolicy(policy);
        revokeOrCM->addWidget(b, 0, 0, Qt::AlignRight);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblHint);
    buttons->addStretch();
    buttons->addLayout(revokeOrCM);
    for (QPushButton* b : {cmdReprint, cmdRefresh, cmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(grdTable, 1);
    layout->addLayout(buttons);
    // Wide enough for every shown column side by side, whatever the buttons do.
    setColumnWidths();
    grdTable->setMinimumWidth(grdTable->widthForColumns());
    resize(minimumSizeHint().width(), ui::twips(6600, this));

    ui::tabOrder({txtSearch, grdTable, cmdRevoke, cmdReprint, cmdCM, cmdRefresh, cmdClose});
    grdTable->installEventFilter(this);
    txtSearch->installEventFilter(this);
    wireEvents();
}

void frmAssessStatus::wireEvents()
{
    ui::on(cmdRefresh, &QPushButton::clicked, this, &frmAssessStatus::cmdRefresh_Click);
    ui::on(cmdReprint, &QPushButton::clicked, this, &frmAssessStatus::cmdReprint_Click);
    ui::on(cmdRevoke, &QPushButton::clicked, this, &frmAssessStatus::cmdRevoke_Click);
    ui::on(cmdCM, &QPushButton::clicked, this, &frmAssessStatus::cmdCM_Click);
    ui::on(cmdClose, &QPushButton::clicked, this, &frmAssessStatus::cmdClose_Click);
    ui::on(grdTable, &ui::ListGrid::EnterCell, this, &frmAssessStatus::grdTable_RowColChange);
    ui::on(grdTable, &ui::ListGrid::Click, this, &frmAssessStatus::grdTable_Click);
    ui::on(grdTable, &ui::ListGrid::DblClick, this, &frmAssessStatus::grdTable_DblClick);
}

bool frmAssessStatus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int keyAscii = keys::Enter;
            if (watched == txtSearch)
                ui::deliver(this, &frmAssessStatus::txtSearch_KeyPress, keyAscii);
            else if (watched == grdTable)
                ui::deliver(this, &frmAssessStatus::grdTable_KeyPress, keyAscii);
            else
                return Form::eventFilter(watched, event);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmAssessStatus::Form_Load()
{
    fillList(StatusLines(platform::loggedInEmployee()), true);
}

void frmAssessStatus::setColumnWidths()
{
    static const int widths[kStatusColumns] = {250, 0, 4000, 0, 3250, 1250, 1000, 1250, 0, 0, 0};
    for (int c = 0; c < kStatusColumns; ++c)
        grdTable->setColWidth(c, widths[c]);
}

void frmAssessStatus::fillList(const Recordset& rs, bool setWidths)
{
    grdTable->setRedraw(false);
    const auto redraw = qScopeGuard([this] { grdTable->setRedraw(true); });
    grdTable->SetDataSource(rs);
    afterFill(setWidths);
}

void frmAssessStatus::fillList(StatusLines lines, bool setWidths)
{
    grdTable->setRedraw(false);
    const auto redraw = qScopeGuard([this] { grdTable->setRedraw(true); });
    grdTable->SetDataSource(StatusLines::columns(),
                            [lines = std::move(lines)](int n, QVector<QVector<QVariant>>& out) mutable {
                                return lines.read(n, out);
                            });
    afterFill(setWidths);
}

void frmAssessStatus::afterFill(bool setWidths)
{
    if (grdTable->Cols() < kStatusColumns)
        grdTable->setCols(kStatusColumns);
    if (setWidths)
        setColumnWidths();
    if (hasDataRow()) {
        grdTable->setRow(1);
        grdTable->setCol(1);
    }
    grdTable->setRedraw(true);
    // A new list starts from the row it shows first, by the same rule as a move.
    if (hasDataRow())
        applyRowRule();
}

bool frmAssessStatus::hasDataRow() const { return grdTable->Rows() > grdTable->FixedRows(); }

QString frmAssessStatus::currentCell(int col) const
{
    if (!hasDataRow() || grdTable->Row() < grdTable->FixedRows())
        return QString();
    return grdTable->TextMatrix(grdTable->Row(), col);
}

void frmAssessStatus::applyRowRule()
{
    const QString status = currentCell(StatusColumn::Status);
    switch (statusKind(status)) {
    case StatusKind::Pending:
        cmdRevoke->setVisible(true);
        cmdRevoke->setEnabled(true);
        cmdCM->setVisible(false);
        cmdCM->setEnabled(false);
        break;
    case StatusKind::Revoked:
        cmdRevoke->setVisible(true);
        cmdRevoke->setEnabled(false);
        cmdCM->setVisible(false);
        cmdCM->setEnabled(false);
        break;
    case StatusKind::Other:
        // Paid: the credit memo advices, when the department allows them.
        CheckGenericSettings();
        cmdCM->setVisible(CreditMemoAllowed);
        cmdCM->setEnabled(CreditMemoAllowed);
        cmdRevoke->setVisible(false);
        cmdRevoke->setEnabled(false);
        break;
    }
}

void frmAssessStatus::CheckGenericSettings() { CreditMemoAllowed = assessment::CreditMemoAllowed(); }

void frmAssessStatus::txtSearch_KeyPress(int& keyAscii)
{
    if (keyAscii != keys::Enter)
        return;
    fillList(StatusLines(platform::loggedInEmployee(), txtSearch->text()), false);
}

void frmAssessStatus::cmdRefresh_Click() { fillList(RefreshAssessmentStatus(), true); }

void frmAssessStatus::grdTable_RowColChange()
{
    if (hasDataRow())
        applyRowRule();
}

void frmAssessStatus::grdTable_Click()
{
    if (hasDataRow())
        applyRowRule();
}

void frmAssessStatus::grdTable_DblClick()
{
    if (cmdRevoke->isEnabled())
        cmdRevoke_Click();
}

void frmAssessStatus::grdTable_KeyPress(int& keyAscii)
{
    if (keyAscii == keys::Enter && cmdRevoke->isEnabled())
        cmdRevoke_Click();
}

void frmAssessStatus::cmdRevoke_Click()
{
    // Only a line still waiting for payment can be revoked, whatever state the button
    // was left in.
    if (!hasDataRow() || !canRevoke(currentCell(StatusColumn::Status)))
        return;
    // The question names the line by its code and description (the list shows no
    // department), as the row-delete question names its row.
    QStringList named;
    for (const QString& part : {currentCell(StatusColumn::Code), currentCell(StatusColumn::Description)})
        if (!part.trimmed().isEmpty())
            named << part.trimmed();
    QString question = QStringLiteral("Are you sure to revoke the assessment entry?");
    if (!named.isEmpty())
        question += QStringLiteral("\n\n") + named.join(QLatin1Char(' '));
    if (!data::askBeforeDropping(question))
        return;
    const QString transNum = currentCell(StatusColumn::TransNum);
    try {
        RevokeAssessment(transNum, currentCell(StatusColumn::Number), currentCell(StatusColumn::Receipt),
                         platform::loggedInEmployee());
    } catch (const DbError&) {
        // Refused, as a rule because the line was paid or revoked since the list was
        // read: the list shows the lines as they stand before the refusal is shown. A
        // reload that fails too leaves the list as it was; the refusal is what matters.
        try {
            fillList(StatusLines(platform::loggedInEmployee()), false);
        } catch (const DbError&) {
        }
        throw;
    }
    // Revoked: the list still shows the line as it was until it is read again, and an
    // Enter or a double click meanwhile must not start another revoke of it.
    const ui::InputClosed closed(this);
    MsgBox(QStringLiteral("Assessment has been revoked."), vbInformation);
    fillList(StatusLines(platform::loggedInEmployee()), false);
}

void frmAssessStatus::cmdReprint_Click()
{
    if (!hasDataRow())
        return;
    const QString number = currentCell(StatusColumn::Number).trimmed();
    if (number.isEmpty())
        return;
    AuditReprint(number, platform::loggedInEmployee());
    const auto slip = LoadReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")),
                                 ReprintSlipParameters(number, G.HospitalName, G.HospitalAddress));
    ShowReportViewer(slip, false, QStringLiteral("Print ChargeSlip"), false);
}

void frmAssessStatus::cmdCM_Click()
{
    if (!hasDataRow())
        return;
    frmCashCM& cm = Forms::get<frmCashCM>();
    // The advices are of the receipt of the row the user chose.
    cm.IdNum = currentCell(StatusColumn::IdNum).trimmed();
    cm.Patient = currentCell(StatusColumn::PatientName).trimmed();
    cm.ORNumber = currentCell(StatusColumn::Receipt).trimmed();
    cm.LoadCreditMemoItems();
    cm.Show(true, this);
}

void frmAssessStatus::cmdClose_Click() { Unload(); }
