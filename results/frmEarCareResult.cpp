/*
 * Builds the OAE hearing-screening result window and moves its result between the option buttons
 * and an OaeResult. Each ear of each test is a PASS/REFER pair in its own frame, kept one-of-two
 * by hand so that neither may be chosen; typedResult reads a pair as true, false or no value, and
 * choose writes one back. The test options decide which frames are open: a user's click resets the
 * chosen test's ears to PASS, while loading and locking set the options without that reset.
 */
#include "results/frmEarCareResult.h"

#include "ui/FormParts.h"
#include "data/Globals.h"
#include "reporting/modReports.h"
#include "ui/Events.h"
#include "ui/Layout.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace results;

namespace {

// A radio button carrying the given object name, owned by parent.
QRadioButton* option(QWidget* parent, const char* name, const QString& caption)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QString::fromLatin1(name));
    return o;
}

// A frame of two options that exclude each other; neither may be chosen (a stored
// result without its flag), so the group is not exclusive by itself.
QGroupBox* earFrame(QWidget* parent, const char* name, QRadioButton*& pass, const char* passName, QRadioButton*& refer,
                    const char* referName)
{
    QGroupBox* f = ui::frame(parent, name, QString());
    pass = option(f, passName, QStringLiteral("* PASS"));
    refer = option(f, referName, QStringLiteral("** REFER"));
    // Without auto-exclusion a radio button toggles off when clicked again and the pair can be all
    // clear; the connections below restore one-of-two by hand while still allowing neither.
    pass->setAutoExclusive(false);
    refer->setAutoExclusive(false);
    // Only a change to on clears the partner, so unchecking one never checks the other: setting
    // both to false leaves the pair empty, as a result with no flag needs.
    QObject::connect(pass, &QRadioButton::toggled, refer, [refer](bool on) { if (on) refer->setChecked(false); });
    QObject::connect(refer, &QRadioButton::toggled, pass, [pass](bool on) { if (on) pass->setChecked(false); });
    // A click on the chosen option keeps it chosen, as option buttons do.
    for (QRadioButton* o : {pass, refer})
        QObject::connect(o, &QRadioButton::clicked, o, [o] { o->setChecked(true); });
    auto* l = new QHBoxLayout(f);
    l->addWidget(pass);
    l->addWidget(refer);
    // The options stay readable however little room the window gives the result.
    f->setMinimumHeight(f->sizeHint().height());
    return f;
}

} // namespace

