#include "charges/frmPostCharges.h"

#include "charges/PostChargesEntry.h"
#include "charges/PostChargesLookups.h"
#include "charges/posting/ChargePosting.h"

#include "data/Globals.h"
#include "data/Messages.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/CodeSearchCatalogue.h"
#include "platform/clsCodeSearch.h"
#include "platform/clsCurrentUser.h"
#include "patients/SharedChecks.h"
#include "pricing/rules/modHospitalSettings.h"
#include "pricing/rules/modPricingLookups.h"
#include "pricing/rules/modMarkupSettings.h"
#include "pricing/RevenueLegend.h"
#include "ui/Events.h"
#include "ui/FlexGrid.h"
#include "ui/FormParts.h"
#include "ui/KeyFilters.h"
#include "ui/Layout.h"
#include "ui/TypedKeys.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ChargeGridRow;

namespace {

const QString kTitle = QStringLiteral("Post Charges");

} // namespace

using ui::box;
using ui::button;
using ui::frame;
using ui::labelled;

frmPostCharges::frmPostCharges(QWidget* parent)
    : ChargeWindow(QStringLiteral("frmPostCharges"), kTitle,
                   Options{.auditReprint = true, .keepCancelledLine = true, .slipCopyLabel = QStringLiteral("ORIGINAL COPY")},
                   parent)
{
    txtGross->setEnabled(false);
    buildOptions();
    layOut({fraOptions, fraDiscount}, frmMarkUps);

    Charge->IsNonFixRate = [](const QString& department, const QString& code) { return IsNonFixRate(department, code); };
    Entry->keyPressHandler = [this](int& keyAscii) { txtEntry_KeyPress(keyAscii); };
    Rules = new PostChargesEntry(*this);
    Lookups = new PostChargesLookups(*this);

    wireEvents();
}

