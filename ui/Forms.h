#pragma once

#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>

/// A window of the system. Each window class has one program-wide instance (see
/// Forms::get), created on first use with its load handler run then; Unload destroys
/// it, and the next use creates a fresh one. A window opened per use (a pick list) comes
/// from Forms::open, which runs the load handler the same way.
///
/// Check boxes: a window connects its `chkX_Click` handler to QCheckBox::toggled, so
/// setting the state from code runs the handler when the state changes, as a click does,
/// and setting the state it already has runs nothing.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    /// Runs once, right after the instance is created.
    virtual void Form_Load() {}
    /// Runs when the window is about to unload; set cancel to keep it open.
    virtual void Form_Unload(int& cancel) { Q_UNUSED(cancel); }

    /// Shows the window; modal windows run through the dialog runner and return
    /// when they close.
    void Show(bool modal = false, QWidget* owner = nullptr);
    /// Closes and destroys this instance (its unload handler may refuse).
    bool Unload();
    /// The window is on its way out (Unload has run).
    bool isUnloading() const { return m_unloading; }

    /// The window's cancel button: Esc anywhere in the window presses it (an entry box
    /// with a key-press handler included: the handler does not see that Esc).
    void setCancelButton(QAbstractButton* button) { m_cancel = button; }
    QAbstractButton* cancelButton() const { return m_cancel; }
    /// What Esc does in a window whose design gives it no cancel button but a way out
    /// (its close box, an exit picture): Esc runs it, through the event boundary.
    void setCancelAction(std::function<void()> action) { m_cancelAction = std::move(action); }
    /// Presses the cancel button when there is one that can be pressed, or runs the
    /// cancel action; a dialog shown modally with neither closes as its close box does.
    /// True when Esc was used up so.
    bool pressCancel();
    /// The window's default button is the push button made `setDefault(true)`: Enter
    /// presses it, unless the focus is on another button, which Enter presses instead.
    QPushButton* defaultButton() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_unloading = false;
    bool m_shownModal = false;
    QPointer<QAbstractButton> m_cancel;
    std::function<void()> m_cancelAction;
};

namespace Forms {
namespace detail {
QPointer<Form>& slot(const QMetaObject* key);
void created(Form* f);
/// A window whose load failed: no longer loaded, hidden, destroyed once control
/// returns to the event loop (its load may have left events that name it).
void discard(Form* f);
}

/// The program-wide instance of a window class, created (and loaded) on first use, with
/// `prepare` run on a new instance before its load handler (nothing is run on an
/// instance that is already loaded). A load that throws leaves no window loaded: the
/// next use creates and loads it afresh, and the error goes on to the caller.
template <class T, class Prepare>
T& get(Prepare&& prepare)
{
    QPointer<Form>& p = detail::slot(&T::staticMetaObject);
    if (!p) {
        T* f = new T();
        p = f;
        detail::created(f);
        try {
            prepare(*f);
            f->Form_Load();
        } catch (...) {
            detail::discard(f);
            throw;
        }
    }
    return *static_cast<T*>(p.data());
}

template <class T>
T& get()
{
    return get<T>([](T&) {});
}

template <class T>
bool isLoaded()
{
    return !detail::slot(&T::staticMetaObject).isNull();
}

template <class T>
void unload()
{
    if (Form* f = detail::slot(&T::staticMetaObject).data())
        f->Unload();
}

/// A window opened for one use (a pick list, the report viewer): its own instance, not
/// the program-wide one. Unloads the window when it goes out of scope, unless the
/// window is gone already.
template <class T>
class Opened {
public:
    explicit Opened(T* window) : m_window(window) {}
    Opened(Opened&& other) noexcept : m_window(std::move(other.m_window)) { other.m_window = nullptr; }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    ~Opened()
    {
        if (m_window)
            m_window->Unload();
    }
    /// The window, or nullptr once it has destroyed itself.
    T* get() const { return m_window.data(); }
    T* operator->() const { return m_window.data(); }
    T& operator*() const { return *m_window; }
    explicit operator bool() const { return !m_window.isNull(); }

private:
    QPointer<T> m_window;
};

/// Opens a window for one use: creates it, lets `prepare` set what the load handler
/// reads, and runs the load handler, as get() does for the program-wide window. A load
/// that throws destroys the window and passes the error on.
template <class T, class Prepare>
Opened<T> open(Prepare&& prepare)
{
    T* f = new T();
    try {
        prepare(*f);
        f->Form_Load();
    } catch (...) {
        delete f;
        throw;
    }
    return Opened<T>(f);
}

template <class T>
Opened<T> open()
{
    return open<T>([](T&) {});
}

/// Opens a window for one use that then lives on its own (a report viewer left open
/// beside the window that opened it): created, prepared and loaded as open() does, and
/// counted among the loaded windows, so Exit unloads it; closing it unloads it. The
/// caller shows it and keeps no hold on it.
void forget(Form* f);
template <class T, class Prepare>
T* openDetached(Prepare&& prepare)
{
    T* f = new T();
    try {
        prepare(*f);
        detail::created(f);
        f->Form_Load();
    } catch (...) {
        forget(f);
        delete f;
        throw;
    }
    return f;
}

/// Every loaded window, oldest first.
QList<Form*> loaded();
/// Unloads every window (exit, and between tests); unload handlers are not asked.
/// The windows are destroyed once control returns to the event loop.
void unloadAll();
/// Forgets an instance (Unload does this).
void forget(Form* f);
}

/// Runs modal windows. The program shows them; tests put a scripted runner in place
/// that drives the window and closes it.
class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    /// Shows the window modally and returns once it is closed or hidden.
    virtual void run(QWidget* window, QWidget* owner) = 0;
};

DialogRunner& dialogRunner();
/// Replaces the runner; nullptr restores the real one. Answers the previous one.
DialogRunner* setDialogRunner(DialogRunner* runner);
/// Shows a window modally through the runner.
void showModal(QWidget* window, QWidget* owner = nullptr);

namespace ui {
/// The window a dialog belongs to when its caller names none: the active window, or
/// else the program's oldest shown window (the main window).
QWidget* ownerWindow(QWidget* owner = nullptr);
/// Places a window that has not been placed yet centred on its owner's window (on the
/// screen when there is none), kept whole on the screen.
void centreOn(QWidget* window, QWidget* owner);
/// A dialog shown modally keeps the size it opens at: the user has nothing to gain by
/// resizing a prompt or a pick list, and the window manager then draws no resize border
/// under its buttons. A window sized by its controls follows them as they are shown or
/// hidden; one opened at its design's size widens only when its controls need more.
/// The dialog runner does this for every modal window it shows.
void keepDialogSize(QWidget* window);
/// The widest a window may be on the screen it is on, its frame included, as centreOn
/// fits a window to the screen.
int widestOnScreen(const QWidget* window);
/// Widens a window to `width` where it is narrower, never past widestOnScreen: also one
/// whose size keepDialogSize keeps, whose controls lie on scrolling content
/// (ui::scrollingContent) and so never ask for more room themselves. A shown window
/// moves left as far as it must to stay whole on its screen.
void widen(QWidget* window, int width);
/// A window the user works in at length (a viewer, an entry window, an editor) stays
/// resizable when it is shown modally.
void setSizableWhenModal(QWidget* window, bool sizable = true);
/// Brings an open window in front of the others and makes it the active one: a window
/// of the main window's work area as its active window, any other as the desktop's;
/// minimised, it is shown again. A hidden window stays hidden.
void bringToFront(QWidget* window);
}
