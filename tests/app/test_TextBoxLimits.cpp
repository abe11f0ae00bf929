// Every box that saves free text holds at most what its column keeps, typed or pasted:
// a long paste never reaches a save that the hospital's server would refuse for
// truncation.
#include "assessment/frmAssessmentEntry.h"
#include "charges/frmPostCharges.h"
#include "data/SqlNames.h"
#include "ecg/frmECG.h"
#include "ecg/frmHolter.h"
#include "ecg/frmLedger.h"
#include "receivables/frmReceivableEntry.h"
#include "requests/frmClearPatient.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequestingDoctor.h"
#include "results/frmEEGResult.h"
#include "results/frmEMGResult.h"
#include "results/frmEarCareResult.h"
#include "results/frmResultTemplates.h"
#include "results/frmStandardResult.h"
#include "tests/support/TestSupport.h"
#include "ui/FormParts.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace {

struct BoxCase {
    std::function<std::unique_ptr<QWidget>()> window;
    const char* box;
    const char* table;
    const char* column;
    int designLimit; ///< what the window's design holds the box to, below its column; 0 none
};

template <typename W>
std::unique_ptr<QWidget> make()
{
    return std::make_unique<W>();
}

class TextBoxLimitsTest : public DbTest {
protected:
    // The declared length of a text column of the embedded schema ("VARCHAR(250)").
    int columnLength(const char* table, const char* column)
    {
        Connection::EmbeddedOnlySql schema;
        const QString type =
            scalar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                   {embeddedName(QString::fromLatin1(table)), QString::fromLatin1(column)})
                .toString();
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("CHAR\\((\\d+)\\)"),
                                                             QRegularExpression::CaseInsensitiveOption)
                                              .match(type);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    static QString text(QWidget* box)
    {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            return line->text();
        return static_cast<QPlainTextEdit*>(box)->toPlainText();
    }
    // The box as the user types into it (a walk-in's name, a doctor typed by name), and a
    // paste as the user pastes (Ctrl+V).
    static void paste(QWidget* box)
    {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setReadOnly(false);
        // As the keyboard sends it: the key with its control character.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        QApplication::sendEvent(box, &press);
    }
    // A text set from code, held once its insertion has finished.
    static void setText(QWidget* box, const QString& t)
    {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setText(t);
        else
            static_cast<QPlainTextEdit*>(box)->setPlainText(t);
        processEvents();
    }
    static void cursorToEnd(QWidget* box)
    {
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->end(false);
        } else {
            auto* plain = static_cast<QPlainTextEdit*>(box);
            plain->moveCursor(QTextCursor::End);
        }
    }
};

} // namespace

