/*
 * Drives a window's doctor code box, name box and "..." button. Enter and "..." go through
 * searchFrom to lookUpAs, which asks the shared code-search component, writes both boxes through
 * show and emits found; searchFrom then decides on given. show records what it wrote, so
 * confirmCode can leave alone a name the boxes wrote for the same code. confirmCode turns off the
 * component's SearchMode only for its own lookup and then restores it.
 */
#include "patients/windows/DoctorBoxes.h"

#include "data/KeyCodes.h"
#include "data/Messages.h"
#include "platform/clsCodeSearch.h"
#include "platform/rules/CodeSearchCatalogue.h"
#include "ui/Events.h"
#include "ui/KeyFilters.h"
#include "ui/TypedKeys.h"

#include <QLineEdit>
#include <QPushButton>

namespace patients {

// Example: FirstInitialLast with first "GRACE", middle "UY", last "TAN" gives "GRACE U. TAN". With
// an empty middle name it gives "GRACE TAN".
QString doctorName(DoctorNameFormat format, const clsDoctorRecord& d, const QString& separator)
{
    switch (format) {
    case DoctorNameFormat::DrLastFirstMiddle:
        return QStringLiteral("DR. ") + d.LastName + separator + d.FirstName + QLatin1Char(' ') + d.MiddleName;
    case DoctorNameFormat::FirstLast:
        return d.FirstName + QLatin1Char(' ') + d.LastName;
    case DoctorNameFormat::FirstInitialLast: {
        QString name = d.FirstName + QLatin1Char(' ');
        if (!d.MiddleName.isEmpty())
            name += d.MiddleName.left(1) + QStringLiteral(". ");
        return name + d.LastName;
    }
    case DoctorNameFormat::InitialLast:
        return d.FirstName.left(1) + QStringLiteral(". ") + d.LastName;
    case DoctorNameFormat::LastCommaFirst:
        return d.LastName.trimmed() + QStringLiteral(", ") + d.FirstName.trimmed();
    }
    // Reached only for a value that is none of the enum's listed cases.
    return QString();
}

DoctorBoxes::DoctorBoxes(QLineEdit* code, QPushButton* search, QLineEdit* name, const Settings& settings, QObject* owner)
    : QObject(owner), m_code(code), m_name(name), m_settings(settings)
{
    if (m_settings.wired) {
        if (search)
            ui::on(search, &QPushButton::clicked, this, &DoctorBoxes::search);
        ui::onKeyPress(m_code, this, [this](int& k) { codeKeyPress(k); });
        if (m_settings.nameTyped)
            ui::onKeyPress(m_name, this, [this](int& k) { nameKeyPress(k); });
    }
    // Only an edit by the user: the window's own writes (a loaded or found doctor) keep
    // the name that goes with them.
    connect(m_code, &QLineEdit::textEdited, m_name, &QLineEdit::clear);
}

void DoctorBoxes::codeKeyPress(int& keyAscii)
{
    if (keyAscii == keys::Enter) {
        // With byNameCode "0", a typed " 0 " trims to "0" and moves the focus to the name box
        // instead of searching.
        if (m_settings.byNameCode && m_code->text().trimmed() == *m_settings.byNameCode)
            m_name->setFocus();
        else
            searchFrom(false);
        return;
    }
    // The key is replaced in place, so the box receives the upper-cased character.
    keyAscii = UpperCaseKey(keyAscii);
}

void DoctorBoxes::search() { searchFrom(true); }

void DoctorBoxes::show(const clsDoctorRecord& d, DoctorNameFormat format)
{
    m_name->setText(doctorName(format, d, m_settings.nameSeparator));
    m_code->setText(d.ResultCode);
    // Read back from the boxes rather than taken from the record, so confirmCode compares against
    // exactly what the boxes hold.
    m_shownCode = m_code->text();
    m_shownName = m_name->text();
}

bool DoctorBoxes::lookUp(const QString& text) { return lookUpAs(text, codeFormat()); }

bool DoctorBoxes::lookUpAs(const QString& text, DoctorNameFormat format)
{
    clsCodeSearch& codeSearch = CodeSearchComponent();
    // SearchMode on lets the component offer its search window; confirmCode switches it off.
    codeSearch.SearchMode = true;
    // The component trims the code itself; a blank code lists every doctor.
    QString code = text;
    // A lookup that fails leaves both boxes untouched and emits nothing.
    if (!codeSearch.SearchListing(code, csDoctor))
        return false;
    show(codeSearch.DoctorRecord, format);
    Q_EMIT found();
    return true;
}

void DoctorBoxes::searchFrom(bool button)
{
    QString text = m_code->text();
    if (m_settings.searchesByName) {
        // "..." searches the name shown, or lists every doctor when none is.
        if (button)
            text = m_name->text();
        else if (text.trimmed().isEmpty())
            text = m_name->text();
    }
    // "..." writes the name in nameFormat; Enter writes it in codeFormat.
    const bool foundNow = lookUpAs(text, button ? m_settings.nameFormat : codeFormat());
    if (button && !m_settings.buttonGoesOn)
        return;
    // With no message, only a doctor found by this search goes on. With one, any name in the box
    // counts, even one found earlier.
    if (m_settings.unnamedMessage.isEmpty()) {
        if (foundNow)
            Q_EMIT given();
    } else if (!m_name->text().isEmpty()) {
        Q_EMIT given();
    } else {
        MsgBox(m_settings.unnamedMessage, vbInformation);
    }
}

bool DoctorBoxes::confirmCode()
{
    const QString typed = m_code->text().trimmed();
    if (typed.isEmpty()) {
        m_name->clear();
        return false;
    }
    clsCodeSearch& codeSearch = CodeSearchComponent();
    // Kept so later "..." or Enter searches run in the mode they had before.
    const bool searchMode = codeSearch.SearchMode;
    // The code as it stands only: no search window offers another doctor.
    codeSearch.SearchMode = false;
    QString code = typed;
    const bool foundNow = codeSearch.SearchListing(code, csDoctor);
    codeSearch.SearchMode = searchMode;
    if (!foundNow)
        m_name->clear();
    else if (codeSearch.DoctorRecord.ResultCode != m_shownCode || m_name->text() != m_shownName || m_shownName.isEmpty())
        show(codeSearch.DoctorRecord, codeFormat());
    return foundNow;
}

void DoctorBoxes::showCode(const QString& code)
{
    m_code->setText(code);
    confirmCode();
    // The stored code stands as it was stored, found or not.
    m_code->setText(code);
}

void DoctorBoxes::nameKeyPress(int& keyAscii)
{
    keyAscii = UpperCaseKey(keyAscii);
    // The key is checked after upper-casing; Enter emits given.
    if (keyAscii == keys::Enter)
        Q_EMIT given();
}

} // namespace patients
