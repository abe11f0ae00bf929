#include "ui/SavedInput.h"

#include "ui/Forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QShortcutEvent>
#include <QWidget>

namespace {

const char* const kGateName = "savedInputGate";

// What a user gives a window with the keyboard, the mouse, a pen, a touch or a drop.
// Focus, paint, show and close pass: the window still draws, and Close is the window
// manager's, which the window answers as it answers it at any time.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
        return true;
    default:
        return false;
    }
}

// Dropped at the application, before any control's own filter (the grid engine's on its
// editor sees a key before the editor does): nothing of the window is reached. The gate
// is the window's child, so it goes with the window.
class Gate : public QObject {
public:
    explicit Gate(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QString::fromLatin1(kGateName));
        qApp->installEventFilter(this);
    }
    ~Gate() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return isInput(event->type()) && ofWindow(watched);
    }

private:
    bool ofWindow(QObject* o) const
    {
        // A shortcut's or an action's event goes to the object, its widget is its parent.
        while (o && !o->isWidgetType())
            o = o->parent();
        if (!o)
            return false;
        auto* w = static_cast<QWidget*>(o);
        // Another window the saved one owns (the box, a list) is not of it.
        return w == m_window || m_window->isAncestorOf(w);
    }

    QWidget* m_window;
};

Gate* gateOf(const QWidget* window)
{
    return window ? window->findChild<Gate*>(QString::fromLatin1(kGateName), Qt::FindDirectChildrenOnly) : nullptr;
}

// The button's own handling clicks after a timer: keys typed meanwhile would go first.
class AccessKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // Two buttons with one letter: the key moves the focus between them, as Qt does.
        if (!button || shortcut->isAmbiguous() || shortcut->key() != button->shortcut() || !button->isEnabled())
            return false;
        if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }
};

} // namespace

void ui::closeInput(QWidget* window)
{
    if (window && !gateOf(window))
        new Gate(window);
}

void ui::openInput(QWidget* window)
{
    delete gateOf(window);
}

bool ui::inputClosed(const QWidget* window) { return gateOf(window) != nullptr; }

ui::InputClosed::InputClosed(QWidget* window) : m_window(window), m_closedHere(!inputClosed(window))
{
    closeInput(window);
}

ui::InputClosed::~InputClosed()
{
    if (!m_window || !m_closedHere)
        return;
    // A window on its way out (closed meanwhile) takes nothing more to its end.
    if (const auto* form = qobject_cast<const Form*>(m_window.data()); form && form->isUnloading())
        return;
    openInput(m_window);
}

void ui::clickAccessKeysAtOnce()
{
    static QPointer<AccessKeys> installed;
    if (installed || !qApp)
        return;
    installed = new AccessKeys(qApp);
    qApp->installEventFilter(installed);
}
