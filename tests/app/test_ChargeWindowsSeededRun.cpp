// A seeded run of random keys and clicks through the three charge windows (Post Charges,
// the receivable charge window and cash assessment): departments and codes typed (known,
// unknown, out of stock, over filled rows), quantities (above the stock, blank,
// fractions), amounts, Enter, Tab, Up, Down, Home, End, clicks on any cell, the package
// button (P02) and the stat box, then Save/Print. Whenever the editor has left a cell,
// every row showing an amount must be one the row rule would store, the total their sum,
// and the editor must stand in a named cell. After every save each stored line must be
// its item's price times its quantity (a doctor's fee, a free amount and a package's line
// by their own rules), the screen must have shown what was stored, and the slip, exported
// to PDF and read back, must print the stored lines and total.
//
// Each seed of the fixed list is a test case of its own (ctest runs them side by side).
// BREVANTA_FUZZ_SEEDS=3,17 runs those seeds, with the widened moves (Delete, the discount,
// PageUp and PageDown, a paste, the window's close) and the latest (a key on a row picked
// without the editor, the Delete key inside a cell, a click on a cell of the window made
// narrow after scrolling sideways, a box click the database fails with typing pending),
// instead of the fixed list (a failure
// names its seed, window and moves; each seed starts on a fresh database, so it replays
// alone), BREVANTA_FUZZ_MOVES=n sets the moves before each save. After every save each
// table the save writes is read: the master, the bill, the stock card and the stock on
// hand, the laboratory's and radiology's requests, the slip's lines (the assessment and
// its slip copies in cash assessment).
#include "assessment/frmAssessmentEntry.h"
#include "charges/frmPostCharges.h"
#include "charges/rules/ChargeGridRow.h"
#include "data/Globals.h"
#include "data/Money.h"
#include "patients/modPatientLookups.h"
#include "platform/Report.h"
#include "platform/ReportOutput.h"
#include "platform/SearchListForm.h"
#include "platform/clsCodeSearch.h"
#include "pricing/frmChargeSlipNo.h"
#include "pricing/frmOPDPackage.h"
#include "pricing/frmSpecimenEntry.h"
#include "receivables/frmReceivable.h"
#include "receivables/frmReceivableEntry.h"
#include "reporting/frmReportViewer.h"
#include "tests/support/ChargeWindowKeys.h"
#include "tests/support/DemoPatients.h"
#include "tests/support/DemoReceivables.h"
#include "tests/support/FailedSave.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEngine.h"
#include "ui/TypedKeys.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

// The file's names stand in a namespace of their own: the test program is compiled in
// batches of files.
namespace {
namespace seededrun {

using data::Money;
using namespace ChargeGridRow;

using chargewindows::Window;
const char* const kWindowNames[] = {"Post Charges", "frmReceivableEntry", "cash assessment"};

/// The departments the moves type, each with its items (those the company of the
/// receivables' patient agreed a rate for, so that every one has a price in every window).
struct Typed {
    QString code;
    QStringList items;
};
const QList<Typed> kDepartments = {
    {"LB", {"1001", "2003"}},
    {"XR", {"101"}},
    {"GC", {"901", "902"}},
    {"CS", {"20001", "20002", "20006"}},
    {"PH", {"10002", "10004"}},
    {"MD", {"104", "105"}},
    {"MS", {}},
};
const QStringList kStrayDepartments = {"ZZ", "lb", "xr", "cs"};
const QStringList kStrayCodes = {"9999", "101", "1001", "20004", "10002", "0"};
const QStringList kQuantities = {"1", "2", "3", "5", "30", "", "1.5", "0", "12", "25"};
const QStringList kAmounts = {"500", "1234.56", "99", "250.5", "", "0"};

struct ShownRow {
    int row;
    QString department, code, description, price, quantity, amount;
    QString stat;     ///< the row's own stat mark, "Y" or "N" (empty before it is priced)
    QString discount; ///< Post Charges' discount of the row
    bool operator==(const ShownRow&) const = default;
    QString text() const
    {
        return QStringLiteral("row %1: %2|%3|%4|%5|%6|%7")
            .arg(row)
            .arg(department, code, description, price, quantity, amount);
    }
};
struct Screen {
    QList<ShownRow> rows;
    QString total;
    bool stat = false; ///< the stat box ticked
    bool discount = false; ///< Post Charges' discount ticked
};

struct StoredLine {
    QString department, code, description;
    double quantity = 0;
    Money amount;
    QString row; ///< the stored row as read, every column (tells the rows before a save from its own)
    QString key() const { return department + u' ' + code + u' ' + QString::number(quantity, 'g', 12) + u' ' + amount.plainText(); }
    QString text() const
    {
        return QStringLiteral("%1 %2 %3 x%4 = %5").arg(department, code, description).arg(QString::number(quantity, 'g', 12)).arg(amount.plainText());
    }
};

/// Each item the moves type or a package brings, as a clean lookup in each window prices
/// it for its patient (Post Charges, receivables, cash assessment): the company's agreed
/// rates, the in-patient and out-patient selling prices.
struct Priced {
    const char* key;
    const char* description;
    int price[3];
};
const Priced kPrices[] = {
    {"LB 1001", "COMPLETE BLOOD COUNT", {200, 200, 250}},
    {"LB 2003", "LIPID PROFILE", {700, 700, 850}},
    {"XR 101", "CHEST PA", {300, 300, 350}},
    {"GC 901", "NURSING CARE SERVICE", {120, 190, 200}},
    {"GC 902", "OXYGEN PER HOUR", {100, 150, 160}},
    {"CS 20001", "SYRINGE 3CC", {15, 15, 12}},
    {"CS 20002", "IV CANNULA G22", {85, 85, 75}},
    {"CS 20003", "SURGICAL GLOVES 7.5", {30, 30, 25}},
    {"CS 20004", "MICROPORE TAPE 1IN", {65, 65, 55}}, // none on hand: charged only where stock is not asked
    {"CS 20005", "GAUZE PAD 4X4", {8, 8, 6}},
    {"CS 20006", "FOLEY CATHETER FR16", {180, 180, 160}},
    {"PH 10002", "AMOXIL 500MG CAP", {18, 18, 15}},
    {"PH 10004", "CEFTRIAXONE 1G VIAL", {450, 450, 390}},
    // An open rate, the receivables' company agreeing none: the clerk types its price.
    {"XR 105", "PORTABLE X-RAY", {-1, -1, -1}},
    // Reached by a fee's doctor code typed over an x-ray row ("MD", then "104"). The
    // receivables' company agreed no rate for it: where it agreed none, the row is held
    // to the price it shows.
    {"XR 104", "KUB", {-1, -1, 400}},
};
/// The demo's stat mark-up on a Tuesday morning (the tests' clock), in percent.
constexpr int kStatRate = 20;

/// The row holds one of the items priced here.
bool isItem(const ShownRow& r)
{
    return std::any_of(std::begin(kPrices), std::end(kPrices),
                       [&](const Priced& p) { return r.department + u' ' + r.code == QLatin1String(p.key); });
}

/// Answers every message box: a question Yes or No by the run's dice, the rest OK.
class AnyMessage : public MessageService {
public:
    std::mt19937* dice = nullptr;
    QStringList* log = nullptr;
    int show(const MessageRequest& r) override
    {
        const bool question = r.buttons() == vbYesNo || r.buttons() == vbYesNoCancel;
        const int answer = question ? ((dice && (*dice)() % 3 == 0) ? vbNo : vbYes) : vbOK;
        if (log)
            *log << QStringLiteral("[told: %1%2]")
                        .arg(QString(r.text).replace(u'\n', u' ').left(90),
                             question ? (answer == vbYes ? QStringLiteral(" -> Yes") : QStringLiteral(" -> No")) : QString());
        return answer;
    }
};

/// Answers every modal window the moves open.
class AnyDialog : public DialogRunner {
public:
    std::mt19937* dice = nullptr;
    QStringList* log = nullptr;
    QSet<QString> pickable; ///< codes a search list may pick
    std::function<void(QWidget*)> slipShown; ///< the viewer or the slip number, after a save
    bool packageAccepted = false;
    void run(QWidget* w, QWidget*) override
    {
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        QPointer<QWidget> window(w);
        w->setVisible(true);
        const bool yes = !dice || (*dice)() % 4 != 0;
        QString what = QStringLiteral("closed");
        if (auto* list = qobject_cast<SearchListForm*>(w)) {
            QTreeWidgetItem* pick = nullptr;
            for (int i = 0; i < list->lvwList->topLevelItemCount(); ++i) {
                QTreeWidgetItem* it = list->lvwList->topLevelItem(i);
                const QString code = it->data(0, Qt::UserRole).toString();
                if (!pick && (pickable.contains(code) || code == QStringLiteral("TID") || code == QStringLiteral("OD")))
                    pick = it;
            }
            if (yes && pick) {
                list->lvwList->setCurrentItem(pick);
                what = QStringLiteral("picked ") + pick->data(0, Qt::UserRole).toString();
                list->cmdSelect_Click();
            } else {
                list->cmdCancel_Click();
            }
        } else if (auto* p = qobject_cast<frmOPDPackage*>(w)) {
            if (yes && !packageAccepted) { // one package a slip
                FlexGrid* g = p->mshflexPackage;
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(2, 2)).center());
                what = QStringLiteral("P02 accepted");
                packageAccepted = true;
                p->cmdOption[1]->click();
            } else {
                w->close();
            }
        } else if (auto* s = qobject_cast<frmSpecimenEntry*>(w)) {
            s->grdSpecimen->setRow(1);
            s->grdSpecimen_DblClick();
            s->cmdEnter_Click();
            what = QStringLiteral("first specimen");
        } else if (cls == QStringLiteral("frmReportViewer") || cls == QStringLiteral("frmChargeSlipNo")) {
            if (slipShown)
                slipShown(w);
            what = QStringLiteral("read");
            if (auto* v = qobject_cast<frmReportViewer*>(w))
                v->cmdClose_Click();
            else if (auto* n = qobject_cast<frmChargeSlipNo*>(w))
                n->cmdOk_Click();
        } else {
            w->close();
        }
        if (log)
            *log << QStringLiteral("[%1 %2]").arg(cls, what);
        if (window && window->isVisible())
            window->hide();
    }
};

