#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QPushButton;

namespace patients {

/// The doctor boxes of a patient window: the doctor's code, the "..." button that
/// searches the doctor master through the code-search component, and the doctor's name.
/// One part runs them for every window that has them (the requesting doctor of Post
/// Charges, the receivable charge window and cash assessment; the reading doctor of the
/// result windows), each configured by its `Settings`:
/// - Enter in the code box searches with the code as typed, unless the trimmed code is
///   the window's by-name code: then the name box takes the focus, for a doctor typed
///   by name. Every other key is upper-cased.
/// - A search that finds the doctor shows "DR. " and the doctor's last, first and middle
///   names in the name box and the doctor's code in the code box (`found`); a doctor
///   not found leaves both boxes as they are.
/// - A code typed anew (typed, pasted or cut; not one the window writes) empties the name
///   box: the name shown never belongs to another doctor than the code.
/// - The window goes on past the doctor (`given`) after a search, as `Settings` says,
///   and on Enter in the name box where a name is typed.
///
/// The part wires the boxes' keys and the button itself; the window keeps its handlers'
/// names by calling `codeKeyPress`, `search` and `nameKeyPress`.
class DoctorBoxes : public QObject {
    Q_OBJECT
public:
    struct Settings {
        /// The trimmed code on which Enter moves to the name box instead of searching:
        /// "0", a doctor typed by name, or "" (an empty code) in the result windows.
        QString byNameCode = QStringLiteral("0");
        /// Between the last and the first name the search writes: ", ", or "," in the
        /// result windows.
        QString nameSeparator = QStringLiteral(", ");
        /// The name box takes a typed name: its keys are upper-cased and Enter in it
        /// goes on past the doctor. The result windows' name box has no key rules.
        bool nameTyped = true;
        /// Empty: after a search the window goes on only when the search found a doctor.
        /// Otherwise it goes on whenever the name box names a doctor (found now or
        /// before), and tells this message when the name box is left empty.
        QString unnamedMessage;
    };

    /// Runs the boxes `code`, `search` and `name` of `owner`'s window.
    DoctorBoxes(QLineEdit* code, QPushButton* search, QLineEdit* name, const Settings& settings, QObject* owner);

    /// A key typed in the code box (Enter 13 included); the key may be replaced.
    void codeKeyPress(int& keyAscii);
    /// The "..." button: searches the doctor master for the code box's code.
    void search();
    /// A key typed in the name box.
    void nameKeyPress(int& keyAscii);

Q_SIGNALS:
    /// A search found the doctor and wrote both boxes.
    void found();
    /// The doctor is given: the window moves on to what follows the doctor.
    void given();

private:
    QLineEdit* m_code;
    QLineEdit* m_name;
    Settings m_settings;
};

} // namespace patients
