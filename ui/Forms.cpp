#include "ui/Forms.h"

#include "ui/Events.h"
#include "ui/SavedInput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QToolButton>

namespace {

struct Registry {
    QHash<const QMetaObject*, QPointer<Form>> instances;
    QList<QPointer<Form>> order;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Ends a modal loop when its window is hidden or destroyed.
class ModalWatch : public QObject {
public:
    ModalWatch(QWidget* w, QEventLoop* loop) : m_loop(loop)
    {
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, loop, &QEventLoop::quit);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            m_loop->quit();
        return QObject::eventFilter(o, e);
    }

private:
    QEventLoop* m_loop;
};

const char* const kSizable = "sizableWhenModal";
const char* const kSizeKept = "dialogSizeKept";
// The room a window's frame and title bar take, beyond the window itself, where a window
// is fitted to a screen before it has a frame of its own.
const QSize kFrameRoom(16, 48);

// Keeps a dialog whose size is fixed from being squeezed below what its controls need
// when they grow (a row shown, a longer text): it widens to them and stays fixed.
class FixedSizeKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest) {
            auto* w = static_cast<QWidget*>(o);
            const QSize wanted = w->size().expandedTo(w->minimumSizeHint());
            if (wanted != w->minimumSize() || wanted != w->maximumSize())
                w->setFixedSize(wanted);
        }
        return QObject::eventFilter(o, e);
    }
};

class RealRunner : public DialogRunner {
public:
    void run(QWidget* window, QWidget* owner) override
    {
        if (auto* d = qobject_cast<QDialog*>(window)) {
            ui::keepDialogSize(d);
            d->exec();
            return;
        }
        QPointer<QWidget> w(window);
        ui::centreOn(w, ui::ownerWindow(owner));
        ui::keepDialogSize(w);
        w->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        ModalWatch watch(w, &loop);
        w->show();
        w->raise();
        w->activateWindow();
        if (w && w->isVisible())
            loop.exec();
        if (w) {
            w->removeEventFilter(&watch);
            w->setWindowModality(Qt::NonModal);
        }
    }
};

RealRunner g_realRunner;
DialogRunner* g_runner = nullptr;

} // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Every window's buttons: an access key's click comes before the keys typed after it.
    ui::clickAccessKeysAtOnce();
}

void Form::Show(bool modal, QWidget* owner)
{
    if (modal) {
        QPointer<Form> self(this);
        m_shownModal = true;
        showModal(this, owner);
        if (self)
            m_shownModal = false;
        return;
    }
    // A separate window shown for an owner opens centred on it; a window inside the
    // main window's work area is placed there.
    if (owner && isWindow())
        ui::centreOn(this, owner);
    show();
    raise();
    activateWindow();
}

bool Form::Unload()
{
    if (m_unloading)
        return true;
    int cancel = 0;
    Form_Unload(cancel);
    if (cancel)
        return false;
    m_unloading = true;
    Forms::forget(this);
    hide();
    deleteLater();
    return true;
}

void Form::closeEvent(QCloseEvent* e)
{
    if (m_unloading) {
        e->accept();
        return;
    }
    if (Unload())
        e->accept();
    else
        e->ignore();
}

bool Form::pressCancel()
{
    if (m_cancel) {
        if (!m_cancel->isVisible() || !m_cancel->isEnabled())
            return false;
        m_cancel->click();
        return true;
    }
    if (m_cancelAction) {
        ui::detail::guarded(m_cancelAction);
        return true;
    }
    // A dialog the user must answer before going on: Esc is its close box, never a
    // key that does nothing.
    if (m_shownModal && isVisible()) {
        close();
        return true;
    }
    return false;
}

QPushButton* Form::defaultButton() const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == this)
            return b;
    return nullptr;
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // A key that no control took: Esc presses the cancel button; Enter the focused
    // button, or else the default button.
    if (e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Escape:
        if (pressCancel())
            return;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QWidget* focused = focusWidget();
        if ((qobject_cast<QPushButton*>(focused) || qobject_cast<QToolButton*>(focused)) && focused->isEnabled()) {
            static_cast<QAbstractButton*>(focused)->click();
            return;
        }
        if (QPushButton* b = defaultButton(); b && b->isVisible() && b->isEnabled()) {
            b->click();
            return;
        }
        break;
    }
    default: break;
    }
    QWidget::keyPressEvent(e);
}

QWidget* ui::ownerWindow(QWidget* owner)
{
    if (owner)
        return owner->window();
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (Form* f : Forms::loaded())
        if (f->isVisible() && f->isWindow())
            return f;
    return nullptr;
}