frmEarCareResult::frmEarCareResult(QWidget* parent) : ResultWindow(ResultWindowKind::EarCare, parent)
{
    setObjectName(QStringLiteral("frmEarCareResult"));
    setWindowTitle(QStringLiteral("Ear Care Result Entry"));
    setStaffCaption(QStringLiteral("Audio&metrist:"));

    auto* heading = ui::label(this, "lblHeading", QStringLiteral("OTOACOUSTIC EMISSION (OAE)"));
    auto* subHeading = ui::label(this, "lblSubHeading", QStringLiteral("HEARING SCREENING RESULTS"));
    for (QLabel* l : {heading, subHeading}) {
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    fraTest = ui::frame(this, "fraTest", QString());
    optFirstTest = option(fraTest, "optFirstTest", QStringLiteral("&First Test"));
    optSecondTest = option(fraTest, "optSecondTest", QStringLiteral("Se&cond Test"));
    // The two test options share fraTest and stay auto-exclusive, so choosing one clears the
    // other.
    optFirstTest->setChecked(true);
    auto* tests = new QHBoxLayout(fraTest);
    tests->addWidget(optFirstTest);
    tests->addWidget(optSecondTest);

    fraRight1 = earFrame(this, "fraRight1", optRight1, "optRight1", optRight2, "optRight2");
    fraLeft1 = earFrame(this, "fraLeft1", optLeft1, "optLeft1", optLeft2, "optLeft2");
    fraRight2 = earFrame(this, "fraRight2", optRight3, "optRight3", optRight4, "optRight4");
    fraLeft2 = earFrame(this, "fraLeft2", optLeft3, "optLeft3", optLeft4, "optLeft4");
    txtComment = ui::box(this, "txtComment", false);
    ui::limitLength(txtComment, 1000);

    auto* ears = new QGridLayout;
    ears->addWidget(ui::label(this, "lblFirstTest", QStringLiteral("FIRST TEST")), 0, 1, Qt::AlignCenter);
    ears->addWidget(ui::label(this, "lblSecondTest", QStringLiteral("SECOND TEST")), 0, 2, Qt::AlignCenter);
    ears->addWidget(ui::label(this, "lblRightEar", QStringLiteral("RIGHT EAR:")), 1, 0);
    ears->addWidget(fraRight1, 1, 1);
    ears->addWidget(fraRight2, 1, 2);
    ears->addWidget(ui::label(this, "lblLeftEar", QStringLiteral("LEFT EAR:")), 2, 0);
    ears->addWidget(fraLeft1, 2, 1);
    ears->addWidget(fraLeft2, 2, 2);
    auto* comment = new QHBoxLayout;
    auto* commentCaption = ui::label(this, "lblComment", QStringLiteral("        C&OMMENT:"));
    commentCaption->setBuddy(txtComment);
    comment->addWidget(commentCaption);
    comment->addWidget(txtComment, 1);

    resultArea()->addWidget(heading);
    resultArea()->addWidget(subHeading);
    resultArea()->addWidget(fraTest);
    resultArea()->addLayout(ears);
    resultArea()->addLayout(comment);

    ui::tabOrder({txtReaderId, txtReader, cmdReader, txtAudioID, cmdAudio, optFirstTest, optSecondTest, optRight1,
                  optRight2, optLeft1, optLeft2, optRight3, optRight4, optLeft3, optLeft4, txtComment, cmdSave,
                  cmdSavePrint, cmdEdit, cmdClose});
    resize(ui::twips(12500, this), ui::twips(8200, this));

    // Connected to clicked rather than toggled, so only a user's choice resets the ears; the
    // setChecked calls in clearResult and loadResult change the test without wiping the flags just
    // shown.
    ui::on(optFirstTest, &QRadioButton::clicked, this, &frmEarCareResult::optFirstTest_Click);
    ui::on(optSecondTest, &QRadioButton::clicked, this, &frmEarCareResult::optSecondTest_Click);
    watchChanges({optFirstTest, optSecondTest, optRight1, optRight2, optLeft1, optLeft2, optRight3, optRight4, optLeft3,
                  optLeft4, txtComment});
}

void frmEarCareResult::ReadOaeOptions()
{
    // The fields come from typedResult, so they follow the buttons as they stand now, not the
    // stored result.
    const OaeResult r = typedResult();
    FirstRightEar = oaeFlag(r.firstRight);
    SecondRightEar = oaeFlag(r.secondRight);
    FirstLeftEar = oaeFlag(r.firstLeft);
    SecondLeftEar = oaeFlag(r.secondLeft);
    OaeTestNumber = optFirstTest->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
}

void frmEarCareResult::ApplyTestSelection()
{
    // Starts a test afresh: choosing the second, say, checks PASS for both ears of the second test
    // and clears all four options of the first, so the first test's flags then read as no value.
    const bool first = optFirstTest->isChecked();
    auto set = [](QRadioButton* o, bool on) { o->setChecked(on); };
    set(optRight1, first);
    set(optLeft1, first);
    set(optRight3, !first);
    set(optLeft3, !first);
    // Checking PASS already clears REFER through the toggled link, but that link does nothing when
    // PASS is switched off, so every REFER is cleared here explicitly.
    for (QRadioButton* o : {optRight2, optLeft2, optRight4, optLeft4})
        set(o, false);
    enableChosenTest();
}

void frmEarCareResult::enableChosenTest()
{
    const bool first = optFirstTest->isChecked();
    fraRight1->setEnabled(first);
    fraLeft1->setEnabled(first);
    fraRight2->setEnabled(!first);
    fraLeft2->setEnabled(!first);
}

void frmEarCareResult::optFirstTest_Click() { ApplyTestSelection(); }

void frmEarCareResult::optSecondTest_Click() { ApplyTestSelection(); }

void frmEarCareResult::clearResult()
{
    // The designed values: the first test, PASS for both ears of both tests.
    optFirstTest->setChecked(true);
    // Checking each PASS option clears its REFER partner through the frame's toggled link.
    for (QRadioButton* o : {optRight1, optLeft1, optRight3, optLeft3})
        o->setChecked(true);
    txtComment->clear();
    for (QGroupBox* f : {fraRight1, fraLeft1, fraRight2, fraLeft2})
        f->setEnabled(true);
}

void frmEarCareResult::choose(QRadioButton* pass, QRadioButton* refer, const EarFlag& flag)
{
    // No value leaves both unchecked; true checks PASS only and false checks REFER only.
    pass->setChecked(flag == std::optional<bool>(true));
    refer->setChecked(flag == std::optional<bool>(false));
}

bool frmEarCareResult::loadResult(const QString& resultId)
{
    const std::optional<OaeResult> r = LoadEarCareResult(resultId);
    // When no stored result comes back, no box is touched and the caller learns it from false.
    if (!r)
        return false;
    showStored(r->readerId, r->readerName, r->audiometristId, r->audiometristName, r->verifiedDate);
    // An invalid verified date leaves the date picker as it was.
    if (r->verifiedDate.isValid())
        dtpVerifiedDate->setDate(r->verifiedDate.date());
    choose(optRight1, optRight2, r->firstRight);
    choose(optLeft1, optLeft2, r->firstLeft);
    choose(optRight3, optRight4, r->secondRight);
    choose(optLeft3, optLeft4, r->secondLeft);
    // The test recorded: the second when its flags are stored as passed and the first's not.
    const bool second = (r->secondRight.value_or(false) || r->secondLeft.value_or(false))
        && !(r->firstRight.value_or(false) || r->firstLeft.value_or(false));
    (second ? optSecondTest : optFirstTest)->setChecked(true);
    txtComment->setText(r->comment);
    return true;
}

void frmEarCareResult::lockResult(bool locked)
{
    fraTest->setEnabled(!locked);
    txtComment->setEnabled(!locked);
    cmdSave->setEnabled(!locked);
    cmdSavePrint->setEnabled(!locked);
    for (QGroupBox* f : {fraRight1, fraLeft1, fraRight2, fraLeft2})
        f->setEnabled(!locked);
    // For a new result the second test stays out of reach even after unlocking; otherwise its
    // option is enabled, though usable only while fraTest is enabled.
    if (!locked && exam().resultId.trimmed() == QLatin1String("NEW")) {
        // A new result records the first test.
        optSecondTest->setEnabled(false);
        fraRight2->setEnabled(false);
        fraLeft2->setEnabled(false);
    } else {
        optSecondTest->setEnabled(true);
    }
}

void frmEarCareResult::editResult()
{
    // Unlocking a stored result opens all four ear frames; enableChosenTest then closes those of
    // the test not chosen.
    lockResult(false);
    // The stored answers stay as they were: a referred ear is changed only by the user,
    // and a reprint shows what is stored. Choosing a test again starts it afresh.
    enableChosenTest();
}

std::optional<data::Refusal> frmEarCareResult::checkResult() { return CheckEarCareResult(typedResult()); }

OaeResult frmEarCareResult::typedResult() const
{
    // PASS checked gives true, REFER checked gives false, neither gives no value; PASS is tested
    // first.
    auto flag = [](QRadioButton* pass, QRadioButton* refer) -> EarFlag {
        if (pass->isChecked())
            return true;
        if (refer->isChecked())
            return false;
        return std::nullopt;
    };
    OaeResult r;
    r.readerId = txtReaderId->text().trimmed();
    r.readerName = txtReader->text();
    r.audiometristId = txtAudioID->text().trimmed();
    r.audiometristName = txtAudiometrist->text();
    r.firstRight = flag(optRight1, optRight2);
    r.firstLeft = flag(optLeft1, optLeft2);
    r.secondRight = flag(optRight3, optRight4);
    r.secondLeft = flag(optLeft3, optLeft4);
    r.comment = txtComment->text();
    return r;
}

QString frmEarCareResult::saveResult(const ResultHeader& header)
{
    // Refreshes the string fields before the save; the save itself takes its values from
    // typedResult.
    ReadOaeOptions();
    return SaveEarCareResult(header, typedResult());
}

void frmEarCareResult::printResult(const QString& resultId)
{
    // Needed so OaeTestNumber matches the test option now checked; the report takes the result ID,
    // that number, txtPicker's text and the hospital's name and address, in that order.
    ReadOaeOptions();
    const std::shared_ptr<Report> report = LoadReport(
        ReportPath(QStringLiteral("OAEResults.rpt")),
        {resultId, OaeTestNumber, txtPicker->text(), G.HospitalName, G.HospitalAddress});
    ShowReportViewer(report, false, QStringLiteral("Ear Care - OAE Result"), false);
}

void frmEarCareResult::staffPicked()
{
    // Once a staff member is picked, the comment box is enabled and takes the focus, whatever
    // lockResult last set.
    txtComment->setEnabled(true);
    txtComment->setFocus();
}