void frmPostCharges::buildOptions()
{
    // Stat and discount switches: their frame stays hidden, so neither applies here.
    fraOptions = new QFrame(this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    chkStat = new QCheckBox(QStringLiteral("Stat"), fraOptions);
    chkStat->setObjectName(QStringLiteral("chkStat"));
    chkDiscount = new QCheckBox(QStringLiteral("Discount"), fraOptions);
    chkDiscount->setObjectName(QStringLiteral("chkDiscount"));
    auto* options = new QHBoxLayout(fraOptions);
    options->addWidget(chkStat);
    options->addWidget(chkDiscount);
    fraOptions->setVisible(false);

    fraDiscount = frame(this, "fraDiscount", QStringLiteral("Discount Type/Rate"));
    txtDiscType = box(fraDiscount, "txtDiscType", false);
    cmdDiscSearch = button(fraDiscount, "cmdDiscSearch", QStringLiteral("..."));
    txtDiscTypeDesc = box(fraDiscount, "txtDiscTypeDesc");
    ui::limitLength(txtDiscType, posting::TextLimit::DiscType);
    ui::limitLength(txtDiscTypeDesc, posting::TextLimit::DiscTypeDesc);
    txtDiscountRate = box(fraDiscount, "txtDiscountRate", false);
    txtDiscountRate->setText(QStringLiteral("20"));
    cmdDiscount = button(fraDiscount, "cmdDiscount", QStringLiteral("&Save"));
    auto* disc = new QHBoxLayout(fraDiscount);
    disc->addWidget(txtDiscType);
    disc->addWidget(cmdDiscSearch);
    disc->addWidget(txtDiscTypeDesc, 1);
    disc->addWidget(txtDiscountRate);
    disc->addWidget(cmdDiscount);
    fraDiscount->setVisible(false);

    // Mark-up percentages: loaded, never shown.
    frmMarkUps = frame(this, "frmMarkUps", QString());
    lblHolidayRate = new QLabel(frmMarkUps);
    lblStatRate = new QLabel(frmMarkUps);
    lblAfterFivePmRate = new QLabel(frmMarkUps);
    lblWeekendRate = new QLabel(frmMarkUps);
    auto* markups = new QGridLayout(frmMarkUps);
    labelled(markups, 0, 0, QStringLiteral("Holiday Rate: "), lblHolidayRate);
    labelled(markups, 1, 0, QStringLiteral("Stat Rate:"), lblStatRate);
    labelled(markups, 2, 0, QStringLiteral("After Five PM Rate:"), lblAfterFivePmRate);
    labelled(markups, 3, 0, QStringLiteral("Weekend Rate:"), lblWeekendRate);
    frmMarkUps->setVisible(false);
}

void frmPostCharges::wireEvents()
{
    ui::on(cmdPackages, &QPushButton::clicked, this, &frmPostCharges::cmdPackages_Click);
    ui::on(cmdDiscSearch, &QPushButton::clicked, this, &frmPostCharges::cmdDiscSearch_Click);
    ui::on(cmdDiscount, &QPushButton::clicked, this, &frmPostCharges::cmdDiscount_Click);
    ui::on(chkStat, &QCheckBox::toggled, this, &frmPostCharges::chkStat_Click);
    ui::on(chkDiscount, &QCheckBox::toggled, this, &frmPostCharges::chkDiscount_Click);
    ui::onKeyPress(txtDiscType, this, [this](int& k) { txtDiscType_KeyPress(k); });
}

// ---- Loading ----

frmPostCharges* frmPostCharges::OpenForSelectedPatient() { return openCharging<frmPostCharges>(CurrentSelectedPatient()); }

frmPostCharges* frmPostCharges::OpenHandOver(const charges::RequestHandOver& handOver,
                                             const std::function<void(frmPostCharges&)>& show)
{
    if (handOver.requests.isEmpty())
        return nullptr;
    frmPostCharges* f = nullptr;
    QString notice;
    try {
        // A window open without entries is loaded afresh, so its header, pricing and
        // locked doctor are the requests'; one holding entries is never added to.
        if (Forms::isLoaded<frmPostCharges>()) {
            frmPostCharges& open = Forms::get<frmPostCharges>();
            if (open.isUncommitted()) {
                open.refuseAnotherPatient();
                return nullptr;
            }
            open.Unload();
        }
        f = openCharging<frmPostCharges>(handOver.patient, [&](frmPostCharges& w) {
            w.m_nurseRequest = true;
            w.m_requestDoctorId = handOver.doctorCode;
            w.m_requestDoctorName = handOver.doctorName;
        });
        if (!f)
            return nullptr;
        const pricing::ItemPatient patient{f->txtId->text(), f->RateClass(), f->CanAddItems(), f->CompanyAccountNum()};
        QVector<charges::ChargedRequest> rows;
        rows.reserve(handOver.requests.size());
        for (const charges::WardRequest& r : handOver.requests)
            rows.append(charges::chargeWardRequest(r, patient));
        f->grdTable->setEnabled(true);
        f->Charge->addRequests(rows);
        f->grdTable->setRow(1);
        f->Get_Charges();
        f->GetTotalCharges();
        QStringList notices;
        for (const QString& n : {charges::wholeUnitsNotice(rows), charges::unevenAmountNotice(rows)})
            if (!n.isEmpty())
                notices << n;
        notice = notices.join(QStringLiteral("\n\n"));
    } catch (...) {
        // Nothing of a hand-over that failed stays: no window holding part of it, and no
        // nurse-request mode for the next Post Charges.
        Forms::unload<frmPostCharges>();
        throw;
    }
    // The program-wide values, for the windows that read them; this window goes by its own.
    G.NurseRequestMode = true;
    G.NurseRequestDoctorID = handOver.doctorCode;
    f->txtEntry->setVisible(false);
    if (show)
        show(*f);
    else
        f->show();
    if (!notice.isEmpty())
        MsgBox(notice, vbInformation, f->windowTitle());
    return f;
}

void frmPostCharges::Form_Load()
{
    m_inventorySwitch = IsInventorySwitchOn();
    m_patientFound = LoadPatientInfo();
    // The program-wide values other windows read are this window's patient's, none
    // when the patient is not on file.
    G.CurrentRoomClass = m_rateClass;
    G.AccountCanAddItems = m_canAddItems;
    m_patientType = txtInOut->text();
    SetupEntryGrid(PostChargesLayout());
    SetupRevenueGrid();
    LoadRevenueList();
    cmdSave->setEnabled(true);
    cmdPackages->setEnabled(true);
    mshflexList->setCols(7);
    LoadMarkupRates();
    if (!G.IsAllowShowDiscount)
        chkDiscount->setVisible(false);
    m_requestDoctorLocked = false;
    if (m_nurseRequest)
        ShowRequestDoctor();
    // The clerk names the requesting doctor first, then types the items.
    if (txtDoctorID->isEnabled())
        txtDoctorID->setFocus();
}

void frmPostCharges::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // The hand-over's program-wide values go with the window: no later Post Charges
    // reads a requesting doctor of requests it does not hold.
    G.NurseRequestMode = false;
    G.NurseRequestDoctorID.clear();
    G.AccountCanAddItems = false;
}

