/*
 * Checks the text scrambler and where its key comes from: CryptText against hand-worked byte
 * vectors, the Windows-1252 conversion that feeds it, ScramblerSettings::read over an INI file a
 * fixture writes, and the key an embedded database keeps. The expected strings show the output
 * layout. The start byte comes first in bare hex. Each scrambled byte follows as two hex
 * characters, padded on the left with a space below 0x10. An empty text yields the start byte
 * alone.
 */
#include "data/modEncryption.h"
#include "tests/support/TestSupport.h"

#include <QSettings>
#include <QTemporaryDir>

// Vectors worked out by hand from the algorithm with the key letters A to M
// (codes 0x41 to 0x4D):
//   start 7, "A":    (0x41 + 7) = 0x48, XOR 'A' = 0x09        -> "7" + " 9"
//   start 0xA5, "AB": (0x41 + 0xA5) = 0xE6 XOR 'A' = 0xA7; (0x42 + 0xA7) = 0xE9 XOR 'B' = 0xAB
//   modulus 100, start 7, "z": (0x7A + 7) = 129 mod 100 = 29 = 0x1D, XOR 'A' = 0x5C
//   "€" is 0x80 in Windows-1252: 0x80 XOR 'A' = 0xC1; "é" 0xE9 XOR 'A' = 0xA8
//   fourteen "A" from 0: 00 03 07 0C 08 0F 17 10 18 13 1F 2C 20, and the fourteenth
//   uses 'A' again: (0x41 + 0x20) XOR 'A' = 0x20 (with 'N' it would be 0x2F).
TEST(CryptText, HandWorkedVectors)
{
    // Each row pairs the key's start byte and modulus with an input and its expected output; all
    // rows share the same thirteen key letters.
    struct Case {
        int start, modulus;
        QString text, expected;
    } cases[] = {
        {0x5A, 256, QString(), QStringLiteral("5A")},
        {7, 256, QStringLiteral("A"), QStringLiteral("7 9")},
        {0xA5, 256, QStringLiteral("AB"), QStringLiteral("A5A7AB")},
        {7, 100, QStringLiteral("z"), QStringLiteral("75C")},
        {0, 256, QStringLiteral("\u20AC"), QStringLiteral("0C1")},
        {0, 256, QStringLiteral("\u00E9"), QStringLiteral("0A8")},
        {0, 256, QString(14, u'A'), QStringLiteral("0 0 3 7 C 8 F171018131F2C2020")},
    };
    for (const Case& c : cases) {
        const ScramblerKey key{QStringLiteral("ABCDEFGHIJKLM"), c.start, c.modulus};
        // Mode "E" scrambles; the input goes into the failure message so a failing row names
        // itself.
        EXPECT_EQ(CryptText(QStringLiteral("E"), key, c.text), c.expected) << c.text.toStdString();
    }
    // Only "E" scrambles.
    EXPECT_EQ(CryptText(QStringLiteral("D"), ScramblerKey{QStringLiteral("ABCDEFGHIJKLM"), 7, 256}, QStringLiteral("A")),
              QString());
}

// A character Windows-1252 cannot hold turns into '?' before scrambling, so U+0101 scrambles to
// exactly what a literal question mark does, while U+2122 and U+00FF keep their code-page bytes
// 0x99 and 0xFF.
TEST(CryptText, CharactersBeyondTheCodePageCountAsQuestionMarks)
{
    EXPECT_EQ(toWindows1252(QStringLiteral("a\u2122\u00FF\u0101")), QByteArray("a\x99\xFF?"));
    const ScramblerKey key{QStringLiteral("QWERTYUIOPASD"), 0x33, 256};
    EXPECT_EQ(CryptText(QStringLiteral("E"), key, QStringLiteral("\u0101")), CryptText(QStringLiteral("E"), key, QStringLiteral("?")));
}

