#include "pricing/frmSpecimenEntry.h"

#include "pricing/rules/modPricingLookups.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSpecimenEntry::frmSpecimenEntry(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmSpecimenEntry"));
    setWindowTitle(QString());

    Picture1 = new QFrame(this);
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Dark);
    Label1 = new QLabel(QStringLiteral("Specimen Entry"), Picture1);
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    Label1->setFont(heading);
    Label1->setForegroundRole(QPalette::BrightText);
    auto* strip = new QHBoxLayout(Picture1);
    strip->addWidget(Label1);

    // Which exam the specimen is for: the window opens in the middle of typing a slip.
    lblExam = new QLabel(this);
    lblExam->setObjectName(QStringLiteral("lblExam"));
    lblExam->setWordWrap(true);
    txtSpecimen = new QLineEdit(this);
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setFixedWidth(32);
    grdSpecimen = new FlexGrid(this);
    grdSpecimen->setFixedRows(0);
    grdSpecimen->setFixedCols(0);
    grdSpecimen->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A pick hides the list: its room stays, so the window keeps its shape and the
    // heading strip its height.
    QSizePolicy keep = grdSpecimen->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    grdSpecimen->setSizePolicy(keep);
    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);

    auto* entry = new QHBoxLayout;
    entry->addWidget(txtSpecimen);
    entry->addWidget(cmdSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdEnter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(Picture1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(lblExam);
    body->addLayout(entry);
    body->addWidget(grdSpecimen);
    body->addLayout(buttons);
    layout->addLayout(body);
    resize(320, 280);

    ui::tabOrder({txtSpecimen, cmdSearch, grdSpecimen, cmdEnter});

    Grid_Init();
    wireEvents();
}

void frmSpecimenEntry::wireEvents()
{
    ui::on(grdSpecimen, &FlexGrid::DblClick, this, &frmSpecimenEntry::grdSpecimen_DblClick);
    // Enter or Space on a specimen chooses it as the double-click does; Enter once more
    // then closes the window.
    ui::onChooseKey(grdSpecimen, this, [this] {
        grdSpecimen_DblClick();
        cmdEnter->setFocus(Qt::OtherFocusReason);
    });
    ui::on(cmdSearch, &QPushButton::clicked, this, &frmSpecimenEntry::cmdSearch_Click);
    ui::on(txtSpecimen, &QLineEdit::textChanged, this, &frmSpecimenEntry::txtSpecimen_Change);
    ui::on(cmdEnter, &QPushButton::clicked, this, &frmSpecimenEntry::cmdEnter_Click);
}

void frmSpecimenEntry::Form_Load() { LoadData(); }

void frmSpecimenEntry::Grid_Init()
{
    grdSpecimen->setCols(2);
    grdSpecimen->setColWidth(0, 0);    // SpecimenID: read, never shown
    grdSpecimen->setColWidth(1, 3975); // Specimen
}

void frmSpecimenEntry::LoadData()
{
    m_morethan1 = false;
    m_selected = QString(QLatin1String(""));
    // A name left from the last exam would read as this exam's answer.
    txtSpecimen->clear();
    lblExam->clear();

    const QList<pricing::Specimen> specimens = pricing::specimensOfExam(m_itemId);
    if (specimens.size() == 1) {
        txtSpecimen->setText(specimens.first().name);
        m_selected = specimens.first().id;
        txtSpecimen->setReadOnly(true);
        grdSpecimen->setVisible(false);
    } else if (specimens.isEmpty()) {
        txtSpecimen->clear();
        grdSpecimen->setVisible(false);
    } else {
        grdSpecimen->setEnabled(true);
        grdSpecimen->setVisible(true);
        txtSpecimen->setReadOnly(false);
        grdSpecimen->setRows(int(specimens.size()));
        Grid_Init();
        for (int row = 0; row < specimens.size(); ++row) {
            grdSpecimen->setTextMatrix(row, 0, specimens[row].id);
            grdSpecimen->setTextMatrix(row, 1, specimens[row].name);
        }
        m_morethan1 = true;
        const QString examName = pricing::labExamName(m_itemId);
        lblExam->setText(QStringLiteral("For: ") + m_itemId.trimmed()
                         + (examName.isEmpty() ? QString() : QStringLiteral(" – ") + examName));
    }
}

void frmSpecimenEntry::grdSpecimen_DblClick()
{
    if (grdSpecimen->Rows() == 0)
        return;
    const int row = grdSpecimen->Row();
    m_selected = grdSpecimen->TextMatrix(row, 0);
    txtSpecimen->setText(grdSpecimen->TextMatrix(row, 1));
    grdSpecimen->setVisible(false);
}

void frmSpecimenEntry::showListWhenEmpty()
{
    if (!txtSpecimen->text().trimmed().isEmpty() || !m_morethan1)
        return;
    grdSpecimen->setVisible(true);
    grdSpecimen->setRow(0);
}

void frmSpecimenEntry::cmdSearch_Click() { showListWhenEmpty(); }

void frmSpecimenEntry::txtSpecimen_Change() { showListWhenEmpty(); }

void frmSpecimenEntry::cmdEnter_Click() { Unload(); }

QString ChooseLabSpecimen(const QString& labExamId)
{
    // A window of its own for each question: nothing of an earlier exam rides along.
    auto f = Forms::open<frmSpecimenEntry>();
    f->setItemID(labExamId);
    f->LoadData();
    if (!f->Morethan1())
        return f->SelectedSpecimenID();
    f->Show(true);
    // Enter unloads the window, which is destroyed only once control is back in the
    // event loop: its answer can still be read here.
    return f ? f->SelectedSpecimenID() : QString();
}
