// Holds what frmPHEntry and frmCSEntry share: the medicine and supply request window.
#include "requests/ItemRequestWindow.h"

#include "data/DbError.h"
#include "data/Globals.h"
#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "platform/DrugPickList.h"
#include "platform/clsCurrentUser.h"
#include "patients/modPatientLookups.h"
#include "platform/clsCodeSearch.h"
#include "requests/rules/ItemRequestSave.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/GridCells.h"
#include "ui/GridEntryEngine.h"
#include "ui/Layout.h"
#include "ui/Refusals.h"
#include "ui/SavedInput.h"
#include "ui/WaitCursor.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace requests {

namespace {

constexpr int kItemGridWidth = 9600; // twips, as designed

const QString kCodePrompt = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");

} // namespace

ItemRequestWindow::ItemRequestWindow(const ItemRequestKind& kind) : m_kind(kind)
{
    setWindowTitle(kind.caption);
    // A dialog without a close box' minimise and maximise: Save or Cancel ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    fmeItemList = ui::frame(this, "fmeItemList", kind.supply ? QStringLiteral("Item List") : QString());
    mshflexEntry = new FlexGrid(fmeItemList);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    Entry = new GridEntryEngine(mshflexEntry, this);
    txtEntry = Entry->editor();
    // The rows typed, and what the editor shows, are what Cancel, Esc and a close ask
    // about before they drop them.
    watchChanges({Entry});
    lblEntryStatus = ui::label(fmeItemList, "lblEntryStatus");
    lblEntryStatus->setWordWrap(true);
    auto* grid = new QVBoxLayout(fmeItemList);
    grid->addWidget(mshflexEntry);
    grid->addWidget(lblEntryStatus);
    if (!kind.supply)
        fmeItemList->setFlat(true);

    lblMessage = ui::label(this, "lblMessage");
    lblMessage->setWordWrap(true);
    lblMessage->setMinimumHeight(2 * lblMessage->fontMetrics().lineSpacing() + 4);

    cmdMedOption[0] = ui::button(this, "cmdMedOption0", QStringLiteral("&Save"));
    cmdMedOption[1] = ui::button(this, "cmdMedOption1", QStringLiteral("&Cancel"));
    cmdMedOption[2] = ui::button(this, "cmdMedOption2", QStringLiteral("&Delete"));
    for (QPushButton* b : cmdMedOption)
        b->setAutoDefault(false);
    setCancelButton(cmdMedOption[1]);

    // Whose request this is, always in sight.
    lblPatient = ui::label(this, "lblPatient");
    QFont bold = lblPatient->font();
    bold.setBold(true);
    lblPatient->setFont(bold);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPatient);
    if (kind.supply) {
        // The supply window: the buttons in one column beside the grid, Cancel on top.
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(cmdMedOption[1]);
        buttons->addWidget(cmdMedOption[0]);
        buttons->addWidget(cmdMedOption[2]);
        buttons->addStretch(1);
        auto* row = new QHBoxLayout;
        row->addWidget(fmeItemList, 1);
        row->addLayout(buttons);
        layout->addLayout(row, 1);
        layout->addWidget(lblMessage);
        ui::tabOrder({mshflexEntry, txtEntry, cmdMedOption[1], cmdMedOption[0], cmdMedOption[2]});
    } else {
        // The medicine window: one row under the grid, Delete, Save, Cancel.
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(lblMessage, 1);
        buttons->addWidget(cmdMedOption[2]);
        buttons->addWidget(cmdMedOption[0]);
        buttons->addWidget(cmdMedOption[1]);
        layout->addWidget(fmeItemList, 1);
        layout->addLayout(buttons);
        ui::tabOrder({mshflexEntry, txtEntry, cmdMedOption[2], cmdMedOption[0], cmdMedOption[1]});
    }
    resize(ui::twips(kItemGridWidth + (kind.supply ? 1800 : 600), this), ui::twips(5200, this));

    Entry->keyPressHandler = [this](int& keyAscii) { txtEntry_KeyPress(keyAscii); };
    Entry->deleteRowOnF3(this);
    wireEvents();
}

