#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;
struct clsDoctorRecord;

namespace patients {

/// How a doctor found by the code search is written in the name box.
enum class DoctorNameFormat {
    DrLastFirstMiddle, ///< "DR. " last, the separator, first, " ", middle ("DR. TAN, GRACE UY")
    FirstLast,         ///< first, " ", last ("GRACE TAN")
    FirstInitialLast,  ///< first, " ", the middle name's initial and ". " when there is one, last ("GRACE U. TAN")
    InitialLast,       ///< the first name's initial, ". ", last ("G. TAN")
    LastCommaFirst,    ///< last and first trimmed, joined by ", " ("TAN, GRACE")
};

/// A doctor's name in a format (`separator` is the one of `DrLastFirstMiddle`).
QString doctorName(DoctorNameFormat format, const clsDoctorRecord& doctor, const QString& separator = QStringLiteral(", "));

/// The doctor boxes of a window: the doctor's code, the "..." button that searches the
/// doctor master through the code-search component, and the doctor's name. One part runs
/// every doctor lookup of the program (the requesting doctor of Post Charges, the
/// receivable charge window, cash assessment and the ward requests; the reading doctor
/// of the result windows; the attending doctor, cardiologist and resident of the ECG
/// reports), each configured by its `Settings`:
/// - Enter in the code box searches with the code as typed, unless the trimmed code is
///   the window's by-name code: then the name box takes the focus, for a doctor typed
///   by name. Every other key is upper-cased.
/// - A search that finds the doctor writes his name in the window's format and his code
///   in the code box (`found`); a doctor not found leaves both boxes as they are.
/// - A code typed anew (typed, pasted or cut; not one the window writes) empties the name
///   box: the name shown never belongs to another doctor than the code.
/// - The window goes on past the doctor (`given`) after a search, as `Settings` says,
///   and on Enter in the name box where a name is typed.
///
/// The part wires the boxes' keys and the button itself (unless told not to); the window
/// keeps its handlers' names by calling `codeKeyPress`, `search` and `nameKeyPress`.
class DoctorBoxes : public QObject {
    Q_OBJECT
public:
    struct Settings {
        /// The trimmed code on which Enter moves to the name box instead of searching:
        /// "0", a doctor typed by name, or "" (an empty code) in the result windows;
        /// none where every code is searched.
        std::optional<QString> byNameCode = QStringLiteral("0");
        /// How the name box shows the doctor found.
        DoctorNameFormat nameFormat = DoctorNameFormat::DrLastFirstMiddle;
        /// How it shows a doctor found from the code box (Enter there, a code confirmed or
        /// shown), where that differs from a doctor picked with "...": `nameFormat` when
        /// not set.
        std::optional<DoctorNameFormat> codeNameFormat;
        /// Between the last and the first name in `DrLastFirstMiddle`: ", ", or "," in
        /// the result windows.
        QString nameSeparator = QStringLiteral(", ");
        /// The name box takes a typed name: its keys are upper-cased and Enter in it
        /// goes on past the doctor. The result windows' name box has no key rules.
        bool nameTyped = true;
        /// Empty: after a search the window goes on only when the search found a doctor.
        /// Otherwise it goes on whenever the name box names a doctor (found now or
        /// before), and tells this message when the name box is left empty.
        QString unnamedMessage;
        /// The "..." button searches with the name box's text, the whole list when the
        /// name box is empty, and Enter on an empty code with the name: the search window
        /// then lists the doctors of that name. Otherwise both search with the code.
        bool searchesByName = false;
        /// A doctor found with "..." goes on past the doctor, as one found with Enter.
        bool buttonGoesOn = true;
        /// The part wires the code box's keys, the button and the name box's keys. A
        /// window with a check of its own leaves them unwired and calls `lookUp`.
        bool wired = true;
    };

    /// Runs the boxes `code`, `search` and `name` of `owner`'s window.
    DoctorBoxes(QLineEdit* code, QPushButton* search, QLineEdit* name, const Settings& settings, QObject* owner);

    /// A key typed in the code box (Enter 13 included); the key may be replaced.
    void codeKeyPress(int& keyAscii);
    /// The "..." button: searches the doctor master for the code box's code (or the name).
    void search();
    /// A key typed in the name box.
    void nameKeyPress(int& keyAscii);

    /// Searches the doctor master with `text` (the search window may list the doctors
    /// it matches); found: writes both boxes and tells `found`. Answers whether found.
    bool lookUp(const QString& text);
    /// Looks the code box's code up as it stands, without a search window, and writes
    /// the name of its doctor (an empty name when no doctor has it): what a save stores
    /// and prints is then one doctor. The name the boxes wrote for that very code stays
    /// as written (a doctor picked with "..." keeps the way "..." writes him). Answers
    /// whether a doctor has the code.
    bool confirmCode();
    /// Shows a stored doctor's code and his name in the window's format (the name empty
    /// when no doctor has the code).
    void showCode(const QString& code);

Q_SIGNALS:
    /// A search found the doctor and wrote both boxes.
    void found();
    /// The doctor is given: the window moves on to what follows the doctor.
    void given();

private:
    void searchFrom(bool button);
    bool lookUpAs(const QString& text, DoctorNameFormat format);
    void show(const clsDoctorRecord& doctor, DoctorNameFormat format);
    DoctorNameFormat codeFormat() const { return m_settings.codeNameFormat.value_or(m_settings.nameFormat); }

    QLineEdit* m_code;
    QLineEdit* m_name;
    Settings m_settings;
    /// The code and the name the boxes last wrote.
    QString m_shownCode;
    QString m_shownName;
};

} // namespace patients