void frmPostCharges::LoadMarkupRates()
{
    const std::optional<pricing::ShownRates> rates = pricing::loadShownRates();
    if (!rates)
        return;
    lblHolidayRate->setText(rates->holiday.text + QLatin1Char('%'));
    lblStatRate->setText(rates->stat.text + QLatin1Char('%'));
    lblAfterFivePmRate->setText(rates->afterFive.text + QLatin1Char('%'));
    lblWeekendRate->setText(rates->weekend.text + QLatin1Char('%'));
}

void frmPostCharges::ShowRequestDoctor()
{
    // The request is charged under the doctor the ward sent, whoever he is: one typed by
    // name ("0") or a code the doctors' list lacks shows as the ward sent it, never
    // left for the clerk to replace with another doctor. A request sent without any
    // doctor has none to charge under: the clerk names him.
    if (m_requestDoctorId.trimmed().isEmpty())
        return;
    if (!LoadDoctorName(m_requestDoctorId)) {
        txtDoctorID->setText(m_requestDoctorId.trimmed());
        txtDoctor->setText(m_requestDoctorName);
    }
    txtDoctorID->setEnabled(false);
    txtDoctor->setEnabled(false);
    m_requestDoctorLocked = true;
}

bool frmPostCharges::LoadDoctorName(const QString& doctorId)
{
    const std::optional<patients::Doctor> d = patients::doctor(doctorId);
    if (!d)
        return false;
    // Last name, a comma and a blank, first name; a missing part is an empty text.
    txtDoctor->setText(d->lastName + QStringLiteral(", ") + d->firstName);
    txtDoctorID->setText(doctorId);
    return true;
}

// ---- The grid ----

void frmPostCharges::txtEntry_KeyPress(int& keyAscii) { Rules->txtEntry_KeyPress(keyAscii); }

void frmPostCharges::showListTotal()
{
    ListTotalMode = true;
    GetTotalCharges();
}

// ---- Totals, discount, stat and packages: the entry side's own ----

void frmPostCharges::GetDiscount() { Rules->GetDiscount(); }
void frmPostCharges::GetTotalCharges() { Rules->GetTotalCharges(); }
data::Money frmPostCharges::GetDiscountAmount() const { return Rules->GetDiscountAmount(); }
bool frmPostCharges::CheckDiscountCode(const QString& code) { return Rules->CheckDiscountCode(code); }
void frmPostCharges::ApplyMarkups() { Rules->ApplyMarkups(); }
void frmPostCharges::cmdPackages_Click() { Rules->cmdPackages_Click(); }
void frmPostCharges::chkStat_Click() { Rules->chkStat_Click(); }
void frmPostCharges::chkDiscount_Click() { Rules->chkDiscount_Click(); }
void frmPostCharges::txtDiscType_KeyPress(int& keyAscii) { Rules->txtDiscType_KeyPress(keyAscii); }
void frmPostCharges::cmdDiscSearch_Click() { Rules->cmdDiscSearch_Click(); }
void frmPostCharges::cmdDiscount_Click() { Rules->cmdDiscount_Click(); }
