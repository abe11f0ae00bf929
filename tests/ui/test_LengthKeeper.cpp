// A box held to a length keeps what fits of whatever comes in, cut at the start of a
// character; a paste it cut says how much was kept; and its document is never edited
// while the text control is still inserting (a paste is cut before it goes in).
#include "tests/support/TestSupport.h"
#include "ui/FormParts.h"
#include "ui/Graphemes.h"
#include "ui/TypedKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <tuple>

namespace {

class LengthKeeperTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ui::setKeyRefusal([this] { ++bells; });
    }

    // The two kinds of box a window holds to a length.
    static std::unique_ptr<QWidget> makeBox(bool line, int limit)
    {
        std::unique_ptr<QWidget> box;
        if (line)
            box = std::make_unique<QLineEdit>();
        else
            box = std::make_unique<QPlainTextEdit>();
        ui::limitLength(box.get(), limit);
        return box;
    }
    static QString text(QWidget* box)
    {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            return line->text();
        return static_cast<QPlainTextEdit*>(box)->toPlainText();
    }
    // A text set from code, and the cursor placed (and a part selected) as the user would.
    static void fill(QWidget* box, const QString& t, int selectFrom = -1, int selectTo = -1)
    {
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->setText(t);
            if (selectFrom >= 0)
                line->setSelection(selectFrom, selectTo - selectFrom);
            return;
        }
        auto* plain = static_cast<QPlainTextEdit*>(box);
        plain->setPlainText(t);
        processEvents();
        QTextCursor c = plain->textCursor();
        c.movePosition(QTextCursor::End);
        if (selectFrom >= 0) {
            c.setPosition(selectFrom);
            c.setPosition(selectTo, QTextCursor::KeepAnchor);
        }
        plain->setTextCursor(c);
    }
    // Ctrl+V as the keyboard sends it: the key with its control character.
    static void pasteKeys(QWidget* box)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        QApplication::sendEvent(box, &press);
    }

    int bells = 0;
};

// Answers every box with OK and counts them (the stress test expects one only where a
// paste was cut).
class CountedMessages : public MessageService {
public:
    CountedMessages() { m_previous = setMessageService(this); }
    ~CountedMessages() override { setMessageService(m_previous); }
    int show(const MessageRequest&) override
    {
        ++count;
        return vbOK;
    }
    int count = 0;

private:
    MessageService* m_previous;
};

const QString kGrin = QString::fromUtf8("\xF0\x9F\x98\x80");                       // one emoji, two units
const QString kThumbMedium = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"); // an emoji and its skin tone
const QString kEAcute = QStringLiteral("e\u0301");                                 // a letter and its accent
const QString kFlag = QString::fromUtf8("\xF0\x9F\x87\xB5\xF0\x9F\x87\xAD");        // two regional letters, one flag

} // namespace