void ui::centreOn(QWidget* window, QWidget* owner)
{
    if (!window || window->isVisible())
        return;
    if (owner)
        owner = owner->window();
    if (owner == window || (owner && !owner->isVisible()))
        owner = nullptr;
    window->ensurePolished();
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect around = owner ? owner->frameGeometry() : area;
    if (around.isEmpty())
        return;
    if (!area.isEmpty()) {
        // A window taller or wider than the screen is made to fit it, its frame and
        // title bar included.
        const QSize room = area.size() - kFrameRoom;
        if (window->width() > room.width() || window->height() > room.height())
            window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
    }
    // The window as it will stand with its frame and title bar: its own once it has been
    // shown, else as wide as the owner's (a window never shown has none yet).
    auto frameOf = [](const QWidget* w) {
        const QRect f = w->frameGeometry(), g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    QMargins frame = frameOf(window);
    if (frame.isNull() && owner)
        frame = frameOf(owner);
    QRect r(QPoint(0, 0), window->size().grownBy(frame));
    r.moveCenter(around.center());
    if (!area.isEmpty()) {
        // Whole on the screen: a window too big for it starts at its top left corner.
        r.moveLeft(qMax(area.left(), qMin(r.left(), area.right() - r.width() + 1)));
        r.moveTop(qMax(area.top(), qMin(r.top(), area.bottom() - r.height() + 1)));
    }
    // A window's position is that of its frame.
    window->move(r.topLeft());
}

int ui::widestOnScreen(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || screen->availableGeometry().isEmpty())
        return QWIDGETSIZE_MAX;
    return screen->availableGeometry().width() - kFrameRoom.width();
}

void ui::widen(QWidget* window, int width)
{
    width = qMin(width, widestOnScreen(window));
    if (window->width() >= width)
        return;
    if (window->property(kSizeKept).toBool() && window->minimumWidth() == window->maximumWidth())
        window->setFixedWidth(width);
    else
        window->resize(width, window->height());
    const QScreen* screen = window->screen();
    if (!window->isVisible() || !screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (frame.right() > area.right())
        window->move(qMax(area.left(), frame.left() - (frame.right() - area.right())), frame.top());
}

void ui::setSizableWhenModal(QWidget* window, bool sizable) { window->setProperty(kSizable, sizable); }

void ui::keepDialogSize(QWidget* window)
{
    if (!window || window->property(kSizable).toBool())
        return;
    QLayout* layout = window->layout();
    if (!window->testAttribute(Qt::WA_Resized) && layout) {
        // Sized by its controls: it follows them as rows are shown or hidden.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        return;
    }
    // Opened at the size its design gives it.
    window->ensurePolished();
    window->setFixedSize(window->size().expandedTo(window->minimumSizeHint()));
    if (!window->property(kSizeKept).toBool()) {
        window->setProperty(kSizeKept, true);
        window->installEventFilter(new FixedSizeKeeper(window));
    }
}

namespace Forms {
namespace detail {
QPointer<Form>& slot(const QMetaObject* key) { return registry().instances[key]; }
void created(Form* f) { registry().order.append(f); }

void discard(Form* f)
{
    forget(f);
    f->hide();
    f->deleteLater();
}
}

QList<Form*> loaded()
{
    QList<Form*> out;
    for (const auto& p : registry().order)
        if (p)
            out << p.data();
    return out;
}

void forget(Form* f)
{
    auto& r = registry();
    for (auto it = r.instances.begin(); it != r.instances.end(); ++it)
        if (it.value() == f)
            it.value() = nullptr;
    r.order.removeAll(QPointer<Form>(f));
}

void unloadAll()
{
    const QList<Form*> all = loaded();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Form* f = *it;
        forget(f);
        f->hide();
        f->deleteLater();
    }
    registry().instances.clear();
    registry().order.clear();
}
}

DialogRunner& dialogRunner() { return g_runner ? *g_runner : g_realRunner; }

DialogRunner* setDialogRunner(DialogRunner* runner)
{
    DialogRunner* prev = g_runner;
    g_runner = runner;
    return prev;
}

void showModal(QWidget* window, QWidget* owner) { dialogRunner().run(window, owner); }

void ui::bringToFront(QWidget* window)
{
    if (!window)
        return;
    // The frame the window manager or the work area moves: the window's own, or the
    // work-area window that holds it.
    QWidget* frame = window->window();
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (sub)
        frame = sub;
    if (!frame->isVisible())
        return;
    if (frame->isMinimized())
        frame->showNormal();
    if (sub) {
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        sub->raise();
        frame = sub->window();
    }
    frame->raise();
    frame->activateWindow();
}