// Writes the given settings into an INI file in this test's temporary directory and returns what
// ScramblerSettings::read makes of them.
class ScramblerSettingsTest : public ::testing::Test {
protected:
    ScramblerSettings::Reading readWith(const QList<std::pair<QString, QString>>& values)
    {
        QSettings s(dir.filePath(QStringLiteral("site.conf")), QSettings::IniFormat);
        // Clearing first means each call sees only the values it was given, even when one test
        // calls readWith several times on the same file.
        s.clear();
        for (const auto& [k, v] : values)
            s.setValue(k, v);
        return ScramblerSettings::read(s);
    }
    QTemporaryDir dir;
};

TEST_F(ScramblerSettingsTest, SoundSettingsGiveTheKey)
{
    const auto r = readWith({{QStringLiteral("AccessCode/Key"), QStringLiteral("QWERTYUIOPASD")},
                             {QStringLiteral("AccessCode/StartByte"), QStringLiteral("90")},
                             {QStringLiteral("AccessCode/Modulus"), QStringLiteral("256")}});
    ASSERT_TRUE(r.key);
    EXPECT_TRUE(r.problem.isEmpty());
    EXPECT_EQ(r.key->letters, QStringLiteral("QWERTYUIOPASD"));
    EXPECT_EQ(r.key->startByte, 90);
    EXPECT_EQ(r.key->modulus, 256);
}

// With no settings at all, present is false; settings that exist but fail validation give present
// true, no key, and a problem text naming the setting at fault. The rows refuse a twelve-letter
// key, a key with a digit, a lower-case key, a start byte of 256 or of non-numeric text, and a
// modulus of 257 or left empty.
TEST_F(ScramblerSettingsTest, MissingOrDamagedSettingsAreRefusedByName)
{
    const auto none = readWith({});
    EXPECT_FALSE(none.key);
    EXPECT_FALSE(none.present);
    EXPECT_TRUE(none.problem.contains(QStringLiteral("AccessCode/Key")));

    struct Case {
        QString key, start, modulus, named;
    } cases[] = {
        {QStringLiteral("QWERTYUIOPAS"), QStringLiteral("90"), QStringLiteral("256"), QStringLiteral("AccessCode/Key")},
        {QStringLiteral("QWERTYUIOPAS1"), QStringLiteral("90"), QStringLiteral("256"), QStringLiteral("AccessCode/Key")},
        {QStringLiteral("qwertyuiopasd"), QStringLiteral("90"), QStringLiteral("256"), QStringLiteral("AccessCode/Key")},
        {QStringLiteral("QWERTYUIOPASD"), QStringLiteral("256"), QStringLiteral("256"), QStringLiteral("AccessCode/StartByte")},
        {QStringLiteral("QWERTYUIOPASD"), QStringLiteral("x"), QStringLiteral("256"), QStringLiteral("AccessCode/StartByte")},
        {QStringLiteral("QWERTYUIOPASD"), QStringLiteral("90"), QStringLiteral("257"), QStringLiteral("AccessCode/Modulus")},
        {QStringLiteral("QWERTYUIOPASD"), QStringLiteral("90"), QString(), QStringLiteral("AccessCode/Modulus")},
    };
    for (const Case& c : cases) {
        const auto r = readWith({{QStringLiteral("AccessCode/Key"), c.key},
                                 {QStringLiteral("AccessCode/StartByte"), c.start},
                                 {QStringLiteral("AccessCode/Modulus"), c.modulus}});
        EXPECT_FALSE(r.key) << c.named.toStdString();
        EXPECT_TRUE(r.present);
        EXPECT_TRUE(r.problem.contains(c.named)) << r.problem.toStdString();
    }
}

class EmbeddedScramblerTest : public DbTest {};

// ScramblerFor on the test database must give a thirteen-letter key, and a second call must return
// the same letters, start byte and modulus.
TEST_F(EmbeddedScramblerTest, TheFileKeepsAKeyOfItsOwn)
{
    const auto first = ScramblerFor(db());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->letters.size(), 13);
    const auto again = ScramblerFor(db());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->letters, first->letters);
    EXPECT_EQ(again->startByte, first->startByte);
    EXPECT_EQ(again->modulus, first->modulus);
}