TEST_F(LengthKeeperTest, APasteGoesIntoTheDocumentAlreadyCutAndSaysHowMuchWasKept)
{
    // Clear Patient's remarks, 500 at most, and a paste of 728 characters after three typed.
    QPlainTextEdit box;
    ui::limitLength(&box, 500);
    fill(&box, QStringLiteral("OK "));
    QList<std::tuple<int, int, int>> changes;
    QObject::connect(box.document(), &QTextDocument::contentsChange, &box,
                     [&](int at, int removed, int added) { changes.append({at, removed, added}); });
    QApplication::clipboard()->setText(QString(728, u'x'));
    messages->expect(QStringLiteral("This box holds at most 500 characters: the first 497 of the 728 characters pasted were kept."));
    pasteKeys(&box);
    processEvents();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("OK ") + QString(497, u'x'));
    // One insertion of what fits: never the whole paste, then a cut inside it.
    EXPECT_EQ(changes, (QList<std::tuple<int, int, int>>{{3, 0, 497}}));
    EXPECT_EQ(messages->pending(), 0);

    // A paste that fits goes in whole, without a word; one over a selection counts the
    // room the selection leaves, in both kinds of box.
    for (const bool line : {true, false}) {
        SCOPED_TRACE(line ? "one-line box" : "text box");
        const auto b = makeBox(line, 12);
        fill(b.get(), QStringLiteral("HELLO WORLD"), 6, 11);
        QApplication::clipboard()->setText(QStringLiteral("EVERY"));
        messages->clear();
        pasteKeys(b.get());
        EXPECT_EQ(text(b.get()), QStringLiteral("HELLO EVERY"));
        EXPECT_TRUE(messages->shown().isEmpty());
        fill(b.get(), QStringLiteral("HELLO WORLD"), 6, 11);
        QApplication::clipboard()->setText(QStringLiteral("EVERYBODY"));
        messages->expect(QStringLiteral("the first 6 of the 9 characters pasted were kept."));
        pasteKeys(b.get());
        EXPECT_EQ(text(b.get()), QStringLiteral("HELLO EVERYB"));
        // Into a full box: nothing, and the message says so.
        messages->expect(QStringLiteral("This box holds at most 12 characters: none of the 2 characters pasted could be kept."));
        QApplication::clipboard()->setText(QStringLiteral("AB"));
        pasteKeys(b.get());
        EXPECT_EQ(text(b.get()), QStringLiteral("HELLO EVERYB"));
        EXPECT_EQ(messages->pending(), 0);
        messages->clear();
    }
}

TEST_F(LengthKeeperTest, ALimitCutsAtTheStartOfACharacterNeverInsideOne)
{
    // A box of 10 holding 9 (or 8) characters, and a character that does not fit whole.
    struct Case {
        const char* what;
        QString held;
        QString incoming;
        QString expected;
    };
    const Case cases[] = {
        {"an emoji after nine", QStringLiteral("ABCDEFGHI"), kGrin + QStringLiteral("Z"), QStringLiteral("ABCDEFGHI")},
        {"an emoji after eight", QStringLiteral("ABCDEFGH"), kGrin + kGrin, QStringLiteral("ABCDEFGH") + kGrin},
        {"an emoji and its skin tone", QStringLiteral("ABCDEFGH"), kThumbMedium, QStringLiteral("ABCDEFGH")},
        {"a letter and its accent", QStringLiteral("ABCDEFGHI"), kEAcute, QStringLiteral("ABCDEFGHI")},
    };
    for (const bool line : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(line ? "one-line box, " : "text box, ") + c.what);
            const auto box = makeBox(line, 10);
            // Pasted.
            fill(box.get(), c.held);
            QApplication::clipboard()->setText(c.incoming);
            messages->expect(QStringLiteral("This box holds at most 10 characters"));
            pasteKeys(box.get());
            EXPECT_EQ(text(box.get()), c.expected);
            EXPECT_TRUE(wholeCharacters(text(box.get())));
            // Set from code (a stored text shown again), once the insertion has finished.
            fill(box.get(), c.held + c.incoming);
            processEvents();
            EXPECT_TRUE(wholeCharacters(text(box.get())));
            EXPECT_LE(text(box.get()).size(), 10);
            EXPECT_TRUE((c.held + c.incoming).startsWith(text(box.get())));
            messages->clear();
        }
        // A typed emoji that does not fit whole is refused with the bell.
        const auto box = makeBox(line, 10);
        fill(box.get(), QStringLiteral("ABCDEFGHI"));
        const int before = bells;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, kGrin);
        QApplication::sendEvent(box.get(), &press);
        EXPECT_EQ(text(box.get()), QStringLiteral("ABCDEFGHI"));
        EXPECT_EQ(bells, before + 1);
    }
}