TEST_F(TextBoxLimitsTest, EveryBoxThatSavesFreeTextHoldsNoMoreThanItsColumnTypedOrPasted)
{
    const BoxCase cases[] = {
        {make<frmRemarks>, "txtRemarks", "Station..tbNurseCommunicationFile", "Remarks", 100},
        {make<frmRemarks>, "txtReason", "Station..tbNurseCommunicationFile", "ReasonOfProcedure", 100},
        {make<frmRequestingDoctor>, "txtRequestingDoctor0", "Station..tbNurseCommunicationFile", "DoctorName", 0},
        {make<frmRequestingDoctor>, "txtRequestingDoctor1", "Station..tbNurseCommunicationFile", "DoctorID", 0},
        {make<frmClearPatient>, "txtClearRemarks", "Station..tbNurseDischargeClearance", "ClearRemarks", 0},
        {make<frmECG>, "txtDiagnosis", "Clinical_Area..tbHrtECG", "diagnosis", 0},
        {make<frmECG>, "txtInterpretation", "Clinical_Area..tbHrtECG", "interpret", 0},
        {make<frmECG>, "txtRhythm", "Clinical_Area..tbHrtECG", "Rhythm", 0},
        {make<frmHolter>, "rtfFinalReport", "Clinical_Area..tbECGHolterReport", "FinalReport", 0},
        {make<frmHolter>, "txtHeight", "Clinical_Area..tbECGHolterReport", "Height", 0},
        {make<frmEMGResult>, "txtFindings1", "Clinical_Area..tbEMGResults", "Findings1", 0},
        {make<frmEMGResult>, "txtFindings4", "Clinical_Area..tbEMGResults", "Findings4", 0},
        {make<frmEMGResult>, "txtInterpretation", "Clinical_Area..tbEMGResults", "Interpretation", 0},
        {make<frmEEGResult>, "txtFindings", "Clinical_Area..tbEEGResults", "Findings", 0},
        {make<frmStandardResult>, "txtInterpretation", "Clinical_Area..tbStandardResults", "Interpretation", 0},
        {make<frmEarCareResult>, "txtComment", "Clinical_Area..tbOAEResults", "Comments", 0},
        {make<frmResultTemplates>, "txtDescription", "Clinical_Area..tbGenericResultFormats", "Description", 0},
        {make<frmPostCharges>, "txtRemarks", "Clinical_Area..tbGenericChargeRemarks", "Remarks", 0},
        {make<frmReceivableEntry>, "txtRemarks", "Clinical_Area..tbGenericChargeRemarks", "Remarks", 0},
        {make<frmAssessmentEntry>, "txtSname", "Billing..tbCashAssessment", "PatientName", 0},
        {make<frmAssessmentEntry>, "txtDoctor", "Billing..tbCashAssessment", "RequestDocName", 0},
    };
    // More than any column keeps, with line breaks where a box takes several lines.
    QString pasted;
    while (pasted.size() < 9000)
        pasted += QStringLiteral("VITAMIN C 500MG FROM HOME, O'BRIEN SAYS OK\n");
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.table + "." + c.column);
        const int column = columnLength(c.table, c.column);
        ASSERT_GT(column, 0) << "no such text column";
        const std::unique_ptr<QWidget> w = c.window();
        auto* box = w->findChild<QWidget*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        const int most = c.designLimit > 0 ? c.designLimit : column;
        EXPECT_LE(most, column);
        EXPECT_EQ(ui::lengthLimit(box), most);

        // A paste into an empty box fills it to its limit, and says how much was kept.
        QApplication::clipboard()->setText(pasted);
        box->setFocus();
        messages->expect(QStringLiteral("This box holds at most %1 characters: the first %1 of the %2 characters "
                                        "pasted were kept.")
                             .arg(most)
                             .arg(pasted.size()));
        paste(box);
        EXPECT_EQ(text(box).size(), most);
        EXPECT_TRUE(pasted.startsWith(text(box)));
        EXPECT_EQ(messages->pending(), 0);
        // A key typed into a full box adds nothing.
        QTest::keyClick(box, Qt::Key_A);
        EXPECT_EQ(text(box).size(), most);

        // An emoji (two units) with one place left is not cut in two: pasted, it is left
        // out and the message says so; shown again from a stored text, it goes whole.
        const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
        setText(box, QString(most - 1, u'x'));
        cursorToEnd(box);
        QApplication::clipboard()->setText(grin);
        messages->expect(QStringLiteral("the character pasted could not be kept."));
        paste(box);
        EXPECT_EQ(text(box), QString(most - 1, u'x'));
        setText(box, QString(most - 1, u'x') + grin);
        EXPECT_TRUE(wholeCharacters(text(box)));
        EXPECT_EQ(text(box), QString(most - 1, u'x'));
        messages->clear();
    }
}

