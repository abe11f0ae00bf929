/*
 * Builds the receivables search window: two options choose a last-name or ID search, and the
 * search box or button runs ReceivableList, which refills the list grid from a ReceivableLines
 * reader over the form's own m_reader connection. Double-clicking a row hands that patient to
 * frmReceivableEntry. followSaves ties the entry window's SaveEnded to searchAgain, so the list
 * searches again after each save. ReceivableOptionKeys watches the options' mouse and key events
 * and sets m_optionByKeyboard, which Option1_Click reads to decide where the focus goes.
 */
#include "receivables/frmReceivable.h"

#include "data/KeyCodes.h"
#include "receivables/frmReceivableEntry.h"
#include "receivables/rules/ReceivableList.h"

#include "data/Globals.h"
#include "data/Messages.h"
#include "data/SideConnection.h"
#include "ui/Events.h"
#include "ui/FormParts.h"
#include "ui/KeyFilters.h"
#include "ui/Layout.h"
#include "ui/ListGrid.h"
#include "ui/TypedKeys.h"
#include "ui/WaitCursor.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QMetaMethod>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>

using namespace receivables;

namespace {

// Captions and widths (twips) of the list's columns; 6 to 9 keep the default width.
const char* const kCaptions[] = {"  ", "Hospnum # ", "Idnum.# ", " PatientName ", "AdmDate ", "DcrDate  "};
// A width of 0 gives column 0 no visible width; the others follow the captions in order.
const int kWidths[] = {0, 1200, 1300, 4500, 2500, 2500};

} // namespace

// The options' keys: whether an option is chosen with the keyboard or the mouse, and a
// character typed on an option goes on into the search box.
class ReceivableOptionKeys : public QObject {
public:
    // Installed on both options and parented to the form, so it lives and dies with the form and
    // needs no pointer kept.
    explicit ReceivableOptionKeys(frmReceivable* w) : QObject(w), m_w(w)
    {
        for (QRadioButton* o : w->Option1)
            o->installEventFilter(this);
    }

    // Every branch but the forwarded key returns false, so the option still handles its own clicks
    // and keys after the flag is set.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_w->m_optionByKeyboard = false;
            return false;
        case QEvent::KeyRelease:
            m_w->m_optionByKeyboard = true;
            return false;
        case QEvent::KeyPress: {
            m_w->m_optionByKeyboard = true;
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Space toggles the option and Ctrl/Alt combinations are shortcuts, so these stay with
            // the option. Typing "S" on an option instead moves focus to the box and delivers the
            // same event there, so the box shows "S".
            if (text.isEmpty() || !text.at(0).isPrint() || text == QLatin1String(" ")
                || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            m_w->txtSearch->setFocus(Qt::OtherFocusReason);
            // sendEvent delivers at once, while the event object is still valid; returning true
            // keeps the option from also handling the key.
            QCoreApplication::sendEvent(m_w->txtSearch, event);
            return true;
        }
        default:
            return false;
        }
    }

private:
    frmReceivable* m_w;
};

// One connection is made per form and handed to every search's reader.
frmReceivable::frmReceivable(QWidget* parent) : Form(parent), m_reader(std::make_shared<SideConnection>())
{
    setObjectName(QStringLiteral("frmReceivable"));
    setWindowTitle(QStringLiteral("Receivable List"));

    fraSearch = new QGroupBox(QStringLiteral("Search Patient"), this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    Option1[0] = new QRadioButton(QStringLiteral("LastName"), fraSearch);
    Option1[0]->setObjectName(QStringLiteral("Option1_0"));
    Option1[1] = new QRadioButton(QStringLiteral("IdNum"), fraSearch);
    Option1[1]->setObjectName(QStringLiteral("Option1_1"));
    txtSearch = ui::box(fraSearch, "txtSearch", false);
    txtSearch->setAccessibleName(QStringLiteral("Search"));
    cmdSearch = ui::button(fraSearch, "cmdSearch", QString());
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    cmdSearch->setAccessibleName(QStringLiteral("Search"));
    auto* search = new QHBoxLayout(fraSearch);
    search->addWidget(Option1[0]);
    search->addWidget(Option1[1]);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);

    mshflexList = new ui::ListGrid(this);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Before any search the grid holds only its caption row and one blank row.
    setUpList();

    cmdMedOption[1] = ui::button(this, "cmdMedOption_1", QStringLiteral("&Cancel"));
    setCancelButton(cmdMedOption[1]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdMedOption[1]);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSearch);
    layout->addWidget(mshflexList, 1);
    layout->addLayout(buttons);
    // The minimum width comes from the column widths, so every column fits; the height starts at
    // 6000 twips.
    mshflexList->setMinimumWidth(mshflexList->widthForColumns());
    resize(minimumSizeHint().width(), ui::twips(6000, this));

    ui::tabOrder({Option1[0], Option1[1], txtSearch, cmdSearch, mshflexList, cmdMedOption[1]});
    new ReceivableOptionKeys(this);
    wireEvents();
    // A charge window left open from an earlier list is followed too.
    if (Forms::isLoaded<frmReceivableEntry>())
        followSaves(&Forms::get<frmReceivableEntry>());
}