TEST_F(LengthKeeperTest, APasteIsToldInCharactersAsTheUserSeesThem)
{
    const QString room = QStringLiteral(" Some characters (an emoji, a letter with a separate accent) take the room of "
                                        "two or more.");
    struct Case {
        const char* what;
        QString held;
        QString pasted;
        QString kept;
        QString told;
    };
    const Case cases[] = {
        {"eight emoji", QString(), kGrin.repeated(8), kGrin.repeated(5),
         QStringLiteral("This box holds at most 10 characters: the first 5 of the 8 characters pasted were kept.") + room},
        {"six letters with their accents", QString(), kEAcute.repeated(6), kEAcute.repeated(5),
         QStringLiteral("This box holds at most 10 characters: the first 5 of the 6 characters pasted were kept.") + room},
        {"an emoji and its skin tone, two places left", QStringLiteral("ABCDEFGH"), kThumbMedium, QString(),
         QStringLiteral("This box holds at most 10 characters: the character pasted could not be kept.") + room},
        {"plain letters", QStringLiteral("ABCDEFGH"), QStringLiteral("XYZ"), QStringLiteral("XY"),
         QStringLiteral("This box holds at most 10 characters: the first 2 of the 3 characters pasted were kept.")},
    };
    for (const bool line : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(line ? "one-line box, " : "text box, ") + c.what);
            const auto box = makeBox(line, 10);
            fill(box.get(), c.held);
            QApplication::clipboard()->setText(c.pasted);
            messages->clear();
            messages->expect(c.told);
            pasteKeys(box.get());
            processEvents();
            EXPECT_EQ(text(box.get()), c.held + c.kept);
            ASSERT_EQ(messages->shown().size(), 1);
            EXPECT_EQ(messages->shown().front().text, c.told);
        }
    }
}

TEST_F(LengthKeeperTest, ATextFromCodeIsCutAtTheStartOfTheCharacterThatDoesNotFit)
{
    struct Case {
        const char* what;
        int limit;
        QString given;
        QString kept;
    };
    const Case cases[] = {
        {"a letter and its accent", 5, QStringLiteral("abcd") + kEAcute, QStringLiteral("abcd")},
        {"an emoji and its skin tone", 6, QStringLiteral("abcd") + kThumbMedium, QStringLiteral("abcd")},
        {"a flag", 5, QStringLiteral("abc") + kFlag, QStringLiteral("abc")},
        {"a fitting accent, then letters", 4, QStringLiteral("ab") + kEAcute + QStringLiteral("cd"),
         QStringLiteral("ab") + kEAcute},
    };
    for (const bool line : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(line ? "one-line box, " : "text box, ") + c.what);
            // Shown again from a stored text.
            const auto box = makeBox(line, c.limit);
            fill(box.get(), c.given);
            processEvents();
            EXPECT_EQ(text(box.get()), c.kept);
            // Already in the box when the box is limited.
            std::unique_ptr<QWidget> full;
            if (line)
                full = std::make_unique<QLineEdit>(c.given);
            else
                full = std::make_unique<QPlainTextEdit>(c.given);
            ui::limitLength(full.get(), c.limit);
            EXPECT_EQ(text(full.get()), c.kept);
        }
    }
    // Put into the middle of a one-line box from code: what came in is cut, not the text
    // after it.
    QLineEdit box;
    ui::limitLength(&box, 10);
    box.setText(QStringLiteral("ABCDEF"));
    box.setCursorPosition(3);
    box.insert(QStringLiteral("12") + kThumbMedium + QStringLiteral("9"));
    EXPECT_EQ(box.text(), QStringLiteral("ABC12DEF"));
    EXPECT_EQ(ui::lengthLimit(&box), 10);
}