void ItemRequestWindow::wireEvents()
{
    for (int i = 0; i < int(cmdMedOption.size()); ++i)
        ui::on(cmdMedOption[i], &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
}


void ItemRequestWindow::Form_Load()
{
    auto policy = std::make_unique<ItemRequestPolicy>(m_kind, patient().IDNum, patient().PatType);
    policy->pickItem = [this](const QString& typed) {
        // The medicine window lists every item; the supply window its location's, by
        // generic name where the hospital lists so.
        const std::shared_ptr<DrugPickList> list = m_kind.supply ? G.DrugList : G.ItemList;
        if (!list)
            return QString();
        QString text = typed;
        QString location = m_kind.supply ? m_kind.location : QString();
        list->ListTitle = m_kind.supply ? QStringLiteral("List Of Supplies") : QString();
        return list->ShowList(text, false, location);
    };
    policy->findDosage = [this](const QString& typed) -> std::optional<FoundDosage> {
        clsCodeSearch& search = CodeSearchComponent();
        if (!m_kind.supply)
            search.SearchMode = true;
        QString code = typed;
        if (!search.SearchListing(code, csDosage))
            return std::nullopt;
        return FoundDosage{search.DosageRecord.ResultCode, search.DosageRecord.Frequency};
    };
    policy->setEditorText = [this](const QString& text) { txtEntry->setText(text); };
    policy->placed = [this](int, int col) { setPrompt(col); };
    m_rules = Entry->setPolicy(std::move(policy));

    // The widths follow the grid's own width and the room its description header takes.
    const int headerWidth =
        ui::twipsFromPixels(mshflexEntry->fontMetrics().horizontalAdvance(QStringLiteral("Item Description    ")) + 12, this);
    GridEntryEngine::Setup setup;
    setup.columns = itemRequestLayout(m_kind, kItemGridWidth, headerWidth);
    setup.itemLimit = 0;
    setup.editorMode = GridEntryEngine::EditorMode::WorkingCopy;
    setup.rowAdding = GridEntryEngine::RowAdding::WhenComplete;
    setup.deleteTitle = QStringLiteral("MESSAGE");
    setup.deleteRefusalTitle = QStringLiteral("MESSAGE");
    setup.statusLine = lblEntryStatus;
    Entry->SetupEntryGrid(setup);
    // Wide enough for every column, so the remarks never hide behind a scroll bar.
    int columns = 0;
    for (const data::GridColumn& c : setup.columns)
        columns += std::max(c.width, 0);
    resize(std::max(width(), ui::twips(columns + (m_kind.supply ? 3200 : 1600), this)), height());
    const patients::PatientHeader who = patients::header(patient());
    const QString given = (who.firstName.trimmed() + QLatin1Char(' ') + who.middleName.trimmed()).trimmed();
    const QString name = who.found ? who.lastName.trimmed() + QStringLiteral(", ") + given : patient().PatName.trimmed();
    lblPatient->setText(QStringLiteral("Patient: ") + name + QStringLiteral("    ID No.: ") + patient().IDNum.trimmed());
    mshflexEntry->setTextMatrix(1, 0, QStringLiteral(" 1"));
    lblMessage->setText(kCodePrompt);
    Entry->PutTextBox();
}

void ItemRequestWindow::setPrompt(int col)
{
    // The same prompts in both windows (the supply window's frequency takes the dosage's);
    // a column without a prompt of its own (a typed-in row's description, the amount)
    // leaves the last one standing.
    switch (col) {
    case icCode:
        lblMessage->setText(kCodePrompt);
        break;
    case icDosage:
        lblMessage->setText(QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>...."));
        break;
    case icQuantity:
        lblMessage->setText(QStringLiteral("Type Quantity to request then Press <Enter>...."));
        break;
    case icRemarks:
        lblMessage->setText(QStringLiteral("Type Addition Remarks and then Press <Enter>...."));
        break;
    default:
        break;
    }
}

void ItemRequestWindow::txtEntry_KeyPress(int& keyAscii)
{
    if (keyAscii == keys::Escape) {
        keyAscii = 0;
        pressCancel();
        return;
    }
    Entry->keyPress(keyAscii);
}

void ItemRequestWindow::cmdMedOption_Click(int index)
{
    switch (index) {
    case 0:
        save();
        break;
    case 1:
        // Rows typed and not saved are never dropped without a question (No by default).
        closeWindow();
        break;
    case 2:
        Entry->cmdDelete_Click();
        break;
    default:
        break;
    }
}

void ItemRequestWindow::save()
{
    // What the entry box shows is what is sent: its text goes through Enter's checks first.
    if (!Entry->takeTyping())
        return;
    ItemRequestHeader h;
    h.hospNum = patient().HospNum;
    h.idNum = patient().IDNum;
    h.patientType = patient().PatType;
    h.patientName = patient().PatName;
    h.employeeCode = platform::loggedInEmployee();
    h.revenueCode = G.CurrentRevenueCode;
    h.userDepartment = G.UserDepartmentCode;
    // Every row typed into goes to the save, which sends it or names it: none is passed over.
    const QVector<ItemRequestRow> rows = typedItemRows(ui::FlexGridCells(mshflexEntry), m_kind);
    std::optional<data::Refusal> refusal;
    // A failure has stored nothing of the request: the rows stay for another try.
    if (!ui::saveUnderHourglass([&] {
            h.doctorCode = attendingDoctorCode(h.idNum, h.patientType);
            refusal = saveItemRequests(m_kind, h, rows);
        }))
        return;
    if (refusal) {
        // Nothing went: the window stays with every row as typed, and the nurse goes
        // on where the refusal points (a row's quantity) or where she was.
        ui::showRefusal(this, *refusal, QStringLiteral("message"), vbInformation);
        if (refusal->gridRow == 0 && txtEntry->isVisible())
            txtEntry->setFocus();
        return;
    }
    // The request is stored: the Enter typed ahead of the box, or a click on Save that
    // comes with the box's Enter, must neither open the item list over a window that is
    // closing nor send the rows again.
    ui::closeInput(this);
    // Both windows confirm: a window that simply closes leaves the nurse unsure the
    // request went.
    MsgBox(QStringLiteral("Transaction successfully saved ."), vbOKOnly, QStringLiteral("message"));
    Unload();
}

} // namespace requests
