// Holds what the department pick windows share: frmAudio, frmCTfile, frmHeart,
// frmNeuRoExams, frmNuclear, frmPTFile and frmRTfile.
#include "requests/PickWindow.h"

#include "data/Connection.h"
#include "requests/frmRemarks.h"
#include "requests/rules/ExamLists.h"
#include "requests/rules/OrderSheet.h"
#include "ui/CheckList.h"
#include "ui/Events.h"
#include "ui/FormParts.h"
#include "ui/Layout.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace requests {

// Each catalogue item adds one key and one text in the same order, so entry k of the list pairs
// with key k. The key is taken before the text is moved out of the item, so itemKey still sees the
// whole item.
void fillExamList(ui::CheckList& list, const ExamCatalogue& catalogue)
{
    QStringList texts;
    QVariantList keys;
    readCatalogue(CurrentConnection(), catalogue, [&](CatalogueItem&& item) {
        keys << itemKey(item);
        texts << std::move(item.text);
    });
    list.setItems(texts, keys);
}

PickWindow::PickWindow(const PickWindowKind& kind) : m_kind(kind)
{
    setObjectName(kind.className);
    setWindowTitle(kind.caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (kind.closeBox)
        flags |= Qt::WindowCloseButtonHint;
    // The close box is offered only when the kind asks for it; the title bar never has minimise or
    // maximise.
    setWindowFlags(flags);
    m_list = new ui::CheckList(this);
    m_list->setObjectName(kind.listName);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(9.75);
    m_list->setFont(fixed);
    m_department = ui::box(this, "txtDept");
    // The box is made under the name "txtDept" and then renamed to the kind's own box name.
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
    // Esc takes the same path as the Close button, so it hides the window rather than unloading
    // it.
    setCancelAction([this] { cmdClose_Click(); });
    ui::on(cmdClose, &QPushButton::clicked, this, &PickWindow::cmdClose_Click);
    ui::on(m_list, &ui::CheckList::ItemCheck, this, &PickWindow::list_Click);
}

void PickWindow::Form_Load() { refill(); }

// A list whose name has no catalogue is left as it stands.
void PickWindow::refill()
{
    if (const ExamCatalogue* catalogue = catalogueOfList(m_kind.listName))
        fillExamList(*m_list, *catalogue);
}

void PickWindow::list_Click(int index)
{
    const std::shared_ptr<OrderSheet> sheet = m_sheet.lock();
    // With the order sheet gone or an index outside the list, the tick changes no order.
    if (!sheet || index < 0 || index >= m_list->ListCount())
        return;
    const QString item = m_list->List(index);
    const ItemParts parts = departmentItemParts(item);
    ExamPick pick;
    pick.exam.department = parts.department;
    pick.exam.code = parts.code;
    pick.exam.description = parts.description;
    pick.exam.list = m_kind.listName;
    pick.exam.item = item;
    // The list index travels as text, for example "3" for the fourth item.
    pick.exam.index = QString::number(index);
    pick.exam.withStat = m_kind.priced;
    pick.exam.withPortable = false;
    pick.checkDepartment = m_kind.department;
    pick.byItem = true;
    // A tick taken off removes the exam's order; nothing is priced or asked.
    if (!m_list->Selected(index)) {
        unpickExam(*sheet, pick);
        return;
    }
    const OrderPatient& p = sheet->patient;
    // The price is worked out only when the pick step calls for it. It captures p and parts by
    // reference, so it is valid only during the pickExam call below.
    pick.price = [&] { return pickWindowAmount(m_kind, p.idNum, p.type, p.room, p.roomClass, parts.code); };
    if (pickExam(*sheet, pick, AskRequestDetails) == Picked::Refused)
        m_list->setSelected(index, false);
}

void PickWindow::cmdClose_Click() { hide(); }

void PickWindow::closeEvent(QCloseEvent* e)
{
    // During an unload the window really closes.
    if (isUnloading()) {
        Form::closeEvent(e);
        return;
    }
    // The close box is "&Close": the window hides with its ticks, never losing its list.
    e->ignore();
    // Any other close is refused and runs the Close step instead.
    ui::deliver(this, &PickWindow::cmdClose_Click);
}

} // namespace requests