TEST_F(LengthKeeperTest, PastesOfEveryLengthOverSelectionsRepeatedWhileTheClipboardChangesOwner)
{
    // Run under the sanitizers by the CI. Every paste is checked against what it should
    // leave; between them the clipboard changes owner, also while a paste is being
    // inserted, and the box's own paste (the text control's path) and texts set from
    // code are mixed in.
    constexpr int kLimit = 40;
    QRandomGenerator random(61);
    const QStringList characters{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral(" "), QStringLiteral("\n"),
                                 QStringLiteral("\r"), QStringLiteral("\r\n"), kGrin, kEAcute};
    auto randomText = [&](int size) {
        QString t = QStringLiteral("");
        while (t.size() < size)
            t += characters.at(random.bounded(int(characters.size())));
        return t;
    };
    // The user's selection starts and ends between characters.
    auto between = [](const QString& t, int pos) {
        if (pos <= 0 || pos >= t.size())
            return pos <= 0 ? 0 : int(t.size());
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, t);
        finder.setPosition(pos);
        return finder.isAtBoundary() ? pos : int(finder.toPreviousBoundary());
    };
    auto newOwner = [&](const QString& t) {
        auto* data = new QMimeData;
        data->setText(t);
        if (random.bounded(2))
            data->setHtml(QStringLiteral("<b>%1</b>").arg(t.toHtmlEscaped()));
        QApplication::clipboard()->setMimeData(data);
    };
    int cut = 0;
    CountedMessages told;
    for (const bool line : {true, false}) {
        const auto box = makeBox(line, kLimit);
        box->show();
        QMetaObject::Connection midPaste;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box.get()))
            midPaste = QObject::connect(plain->document(), &QTextDocument::contentsChange, box.get(), [&] {
                if (random.bounded(3) == 0)
                    newOwner(randomText(random.bounded(3 * kLimit)));
            });
        for (int size = 0; size <= 3 * kLimit; ++size) {
            for (int round = 0; round < 6; ++round) {
                SCOPED_TRACE(QStringLiteral("%1 characters, round %2").arg(size).arg(round).toStdString());
                QString held = randomText(random.bounded(kLimit + 1));
                while (held.size() > kLimit || (!held.isEmpty() && held.back().isHighSurrogate()))
                    held.chop(1);
                fill(box.get(), held);
                processEvents();
                const QString before = text(box.get());
                const int from = between(before, int(random.bounded(before.size() + 1)));
                const int to = between(before, from + int(random.bounded(before.size() - from + 1)));
                fill(box.get(), before, from, to);
                const QString pasted = randomText(size);
                QApplication::clipboard()->setText(pasted);
                // A paste through the keys: what fits of it replaces the selection.
                told.count = 0;
                pasteKeys(box.get());
                const QString expected = line ? pasted : QString(pasted).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
                const QString after = text(box.get());
                EXPECT_LE(after.size(), kLimit);
                EXPECT_TRUE(wholeCharacters(after));
                EXPECT_TRUE(after.startsWith(before.left(from)));
                EXPECT_TRUE(after.endsWith(before.mid(to)));
                const QString kept = after.mid(from, after.size() - from - (before.size() - to));
                EXPECT_TRUE(expected.startsWith(kept)) << kept.toStdString();
                EXPECT_EQ(told.count, kept.size() < expected.size() ? 1 : 0)
                    << (line ? "line " : "plain ") << from << "-" << to << " [" << before.toStdString() << "] + ["
                    << expected.toStdString() << "] = [" << after.toStdString() << "]";
                cut += kept.size() < expected.size();
                // Fast: the clipboard changes owner and is pasted again, twice, before
                // anything else runs; then the text control's own paste and a text from
                // code, held once their insertion has finished.
                newOwner(randomText(random.bounded(2 * kLimit)));
                pasteKeys(box.get());
                newOwner(randomText(random.bounded(2 * kLimit)));
                pasteKeys(box.get());
                if (auto* plain = qobject_cast<QPlainTextEdit*>(box.get())) {
                    plain->paste();
                    plain->insertPlainText(randomText(random.bounded(2 * kLimit)));
                } else {
                    static_cast<QLineEdit*>(box.get())->paste();
                }
                processEvents();
                EXPECT_LE(text(box.get()).size(), kLimit);
                EXPECT_TRUE(wholeCharacters(text(box.get())));
            }
        }
        QObject::disconnect(midPaste);
    }
    EXPECT_GT(cut, 100); // the cut paths were taken
}