/// The slip's PDF read back by pdftotext.
QString slipPdfText()
{
    const ReportDocument doc = G.CurrentReport->render();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
    if (!ExportReportPdf(doc, pdf))
        return QStringLiteral("(the slip could not be exported)");
    QProcess reader;
    reader.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    reader.waitForFinished();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

/// The slip's lines as printed, "DEPT quantity amount" each, and the TOTAL's amount. (The
/// code's column is narrower than a code typed at random: the codes are looked for apart.)
QStringList printedLines(const QString& pdfText, QString* total)
{
    QStringList out;
    static const QRegularExpression line(
        QStringLiteral("^([A-Z]{2})\\s.*\\s([\\d,.]+)\\s+([\\d,]+\\.\\d\\d)\\s+([\\d,]+\\.\\d\\d)\\s*$"));
    static const QRegularExpression footer(QStringLiteral("TOTAL[A-Z ]*:?\\s+([\\d,]+\\.\\d\\d)"));
    for (const QString& l : pdfText.split(u'\n')) {
        if (const QRegularExpressionMatch m = footer.match(l); m.hasMatch())
            *total = m.captured(1);
        else if (const QRegularExpressionMatch m = line.match(l); m.hasMatch())
            out << m.captured(1) + u' ' + QString::number(QString(m.captured(2)).remove(u',').toDouble(), 'g', 12) + u' '
                    + Money::fromText(QString(m.captured(4)).remove(u',')).plainText();
    }
    return out;
}

/// A seed of the run, with the widened moves or with the first run's moves only, and with
/// the latest moves or without them.
struct Seed {
    unsigned n = 0;
    bool widened = true;
    bool latest = false;
};

QList<Seed> seeds()
{
    QList<Seed> out;
    for (const QString& s : qEnvironmentVariable("BREVANTA_FUZZ_SEEDS").split(u',', Qt::SkipEmptyParts))
        out << Seed{s.trimmed().toUInt(), true, true};
    if (out.isEmpty()) {
        // Seeds that once found a fault, each kept so that it stays found: these with the
        // first run's moves, as they found it...
        for (unsigned n : {1, 2, 4, 9, 10, 12, 16, 17, 18, 27, 39, 113, 120, 127, 162, 229, 244, 386, 443, 741, 1600, 3007,
                           3222, 3328})
            out << Seed{n, false};
        // ...and these with the widened moves.
        for (unsigned n : {3205u, 3712u, 9647u, 9754u})
            out << Seed{n, true};
        // ...and these with the latest, one in each window typing on a row picked without
        // the editor (receivables, cash assessment, Post Charges), where the key goes on to
        // the blank row after it.
        for (unsigned n : {10004u, 10014u, 10018u})
            out << Seed{n, true, true};
        // ...and cash assessment's SAT clicked over a quantity above the stock, typed and
        // not entered, where the click refused emptied a row's amount.
        out << Seed{11970u, true, true};
        // ...and this one, where a code nothing matched was once charged at a price typed
        // after the stat box priced it 0.00.
        out << Seed{10826u, true, true};
    }
    return out;
}

class ChargeWindowsSeededRun : public ChargeWindowTest, public ::testing::WithParamInterface<Seed> {
protected:
    void SetUp() override
    {
        ChargeWindowTest::SetUp();
        m_previousMessages = setMessageService(&m_messages);
        m_previousDialogs = setDialogRunner(&m_dialogs);
        m_messages.dice = m_dialogs.dice = &m_dice;
        m_messages.log = m_dialogs.log = &m_moves;
        ui::setKeyRefusal([this] { ++m_bells; });
        for (const Typed& d : kDepartments)
            for (const QString& c : d.items)
                m_dialogs.pickable.insert(c);
    }
    void TearDown() override
    {
        ui::setKeyRefusal({});
        setMessageService(m_previousMessages);
        setDialogRunner(m_previousDialogs);
        ChargeWindowTest::TearDown();
    }

    /// What the whole run covered, told once its last seed has run.
    static inline int windows = 0, moves = 0, saves = 0, refused = 0, failedClicks = 0;
    static inline qint64 elapsed = 0;
    static void TearDownTestSuite()
    {
        if (windows)
            std::cout << "[ seeded run ] " << windows << " windows, " << moves << " moves, " << saves << " saves compared, "
                      << refused << " saves refused, " << failedClicks << " box clicks the database failed, " << elapsed
                      << " ms" << std::endl;
    }

    // ---- The windows ----
    void open(Window w);
    void close();
    QString idNum() const { return m_window == Window::Receivables ? QStringLiteral("25009876") : kDelaCruz.IDNum; }
    FlexGrid* grid() const { return m_engine->grid(); }
    QWidget* keyTarget() const;
    /// The window has closed (its own save closes it): nothing more reaches it.
    bool closed() const { return !m_form || !m_form->isVisible(); }
    Screen screen() const;
    QCheckBox* statBox() const;
    /// The editor still stands over the cell it held before a move, with the same text.
    bool stillTyping(int row, int col, const QString& typed) const;

    // ---- The moves: each one done and written to the log ----
    void type(const QString& text);
    void key(Qt::Key k, const char* name);
    void clickCell(int row, int col);
    /// A click on the button, or Enter on it while it has the focus.
    void clickButton(QPushButton* b, const char* name, bool byEnter = false);
    void randomMove();
    /// The moves of the widened run (a dice of their own, so that the fixed seeds' moves
    /// stay as they were): Delete, the discount, PageUp and PageDown, a paste, the
    /// window's close, the package picker again.
    void widerMove();
    /// The moves added last (a dice of their own, so that the widened seeds' moves stay as
    /// they were), each checked as it is made.
    void latestMove();
    /// A row picked without the editor (a click on a cell its row takes no typing in),
    /// then a key typed there: it opens a cell of the row, or is refused with a word.
    void keyOnPickedRow();
    /// The Delete key inside a cell: it takes out what a box's Delete takes out (the
    /// character after the caret, or the selection), or is refused with a word.
    void deleteInCell();
    /// The window as narrow as a clerk's screen leaves it, the grid scrolled sideways, and
    /// a cell clicked where it shows: the editor stands over that cell, or its row is picked.
    void clickAfterScrolling();
    /// A stat box click the database fails with typing pending: the box, every row and the
    /// typing are as they were.
    void failedBoxClick();
    /// A box click refused (the box as it was) changed no row and not the total.
    void refusedClickKeptTheGrid(const Screen& before);
    /// The messages told so far in this window.
    int told() const;
    /// Exit clicked: a window closed stored nothing; one kept shows what it showed.
    void closeWindow();
    void typeLine();
    void rework();

    // ---- What a save stored and the rules it is held to ----
    void readStock();
    /// Every table a save writes, as its rows stand: by the table's name.
    using Stored = QMap<QString, QList<StoredLine>>;
    Stored readTables() const;
    /// The rows of each table that were not there in `before`; a table each save empties
    /// holds the save's rows only: all of them after a save (`saved`), else those only
    /// when it changed.
    Stored newRows(const Stored& before, bool saved = false) const;
    /// Each table holds the save's lines it is meant to (the master or the assessment
    /// all of them; the bill and the stock card the others' or the stock items'; the
    /// department's requests its own), and the stock on hand fell by the stock lines.
    void checkTables(const Stored& saved, const QMap<QString, double>& onHandBefore);
    QString ruleBroken(const QString& department, const QString& code, const QString& description, double quantity,
                       Money amount, bool stat, bool packaged, bool onScreen = false, const QString& shownPrice = {}) const;
    /// A line is priced stat as the row that showed it is marked, or as the box stands
    /// for a row without a mark.
    static bool statOf(const Screen& shown, const StoredLine& l);
    static bool statOf(const Screen& shown, const ShownRow& r) { return r.stat.isEmpty() ? shown.stat : r.stat == QStringLiteral("Y"); }
    /// Holds the screen as the editor left it to the row rule and its total to its rows.
    void checkScreen();
    /// Saves and prints; false when nothing was stored. Checks the stored lines, the
    /// screen before the save (`settled`: no typing was left in the editor) and the slip.
    enum class SaveBy { Click, Enter };
    bool saveAndCheck(SaveBy by = SaveBy::Click);
    /// A fault found: the screen's kinds ("row", "total", "editor") once a window each.
    void fault(const QString& what, const QString& kind = {});

    std::mt19937 m_dice;
    std::mt19937 m_wider;
    bool m_widened = false;
    std::mt19937 m_latest;
    bool m_latestMoves = false;
    /// Every table a save writes, as it stood when the window opened.
    Stored m_opened;
    AnyMessage m_messages;
    AnyDialog m_dialogs;
    MessageService* m_previousMessages = nullptr;
    DialogRunner* m_previousDialogs = nullptr;

    Window m_window = Window::PostCharges;
    QPointer<QWidget> m_form;
    GridEntryEngine* m_engine = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_packages = nullptr;
    QStringList m_moves;
    /// The keys refused with the bell so far.
    int m_bells = 0;
    /// The last move typed into a cell without leaving it (a settled screen is checked).
    bool m_typing = false;
    /// Enter on the focused Save/Print stored the window's lines, and the window closed.
    bool m_savedByKey = false;
    unsigned m_seed = 0;
    QMap<QString, QPair<double, Money>> m_package; ///< P02's lines by "DEPT CODE"
    QMap<QString, double> m_onHand;                ///< stock on hand by "DEPT CODE"
    QSet<QString> m_doctors;                       ///< the demo's doctors' codes (a stray code may be one)
    QString m_slipText;
    QStringList m_faults;
    QSet<QString> m_kinds;
};

void ChargeWindowsSeededRun::open(Window w)
{
    m_window = w;
    m_dialogs.packageAccepted = false;
    m_typing = false;
    m_savedByKey = false;
    // Opened as every charge-window test opens it; the clerk starts in the first
    // department cell.
    const chargewindows::Screen s = openChargeWindow(w);
    ASSERT_NE(s.window, nullptr);
    m_form = s.window;
    m_engine = s.engine;
    // The button whose save prints the slip: cash assessment has Save and Save/Print.
    m_save = s.window->findChild<QPushButton*>(w == Window::Assessment ? QStringLiteral("cmdSavePrint")
                                                                         : QStringLiteral("cmdSave"));
    m_packages = s.window->findChild<QPushButton*>(w == Window::Assessment ? QStringLiteral("cmdPackage")
                                                                             : QStringLiteral("cmdPackages"));
    ASSERT_NE(m_save, nullptr);
    ASSERT_NE(m_packages, nullptr);
}

void ChargeWindowsSeededRun::close()
{
    Forms::unloadAll();
    processEvents();
    m_form = nullptr;
    m_engine = nullptr;
}

QWidget* ChargeWindowsSeededRun::keyTarget() const
{
    QWidget* focus = m_form->focusWidget();
    return focus && focus->isVisible() ? focus : m_engine->editor();
}

Screen ChargeWindowsSeededRun::screen() const
{
    Screen s;
    const FlexGrid* g = grid();
    for (int r = 1; r < g->Rows(); ++r)
        s.rows << ShownRow{r,
                           g->TextMatrix(r, Department).trimmed(),
                           g->TextMatrix(r, Code).trimmed(),
                           g->TextMatrix(r, Description).trimmed(),
                           g->TextMatrix(r, Price).trimmed(),
                           g->TextMatrix(r, Quantity).trimmed(),
                           g->TextMatrix(r, Amount).trimmed(),
                           g->Cols() > Stat ? g->TextMatrix(r, Stat).trimmed() : QString(),
                           g->Cols() > Discount ? g->TextMatrix(r, Discount).trimmed() : QString()};
    s.total = m_form->findChild<QLineEdit*>(QStringLiteral("txtGross"))->text();
    s.stat = statBox() && statBox()->isChecked();
    if (auto* f = qobject_cast<frmPostCharges*>(m_form.data()))
        s.discount = f->chkDiscount->isChecked();
    return s;
}

QCheckBox* ChargeWindowsSeededRun::statBox() const
{
    auto* box = m_form->findChild<QCheckBox*>(QStringLiteral("chkStat"));
    return box && box->isVisible() ? box : nullptr;
}

void ChargeWindowsSeededRun::type(const QString& text)
{
    if (closed())
        return;
    m_moves << u'"' + text + u'"';
    // Nothing typed leaves whatever typing waits in the editor waiting.
    if (!text.isEmpty())
        m_typing = true;
    QTest::keyClicks(keyTarget(), text);
}

void ChargeWindowsSeededRun::key(Qt::Key k, const char* name)
{
    if (closed())
        return;
    // Enter on the focused Save/Print saves and prints as a click on it does, and the
    // save is checked the same way.
    if (k == Qt::Key_Return && keyTarget() == m_save) {
        m_savedByKey = saveAndCheck(SaveBy::Enter);
        return;
    }
    m_moves << QString::fromLatin1(name);
    const bool typing = m_typing;
    const int row = m_engine->editRow();
    const int col = m_engine->editCol();
    const QString typed = m_engine->editor()->text();
    if (k != Qt::Key_Home && k != Qt::Key_End)
        m_typing = k == Qt::Key_Backspace;
    QTest::keyClick(keyTarget(), k);
    // Up on the first row and Down on the last leave nothing, and typing refused stays in
    // the editor over its cell: the typing waits there.
    if (k != Qt::Key_Backspace && typing && stillTyping(row, col, typed))
        m_typing = true;
}

bool ChargeWindowsSeededRun::stillTyping(int row, int col, const QString& typed) const
{
    return m_engine->editor()->isVisible() && m_engine->editRow() == row && m_engine->editCol() == col
        && m_engine->editor()->text() == typed;
}

void ChargeWindowsSeededRun::clickCell(int row, int col)
{
    if (closed())
        return;
    m_moves << QStringLiteral("<click %1,%2>").arg(row).arg(col);
    // A click on the editor's own cell leaves nothing.
    const bool typing = m_typing;
    const int editRow = m_engine->editRow();
    const int editCol = m_engine->editCol();
    const QString typed = m_engine->editor()->text();
    if (!(m_engine->editor()->isVisible() && grid()->Row() == row && grid()->Col() == col))
        m_typing = false;
    FlexGrid* g = grid();
    g->scrollTo(g->model()->index(row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
    // Typing refused on leaving stays in the editor over its cell.
    if (typing && stillTyping(editRow, editCol, typed))
        m_typing = true;
}

void ChargeWindowsSeededRun::clickButton(QPushButton* b, const char* name, bool byEnter)
{
    m_moves << QString::fromLatin1(name);
    const bool typing = m_typing;
    const int row = m_engine->editRow();
    const int col = m_engine->editCol();
    const QString typed = m_engine->editor()->text();
    m_typing = false;
    if (byEnter)
        QTest::keyClick(b, Qt::Key_Return);
    else if (b->isEnabled() && b->isVisible())
        QTest::mouseClick(b, Qt::LeftButton);
    // A save refused over typing its checks refuse leaves that typing in the editor.
    if (typing && m_form && m_form->isVisible() && stillTyping(row, col, typed))
        m_typing = true;
}

void ChargeWindowsSeededRun::closeWindow()
{
    auto* exit = m_form->findChild<QPushButton*>(QStringLiteral("cmdExit"));
    const Screen before = screen();
    clickButton(exit, "<exit>");
    processEvents();
    if (closed()) {
        // Closing saves nothing.
        const Stored written = newRows(m_opened);
        for (auto it = written.begin(); it != written.end(); ++it)
            if (!QStringList{QStringLiteral("the slip's print lines"), QStringLiteral("the slip's report lines")}.contains(it.key()))
                for (const StoredLine& l : it.value())
                    fault(QStringLiteral("the window closed having written %1 into %2").arg(l.text(), it.key()));
        return;
    }
    const Screen after = screen();
    if (!(before.rows == after.rows) || before.total != after.total)
        fault(QStringLiteral("the window kept open by its close question changed its rows"));
}

void ChargeWindowsSeededRun::widerMove()
{
    switch (m_wider() % 8) {
    case 0:
    case 1:
        clickButton(m_form->findChild<QPushButton*>(QStringLiteral("cmdDelete")), "<delete>");
        break;
    case 2:
        m_wider() % 2 ? key(Qt::Key_PageUp, "PageUp") : key(Qt::Key_PageDown, "PageDown");
        break;
    case 3: { // a paste into the cell the editor stands on
        const QStringList texts = kQuantities + kAmounts + kStrayCodes + QStringList{"2003", "104", "12a", "3 "};
        const QString text = texts[int(m_wider() % unsigned(texts.size()))];
        if (closed())
            break;
        m_moves << QStringLiteral("<paste \"%1\">").arg(text);
        QGuiApplication::clipboard()->setText(text);
        m_typing = true;
        QTest::keyClick(keyTarget(), Qt::Key_V, Qt::ControlModifier);
        break;
    }
    case 4:
        if (auto* f = qobject_cast<frmPostCharges*>(m_form.data())) {
            // The discount ticked or cleared; ticked, a senior citizen's 20% saved.
            m_moves << QStringLiteral("<discount>");
            const bool typing = m_typing;
            const int row = m_engine->editRow();
            const int col = m_engine->editCol();
            const QString typed = m_engine->editor()->text();
            m_typing = false;
            f->chkDiscount->click();
            if (!closed() && f->fraDiscount->isVisible()) {
                f->txtDiscType->setText(QStringLiteral("SCD"));
                f->txtDiscountRate->setText(QStringLiteral("20"));
                f->cmdDiscount->click();
            }
            if (typing && !closed() && stillTyping(row, col, typed))
                m_typing = true;
        } else {
            key(Qt::Key_Home, "Home");
        }
        break;
    case 5:
        if (m_wider() % 3 == 0)
            closeWindow();
        else
            key(Qt::Key_End, "End");
        break;
    case 6:
        clickButton(m_packages, "<packages>");
        break;
    default:
        m_wider() % 2 ? key(Qt::Key_Home, "Home") : key(Qt::Key_End, "End");
        break;
    }
}

int ChargeWindowsSeededRun::told() const
{
    return int(std::count_if(m_moves.begin(), m_moves.end(), [](const QString& m) { return m.startsWith(QStringLiteral("[told:")); }));
}

void ChargeWindowsSeededRun::latestMove()
{
    switch (m_latest() % 4) {
    case 0:
        keyOnPickedRow();
        break;
    case 1:
        deleteInCell();
        break;
    case 2:
        clickAfterScrolling();
        break;
    default:
        failedBoxClick();
        break;
    }
}

void ChargeWindowsSeededRun::keyOnPickedRow()
{
    const int row = 1 + int(m_latest() % unsigned(grid()->Rows() - 1));
    clickCell(row, QList<int>{Description, Price, Amount}[int(m_latest() % 3)]);
    // Picked where the clerk's keys go: the grid holds the focus, the editor stands hidden.
    if (closed() || !m_engine->editor()->isHidden() || keyTarget() != grid())
        return;
    const int picked = grid()->Row();
    // Where the row takes no typing after the cell picked, the key goes on to the blank row
    // after it, as Enter goes: never into another row's entries.
    bool nextBlank = picked + 1 >= grid()->Rows();
    if (!nextBlank) {
        nextBlank = true;
        for (int c = 1; c < grid()->Cols(); ++c)
            if (!grid()->TextMatrix(picked + 1, c).trimmed().isEmpty())
                nextBlank = false;
    }
    QStringList texts = kQuantities + kStrayCodes;
    for (const Typed& d : kDepartments)
        texts << d.code;
    const QString text = texts[int(m_latest() % unsigned(texts.size()))];
    if (text.isEmpty())
        return;
    m_moves << u'"' + text + u'"';
    m_typing = true;
    // Key by key, as the clerk types them: each key typed while no cell stands open is
    // judged on its own. Once one has opened a cell, the rest is typing in it.
    QLabel* statusLine = m_engine->setup().statusLine;
    QLineEdit* editor = m_engine->editor();
    for (const QChar ch : text) {
        if (closed())
            return;
        if (editor->isVisible()) {
            QTest::keyClick(keyTarget(), ch.toLatin1());
            continue;
        }
        const int toldBefore = told();
        const int bellsBefore = m_bells;
        // What the status line said before the key is no word about it.
        if (statusLine)
            statusLine->clear();
        QTest::keyClick(keyTarget(), ch.toLatin1());
        if (closed())
            return;
        // The key opened the row's cell (or the blank row's) and stands in it, or the cell
        // refused it as it refuses a key typed there (a word, or the bell)...
        const bool opened = editor->isVisible()
                            && (m_engine->editRow() == picked || (nextBlank && m_engine->editRow() == picked + 1));
        const bool typed = opened && editor->text().contains(ch, Qt::CaseInsensitive);
        // ...or it was refused with a word about that key: a box, or the status line naming it.
        const QString quoted = u'"' + QString(ch) + u'"';
        const bool named = statusLine && statusLine->isVisible() && statusLine->text().contains(quoted, Qt::CaseInsensitive);
        const bool toldOfIt = told() != toldBefore || named;
        if (typed || toldOfIt || (opened && m_bells != bellsBefore))
            continue;
        const QString where = !editor->isVisible() ? QStringLiteral("opened no cell of it (nor of the blank row after it)")
                              : opened            ? QStringLiteral("opened row %1, column %2 without typing it there")
                                                        .arg(m_engine->editRow())
                                                        .arg(m_engine->editCol())
                                                  : QStringLiteral("opened row %1, column %2")
                                                        .arg(m_engine->editRow())
                                                        .arg(m_engine->editCol());
        fault(QStringLiteral("\"%1\" typed on row %2, picked without the editor, %3, and no word named it (the status line: \"%4\")")
                  .arg(ch)
                  .arg(picked)
                  .arg(where, statusLine ? statusLine->text() : QString()),
              QStringLiteral("picked"));
        break;
    }
    m_typing = !closed() && editor->isVisible();
}

void ChargeWindowsSeededRun::deleteInCell()
{
    QLineEdit* editor = m_engine->editor();
    if (closed() || !editor->isVisible() || keyTarget() != editor) {
        key(Qt::Key_Down, "Down");
        return;
    }
    // Something to take out, the caret somewhere in it.
    if (editor->text().isEmpty())
        type(QStringList{"12", "LB", "2003", "500"}[int(m_latest() % 4)]);
    for (unsigned i = m_latest() % 4; i > 0 && !closed() && editor->isVisible(); --i) {
        const bool left = m_latest() % 2;
        key(left ? Qt::Key_Left : Qt::Key_Right, left ? "Left" : "Right");
    }
    if (closed() || !editor->isVisible() || keyTarget() != editor)
        return;
    const int row = m_engine->editRow();
    const int col = m_engine->editCol();
    QString expected = editor->text();
    if (editor->hasSelectedText())
        expected.remove(editor->selectionStart(), int(editor->selectedText().size()));
    else if (editor->cursorPosition() < expected.size())
        expected.remove(editor->cursorPosition(), 1);
    const QString before = editor->text();
    const int toldBefore = told();
    QLabel* statusLine = m_engine->setup().statusLine;
    if (statusLine)
        statusLine->clear();
    m_moves << QStringLiteral("Del");
    const int movesBefore = int(m_moves.size());
    // As the window system sends it: with its control character (DEL) as the key's text,
    // which QTest's own Delete leaves out.
    const QChar del(0x7f);
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_Delete, QString(del), Qt::NoModifier);
    if (closed())
        return;
    const bool edited = stillTyping(row, col, expected);
    m_typing = m_engine->editor()->isVisible();
    // Delete types nothing: a word that refuses its control character as a character
    // typed into the cell is no refusal of the key.
    QStringList words;
    for (const QString& m : m_moves.mid(movesBefore))
        if (m.startsWith(QStringLiteral("[told:")))
            words << m;
    if (statusLine)
        words << statusLine->text();
    const bool asTyped = std::any_of(words.begin(), words.end(), [&](const QString& w) { return w.contains(del); });
    const bool toldOfIt = told() != toldBefore || (statusLine && !statusLine->text().isEmpty());
    if (asTyped)
        fault(QStringLiteral("Delete inside \"%1\" (row %2, column %3) was refused as a character typed: %4")
                  .arg(before)
                  .arg(row)
                  .arg(col)
                  .arg(words.join(u' ')),
              QStringLiteral("delete"));
    else if (!edited && !toldOfIt)
        fault(QStringLiteral("Delete inside \"%1\" (row %2, column %3) left \"%4\"%5, where a box's Delete leaves \"%6\"")
                  .arg(before)
                  .arg(row)
                  .arg(col)
                  .arg(editor->isVisible() ? editor->text() : QString())
                  .arg(editor->isVisible() ? QString() : QStringLiteral(" and the editor hidden"), expected),
              QStringLiteral("delete"));
}

void ChargeWindowsSeededRun::clickAfterScrolling()
{
    if (closed())
        return;
    const int width = QList<int>{1024, 800}[int(m_latest() % 2)];
    if (m_form->width() > width)
        m_form->resize(width, m_form->height());
    processEvents();
    FlexGrid* g = grid();
    QScrollBar* bar = g->horizontalScrollBar();
    bar->setValue(bar->maximum() > 0 ? int(m_latest() % unsigned(bar->maximum() + 1)) : 0);
    processEvents();
    const int row = 1 + int(m_latest() % unsigned(g->Rows() - 1));
    // A named column whose cell shows whole in the viewport.
    QList<int> shown;
    for (int c = 1; c < g->Cols(); ++c)
        if (g->ColWidth(c) > 0 && !g->TextMatrix(0, c).trimmed().isEmpty()
            && g->viewport()->rect().contains(g->visualRect(g->model()->index(row, c)).center()))
            shown << c;
    if (shown.isEmpty())
        return;
    const int col = shown[int(m_latest() % unsigned(shown.size()))];
    m_moves << QStringLiteral("<%1 wide, scrolled to %2, click %3,%4>").arg(m_form->width()).arg(bar->value()).arg(row).arg(col);
    const bool typing = m_typing;
    const int editRow = m_engine->editRow();
    const int editCol = m_engine->editCol();
    const QString typed = m_engine->editor()->text();
    const int toldBefore = told();
    if (!(m_engine->editor()->isVisible() && g->Row() == row && g->Col() == col))
        m_typing = false;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
    processEvents();
    if (closed())
        return;
    // Typing refused on leaving stays in the editor over its cell.
    if (typing && stillTyping(editRow, editCol, typed)) {
        m_typing = true;
        return;
    }
    if (told() != toldBefore)
        return;
    QLineEdit* editor = m_engine->editor();
    const QString where = QStringLiteral("a click on row %1, column %2 of the window %3 wide scrolled sideways")
                              .arg(row)
                              .arg(col)
                              .arg(m_form->width());
    if (editor->isVisible()) {
        const QRect cell = g->visualRect(g->model()->index(m_engine->editRow(), m_engine->editCol()));
        const QPoint centre = g->viewport()->mapFrom(editor->parentWidget(), editor->geometry().center());
        if (m_engine->editRow() != row || m_engine->editCol() != col)
            fault(QStringLiteral("%1 opened the editor over row %2, column %3")
                      .arg(where)
                      .arg(m_engine->editRow())
                      .arg(m_engine->editCol()),
                  QStringLiteral("click"));
        else if (!cell.contains(centre))
            fault(QStringLiteral("%1 shows the editor away from its cell").arg(where), QStringLiteral("click"));
    } else if (g->Row() != row) {
        fault(QStringLiteral("%1 picked row %2").arg(where).arg(g->Row()), QStringLiteral("click"));
    }
}

void ChargeWindowsSeededRun::refusedClickKeptTheGrid(const Screen& before)
{
    const Screen after = screen();
    // (The row the editor stands on holds the typing the click left, refused.)
    for (int r = 0; r < std::min(before.rows.size(), after.rows.size()); ++r)
        if (!(before.rows[r] == after.rows[r]) && after.rows[r].row != m_engine->editRow())
            fault(QStringLiteral("a stat click refused changed %1 into %2").arg(before.rows[r].text(), after.rows[r].text()),
                  QStringLiteral("stat"));
    if (before.total != after.total)
        fault(QStringLiteral("a stat click refused changed the total %1 into %2").arg(before.total, after.total),
              QStringLiteral("stat"));
}

void ChargeWindowsSeededRun::failedBoxClick()
{
    auto* box = closed() ? nullptr : m_form->findChild<QCheckBox*>(QStringLiteral("chkStat"));
    // The receivable window has no stat box; until row 1 holds an item, a click re-prices
    // nothing and asks the database nothing, so the database cannot fail it.
    if (!box || grid()->TextMatrix(1, Code).trimmed().isEmpty()) {
        deleteInCell();
        return;
    }
    QLineEdit* editor = m_engine->editor();
    // Typing left in the editor, where it stands.
    if (editor->isVisible() && keyTarget() == editor && !m_typing)
        type(QStringList{"2", "3", "2003", "LB", "500"}[int(m_latest() % 5)]);
    if (closed())
        return;
    // The database fails one of the things the click asks it, the dice's: a tick asks the
    // rates, then each item row's mark-up (failed there, half way through the rows); a
    // clear asks the rates only. (A guess that asks too far is mended below.)
    int asks = 1;
    if (!box->isChecked())
        for (const ShownRow& r : screen().rows)
            if (!r.code.isEmpty() && !r.amount.isEmpty())
                ++asks;
    int failAt = int(m_latest() % unsigned(asks));
    for (;;) {
        // Typing pending stands in the editor shown (a paste into the grid leaves none).
        const bool typing = m_typing && editor->isVisible();
        const int row = m_engine->editRow();
        const int col = m_engine->editCol();
        const QString typed = editor->text();
        const bool ticked = box->isChecked();
        const Screen before = screen();
        const int toldBefore = told();
        QLabel* statusLine = m_engine->setup().statusLine;
        if (statusLine)
            statusLine->clear();
        const qsizetype logged = m_moves.size();
        m_moves << QStringLiteral("<dbfails:call %1><stat>").arg(failAt);
        m_typing = false;
        int calls = 0;
        QString failed;
        {
            FailingCall failing(failAt, QStringLiteral("the connection was lost"));
            // Post Charges' box stands in a hidden frame: clicked as its handler is reached.
            if (box->isVisible())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            else
                box->click();
            calls = failing.calls();
            failed = failing.failed();
        }
        if (closed())
            return;
        const bool typingKept = typing && stillTyping(row, col, typed);
        if (typingKept)
            m_typing = true;
        if (failed.isEmpty()) {
            m_moves << QStringLiteral("[%1 calls, none failed]").arg(calls);
            // Refused before the database was asked that much: with a word, and nothing
            // changed.
            if (box->isChecked() == ticked) {
                if (told() == toldBefore && !(statusLine && statusLine->isVisible() && !statusLine->text().isEmpty()))
                    fault(QStringLiteral("a stat click the database was to fail left the box as it was, asking it %1 times, and was told nowhere")
                              .arg(calls),
                          QStringLiteral("failed box"));
                refusedClickKeptTheGrid(before);
                return;
            }
            // It went through. Where it asked the database nothing, the typing it left took
            // row 1's item away (a click re-prices nothing then): no click can be failed,
            // and the move says so in place of the failure it meant.
            if (calls == 0 && grid()->TextMatrix(1, Code).trimmed().isEmpty()) {
                m_moves[logged] = QStringLiteral("<stat, asking the database nothing: the typing left took row 1's item>");
                return;
            }
            // Otherwise the move ends on a click the database failed, or it failed nothing.
            if (calls == 0 || failAt == 0) {
                fault(QStringLiteral("a stat click the database was to fail at its call %1 went through, asking it %2 times")
                          .arg(failAt)
                          .arg(calls),
                      QStringLiteral("failed box"));
                return;
            }
            // It asked the database less than the dice's guess: the click back is failed at
            // the first thing it asks.
            failAt = 0;
            continue;
        }
        m_moves << QStringLiteral("[failed: %1]").arg(failed.left(70));
        ++failedClicks;
        // A failed step puts back cells and pending typing alike.
        if (box->isChecked() != ticked)
            fault(QStringLiteral("a stat click the database failed left the box %1")
                      .arg(box->isChecked() ? QStringLiteral("ticked") : QStringLiteral("cleared")),
                  QStringLiteral("failed box"));
        if (told() == toldBefore)
            fault(QStringLiteral("a stat click the database failed was told nowhere"), QStringLiteral("failed box"));
        const Screen after = screen();
        for (int r = 0; r < std::min(before.rows.size(), after.rows.size()); ++r)
            if (!(before.rows[r] == after.rows[r]))
                fault(QStringLiteral("a stat click the database failed changed %1 into %2")
                          .arg(before.rows[r].text(), after.rows[r].text()),
                      QStringLiteral("failed box"));
        if (before.rows.size() != after.rows.size() || before.total != after.total)
            fault(QStringLiteral("a stat click the database failed changed the grid (total %1, now %2)").arg(before.total, after.total),
                  QStringLiteral("failed box"));
        if (typing && !typingKept)
            fault(QStringLiteral("a stat click the database failed lost the typing \"%1\" over row %2, column %3")
                      .arg(typed)
                      .arg(row)
                      .arg(col),
                  QStringLiteral("failed box"));
        return;
    }
}

/// A whole line typed as a clerk types it: department, code, quantity or amount, each
/// with Enter.
void ChargeWindowsSeededRun::typeLine()
{
    const Typed& d = kDepartments[m_dice() % kDepartments.size()];
    type(d.code);
    key(Qt::Key_Return, "Enter");
    if (d.code == QStringLiteral("MS")) {
        type(kAmounts[m_dice() % 4]);
        key(Qt::Key_Return, "Enter");
        return;
    }
    type(d.items[m_dice() % d.items.size()]);
    key(Qt::Key_Return, "Enter");
    type(d.code == QStringLiteral("MD") ? kAmounts[m_dice() % 4] : kQuantities[m_dice() % 5]);
    key(Qt::Key_Return, "Enter");
}

/// A filled row worked again: one of its cells clicked, something typed there as the
/// column takes it, and the cell left by Enter, Tab, Up, Down or a click elsewhere.
void ChargeWindowsSeededRun::rework()
{
    const int rows = grid()->Rows();
    const int row = 1 + int(m_dice() % unsigned(rows - 1));
    const int col = QList<int>{Department, Code, Code, Quantity, Quantity, Amount}[int(m_dice() % 6)];
    clickCell(row, col);
    if (col == Department) {
        type(kDepartments[m_dice() % kDepartments.size()].code);
    } else if (col == Code) {
        const QString department = grid()->TextMatrix(row, Department);
        QStringList codes = kStrayCodes;
        for (const Typed& d : kDepartments)
            if (d.code == department)
                codes += d.items + d.items;
        type(codes[m_dice() % codes.size()]);
    } else {
        type(col == Quantity ? kQuantities[m_dice() % kQuantities.size()] : kAmounts[m_dice() % kAmounts.size()]);
    }
    switch (m_dice() % 6) {
    case 0:
    case 1:
        key(Qt::Key_Return, "Enter");
        break;
    case 2:
        key(Qt::Key_Tab, "Tab");
        break;
    case 3:
        m_dice() % 2 ? key(Qt::Key_Up, "Up") : key(Qt::Key_Down, "Down");
        break;
    default:
        clickCell(1 + int(m_dice() % unsigned(grid()->Rows() - 1)), 1 + int(m_dice() % 6));
        break;
    }
}

void ChargeWindowsSeededRun::randomMove()
{
    const int rows = grid()->Rows();
    switch (m_dice() % 26) {
    case 0:
    case 1:
    case 2:
        typeLine();
        break;
    case 3: { // a department, known or not
        const bool known = m_dice() % 3 != 0;
        type(known ? kDepartments[m_dice() % kDepartments.size()].code : kStrayDepartments[m_dice() % kStrayDepartments.size()]);
        break;
    }
    case 4:
    case 5: { // a code: an item of some department, or none
        const Typed& d = kDepartments[m_dice() % kDepartments.size()];
        type(m_dice() % 3 != 0 && !d.items.isEmpty() ? d.items[m_dice() % d.items.size()]
                                                     : kStrayCodes[m_dice() % kStrayCodes.size()]);
        break;
    }
    case 6:
    case 7:
        type(kQuantities[m_dice() % kQuantities.size()]);
        break;
    case 8:
        type(kAmounts[m_dice() % kAmounts.size()]);
        break;
    case 9:
    case 10:
        key(Qt::Key_Return, "Enter");
        break;
    case 11:
        key(Qt::Key_Tab, "Tab");
        break;
    case 12:
        m_dice() % 2 ? key(Qt::Key_Up, "Up") : key(Qt::Key_Down, "Down");
        break;
    case 13:
        m_dice() % 2 ? key(Qt::Key_Home, "Home") : key(Qt::Key_End, "End");
        break;
    case 14:
        key(Qt::Key_Backspace, "BS");
        break;
    case 15:
    case 16:
    case 17:
        clickCell(1 + int(m_dice() % unsigned(rows - 1)), 1 + int(m_dice() % 6));
        break;
    case 18:
        if (!m_dialogs.packageAccepted && m_dice() % 2)
            clickButton(m_packages, "<packages>");
        else
            key(Qt::Key_Return, "Enter");
        break;
    case 19:
        if (QCheckBox* stat = statBox()) {
            m_moves << QStringLiteral("<stat>");
            const bool typing = m_typing;
            const int row = m_engine->editRow();
            const int col = m_engine->editCol();
            const QString typed = m_engine->editor()->text();
            m_typing = false;
            const bool ticked = stat->isChecked();
            const Screen before = screen();
            QTest::mouseClick(stat, Qt::LeftButton, {}, QPoint(6, stat->height() / 2));
            // A tick refused over typing its checks refuse leaves that typing in the editor.
            if (typing && stillTyping(row, col, typed))
                m_typing = true;
            // A click taken over an item in row 1 marks every priced row as the box now
            // stands (without one, the rows keep their marks until a quantity's Enter).
            if (!closed() && stat->isChecked() != ticked && !grid()->TextMatrix(1, Code).trimmed().isEmpty())
                for (const ShownRow& r : screen().rows)
                    if (!r.stat.isEmpty() && !r.amount.isEmpty() && (r.stat == QStringLiteral("Y")) != stat->isChecked())
                        fault(QStringLiteral("the stat box %1, and %2 stays marked %3")
                                  .arg(stat->isChecked() ? QStringLiteral("ticked") : QStringLiteral("cleared"), r.text(), r.stat),
                              QStringLiteral("stat"));
            // A click refused leaves the box and every row as they were.
            if (!closed() && stat->isChecked() == ticked)
                refusedClickKeptTheGrid(before);
        } else {
            key(Qt::Key_Down, "Down");
        }
        break;
    default:
        rework();
        break;
    }
}

void ChargeWindowsSeededRun::readStock()
{
    m_onHand.clear();
    const Recordset stock = lookAt(QStringLiteral("SELECT ItemID, LocationID, OnHand FROM Inventory..tbInvent"));
    for (int r = 0; r < stock.RecordCount(); ++r)
        if (const QString at = stock.text(r, QStringLiteral("LocationID")); at == QStringLiteral("PHARM") || at == QStringLiteral("CSR"))
            m_onHand.insert((at == QStringLiteral("PHARM") ? QStringLiteral("PH ") : QStringLiteral("CS "))
                                + stock.text(r, QStringLiteral("ItemID")),
                            stock.value(r, 2).toDouble());
}

/// A table a save writes, its rows read as department, code, description, quantity and
/// amount after the columns that tell one stored row from another.
struct Table {
    const char* name;
    const char* sql; ///< `?` the window's patient, `@` the clerk
    bool emptiedBySave = false;
};
const char* const kMaster = "the master";
const char* const kAssessment = "the assessment";
const Table kChargeTables[] = {
    {kMaster, "SELECT RefNum, TransDate, RevenueID, ItemID, '' AS Description, Quantity, Amount "
              "FROM Clinical_Area..tbGenericMaster WHERE IDNum = ?"},
    {"the bill", "SELECT RefNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount FROM Billing..tbBillDailyBill "
                 "WHERE IDNum = ? AND DRCR = 'D' UNION ALL SELECT RefNum, TransDate, RevenueID, ItemID, Description, "
                 "Quantity, Amount FROM Billing..tbBillOPDailyOut WHERE IDNum = ? AND DRCR = 'D'"},
    {"the bill's discount", "SELECT RefNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount "
                            "FROM Billing..tbBillDailyBill WHERE IDNum = ? AND DRCR = 'C' UNION ALL SELECT RefNum, TransDate, "
                            "RevenueID, ItemID, Description, Quantity, Amount FROM Billing..tbBillOPDailyOut "
                            "WHERE IDNum = ? AND DRCR = 'C'"},
    {"the stock card", "SELECT RefNum, TransDate, RevenueID, ItemID, '' AS Description, Quantity, Amount "
                       "FROM Inventory..tbInvStockCard WHERE IDNum = ?"},
    {"the laboratory's requests", "SELECT RefNum, TransDate, 'LB' AS RevenueID, ItemID, '' AS Description, Quantity, Amount "
                                  "FROM Laboratory..tbLabMaster WHERE IDNum = ?"},
    {"the radiology requests", "SELECT RefNum, '' AS At, RevenueID, ItemID, '' AS Description, Quantity, Amount "
                               "FROM Radiology..tbRadioRequest WHERE IDNum = ?"},
    {"the slip's print lines", "SELECT '' AS RefNum, '' AS At, RevenueID, ItemID, Description, Quantity, Amount "
                               "FROM Patient_Data..tberChargePrint", true},
};
const Table kAssessmentTables[] = {
    {kAssessment, "SELECT RefNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount "
                  "FROM Billing..tbCashAssessment WHERE IdNum = ?"},
    {"the slip's report lines", "SELECT '' AS RefNum, '' AS At, RevenueID, ItemID, Description, Quantity, Amount "
                                "FROM Reports..tbChargeSlip WHERE UserID = @", true},
    // Department and code stand as one text there.
    {"the dialysis unit's slip copy", "SELECT LineID, '' AS At, '' AS RevenueID, ItemCode, Description, Quantity, Amount "
                                      "FROM Hemodialysis..tbKidneyChargeSlip"},
};

ChargeWindowsSeededRun::Stored ChargeWindowsSeededRun::readTables() const
{
    Stored out;
    const bool cash = m_window == Window::Assessment;
    for (const Table& t : cash ? QList<Table>(std::begin(kAssessmentTables), std::end(kAssessmentTables))
                               : QList<Table>(std::begin(kChargeTables), std::end(kChargeTables))) {
        QString sql = QString::fromLatin1(t.sql);
        QVariantList params;
        for (const QChar ch : sql)
            if (ch == u'?')
                params << idNum();
            else if (ch == u'@')
                params << G.CurrentUser->employeecode;
        sql.replace(u'@', u'?');
        const Recordset rs = const_cast<ChargeWindowsSeededRun*>(this)->lookAt(sql, params);
        QList<StoredLine>& lines = out[QString::fromLatin1(t.name)];
        for (int r = 0; r < rs.RecordCount(); ++r) {
            StoredLine l{rs.value(r, 2).toString().trimmed(), rs.value(r, 3).toString().trimmed(),
                         rs.value(r, 4).toString().trimmed(), rs.value(r, 5).toDouble(), rs.money(r, QStringLiteral("Amount"))};
            if (l.department.isEmpty()) {
                l.department = l.code.left(2);
                l.code = l.code.mid(2);
            }
            QStringList row;
            for (int c = 0; c < 7; ++c)
                row << rs.value(r, c).toString();
            l.row = row.join(u'|');
            lines << l;
        }
    }
    return out;
}

ChargeWindowsSeededRun::Stored ChargeWindowsSeededRun::newRows(const Stored& before, bool saved) const
{
    Stored out;
    const bool cash = m_window == Window::Assessment;
    const Stored now = readTables();
    for (const Table& t : cash ? QList<Table>(std::begin(kAssessmentTables), std::end(kAssessmentTables))
                               : QList<Table>(std::begin(kChargeTables), std::end(kChargeTables))) {
        const QString name = QString::fromLatin1(t.name);
        QStringList old;
        for (const StoredLine& l : before.value(name))
            old << l.row;
        const QList<StoredLine> rows = now.value(name);
        // A table the save empties first is unchanged when nothing was saved.
        const bool changed = !t.emptiedBySave || saved || rows.size() != old.size()
            || std::any_of(rows.begin(), rows.end(), [&](const StoredLine& l) { return !old.contains(l.row); });
        QList<StoredLine>& lines = out[name];
        for (const StoredLine& l : rows) {
            if (t.emptiedBySave) {
                if (changed)
                    lines << l;
            } else if (!old.removeOne(l.row)) {
                lines << l;
            }
        }
    }
    return out;
}

void ChargeWindowsSeededRun::checkTables(const Stored& saved, const QMap<QString, double>& onHandBefore)
{
    const bool cash = m_window == Window::Assessment;
    const QString all = QString::fromLatin1(cash ? kAssessment : kMaster);
    // Which of the save's lines each table holds, by the line's department.
    const auto holds = [](const QString& table, const QString& department) {
        const bool stock = department == QStringLiteral("CS") || department == QStringLiteral("PH");
        const bool radiology = department == QStringLiteral("XR");
        if (table == QStringLiteral("the bill"))
            return !stock;
        if (table == QStringLiteral("the stock card"))
            return stock;
        if (table == QStringLiteral("the laboratory's requests"))
            return department == QStringLiteral("LB");
        if (table == QStringLiteral("the radiology requests"))
            return radiology;
        if (table == QStringLiteral("the slip's print lines"))
            return department != QStringLiteral("LB") && !radiology;
        return true;
    };
    QStringList want;
    for (const StoredLine& l : saved.value(all))
        want << l.key();
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        if (it.key() == all || it.key() == QStringLiteral("the bill's discount"))
            continue;
        QStringList expected, held;
        for (const StoredLine& l : saved.value(all))
            if (holds(it.key(), l.department))
                expected << l.key();
        for (const StoredLine& l : it.value())
            held << l.key();
        expected.sort();
        held.sort();
        if (expected != held)
            fault(QStringLiteral("%1 holds [%2], where the save's lines in %3 are [%4]")
                      .arg(it.key(), held.join(QStringLiteral(", ")), all, expected.join(QStringLiteral(", "))));
    }
    // The stock on hand falls by what the stock card took out, and only by that.
    if (!cash) {
        readStock();
        const QMap<QString, double> after = m_onHand;
        // The lines are held to the stock the save found.
        m_onHand = onHandBefore;
        QMap<QString, double> out;
        for (const StoredLine& l : saved.value(QStringLiteral("the stock card")))
            out[l.department + u' ' + l.code] += l.quantity;
        for (auto it = onHandBefore.begin(); it != onHandBefore.end(); ++it)
            if (std::abs(it.value() - after.value(it.key()) - out.value(it.key())) > 1e-9)
                fault(QStringLiteral("the stock on hand of %1 went from %2 to %3, where the stock card took out %4")
                          .arg(it.key())
                          .arg(it.value())
                          .arg(after.value(it.key()))
                          .arg(out.value(it.key())));
    }
}

/// What is wrong with a line, "" when nothing: an item line holds its item, a quantity the
/// item takes and its price times that quantity; a doctor's fee one fee (quantity 1, or
/// none in cash assessment, whose fee rows carry no quantity); a free amount an amount; a
/// package's line the package's own quantity and amount.
QString ChargeWindowsSeededRun::ruleBroken(const QString& department, const QString& code, const QString& description,
                                           double quantity, Money amount, bool stat, bool packaged, bool onScreen,
                                           const QString& shownPrice) const
{
    const QString key = department + u' ' + code;
    if (department == QStringLiteral("MD"))
        return m_doctors.contains(code)
                   ? (quantity != 1 && quantity != 0 && !onScreen ? QStringLiteral("a doctor's fee of quantity %1").arg(quantity)
                      : amount.cents() <= 0                       ? QStringLiteral("a doctor's fee of no amount")
                                                                  : QString())
                   : QStringLiteral("a fee of no doctor");
    if (department == QStringLiteral("MS"))
        return !code.isEmpty()          ? QStringLiteral("a free amount with a code")
               : amount.cents() <= 0    ? QStringLiteral("a free amount of nothing")
                                        : QString();
    // The receivable grid takes any whole quantity, 0 too, and checks no stock.
    const bool receivable = m_window == Window::Receivables;
    const bool stocked = !receivable && m_onHand.contains(key);
    if (packaged && m_package.contains(key)) {
        const auto [q, a] = m_package[key];
        if (q == quantity && a == amount)
            return {};
        // The same item typed as a line of its own is priced as the item.
        if (q == quantity && !ruleBroken(department, code, description, quantity, amount, stat, false, onScreen).isEmpty())
            return QStringLiteral("a package's line re-priced (the package's %1 x %2)").arg(q).arg(a.plainText());
        if (stocked && quantity > m_onHand[key])
            return QStringLiteral("more than the %1 on hand").arg(m_onHand[key]);
        if (!std::any_of(std::begin(kPrices), std::end(kPrices), [&](const Priced& p) { return key == QLatin1String(p.key); }))
            return QStringLiteral("a package's line that is not the package's %1 x %2").arg(q).arg(a.plainText());
    }
    const Priced* p = nullptr;
    for (const Priced& i : kPrices)
        if (key == QLatin1String(i.key))
            p = &i;
    if (!p)
        return QStringLiteral("no such item");
    if (!description.isEmpty() && description != QLatin1String(p->description) && description != department)
        return QStringLiteral("the description of another item (%1)").arg(QLatin1String(p->description));
    if (quantity < (receivable ? 0 : 1) || quantity != std::floor(quantity))
        return QStringLiteral("a quantity the item does not take");
    if (stocked && quantity > m_onHand[key])
        return QStringLiteral("more than the %1 on hand").arg(m_onHand[key]);
    if (p->price[int(m_window)] < 0) {
        // The price typed: on screen, the amount is the price shown times the quantity,
        // to the centavo (0.00 before a price is typed); stored, some amount.
        if (amount.cents() <= 0 && !onScreen)
            return QStringLiteral("an open rate of no amount");
        if (shownPrice.isEmpty())
            return {};
        const qint64 want = std::llround(QString(shownPrice).remove(u',').toDouble() * quantity * 100);
        return std::llabs(amount.cents() - want) <= 1
                   ? QString()
                   : QStringLiteral("amount %1, where %2 x %3 is %4")
                         .arg(amount.plainText(), shownPrice)
                         .arg(quantity)
                         .arg(Money::fromCents(want).plainText());
    }
    const Money price = Money::fromCents(p->price[int(m_window)] * 100);
    const Money want = price.times(stat ? quantity * (100 + kStatRate) / 100 : quantity);
    if (amount != want)
        return QStringLiteral("amount %1, where %2 x %3%4 is %5")
            .arg(amount.plainText(), price.plainText())
            .arg(quantity)
            .arg(stat ? QStringLiteral(" with the stat mark-up") : QString(), want.plainText());
    return {};
}

bool ChargeWindowsSeededRun::statOf(const Screen& shown, const StoredLine& l)
{
    for (const ShownRow& r : shown.rows)
        if (r.department == l.department && r.code == l.code && r.quantity.toDouble() == l.quantity)
            return statOf(shown, r);
    return shown.stat;
}

void ChargeWindowsSeededRun::checkScreen()
{
    const Screen s = screen();
    // The row the editor stands on is still being worked.
    const int working = m_engine->editor()->isVisible() ? grid()->Row() : -1;
    Money sum;
    for (const ShownRow& r : s.rows) {
        if (r.amount.isEmpty())
            continue;
        sum += Money::fromText(r.amount);
        if (s.discount)
            sum -= Money::fromText(r.discount);
        // A row still being worked, or a 0.00 on a row of no item.
        if (r.row == working || (Money::fromText(r.amount).isZero() && !isItem(r)))
            continue;
        const QString broken = ruleBroken(r.department, r.code, r.description, r.quantity.toDouble(), Money::fromText(r.amount),
                                          statOf(s, r), m_dialogs.packageAccepted, true, r.price);
        if (!broken.isEmpty())
            fault(QStringLiteral("the screen shows %1: %2").arg(r.text(), broken), QStringLiteral("row"));
    }
    // The editor stands only where the clerk sees a named cell to type in.
    const int col = grid()->Col();
    if (m_engine->editor()->isVisible() && (grid()->ColWidth(col) == 0 || grid()->TextMatrix(0, col).trimmed().isEmpty()))
        fault(QStringLiteral("the editor stands in column %1, which has no name").arg(col), QStringLiteral("editor"));
    if (Money::fromText(QString(s.total).remove(u',')) != sum)
        fault(QStringLiteral("the screen's total %1 is not its rows' %2").arg(s.total, sum.plainText()), QStringLiteral("total"));
}

bool ChargeWindowsSeededRun::saveAndCheck(SaveBy by)
{
    const bool settled = !m_typing;
    const Screen shown = screen();
    readStock();
    const QMap<QString, double> onHandBefore = m_onHand;
    const Stored before = readTables();
    m_slipText.clear();
    if (by == SaveBy::Enter)
        clickButton(m_save, "Enter <on Save/Print>", true);
    else
        clickButton(m_save, "<Save/Print>");
    processEvents();
    Stored saved = newRows(before);
    if (!saved.value(QString::fromLatin1(m_window == Window::Assessment ? kAssessment : kMaster)).isEmpty())
        saved = newRows(before, true);
    const QList<StoredLine> lines = saved.value(QString::fromLatin1(m_window == Window::Assessment ? kAssessment : kMaster));
    if (lines.isEmpty()) {
        // A save refused writes nothing anywhere.
        for (auto it = saved.begin(); it != saved.end(); ++it)
            for (const StoredLine& l : it.value())
                fault(QStringLiteral("a save that stored no line wrote %1 into %2").arg(l.text(), it.key()));
        return false;
    }
    checkTables(saved, onHandBefore);
    // Every table's lines by the row rule, as the lines of the master are below.
    for (auto it = saved.begin(); it != saved.end(); ++it)
        if (it.key() != QLatin1String(kMaster) && it.key() != QLatin1String(kAssessment)
            && it.key() != QStringLiteral("the bill's discount"))
            for (const StoredLine& l : it.value())
                if (const QString broken = ruleBroken(l.department, l.code, l.description, l.quantity, l.amount,
                                                      statOf(shown, l), m_dialogs.packageAccepted);
                    !broken.isEmpty())
                    fault(QStringLiteral("%1 holds %2: %3").arg(it.key(), l.text(), broken));

    // Each stored line by the row rule.
    QStringList storedKeys, slipKeys;
    Money total;
    for (const StoredLine& l : lines) {
        const QString broken = ruleBroken(l.department, l.code, l.description, l.quantity, l.amount, statOf(shown, l),
                                          m_dialogs.packageAccepted);
        if (!broken.isEmpty())
            fault(QStringLiteral("stored %1: %2").arg(l.text(), broken));
        const QString quantity = QString::number(l.quantity, 'g', 12);
        storedKeys << l.department + u' ' + l.code + u' ' + quantity + u' ' + l.amount.plainText();
        slipKeys << l.department + u' ' + quantity + u' ' + l.amount.plainText();
        if (!l.code.isEmpty() && !m_slipText.contains(l.code.left(8)))
            fault(QStringLiteral("the slip does not print the code of %1").arg(l.text()));
        total += l.amount;
    }
    storedKeys.sort();
    slipKeys.sort();
    // A discount given is one credit line, the rows' discounts as the screen showed them.
    Money credit, discounts;
    for (const StoredLine& l : saved.value(QStringLiteral("the bill's discount")))
        credit -= l.amount;
    if (shown.discount)
        for (const ShownRow& r : shown.rows)
            if (!r.amount.isEmpty())
                discounts += Money::fromText(r.discount);
    if (settled && credit != discounts)
        fault(QStringLiteral("the bill's discount is %1, where the rows' discounts come to %2")
                  .arg(credit.plainText(), discounts.plainText()));
    // The screen as the clerk left it is what was stored.
    if (settled) {
        QStringList shownKeys;
        for (const ShownRow& r : shown.rows)
            if (!r.amount.isEmpty() && !r.description.isEmpty() && !(Money::fromText(r.amount).isZero() && !isItem(r)))
                shownKeys << r.department + u' ' + r.code + u' ' + QString::number(r.quantity.toDouble(), 'g', 12) + u' '
                                 + Money::fromText(r.amount).plainText();
        shownKeys.sort();
        if (shownKeys != storedKeys)
            fault(QStringLiteral("the screen showed [%1], the save stored [%2]")
                      .arg(shownKeys.join(QStringLiteral(", ")), storedKeys.join(QStringLiteral(", "))));
        if (Money::fromText(QString(shown.total).remove(u',')) != total - credit)
            fault(QStringLiteral("the screen's total %1, the stored lines' %2 less the discount's %3")
                      .arg(shown.total, total.plainText(), credit.plainText()));
    }
    // The slip prints what was stored.
    QString printedTotal;
    QStringList printed = printedLines(m_slipText, &printedTotal);
    printed.sort();
    // (A discount prints as a line of its own, less, and the total after it.)
    if (printed != slipKeys || Money::fromText(printedTotal.remove(u',')) != total - credit)
        fault(QStringLiteral("the slip printed [%1] TOTAL %2, the save stored [%3] %4\n%5")
                  .arg(printed.join(QStringLiteral(", ")), printedTotal, slipKeys.join(QStringLiteral(", ")), total.plainText(),
                       m_slipText));
    return true;
}

void ChargeWindowsSeededRun::fault(const QString& what, const QString& kind)
{
    if (!kind.isEmpty()) {
        if (m_kinds.contains(kind))
            return;
        m_kinds.insert(kind);
    }
    m_faults << QStringLiteral("%1, seed %2: %3\n  moves: %4")
                    .arg(QString::fromLatin1(kWindowNames[int(m_window)]))
                    .arg(m_seed)
                    .arg(what, m_moves.join(u' '));
}

// Each seed on a fresh demo database, so that a seed run alone (BREVANTA_FUZZ_SEEDS=n, or
// --gtest_filter='*Seed<n>') replays what it did in the whole run.
TEST_P(ChargeWindowsSeededRun, EverySavedLineIsItsPriceTimesItsQuantityAndEverySlipPrintsWhatWasStored)
{
    const int movesPerSave =
        qEnvironmentVariableIsSet("BREVANTA_FUZZ_MOVES") ? qEnvironmentVariableIntValue("BREVANTA_FUZZ_MOVES") : 14;
    QElapsedTimer clock;
    clock.start();
    {
        const Recordset rs = lookAt(QStringLiteral("SELECT RevenueID, ItemID, Quantity, Amount FROM Station..tbGenericPackageItem "
                                                   "WHERE PackageID = 'P02'"));
        for (int r = 0; r < rs.RecordCount(); ++r)
            m_package.insert(rs.text(r, QStringLiteral("RevenueID")) + u' ' + rs.text(r, QStringLiteral("ItemID")),
                             {rs.value(r, 2).toDouble(), rs.money(r, QStringLiteral("Amount"))});
    }
    {
        const Recordset rs = lookAt(QStringLiteral("SELECT DoctorID FROM Build_File..tbCoDoctor"));
        for (int r = 0; r < rs.RecordCount(); ++r)
            m_doctors.insert(rs.text(r, QStringLiteral("DoctorID")).trimmed());
    }
    m_seed = GetParam().n;
    m_widened = GetParam().widened;
    m_latestMoves = GetParam().latest;
    m_dialogs.slipShown = [this](QWidget*) {
        if (G.CurrentReport && m_slipText.isEmpty())
            m_slipText = slipPdfText();
    };
    for (Window w : {Window::PostCharges, Window::Receivables, Window::Assessment}) {
        m_dice.seed(m_seed * 3 + unsigned(w));
        m_wider.seed(m_seed * 7 + unsigned(w) + 1);
        m_latest.seed(m_seed * 11 + unsigned(w) + 2);
        m_moves.clear();
        open(w);
        readStock();
        m_opened = readTables();
        ++windows;
        // Up to three saves, each after its moves, until one stores its lines.
        for (int attempt = 0; attempt < 3; ++attempt) {
            for (int i = 0; i < movesPerSave && !closed(); ++i) {
                if (m_latestMoves && m_latest() % 5 == 0)
                    latestMove();
                else if (m_widened && m_wider() % 4 == 0)
                    widerMove();
                else
                    randomMove();
                ++moves;
                // Once the editor has left a cell, the screen shows only what the row
                // rules would store.
                if (!m_typing && !closed())
                    checkScreen();
            }
            // A window its own save closed takes no more moves.
            if (m_savedByKey) {
                ++saves;
                break;
            }
            if (closed())
                break;
            if (saveAndCheck()) {
                ++saves;
                break;
            }
            ++refused;
            if (!m_form || !m_form->isVisible())
                break;
        }
        close();
        for (const QString& f : m_faults)
            ADD_FAILURE() << f.toStdString();
        m_faults.clear();
        m_kinds.clear();
    }
    elapsed += clock.elapsed();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChargeWindowsSeededRun, ::testing::ValuesIn(seeds()),
                         [](const ::testing::TestParamInfo<Seed>& i) {
                             return (i.param.latest ? "LatestSeed" : i.param.widened ? "WideSeed" : "Seed")
                                 + std::to_string(i.param.n);
                         });

} // namespace seededrun
} // namespace
