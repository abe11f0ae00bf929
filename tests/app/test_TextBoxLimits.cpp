// Every box that saves free text holds at most what its column keeps, typed or pasted:
// a long paste never reaches a save that the hospital's server would refuse for
// truncation.
#include "assessment/frmAssessmentEntry.h"
#include "charges/frmPostCharges.h"
#include "data/SqlNames.h"
#include "ecg/frmECG.h"
#include "ecg/frmHolter.h"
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