TEST_F(TextBoxLimitsTest, APasteIntoTheMiddleKeepsTheTextAroundItAndCutsOnlyWhatItBrought)
{
    QPlainTextEdit box;
    ui::limitLength(&box, 10);
    box.setPlainText(QStringLiteral("ABCDEF"));
    QTextCursor c = box.textCursor();
    c.setPosition(3);
    box.setTextCursor(c);
    box.insertPlainText(QStringLiteral("123456789"));
    processEvents(); // cut once the insertion has finished
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ABC1234DEF"));
    // A text set from code is held too.
    box.setPlainText(QString(40, u'x'));
    processEvents();
    EXPECT_EQ(box.toPlainText().size(), 10);
    // A longer text already in a box is cut when the box is limited.
    QPlainTextEdit full;
    full.setPlainText(QString(40, u'y'));
    ui::limitLength(&full, 12);
    EXPECT_EQ(full.toPlainText().size(), 12);
}

namespace {

const QString kFamily = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D"
                                          "\xF0\x9F\x91\xA6"); // four people joined: 11 units
const QString kEngland = QString::fromUtf8("\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xA5\xF3\xA0\x81\xAE"
                                           "\xF3\xA0\x81\xA7\xF3\xA0\x81\xBF"); // a black flag and its tags: 14 units
const QString kP = QString::fromUtf8("\xF0\x9F\x87\xB5");                       // regional letter P
const QString kH = QString::fromUtf8("\xF0\x9F\x87\xAD");                       // regional letter H
const QString kThaiKam = QString::fromUtf8("\xE0\xB8\x81\xE0\xB8\xB3");         // ko kai with sara am: one character
const QString kAccents = QString(30, QChar(0x0301));                             // thirty combining acute accents

// Every window with a box held to a length.
std::vector<std::function<std::unique_ptr<QWidget>()>> limitedWindows()
{
    return {make<frmRemarks>,          make<frmRequestingDoctor>, make<frmClearPatient>, make<frmECG>,
            make<frmHolter>,           make<frmLedger>,           make<frmEMGResult>,    make<frmEEGResult>,
            make<frmStandardResult>,   make<frmEarCareResult>,    make<frmResultTemplates>, make<frmPostCharges>,
            make<frmReceivableEntry>, make<frmAssessmentEntry>};
}

// What a cut paste says, counting characters as a person sees them.
QString cutMessage(int most, int pasted, int kept)
{
    QString told = QStringLiteral("This box holds at most %1 characters: ").arg(most);
    if (kept == 0)
        told += pasted == 1 ? QStringLiteral("the character pasted could not be kept.")
                            : QStringLiteral("none of the %1 characters pasted could be kept.").arg(pasted);
    else
        told += QStringLiteral("the first %1 of the %2 characters pasted were kept.").arg(kept).arg(pasted);
    return told + QStringLiteral(" Some characters (an emoji, a letter with a separate accent) take the room of two or "
                                 "more.");
}

} // namespace

