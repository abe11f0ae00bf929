#include "ui/FormParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

const char* const kLengthLimit = "lengthLimit";
// What a one-line box holds when nothing limits it.
constexpr int kLineBoxDefault = 32767;

// Keeps a text document to a length: after every change, what the change brought in
// beyond the limit is cut again (from the end of what came in), and a text longer than
// the limit from before loses its end.
class LengthKeeper : public QObject {
public:
    LengthKeeper(QWidget* box, QTextDocument* doc, int maxLength) : QObject(box), m_doc(doc), m_max(maxLength)
    {
        connect(doc, &QTextDocument::contentsChange, this, [this](int position, int, int added) {
            m_position = position;
            m_added = added;
        });
        connect(doc, &QTextDocument::contentsChanged, this, &LengthKeeper::cut);
        m_position = m_added = 0;
        cut();
    }

private:
    int length() const { return m_doc->characterCount() - 1; } // less the closing paragraph mark
    void cut()
    {
        if (m_cutting || length() <= m_max)
            return;
        m_cutting = true;
        QTextCursor c(m_doc);
        const int end = std::min(m_position + m_added, length());
        const int start = std::max(m_position, end - (length() - m_max));
        if (start < end) {
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
        if (length() > m_max) {
            c.setPosition(m_max);
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
        m_cutting = false;
    }

    QTextDocument* m_doc;
    int m_max;
    int m_position = 0;
    int m_added = 0;
    bool m_cutting = false;
};

} // namespace

void ui::limitLength(QWidget* box, int maxLength)
{
    if (!box || maxLength <= 0)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setMaxLength(maxLength); // a one-line box cuts typed, pasted and set texts itself
        return;
    }
    QTextDocument* doc = nullptr;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        doc = plain->document();
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        doc = rich->document();
    if (!doc)
        return;
    for (QObject* old : box->children())
        if (auto* keeper = dynamic_cast<LengthKeeper*>(old))
            delete keeper;
    box->setProperty(kLengthLimit, maxLength);
    new LengthKeeper(box, doc, maxLength);
}

int ui::lengthLimit(const QWidget* box)
{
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