void frmReceivable::wireEvents()
{
    ui::on(cmdSearch, &QPushButton::clicked, this, &frmReceivable::cmdSearch_Click);
    ui::onKeyPress(txtSearch, this, [this](int& k) { txtSearch_KeyPress(k); });
    for (int i = 0; i < 2; ++i)
        ui::on(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    ui::on(mshflexList, &ui::ListGrid::DblClick, this, &frmReceivable::mshflexList_DblClick);
    ui::on(cmdMedOption[1], &QPushButton::clicked, this, [this] { cmdMedOption_Click(1); });
}

// Replaces the data with six empty columns and one blank row, then reapplies captions and widths;
// it runs before each search and again when a search finds nothing.
void frmReceivable::setUpList()
{
    // The caption row and one blank row.
    mshflexList->SetDataSource(Recordset(QStringList(6, QString()), {QVector<QVariant>(6)}));
    layOutList();
}

void frmReceivable::layOutList()
{
    // Data may bring more columns than ListColumn::Count; qMax keeps them, and captions past the
    // sixth are blanked.
    mshflexList->setCols(qMax(ListColumn::Count, mshflexList->Cols()));
    for (int c = 0; c < mshflexList->Cols(); ++c)
        mshflexList->setTextMatrix(0, c, c < 6 ? QString::fromLatin1(kCaptions[c]) : QString());
    for (int c = 0; c < 6; ++c)
        mshflexList->setColWidth(c, kWidths[c]);
}

void frmReceivable::ReceivableList(const QString& searchText)
{
    // The mode is written before the empty-selection check, so it changes even when the search is
    // refused.
    G.ReceivableSearchMode = searchModeOf(Option1[0]->isChecked());
    if (!Option1[0]->isChecked() && !Option1[1]->isChecked()) {
        MsgBox(QStringLiteral("Selection is Empty!"), vbInformation);
        return;
    }
    mshflexList->setRedraw(false);
    // The guard turns redraw back on at every return below, including the "No Patient Found."
    // path.
    const auto redraw = qScopeGuard([this] { mshflexList->setRedraw(true); });
    setUpList();

    // The first page now, the others as the clerk scrolls to them.
    auto lines = std::make_shared<ReceivableLines>(searchText, G.ReceivableSearchMode, m_reader);
    {
        // The wait cursor lasts only while the first page is read; it ends with this block.
        ui::WaitCursor wait(true);
        // The reader lambda holds the shared ReceivableLines, which keeps it alive for as long as
        // the grid keeps the callback for later pages.
        mshflexList->SetDataSource(ReceivableLines::columns(),
                                   [lines](int n, QVector<QVector<QVariant>>& out) { return lines->read(n, out); });
    }
    // No rows beyond the caption row means nothing matched; the grid goes back to its blank row.
    if (mshflexList->Rows() <= mshflexList->FixedRows()) {
        setUpList();
        MsgBox(QStringLiteral("No Patient Found."), vbInformation, QStringLiteral("Message"));
        return;
    }
    layOutList();
    mshflexList->setRow(1);
}

void frmReceivable::cmdSearch_Click() { ReceivableList(txtSearch->text()); }

void frmReceivable::txtSearch_KeyPress(int& keyAscii)
{
    // The key is uppercased in place, so the box receives the uppercase character; Enter runs the
    // search.
    keyAscii = UpperCaseKey(keyAscii);
    if (keyAscii == keys::Enter)
        ReceivableList(txtSearch->text());
}

void frmReceivable::Option1_Click(int index)
{
    // Both options behave the same; the index is not needed.
    Q_UNUSED(index);
    txtSearch->clear();
    // Chosen with the keyboard, the option keeps the focus: the clerk's Tab goes on to
    // the box (and a letter typed on the option goes into it). Chosen with the mouse,
    // the box takes the focus.
    if (!m_optionByKeyboard)
        txtSearch->setFocus();
}

void frmReceivable::mshflexList_DblClick()
{
    const int row = mshflexList->Row();
    // Row 0 is the caption row, and rows past the end are ignored.
    if (row < 1 || row >= mshflexList->Rows())
        return;
    const HandOver patient{mshflexList->TextMatrix(row, ListColumn::HospNum), mshflexList->TextMatrix(row, ListColumn::IdNum),
                           mshflexList->TextMatrix(row, ListColumn::PatientType)};
    if (!patient.isPatient())
        return;
    // A null result means the window refused this patient and told the clerk why; nothing is
    // followed or shown.
    if (frmReceivableEntry* entry = frmReceivableEntry::OpenForHandedOverPatient(handOver(patient))) {
        followSaves(entry);
        // When something listens to ChargeWindowOpened, the listener shows the window; otherwise
        // the form shows it itself.
        if (isSignalConnected(QMetaMethod::fromSignal(&frmReceivable::ChargeWindowOpened)))
            Q_EMIT ChargeWindowOpened(entry);
        else
            entry->Show();
    }
}

void frmReceivable::followSaves(frmReceivableEntry* entry)
{
    // UniqueConnection keeps a single connection however often the same window is followed, so
    // each save runs one search.
    connect(entry, &frmReceivableEntry::SaveEnded, this, &frmReceivable::searchAgain, Qt::UniqueConnection);
}

// ReceivableList reads the options when it runs, so the new search uses the box text and option
// chosen now.
void frmReceivable::searchAgain()
{
    // A failure is told here: the save that ended has told its own already.
    ui::deliver(this, &frmReceivable::ReceivableList, txtSearch->text());
}

void frmReceivable::cmdMedOption_Click(int index)
{
    // Only index 1 (Cancel) has a button; Unload closes the list.
    if (index == 1)
        Unload();
}
