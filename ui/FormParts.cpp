#include "ui/FormParts.h"

#include "data/Messages.h"
#include "ui/Events.h"
#include "ui/Graphemes.h"
#include "ui/TypedKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

const char* const kLengthLimit = "lengthLimit";
// What a one-line box holds when nothing limits it.
constexpr int kLineBoxDefault = 32767;

// What of `text` fits in `room` units, cut at the start of a character.
QString fitting(const QString& text, int room)
{
    if (room <= 0)
        return QString();
    if (text.size() <= room)
        return text;
    return text.left(ui::characterStart(text, room));
}

// A text as a text document counts it: a line break of any system is one paragraph mark.
QString asDocumentText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Holds a one-line box to its length in whole characters. The box's own length limit
// would cut what it is given (a text set from code, a text inserted by the box's own
// paste) after so many UTF-16 units, which can leave part of a character (a letter
// without its accent, an emoji without its skin tone, the first half of a surrogate
// pair); so the box is given no limit of its own and the whole text comes here: what the
// last change brought in beyond the limit goes, from the end of what came in (the cursor
// stands there), at the start of a character.
class WholeCharacters : public QValidator {
public:
    WholeCharacters(int maxLength, QObject* parent) : QValidator(parent), m_max(maxLength) {}
    State validate(QString& input, int& pos) const override
    {
        for (qsizetype i = 0; i < input.size();) {
            const QChar c = input.at(i);
            const bool paired = c.isHighSurrogate() ? i + 1 < input.size() && input.at(i + 1).isLowSurrogate()
                                : c.isLowSurrogate() ? i > 0 && input.at(i - 1).isHighSurrogate()
                                                     : true;
            if (paired) {
                ++i;
                continue;
            }
            input.remove(i, 1);
            if (pos > i)
                --pos;
        }
        const qsizetype over = input.size() - m_max;
        if (over <= 0)
            return Acceptable;
        const qsizetype end = std::clamp<qsizetype>(pos, 0, input.size());
        if (end >= over) {
            const qsizetype start = ui::characterStart(input, end - over);
            input.remove(start, end - start);
            pos = int(start);
        } else {
            input.truncate(ui::characterStart(input, m_max));
            pos = std::min(pos, int(input.size()));
        }
        return Acceptable;
    }

private:
    int m_max;
};

