#include "requests/PickWindow.h"

#include "ui/CheckList.h"
#include "ui/Events.h"
#include "ui/FormParts.h"
#include "ui/Layout.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace requests {

PickWindow::PickWindow(const QString& caption, const char* listName, const char* departmentBoxName)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_list = new ui::CheckList(this);
    m_list->setObjectName(QString::fromLatin1(listName));
    m_department = ui::box(this, departmentBoxName);
    m_department->setVisible(false);
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(ui::twips(6600, this), ui::twips(5200, this));
    ui::on(cmdClose, &QPushButton::clicked, this, [this] { hide(); });
}

} // namespace requests