TEST(Graphemes, CharactersAreFoundByTheUnicodeRulesWhateverScriptStandsNextToThem)
{
    // Each text given as its characters, in order; the stops are where they meet.
    const auto u = [](char32_t c) { return QString::fromUcs4(&c, 1); };
    const QString family = u(0x1F468) + u(0x200D) + u(0x1F469) + u(0x200D) + u(0x1F467);
    const QString england = u(0x1F3F4) + u(0xE0067) + u(0xE0062) + u(0xE0065) + u(0xE006E) + u(0xE0067) + u(0xE007F);
    const QString kam = u(0x0E01) + u(0x0E33);
    const QString accents = QString(12, QChar(0x0301));
    const QList<QStringList> cases{
        {family, kam},                                     // an emoji family before Thai
        {kam, family},                                     // and after it
        {QStringLiteral(" "), family, kam},
        {england, kam},
        {u(0x0E01) + accents, kam},                        // accents on a Thai letter
        {u(0x0E2A), u(0x0E27) + u(0x0E31), u(0x0E2A), u(0x0E14) + u(0x0E35)}, // Thai words
        {u(0x1F1F5) + u(0x1F1ED), u(0x1F1F5) + u(0x1F1ED), u(0x1F1F5)},        // flags, one letter left over
        {u(0x1F44D) + u(0x1F3FD), u(0x0915) + u(0x094D), u(0x0915) + u(0x0903)}, // skin tone; Devanagari
        {u(0x1780) + u(0x17CB), family, u(0x1000) + u(0x103A), family},      // Khmer, Myanmar by emoji
        {u(0x0E01), QStringLiteral("\r\n"), u(0x0E01)},   // a line break after Thai is one
        {u(0x1100) + u(0x1161) + u(0x11A8), u(0xAC00) + u(0x11A8), u(0xAC01)}, // Hangul jamo and syllables
        {u(0x0600) + QStringLiteral("1"), QStringLiteral("a") + u(0x200D), u(0x2764) + u(0xFE0F)},
        {QString(QChar(0xD83D)), QStringLiteral("a")},     // half a surrogate pair stands alone
    };
    for (const QStringList& characters : cases) {
        const QString text = characters.join(QString());
        QList<qsizetype> expected{0};
        for (const QString& c : characters)
            expected.append(expected.back() + c.size());
        SCOPED_TRACE(QString::fromLatin1(text.toUtf8().toHex(' ')).toStdString());
        EXPECT_EQ(ui::characterStops(text), expected);
        EXPECT_EQ(ui::characterCount(text), characters.size());
        // Every place inside a character goes back to its start.
        for (qsizetype i = 0; i + 1 < expected.size(); ++i)
            for (qsizetype at = expected[i]; at < expected[i + 1]; ++at)
                EXPECT_EQ(ui::characterStart(text, at), expected[i]);
    }
    EXPECT_TRUE(ui::hasLoneSurrogate(QString(QChar(0xDE00))));
    EXPECT_FALSE(ui::hasLoneSurrogate(family));
}

TEST_F(LengthKeeperTest, AKeyTypedOrDeletedBetweenTheHalvesOfAnEmojiLeavesNoHalfInTheBox)
{
    // Next to Thai, the text control stops between the halves of an emoji: a key typed
    // there, Delete or Backspace would leave half of one, which no save could store.
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9");
    const QString thai = QString::fromUtf8("\xE0\xB8\x81\xE0\xB8\xB3");
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QPlainTextEdit box;
        ui::limitLength(&box, 100);
        box.setPlainText(thai + family + thai);
        processEvents();
        QTextCursor c = box.textCursor();
        c.setPosition(3); // between the halves of the first emoji
        box.setTextCursor(c);
        QTest::keyClick(&box, key);
        processEvents();
        const QString after = box.toPlainText();
        EXPECT_TRUE(wholeCharacters(after)) << after.toUtf8().toHex(' ').toStdString();
        EXPECT_TRUE(after.startsWith(thai) && after.endsWith(thai)) << after.toUtf8().toHex(' ').toStdString();
    }
}
