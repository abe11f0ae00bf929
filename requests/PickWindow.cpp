// Holds what the department pick windows share: frmAudio, frmCTfile, frmHeart,
// frmNeuRoExams, frmNuclear, frmPTFile and frmRTfile.
#include "requests/PickWindow.h"

#include "data/Globals.h"
#include "patients/SharedChecks.h"
#include "requests/frmFinal.h"
#include "requests/rules/OrdersGrid.h"
#include "ui/CheckList.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/GridCells.h"
#include "ui/Layout.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace requests {

namespace {

// The row holding the item's order (its list item's text, compared exactly); 0 for none.
int rowOfItem(const data::GridCells& orders, const QString& item)
{
    for (int r = 1; r < orders.rows(); ++r)
        if (!orders.text(r, ocDept).isEmpty() && orders.text(r, ocString) == item)
            return r;
    return 0;
}

} // namespace

PickWindow::PickWindow(const PickWindowKind& kind) : m_kind(kind)
{
    setObjectName(kind.className);
    setWindowTitle(kind.caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (kind.closeBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    m_list = new ui::CheckList(this);
    m_list->setObjectName(kind.listName);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(9.75);
    m_list->setFont(fixed);
    m_department = ui::box(this, "txtDept");
    m_department->setObjectName(kind.departmentBox);
    m_department->setVisible(false);
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));
    cmdClose->setObjectName(kind.closeButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    setFixedSize(ui::twips(8400, this), ui::twips(5200, this));
    setCancelAction([this] { cmdClose_Click(); });
    ui::on(cmdClose, &QPushButton::clicked, this, &PickWindow::cmdClose_Click);
    ui::on(m_list, &ui::CheckList::ItemCheck, this, &PickWindow::list_Click);
}

void PickWindow::setRequestWindow(frmFinal* w) { m_requestWindow = w; }

void PickWindow::list_Click(int index)
{
    frmFinal* w = m_requestWindow;
    if (!w || index < 0 || index >= m_list->ListCount())
        return;
    const QString item = m_list->List(index);
    const ItemParts parts = departmentItemParts(item);
    ui::FlexGridRows orders(w->mshflexOrders);
    const int row = rowOfItem(orders, item);
    if (!m_list->Selected(index)) {
        if (row)
            removeRow(orders, row);
        return;
    }
    const QString idNum = w->txtId->text();
    if (CheckExamStatus(idNum, parts.code, m_kind.department) || CheckExamPosted(idNum, parts.code, m_kind.department)) {
        m_list->setSelected(index, false);
        return;
    }
    if (row) // ticked again (the keyboard moved onto it): its row is there already
        return;
    const RequestDetails details = w->askDetails(m_kind.department, QString());
    if (details.cancelled)
        return;
    ExamOrdered exam;
    exam.department = parts.department;
    exam.code = parts.code;
    exam.description = parts.description;
    exam.amount = pickWindowAmount(m_kind, idNum, G.PatientType, w->txtRoom->text(), G.CurrentRoomClass, parts.code);
    exam.list = m_kind.listName;
    exam.item = item;
    exam.index = QString::number(index);
    exam.withStat = m_kind.priced;
    exam.withPortable = false;
    addOrder(orders, examOrder(exam, details));
}

void PickWindow::cmdClose_Click()
{
    if (frmFinal* w = m_requestWindow) {
        ui::CheckList* others = w->lstListOthers;
        const QString department = m_department->text().trimmed();
        for (int i = 0; i < others->ListCount(); ++i)
            if (others->List(i).trimmed() == department)
                others->setSelected(i, false);
    }
    hide();
}

void PickWindow::closeEvent(QCloseEvent* e)
{
    if (isUnloading()) {
        Form::closeEvent(e);
        return;
    }
    // The close box is "&Close": the window hides with its ticks, never losing its list.
    e->ignore();
    ui::deliver(this, &PickWindow::cmdClose_Click);
}

} // namespace requests
