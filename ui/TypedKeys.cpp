#include "ui/TypedKeys.h"

#include "data/KeyCodes.h"
#include "ui/Events.h"
#include "ui/Forms.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

std::function<void()>& keyRefusal()
{
    static std::function<void()> ring;
    return ring;
}

class KeyPressRoute : public QObject {
public:
    KeyPressRoute(QLineEdit* box, QObject* owner, std::function<void(int&)> handler)
        : QObject(owner), m_box(box), m_handler(std::move(handler))
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                event->accept();
                return true;
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        if (ui::isAccessKey(static_cast<QKeyEvent*>(event)))
            return true;
        const int typed = ui::typedKeyAscii(static_cast<QKeyEvent*>(event));
        if (typed == 0)
            return false;
        // Esc belongs to the window's cancel button, before any box's handler.
        if (typed == keys::Escape)
            if (auto* form = qobject_cast<Form*>(m_box->window()); form && form->pressCancel())
                return true;
        int key = typed;
        if (!ui::detail::guarded([&] { m_handler(key); }))
            return true;
        return ui::applyTypedKey(m_box, typed, key);
    }

private:
    QLineEdit* m_box;
    std::function<void(int&)> m_handler;
};

class ChooseKeyRoute : public QObject {
public:
    ChooseKeyRoute(QAbstractItemView* list, QObject* owner, std::function<void()> handler)
        : QObject(owner), m_list(list), m_listObject(list), m_handler(std::move(handler))
    {
        list->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_listObject || event->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        const bool choose = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space;
        if (!choose || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !m_list
            || !m_list->currentIndex().isValid())
            return false;
        ui::detail::guarded(m_handler);
        return true;
    }

private:
    // The list as the filter compares it: an identity only, still valid while the list
    // is being destroyed; the list itself is reached only while it lives.
    QPointer<QAbstractItemView> m_list;
    const QObject* m_listObject;
    std::function<void()> m_handler;
};

}

int ui::typedKeyAscii(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keys::Enter;
    case Qt::Key_Escape:
        return keys::Escape;
    case Qt::Key_Backspace:
        return keys::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0; // moves the focus; not a typed key
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    // Delete brings its control character as its text (as some keyboards' other editing
    // keys do theirs): a key that types no character is the box's own, as the arrows
    // are, and no column's character rule may refuse it. Ctrl with a letter (below 32)
    // still reaches the handlers.
    const char32_t first = text.toUcs4().value(0);
    if (first >= 32 && QChar::category(first) == QChar::Other_Control)
        return 0;
    return int(text.at(0).unicode());
}

bool ui::isAccessKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !event->text().isEmpty();
}

bool ui::applyTypedKey(QLineEdit* box, int typed, int answered)
{
    if (typed == keys::Enter || typed == keys::Escape || answered == 0)
        return true;
    if (answered == typed)
        return false;
    box->insert(QString(QChar(char16_t(answered))));
    return true;
}

void ui::onKeyPress(QLineEdit* box, QObject* owner, std::function<void(int& keyAscii)> handler)
{
    new KeyPressRoute(box, owner, std::move(handler));
}

void ui::onChooseKey(QAbstractItemView* list, QObject* owner, std::function<void()> handler)
{
    new ChooseKeyRoute(list, owner, std::move(handler));
}

void ui::refuseKey()
{
    if (keyRefusal())
        keyRefusal()();
    else
        QApplication::beep();
}

void ui::setKeyRefusal(std::function<void()> ring) { keyRefusal() = std::move(ring); }
