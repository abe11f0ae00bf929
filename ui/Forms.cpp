#include "ui/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>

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

class RealRunner : public DialogRunner {
public:
    void run(QWidget* window, QWidget* owner) override
    {
        if (auto* d = qobject_cast<QDialog*>(window)) {
            d->exec();
            return;
        }
        Q_UNUSED(owner);
        QPointer<QWidget> w(window);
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

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

void Form::Show(bool modal, QWidget* owner)
{
    if (modal) {
        showModal(this, owner);
        return;
    }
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

namespace Forms {
namespace detail {
QPointer<Form>& slot(const QMetaObject* key) { return registry().instances[key]; }
void created(Form* f) { registry().order.append(f); }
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
