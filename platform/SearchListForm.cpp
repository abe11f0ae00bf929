/*
 * A pick list filtered as the user types. setUp stores the rows and a matching copy of each row's
 * code and searchable name; each change of the find box reruns MatchRows and rebuilds the list
 * from the indices it returns. An event filter sends the box's arrow, paging, Enter and Esc keys
 * to the list while the text keeps focus. Select stores the current item's code in m_chosen and
 * Cancel clears it; both only hide the form, so the caller reads chosenCode afterwards.
 */
#include "platform/SearchListForm.h"
#include "ui/Events.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

SearchListForm::SearchListForm(QWidget* parent) : Form(parent)
{
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Find:"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setPlaceholderText(QStringLiteral("Type a code or part of the name"));
    label->setBuddy(txtSearch);
    top->addWidget(label);
    top->addWidget(txtSearch, 1);
    layout->addLayout(top);
    lvwList = new QTreeWidget(this);
    lvwList->setRootIsDecorated(false);
    lvwList->setUniformRowHeights(true);
    lvwList->setAllColumnsShowFocus(true);
    lvwList->setFocusPolicy(Qt::NoFocus); // the keys stay in the find box
    layout->addWidget(lvwList, 1);
    auto* bottom = new QHBoxLayout;
    lblStatus = new QLabel(this);
    // The status line takes the room the buttons leave and never asks for more: a long
    // typed text it quotes never widens the window past the screen.
    lblStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // Neither button becomes the default when focused, so Enter is left to the form's own key
    // handling.
    cmdSelect->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    bottom->addWidget(lblStatus, 1);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdCancel);
    layout->addLayout(bottom);
    setTabOrder(txtSearch, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);
    wireEvents();
}

void SearchListForm::wireEvents()
{
    ui::on(txtSearch, &QLineEdit::textChanged, this, &SearchListForm::txtSearch_Change);
    ui::on(cmdSelect, &QPushButton::clicked, this, &SearchListForm::cmdSelect_Click);
    ui::on(cmdCancel, &QPushButton::clicked, this, &SearchListForm::cmdCancel_Click);
    ui::on(lvwList, &QTreeWidget::itemDoubleClicked, this, [this] { cmdSelect_Click(); });
    txtSearch->installEventFilter(this);
}

void SearchListForm::setUp(const QString& caption, const QStringList& headers, std::vector<Row> rows,
                           const QString& typed, const QString& what)
{
    setWindowTitle(caption);
    m_what = what;
    m_rows = std::move(rows);
    m_match.clear();
    for (const Row& r : m_rows)
        m_match.push_back({r.code, r.names.isEmpty() ? r.columns.value(0) : r.names, QString()});
    lvwList->setColumnCount(int(headers.size()));
    lvwList->setHeaderLabels(headers);
    lvwList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvwList->header()->setStretchLastSection(true);
    {
        // Blocked so that setting the text does not rebuild the list; the explicit call below
        // rebuilds it exactly once.
        const QSignalBlocker block(txtSearch);
        txtSearch->setText(typed.trimmed());
    }
    txtSearch_Change();
    txtSearch->setFocus();
}

void SearchListForm::txtSearch_Change()
{
    lvwList->clear();
    // shown holds indices into m_rows, in the order MatchRows returns them.
    const std::vector<int> shown = MatchRows(m_match, txtSearch->text());
    QList<QTreeWidgetItem*> items;
    for (int i : shown) {
        auto* item = new QTreeWidgetItem(QStringList{m_rows[i].code} + m_rows[i].columns);
        // The code is column 0 and also the UserRole data read by Select and shownCodes.
        item->setData(0, Qt::UserRole, m_rows[i].code);
        // m_right must be set by setRightAligned before this runs; a later change applies from the
        // next rebuild.
        for (int c : m_right)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    lvwList->addTopLevelItems(items);
    if (!items.isEmpty())
        lvwList->setCurrentItem(items.first());
    cmdSelect->setEnabled(!items.isEmpty());
    if (items.isEmpty()) {
        // A long search text is quoted by its start.
        constexpr int kQuoted = 40;
        QString typed = txtSearch->text().trimmed();
        if (typed.size() > kQuoted)
            typed = typed.left(typed.at(kQuoted - 1).isHighSurrogate() ? kQuoted - 1 : kQuoted) + QStringLiteral("...");
        lblStatus->setText(QStringLiteral("No %1 matches \"%2\".").arg(m_what, typed));
    }
    else
        lblStatus->setText(items.size() == 1 ? QStringLiteral("1 %1").arg(m_what)
                                             : QStringLiteral("%1 %2s").arg(items.size()).arg(m_what));
}

QStringList SearchListForm::shownCodes() const
{
    QStringList out;
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i)
        out << lvwList->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return out;
}

void SearchListForm::cmdSelect_Click()
{
    QTreeWidgetItem* item = lvwList->currentItem();
    if (!item)
        return;
    m_chosen = item->data(0, Qt::UserRole).toString();
    hide();
}

void SearchListForm::cmdCancel_Click()
{
    m_chosen.clear();
    hide();
}

void SearchListForm::moveCurrent(int by)
{
    const int n = lvwList->topLevelItemCount();
    if (n == 0)
        return;
    // With no current item, at is -1, so Down selects the first row. The target is clamped, so
    // paging past either end stops there.
    const int at = lvwList->currentItem() ? lvwList->indexOfTopLevelItem(lvwList->currentItem()) : -1;
    lvwList->setCurrentItem(lvwList->topLevelItem(std::clamp(at + by, 0, n - 1)));
    lvwList->scrollToItem(lvwList->currentItem());
}

// Handles keys the find box filter did not take, e.g. while a button has focus: Enter on Cancel
// cancels, Enter anywhere else selects.
void SearchListForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (focusWidget() == cmdCancel)
            cmdCancel_Click();
        else
            cmdSelect_Click();
        return;
    }
    Form::keyPressEvent(e);
}

bool SearchListForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtSearch && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A page is the rows that fit in the viewport, less one, and at least 1: a 300-pixel
        // viewport with 20-pixel rows moves 14.
        const int page = std::max(1, lvwList->viewport()->height() / std::max(1, lvwList->sizeHintForRow(0)) - 1);
        switch (k->key()) {
        case Qt::Key_Down: moveCurrent(1); return true;
        case Qt::Key_Up: moveCurrent(-1); return true;
        case Qt::Key_PageDown: moveCurrent(page); return true;
        case Qt::Key_PageUp: moveCurrent(-page); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: cmdSelect_Click(); return true;
        case Qt::Key_Escape: cmdCancel_Click(); return true;
        default: break;
        }
    }
    return Form::eventFilter(watched, e);
}
