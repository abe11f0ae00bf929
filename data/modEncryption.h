#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class Connection;
class QSettings;

/// The hospital's access-code scrambler: its 13 key letters, the byte the chain starts
/// from and the modulus of the additions. The hospital's stored access codes were made
/// with one such key, so the program must use that very key; it is never part of the
/// program itself.
struct ScramblerKey {
    QString letters;   // 13 capital letters A to Z
    int startByte = 0; // 0 to 255
    int modulus = 256; // 2 to 256
};

/// The scrambler (mode "E", the only one the system uses): the start byte in
/// upper-case hexadecimal, then per character of `text` two hexadecimal characters
/// (a blank in front of a single digit) of
///     v = ((Windows-1252 code + chain) mod modulus) XOR key letter,  chain = v,
/// the key letters taken in turn and from the first again after the thirteenth.
/// Characters without a Windows-1252 code count as "?". Any other mode answers "".
QString CryptText(const QString& mode, const ScramblerKey& key, const QString& text);

/// A typed password or access code as the hospital's access check takes it: the text
/// without its outer blanks, scrambled, and the result without its outer blanks. The
/// login and the access-code dialog both send this, so one typed text gives one answer.
QString ScrambledForAccessCheck(const ScramblerKey& key, const QString& typed);

/// A character's code in Windows-1252, '?' for characters the code page lacks.
QByteArray toWindows1252(const QString& text);

/// The scrambler's three settings as the deployment's settings file names them.
namespace ScramblerSettings {
inline constexpr const char* kKey = "AccessCode/Key";
inline constexpr const char* kStartByte = "AccessCode/StartByte";
inline constexpr const char* kModulus = "AccessCode/Modulus";

struct Reading {
    std::optional<ScramblerKey> key; // set when all three are present and sound
    bool present = false;            // at least one of the three is in the file
    QString problem;                 // why the key cannot be used, naming the setting
};

/// Reads and checks the three settings. Missing settings are a problem too (access
/// codes cannot be checked), but only damaged ones make `present` true.
Reading read(QSettings& settings);
/// The same on the program's own settings file.
Reading read();
}

/// The key for the database the connection reaches: the embedded file keeps its own
/// (made at its first run), SQL Server's comes from the settings file. Answers nothing,
/// with the reason in `problem`, when there is none to use.
std::optional<ScramblerKey> ScramblerFor(Connection& c, QString* problem = nullptr);

/// The embedded file's own key, made (randomly) and kept in the file when it has none
/// yet. Embedded engine only.
ScramblerKey EnsureEmbeddedScrambler(Connection& c);
