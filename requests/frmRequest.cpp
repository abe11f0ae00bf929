#include "requests/frmRequest.h"

#include "data/AppError.h"
#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "platform/clsCodeSearch.h"
#include "requests/frmRemarks.h"
#include "requests/rules/ExamLists.h"
#include "requests/rules/OrderSheet.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/GridCells.h"
#include "ui/GridEntryEngine.h"
#include "ui/Layout.h"
#include "ui/SavedInput.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace requests;

namespace {

constexpr int kGridWidth = 11295; // twips, as designed
constexpr int kApostrophe = 39;

// The prices of an exam record, from "A" up to its last rate class.
QVector<data::Money> rates(const clsRateRecord& r, int count)
{
    const data::Money all[] = {r.RateA, r.RateB, r.RateC, r.RateD, r.RateE, r.RateF, r.RateG, r.RateH};
    return QVector<data::Money>(all, all + count);
}

} // namespace

frmRequest::frmRequest()
{
    setObjectName(QStringLiteral("frmRequest"));
    // A dialog without a close box: Accept or Exit ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    fraReq = ui::frame(this, "fraReq", QString());
    mshflexEntry = new FlexGrid(fraReq);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    Entry = new GridEntryEngine(mshflexEntry, this);
    txtEntry = Entry->editor();
    // The rows typed, and what the editor shows, are what Exit, Esc and a close ask about.
    watchChanges({Entry});
    lblEntryStatus = ui::label(fraReq, "lblEntryStatus");
    lblEntryStatus->setWordWrap(true);
    auto* req = new QVBoxLayout(fraReq);
    req->addWidget(mshflexEntry);
    req->addWidget(lblEntryStatus);

    fraMessage = ui::frame(this, "fraMessage", QStringLiteral("Message"));
    lblMessage = ui::label(fraMessage, "lblMessage");
    lblMessage->setWordWrap(true);
    // Room for the longest prompt's two lines, so the grid above never jumps.
    lblMessage->setMinimumHeight(2 * lblMessage->fontMetrics().lineSpacing() + 4);
    auto* message = new QVBoxLayout(fraMessage);
    message->addWidget(lblMessage);

    txtDept = ui::box(this, "txtDept", false);
    txtDept->setVisible(false);
    mshflexProfileList = new FlexGrid(this);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    mshflexProfileList->setVisible(false);

    cmdOption[0] = ui::button(this, "cmdOption0", QStringLiteral("&Accept"));
    cmdOption[1] = ui::button(this, "cmdOption1", QStringLiteral("&Exit"));
    cmdOption[2] = ui::button(this, "cmdOption2", QStringLiteral("&Delete"));
    for (QPushButton* b : cmdOption)
        b->setAutoDefault(false);
    // Esc is no button of the design: it leaves as Exit does, which asks first about
    // the orders typed here.
    setCancelAction([this] { Escape(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fraMessage, 1);
    buttons->addWidget(cmdOption[2]);
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraReq, 1);
    layout->addLayout(buttons);
    resize(ui::twips(kGridWidth + 600, this), ui::twips(6000, this));

    ui::tabOrder({mshflexEntry, txtEntry, cmdOption[2], cmdOption[0], cmdOption[1]});

    Entry->keyPressHandler = [this](int& keyAscii) { txtEntry_KeyPress(keyAscii); };
    Entry->deleteRowOnF3(this);
    wireEvents();
}

frmRequest::~frmRequest() = default;

void frmRequest::setOrderSheet(OrderSheet* sheet)
{
    m_sheet = sheet;
    if (!sheet)
        return;
    const OrderPatient& p = sheet->patient;
    const QString name = p.firstName.trimmed().isEmpty() ? p.lastName.trimmed()
                                                         : p.lastName.trimmed() + QStringLiteral(", ") + p.firstName.trimmed();
    setPatient({p.hospNum, p.idNum, name, p.type});
}

void frmRequest::wireEvents()
{
    for (int i = 0; i < int(cmdOption.size()); ++i)
        ui::on(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
}


void frmRequest::Form_Load()
{
    if (!m_sheet)
        throw AppError(QStringLiteral("Typed order entry was opened without the request window's orders."));
    txtDept->setText(m_department);

    mshflexProfileList->Clear();
    mshflexProfileList->setRows(2);
    const QVector<data::GridColumn> profile = requests::profileLayout();
    mshflexProfileList->setCols(int(profile.size()));
    for (int c = 0; c < profile.size(); ++c) {
        if (profile[c].width >= 0)
            mshflexProfileList->setColWidth(c, profile[c].width);
        mshflexProfileList->setTextMatrix(0, c, profile[c].header);
    }
    m_profiles = std::make_unique<ui::FlexGridRows>(mshflexProfileList);

    auto policy = std::make_unique<RequestEntryPolicy>(m_department, *m_sheet, m_profiles.get());
    policy->findExam = [this](const QString& dept, const QString& typed) { return findExam(dept, typed); };
    policy->askDetails = [this](const QString& dept, const QString& examId) {
        // The patient's state as the accept stored it, for the next exam here and on the
        // request window's sheet.
        const RequestDetails d = AskRequestDetails(m_sheet->detailsAsked(dept, examId));
        m_sheet->keep(d);
        return d;
    };
    policy->placed = [this](int, int col) { setPrompt(col); };
    m_rules = Entry->setPolicy(std::move(policy));

    GridEntryEngine::Setup setup;
    setup.columns = requestEntryLayout(kGridWidth);
    setup.itemLimit = 0;
    setup.editorMode = GridEntryEngine::EditorMode::WorkingCopy;
    setup.rowAdding = GridEntryEngine::RowAdding::WhenComplete;
    setup.deleteTitle = QStringLiteral("Confirmation");
    setup.deleteRefusalTitle = QStringLiteral("Notification");
    setup.hideEditorAfterDelete = true;
    setup.statusLine = lblEntryStatus;
    Entry->SetupEntryGrid(setup);
    // The quantity column is open only to the departments whose exams have maximum
    // quantities; the rules then open it row by row, where the exam's maximum is above 1.
    Entry->Locked[ecQty] = !quantityDepartment(m_department);
    Entry->PutTextBox();
}

std::optional<FoundExam> frmRequest::findExam(const QString& department, const QString& typed) const
{
    clsCodeSearch& search = CodeSearchComponent();
    QString code = typed;
    FoundExam f;
    if (department == QLatin1String("LB")) {
        if (!search.SearchListing(code, csLabExam))
            return std::nullopt;
        const clsLabExamRecord& r = search.LABExamRecord;
        f = {r.ResultCode, r.LabExam, r.LabSectionID, rates(r, 6)};
    } else if (department == QLatin1String("XR")) {
        if (!search.SearchListing(code, csXRayExam))
            return std::nullopt;
        const clsXRayExamRecord& r = search.XRayExamRecord;
        f = {r.ResultCode, r.XrayExam, QString(), rates(r, 6)};
    } else if (department == QLatin1String("US")) {
        if (!search.SearchListing(code, csUltraSound))
            return std::nullopt;
        const clsUltraSoundRecord& r = search.UltraSoundRecord;
        f = {r.ResultCode, r.UltraExam, QString(), rates(r, 6)};
    } else {
        search.OtherSectionID = department;
        const bool found = department == QLatin1String("MR") ? search.Searcher(code, csOtherRevenue)
                                                             : search.SearchListing(code, csOtherRevenue);
        if (!found)
            return std::nullopt;
        const clsOtherRevenueRecord& r = search.OtherRevenueRecord;
        f = {r.ResultCode, r.OtherRevenue, QString(), rates(r, 8)};
    }
    return f;
}

void frmRequest::setPrompt(int col)
{
    switch (col) {
    case ecCode:
        lblMessage->setText(QStringLiteral("Type the Examination Code or first few Letter(s) of the Examination name "
                                           "then press the <Enter> Key."));
        break;
    case ecStat:
        lblMessage->setText(QStringLiteral("Type [Y]-YES if the Examination is STAT and [N]-NO if it is ROUTINE."));
        break;
    case ecRemarks:
        lblMessage->setText(QStringLiteral("Type additional Remarks."));
        break;
    default:
        lblMessage->clear();
        break;
    }
}

void frmRequest::txtEntry_KeyPress(int& keyAscii)
{
    if (keyAscii == kApostrophe) {
        keyAscii = 0;
        return;
    }
    if (keyAscii == keys::Escape) {
        // Esc first takes back what was typed over the cell; on a cell as it stands it
        // leaves the window as Exit does.
        keyAscii = 0;
        const QString cell = mshflexEntry->TextMatrix(mshflexEntry->Row(), mshflexEntry->Col());
        if (txtEntry->isVisible() && txtEntry->text() != cell)
            txtEntry->setText(cell);
        else
            pressCancel();
        return;
    }
    Entry->keyPress(keyAscii);
}

void frmRequest::Escape()
{
    // One key must not drop the orders typed here: Esc leaves as Exit does, and both
    // ask first.
    closeWindow();
}

bool frmRequest::confirmDiscard()
{
    // The orders Accept would hand over are counted; text typed into a cell and not
    // entered is an order begun.
    const int typed = int(typedOrders(ui::FlexGridCells(mshflexEntry), txtDept->text(), m_sheet->transplantCode, m_sheet->dialysisCode).size());
    const QString orders = typed > 1   ? QStringLiteral("The %1 orders typed here have").arg(typed)
                           : typed == 1 ? QStringLiteral("The order typed here has")
                                        : QStringLiteral("What is typed here has");
    const bool leave = data::askBeforeDropping(
        QStringLiteral("%1 not been accepted into the request window.\nLeave %2 and drop %3?")
            .arg(orders, windowTitle().trimmed(), typed > 1 ? QStringLiteral("them") : QStringLiteral("it")),
        vbQuestion, QStringLiteral("Notification"));
    if (!leave && txtEntry->isVisible())
        txtEntry->setFocus();
    return leave;
}

void frmRequest::cmdOption_Click(int index)
{
    switch (index) {
    case 0:
        // What the entry box shows is what is ordered: its text goes through Enter's
        // checks first.
        if (!Entry->takeTyping(QStringLiteral("Nothing was accepted")))
            break;
        Accept();
        // The orders are Exam Request's now: a key typed right after Accept (an Enter
        // that would open the exam search) must reach nothing of this window, which is
        // on its way out.
        ui::closeInput(this);
        Unload();
        break;
    case 1:
        closeWindow();
        break;
    case 2:
        Entry->cmdDelete_Click();
        break;
    default:
        break;
    }
}

void frmRequest::Accept()
{
    ui::FlexGridCells entry(mshflexEntry);
    for (const Order& o : typedOrders(entry, txtDept->text(), m_sheet->transplantCode, m_sheet->dialysisCode))
        addOrder(m_sheet->orders(), o);
    TransferProfiles(ui::FlexGridCells(mshflexProfileList), m_sheet->profiles());
}

void ShowTypedEntry(QWidget* owner, OrderSheet& sheet, const QString& caption, const QString& department)
{
    auto w = Forms::open<frmRequest>([&](frmRequest& f) {
        f.setWindowTitle(caption);
        f.setOrderSheet(&sheet);
        f.setDepartment(department.trimmed());
    });
    w->Show(true, owner);
}
