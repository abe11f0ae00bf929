/*
 * Shows the program folder's background.jpg as a fixed-size window matching the picture, or a
 * zero-sized window when it cannot be loaded. Each time the window is shown or activated it moves
 * its frame within the work area of the multi-document window that holds it.
 */
#include "app/frmBackground.h"

#include "app/modStartup.h"

#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QVBoxLayout>

frmBackground::frmBackground()
{
    setObjectName(QStringLiteral("frmBackground"));
    imgPicture = new QLabel(this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(imgPicture);
}

void frmBackground::Form_Load()
{
    // A missing or unreadable picture leaves the window blank.
    QPixmap pm;
    m_hasPicture = pm.load(ProgramFolder() + QStringLiteral("/background.jpg"));
    if (m_hasPicture) {
        imgPicture->setPixmap(pm);
        setFixedSize(pm.size());
    } else {
        setFixedSize(0, 0);
    }
}

void frmBackground::CenterForm(QWidget* window)
{
    // The sub-window frame is what moves; without a parent the window itself is tried.
    QWidget* frame = window->parentWidget() ? window->parentWidget() : window;
    auto* sub = qobject_cast<QMdiSubWindow*>(frame);
    QWidget* client = sub && sub->mdiArea() ? sub->mdiArea()->viewport() : nullptr;
    // Outside a sub-window in a multi-document area there is nothing to place against, so nothing
    // moves.
    if (!client)
        return;
    // Example: client 700 high, this window 300 high, gives top 350 - 300 = 50.
    frame->move((client->width() - frame->width()) / 2, client->height() / 2 - height());
}

bool frmBackground::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        CenterForm(this);
    return Form::event(e);
}
