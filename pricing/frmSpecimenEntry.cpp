#include "pricing/frmSpecimenEntry.h"

#include "common/Connection.h"
#include "common/FlexGrid.h"
#include "common/Globals.h"
#include "common/Messages.h"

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

    txtSpecimen = new QLineEdit(this);
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setFixedWidth(32);
    grdSpecimen = new FlexGrid(this);
    grdSpecimen->setFixedRows(0);
    grdSpecimen->setFixedCols(0);
    grdSpecimen->setSelectionBehavior(QAbstractItemView::SelectRows);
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
    body->addLayout(entry);
    body->addWidget(grdSpecimen);
    body->addLayout(buttons);
    layout->addLayout(body);
    resize(320, 280);

    // Tab order, in one place.
    setTabOrder(txtSpecimen, cmdSearch);
    setTabOrder(cmdSearch, grdSpecimen);
    setTabOrder(grdSpecimen, cmdEnter);

    Grid_Init();
    wireEvents();
}

void frmSpecimenEntry::wireEvents()
{
    connect(grdSpecimen, &FlexGrid::DblClick, this, &frmSpecimenEntry::grdSpecimen_DblClick);
    connect(cmdSearch, &QPushButton::clicked, this, &frmSpecimenEntry::cmdSearch_Click);
    connect(txtSpecimen, &QLineEdit::textChanged, this, &frmSpecimenEntry::txtSpecimen_Change);
    connect(cmdEnter, &QPushButton::clicked, this, &frmSpecimenEntry::cmdEnter_Click);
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
    G.SelectedSpecimenID = QString(QLatin1String(""));
    // A name left from the last exam would read as this exam's answer.
    txtSpecimen->clear();

    // A specimen without a name in the specimen master shows its ID instead.
    const Recordset rs = CurrentConnection().Open(
        QStringLiteral("SELECT A.SpecimenID, COALESCE(NULLIF(B.Specimen, ''), A.SpecimenID) AS Specimen "
                       "FROM Build_File..tbcoLabSpecimenExam A "
                       "LEFT OUTER JOIN Build_File..tbcoLabSpecimen B ON A.SpecimenID = B.SpecimenID "
                       "WHERE A.LabExamID = ? ORDER BY Specimen"),
        {m_itemId});

    if (rs.RecordCount() == 1) {
        txtSpecimen->setText(rs.text(0, QStringLiteral("Specimen")));
        G.SelectedSpecimenID = rs.text(0, QStringLiteral("SpecimenID"));
        txtSpecimen->setReadOnly(true);
        grdSpecimen->setVisible(false);
    } else if (rs.isEmpty()) {
        txtSpecimen->clear();
        grdSpecimen->setVisible(false);
    } else {
        grdSpecimen->setEnabled(true);
        grdSpecimen->setVisible(true);
        txtSpecimen->setReadOnly(false);
        grdSpecimen->SetDataSource(rs);
        Grid_Init();
        m_morethan1 = true;
    }
}

void frmSpecimenEntry::grdSpecimen_DblClick()
{
    guarded([&] {
        if (grdSpecimen->Rows() == 0)
            return;
        const int row = grdSpecimen->Row();
        G.SelectedSpecimenID = grdSpecimen->TextMatrix(row, 0);
        txtSpecimen->setText(grdSpecimen->TextMatrix(row, 1));
        grdSpecimen->setVisible(false);
    });
}

void frmSpecimenEntry::showListWhenEmpty()
{
    if (!txtSpecimen->text().trimmed().isEmpty() || !m_morethan1)
        return;
    grdSpecimen->setVisible(true);
    grdSpecimen->setRow(0);
}

void frmSpecimenEntry::cmdSearch_Click()
{
    guarded([&] { showListWhenEmpty(); });
}

void frmSpecimenEntry::txtSpecimen_Change()
{
    guarded([&] { showListWhenEmpty(); });
}

void frmSpecimenEntry::cmdEnter_Click()
{
    guarded([&] { Unload(); });
}

QString ChooseLabSpecimen(const QString& labExamId)
{
    frmSpecimenEntry& f = Forms::get<frmSpecimenEntry>();
    f.setItemID(labExamId);
    f.LoadData();
    if (f.Morethan1())
        f.Show(true);
    return G.SelectedSpecimenID;
}