// Holds a box to a length. What the user brings in (a paste, a drop, a typed key, a
// composed character) is limited before it reaches the box: a paste or a drop keeps what
// fits, cut at the start of a character, and the user is told how much was kept; a key
// that does not fit is refused with the bell. A text document is never edited while an
// insertion is under way (the text control still works on it then): a text set from code
// that is too long is cut once its insertion has finished, from the end of what came in,
// and a box limited while too long loses its end.
class LengthKeeper : public QObject {
public:
    LengthKeeper(QWidget* box, int maxLength) : QObject(box), m_box(box), m_max(maxLength)
    {
        m_line = qobject_cast<QLineEdit*>(box);
        m_plain = qobject_cast<QPlainTextEdit*>(box);
        m_rich = qobject_cast<QTextEdit*>(box);
        if (m_plain)
            m_doc = m_plain->document();
        else if (m_rich)
            m_doc = m_rich->document();
        box->installEventFilter(this);
        if (m_plain)
            m_viewport = m_plain->viewport();
        else if (m_rich)
            m_viewport = m_rich->viewport();
        if (m_viewport)
            m_viewport->installEventFilter(this);
        if (m_line) {
            m_line->setMaxLength(kLineBoxDefault);
            auto* whole = new WholeCharacters(maxLength, this);
            m_line->setValidator(whole);
            // A text already there is held as a new one.
            QString held = m_line->text();
            int end = int(held.size());
            whole->validate(held, end);
            if (held != m_line->text())
                m_line->setText(held);
            return;
        }
        connect(m_doc, &QTextDocument::contentsChange, this, [this](int position, int, int added) {
            m_position = position;
            m_added = added;
            if (!m_halves)
                m_halves = splitsAPair(position, added);
        });
        connect(m_doc, &QTextDocument::contentsChanged, this, [this] {
            if ((length() > m_max || m_halves) && !m_cutPending) {
                m_cutPending = true;
                QMetaObject::invokeMethod(this, [this] { cutAfterInsertion(); }, Qt::QueuedConnection);
            }
        });
        // A box limited while it holds more: no insertion is under way here.
        m_position = m_added = 0;
        m_halves = splitsAPair(0, length());
        cutAfterInsertion();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The box and its viewport as the filter compares them: identities only, still
        // valid while the box is being destroyed (and sends its last events).
        if (watched != m_box && (!m_viewport || watched != m_viewport))
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Drop:
            break;
        default:
            return false;
        }
        if (readOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return watched == m_box && key(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            composed(static_cast<QInputMethodEvent*>(event));
            return false;
        case QEvent::ContextMenu:
            return menu(static_cast<QContextMenuEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            return middleButton(static_cast<QMouseEvent*>(event));
        case QEvent::Drop:
            return drop(static_cast<QDropEvent*>(event));
        default:
            return false;
        }
    }

private:
    QWidget* viewport() const { return m_viewport; }
    bool readOnly() const
    {
        if (m_line)
            return m_line->isReadOnly();
        if (m_plain)
            return m_plain->isReadOnly();
        return m_rich && m_rich->isReadOnly();
    }
    // The box's length as the limit counts it (a document less its closing paragraph mark).
    int length() const { return m_line ? int(m_line->text().size()) : m_doc->characterCount() - 1; }
    int selected() const
    {
        if (m_line)
            return int(m_line->selectedText().size());
        const QTextCursor c = m_plain ? m_plain->textCursor() : m_rich->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    int room() const { return m_max - (length() - selected()); }
    // The box's text as the limit counts it: a document's positions, one for each
    // paragraph mark between its paragraphs.
    QString held() const { return m_line ? m_line->text() : m_doc->toRawText(); }
    // Where the selection (or the cursor) stands, as [from, to).
    std::pair<int, int> selection() const
    {
        if (m_line) {
            if (!m_line->hasSelectedText())
                return {m_line->cursorPosition(), m_line->cursorPosition()};
            return {m_line->selectionStart(), m_line->selectionEnd()};
        }
        const QTextCursor c = m_plain ? m_plain->textCursor() : m_rich->textCursor();
        return {c.selectionStart(), c.selectionEnd()};
    }

    // What of `incoming` fits in place of the selection, cut at the start of a character
    // of the text as it will stand: where a character begins depends on its neighbours
    // (an accent belongs to the letter before it, a flag's second letter to its first),
    // so the box's own text and what comes in are read together.
    QString fittingHere(const QString& incoming) const
    {
        const int free = room();
        if (incoming.size() <= free)
            return incoming;
        if (free <= 0)
            return QString();
        const auto [from, to] = selection();
        const QString now = held();
        const QString standing = now.left(from) + incoming + now.mid(to);
        const qsizetype end = ui::characterStart(standing, from + free);
        return end > from ? incoming.left(end - from) : QString();
    }

    // ---- What comes in ----

    // Ctrl+V and the keys like it paste through here; a typed character that does not
    // fit is refused.
    bool key(QKeyEvent* k)
    {
        if (k->matches(QKeySequence::Paste)) {
            ui::deliver([&] { paste(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
            return true;
        }
        int needed = 0;
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !m_line)
            needed = 1; // a new paragraph
        else if (!k->text().isEmpty() && k->text().at(0).unicode() >= 32 && k->text().at(0).unicode() != 127
                 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            needed = int(k->text().size());
        if (needed == 0 || needed <= room())
            return false;
        ui::refuseKey();
        return true;
    }

    // A composed character (an input method's) keeps what fits.
    void composed(QInputMethodEvent* e)
    {
        const QString commit = m_line ? e->commitString() : asDocumentText(e->commitString());
        if (commit.isEmpty())
            return;
        const int free = room() + (e->replacementLength() > 0 ? e->replacementLength() : 0);
        if (commit.size() <= free)
            return;
        const QString kept = e->replacementLength() > 0 ? fitting(commit, free) : fittingHere(commit);
        e->setCommitString(kept, e->replacementStart(), e->replacementLength());
    }

    // The box's own menu, its Paste through here.
    bool menu(QContextMenuEvent* e)
    {
        if (m_box->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu* menu = nullptr;
        if (m_line)
            menu = m_line->createStandardContextMenu();
        else if (m_plain)
            menu = m_plain->createStandardContextMenu(e->pos());
        else
            menu = m_rich->createStandardContextMenu(e->pos());
        if (!menu)
            return false;
        for (QAction* a : menu->actions()) {
            if (a->objectName() != QLatin1String("edit-paste"))
                continue;
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] {
                ui::deliver([&] { paste(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
            });
        }
        menu->exec(e->globalPos());
        delete menu;
        return true;
    }

    // The middle button pastes the selection where it is released (where the system has one).
    bool middleButton(QMouseEvent* e)
    {
        if (e->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        if (e->type() == QEvent::MouseButtonRelease) {
            placeCursor(e->position().toPoint());
            ui::deliver([&] { paste(QGuiApplication::clipboard()->text(QClipboard::Selection)); });
        }
        return true;
    }

    // A text dropped from elsewhere that does not fit keeps what fits, where it is dropped.
    bool drop(QDropEvent* e)
    {
        const QMimeData* data = e->mimeData();
        if (!data || !data->hasText())
            return false;
        QObject* source = e->source();
        if (source && (source == m_box || source == viewport()))
            return false; // moved inside the box: it grows no longer
        const QString text = m_line ? data->text() : asDocumentText(data->text());
        if (text.size() <= m_max - length())
            return false;
        placeCursor(e->position().toPoint());
        e->setDropAction(Qt::CopyAction);
        e->accept();
        ui::deliver([&] { paste(text); });
        return true;
    }

    void placeCursor(QPoint at)
    {
        if (m_line) {
            m_line->deselect();
            m_line->setCursorPosition(m_line->cursorPositionAt(at));
        } else if (m_plain) {
            m_plain->setTextCursor(m_plain->cursorForPosition(at));
        } else {
            m_rich->setTextCursor(m_rich->cursorForPosition(at));
        }
    }

    // Puts what fits of `pasted` in place of the selection, and says how much was kept
    // when not all of it.
    void paste(const QString& pasted)
    {
        const QString text = m_line ? pasted : asDocumentText(pasted);
        if (text.isEmpty() && selected() == 0)
            return;
        const QString kept = fittingHere(text);
        if (!kept.isEmpty() || selected() > 0) {
            if (m_line) {
                m_line->insert(kept);
            } else {
                QTextCursor c = m_plain ? m_plain->textCursor() : m_rich->textCursor();
                c.insertText(kept);
                if (m_plain) {
                    m_plain->setTextCursor(c);
                    m_plain->ensureCursorVisible();
                } else {
                    m_rich->setTextCursor(c);
                    m_rich->ensureCursorVisible();
                }
            }
        }
        if (kept.size() < text.size())
            MsgBox(ui::pasteKeptMessage(QStringLiteral("This box"), m_max, text, kept,
                                        ui::characterCount(text) < text.size()),
                   vbInformation);
    }

    // ---- Text set from code ----

    // True when the characters about a change hold half of a surrogate pair: the
    // document's own cursor stops fall between the halves of an emoji where a Thai letter
    // or a combining accent stands by it, so a key typed or deleted there splits one.
    bool splitsAPair(int position, int added) const
    {
        const int from = std::max(0, position - 1);
        const int to = std::min(length(), position + added + 1);
        for (int i = from; i < to; ++i) {
            const QChar c = m_doc->characterAt(i);
            if (c.isHighSurrogate() && !m_doc->characterAt(i + 1).isLowSurrogate())
                return true;
            if (c.isLowSurrogate() && (i == 0 || !m_doc->characterAt(i - 1).isHighSurrogate()))
                return true;
        }
        return false;
    }

    void cutAfterInsertion()
    {
        m_cutPending = false;
        cut();
        if (m_halves)
            dropHalves();
    }

    // Half of a surrogate pair alone is no character and no encoding can store it: it goes.
    void dropHalves()
    {
        m_halves = false;
        const QString raw = m_doc->toRawText();
        QList<int> halves;
        for (int i = 0; i < raw.size(); ++i) {
            if (raw.at(i).isHighSurrogate() && i + 1 < raw.size() && raw.at(i + 1).isLowSurrogate())
                ++i;
            else if (raw.at(i).isSurrogate())
                halves.append(i);
        }
        QTextCursor c(m_doc);
        for (auto at = halves.crbegin(); at != halves.crend(); ++at) {
            c.setPosition(*at);
            c.setPosition(*at + 1, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
        m_halves = false;
        m_position = m_added = 0;
    }

    // What the last change brought in beyond the limit goes (from its end), then the end
    // of a text still too long.
    // Each cut is at the start of a character of the whole text as it stands.
    void cut()
    {
        if (length() <= m_max)
            return;
        QTextCursor c(m_doc);
        const QString raw = held();
        const int end = std::min(m_position + m_added, int(raw.size()));
        int start = std::max(m_position, end - (int(raw.size()) - m_max));
        if (start < end)
            start = std::max(m_position, int(ui::characterStart(raw, start)));
        if (start < end) {
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
        if (length() > m_max) {
            c.setPosition(int(ui::characterStart(held(), m_max)));
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
        m_position = m_added = 0;
    }

    QWidget* m_box;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_plain = nullptr;
    QTextEdit* m_rich = nullptr;
    QTextDocument* m_doc = nullptr;
    QWidget* m_viewport = nullptr;
    int m_max;
    int m_position = 0;
    int m_added = 0;
    bool m_cutPending = false;
    bool m_halves = false; // a change left half of a surrogate pair
};

} // namespace

QString ui::pasteKeptMessage(const QString& holder, int maxLength, const QString& pasted, const QString& kept,
                             bool roomNote)
{
    const qsizetype count = ui::characterCount(pasted);
    QString told = QStringLiteral("%1 holds at most %2 characters: ").arg(holder).arg(maxLength);
    if (kept.isEmpty())
        told += count == 1 ? QStringLiteral("the character pasted could not be kept.")
                           : QStringLiteral("none of the %1 characters pasted could be kept.").arg(count);
    else
        told += QStringLiteral("the first %1 of the %2 characters pasted were kept.").arg(ui::characterCount(kept)).arg(count);
    if (roomNote)
        told += QStringLiteral(" Some characters (an emoji, a letter with a separate accent) take the room of two or "
                               "more.");
    return told;
}

void ui::limitLength(QWidget* box, int maxLength)
{
    if (!box || maxLength <= 0)
        return;
    if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QPlainTextEdit*>(box) && !qobject_cast<QTextEdit*>(box))
        return;
    for (QObject* old : box->children())
        if (auto* keeper = dynamic_cast<LengthKeeper*>(old))
            delete keeper;
    box->setProperty(kLengthLimit, maxLength);
    new LengthKeeper(box, maxLength);
}

int ui::lengthLimit(const QWidget* box)
{
    if (box && box->property(kLengthLimit).isValid())
        return box->property(kLengthLimit).toInt();
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->maxLength() >= kLineBoxDefault ? 0 : line->maxLength();
    return box ? box->property(kLengthLimit).toInt() : 0;
}

QLineEdit* ui::box(QWidget* parent, const char* name, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setFocusPolicy(Qt::ClickFocus);
    // A box that only shows reads from the start of its text (a last name, an address
    // longer than the box): a text set from code leaves the cursor, and the view, at its end.
    QObject::connect(e, &QLineEdit::textChanged, e, [e] {
        if (e->isReadOnly() && !e->hasFocus())
            e->setCursorPosition(0);
    });
    return e;
}

QPushButton* ui::button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QGroupBox* ui::frame(QWidget* parent, const char* name, const QString& caption)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

QLabel* ui::label(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

namespace {

// A word-wrapped label that asks its layout for the height its text needs at the width it
// has, as a plain height. A height for width instead would make a scrolling window's
// content as tall as the preferred heights of all its controls, where the minimum of the
// others would do: a message would push the buttons out of view with a scroll bar.
class StatusLineLabel : public QLabel {
public:
    explicit StatusLineLabel(QWidget* parent) : QLabel(parent)
    {
        setWordWrap(true);
        // The width is the layout's to give: a long reason never widens the window.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override { return {QLabel::sizeHint().width(), textHeight()}; }
    QSize minimumSizeHint() const override { return {0, textHeight()}; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        if (e->size().width() != e->oldSize().width())
            updateGeometry();
    }

private:
    int textHeight() const { return QLabel::heightForWidth(qMax(1, width())); }
};

} // namespace

QLabel* ui::statusLine(QWidget* parent, const char* name)
{
    auto* l = new StatusLineLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QCheckBox* ui::check(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

void ui::labelled(QGridLayout* grid, int row, int col, const QString& caption, QWidget* w, int span)
{
    auto* l = new QLabel(caption, w->parentWidget());
    l->setBuddy(w);
    grid->addWidget(l, row, col);
    grid->addWidget(w, row, col + 1, 1, span);
}

void ui::labelledBoxes(QWidget* parent, QGridLayout* grid, std::initializer_list<LabelledBox> boxes)
{
    for (const LabelledBox& b : boxes) {
        *b.box = box(parent, b.name, b.readOnly);
        labelled(grid, b.row, b.col, b.caption, *b.box);
    }
}