// A paste or a text set from code is cut at the start of a character as a person sees it,
// in the text as it will stand (the box's own text and what comes in, read together: an
// emoji followed by Thai, a flag's second letter after its first), in every limited box.
TEST_F(TextBoxLimitsTest, EveryLimitedBoxCutsAtTheStartOfAWholeCharacterOfTheTextAsItWillStand)
{
    struct Paste {
        const char* what;
        QString tail;   // the end of what the box holds, after letters up to the room left
        QString pasted;
        int room;       // units left in the box
        QString kept;   // what of the paste stays
        int characters; // characters pasted, as seen
        int keptCharacters;
    };
    const Paste pastes[] = {
        {"a family then Thai after letters", QString(), kFamily + kThaiKam, 1, QString(), 2, 0},
        {"a family then Thai after Thai", kThaiKam + QStringLiteral(" "), kFamily + kThaiKam, 12, kFamily, 2, 1},
        {"a family then Thai, one unit short", QString(), kFamily + kThaiKam, 12, kFamily, 2, 1},
        {"the England flag then Thai", QString(), kEngland + kThaiKam, 13, QString(), 2, 0},
        {"three flags, room for two and a half", QString(), kP + kH + kP + kH + kP + kH, 10, kP + kH + kP + kH, 3, 2},
        {"a flag's second letter after its first", kP, kH + kP + kH, 4, kH, 2, 1},
        {"Thai with sara am", QString(), kThaiKam + kThaiKam + kThaiKam, 3, kThaiKam, 3, 1},
        {"a letter with thirty accents", QString(), QStringLiteral("e") + kAccents + QStringLiteral("abc"), 12, QString(),
         4, 0},
        {"thirty accents on the letter before", QStringLiteral("e"), kAccents + QStringLiteral("abc"), 12, QString(), 4,
         0},
        {"accents that fit", QString(), QStringLiteral("e") + kAccents.left(5) + QStringLiteral("abc"), 7,
         QStringLiteral("e") + kAccents.left(5) + QStringLiteral("a"), 4, 2},
    };
    struct FromCode {
        const char* what;
        QString tail;  // after letters up to the limit less `over`
        QString given; // what follows, over the limit
        int over;
        QString kept;
    };
    const FromCode texts[] = {
        {"a family then Thai", QString(), kFamily + kThaiKam, 3, QString()},
        {"Thai, then a family", kThaiKam + QStringLiteral(" "), kFamily, 6, QString()},
        {"the England flag", QString(), kEngland, 5, QString()},
        {"two flags, room for one and a half", QString(), kP + kH + kP + kH, 6, kP + kH},
        {"a letter with thirty accents", QString(), QStringLiteral("e") + kAccents, 10, QString()},
        {"a letter with thirty accents, the limit far into them", QString(), QStringLiteral("e") + kAccents, 25,
         QString()},
        {"Thai with sara am", QString(), kThaiKam + kThaiKam, 3, kThaiKam},
    };

    int documents = 0;
    int lines = 0;
    int cases = 0;
    for (const auto& window : limitedWindows()) {
        const std::unique_ptr<QWidget> w = window();
        for (QWidget* box : w->findChildren<QWidget*>()) {
            const bool document = qobject_cast<QPlainTextEdit*>(box) != nullptr;
            if (!box->property("lengthLimit").isValid() || (!document && !qobject_cast<QLineEdit*>(box)))
                continue;
            const int most = ui::lengthLimit(box);
            SCOPED_TRACE(w->metaObject()->className() + std::string(" ") + box->objectName().toStdString() + " of "
                         + std::to_string(most));
            ++(document ? documents : lines);
            box->setFocus();
            for (const Paste& c : pastes) {
                SCOPED_TRACE(c.what);
                if (most < c.room + c.tail.size())
                    continue; // a short box (a code of ten): the cases that fit it
                ++cases;
                const QString held = QString(most - c.room - c.tail.size(), u'x') + c.tail;
                setText(box, held);
                cursorToEnd(box);
                QApplication::clipboard()->setText(c.pasted);
                messages->clear();
                const QString told = cutMessage(most, c.characters, c.keptCharacters);
                messages->expect(told);
                paste(box);
                processEvents();
                EXPECT_EQ(text(box), held + c.kept);
                EXPECT_TRUE(wholeCharacters(text(box)));
                ASSERT_EQ(messages->shown().size(), 1);
                EXPECT_EQ(messages->shown().front().text, told);
            }
            for (const FromCode& c : texts) {
                SCOPED_TRACE(c.what);
                if (most < c.over + c.tail.size())
                    continue;
                ++cases;
                const QString held = QString(most - c.over - c.tail.size(), u'x') + c.tail;
                setText(box, held + c.given);
                EXPECT_EQ(text(box), held + c.kept);
                EXPECT_TRUE(wholeCharacters(text(box)));
            }
        }
    }
    // The windows' several-line boxes: the requests' remarks and reason, the clearing's
    // remarks, the ECG diagnosis, the Holter report, the findings and interpretations of
    // the EMG (four findings), EEG and standard results.
    EXPECT_EQ(documents, 2 + 1 + 1 + 1 + 5 + 2 + 2);
    EXPECT_GE(lines, 20);
    EXPECT_GE(cases, (documents + lines) * 12);
}
