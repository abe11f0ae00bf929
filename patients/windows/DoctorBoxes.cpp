#include "patients/windows/DoctorBoxes.h"

#include "data/Messages.h"
#include "platform/clsCodeSearch.h"
#include "platform/rules/CodeSearchCatalogue.h"
#include "ui/Events.h"
#include "ui/KeyFilters.h"
#include "ui/TypedKeys.h"

#include <QLineEdit>
#include <QPushButton>

namespace patients {

namespace {
constexpr int kDoctorBoxesEnter = 13;
}

DoctorBoxes::DoctorBoxes(QLineEdit* code, QPushButton* search, QLineEdit* name, const Settings& settings, QObject* owner)
    : QObject(owner), m_code(code), m_name(name), m_settings(settings)
{
    ui::on(search, &QPushButton::clicked, this, &DoctorBoxes::search);
    ui::onKeyPress(m_code, this, [this](int& k) { codeKeyPress(k); });
    if (m_settings.nameTyped)
        ui::onKeyPress(m_name, this, [this](int& k) { nameKeyPress(k); });
    // Only an edit by the user: the window's own writes (a loaded or found doctor) keep
    // the name that goes with them.
    connect(m_code, &QLineEdit::textEdited, m_name, &QLineEdit::clear);
}

void DoctorBoxes::codeKeyPress(int& keyAscii)
{
    if (keyAscii == kDoctorBoxesEnter) {
        if (m_code->text().trimmed() == m_settings.byNameCode)
            m_name->setFocus();
        else
            search();
        return;
    }
    keyAscii = UpperCaseKey(keyAscii);
}

void DoctorBoxes::search()
{
    clsCodeSearch& codeSearch = CodeSearchComponent();
    codeSearch.SearchMode = true;
    // The component trims the code itself; a blank code lists every doctor.
    QString code = m_code->text();
    const bool foundNow = codeSearch.SearchListing(code, csDoctor);
    if (foundNow) {
        const clsDoctorRecord& d = codeSearch.DoctorRecord;
        m_name->setText(QStringLiteral("DR. ") + d.LastName + m_settings.nameSeparator + d.FirstName + QLatin1Char(' ')
                        + d.MiddleName);
        m_code->setText(d.ResultCode);
        Q_EMIT found();
    }
    if (m_settings.unnamedMessage.isEmpty()) {
        if (foundNow)
            Q_EMIT given();
    } else if (!m_name->text().isEmpty()) {
        Q_EMIT given();
    } else {
        MsgBox(m_settings.unnamedMessage, vbInformation);
    }
}

void DoctorBoxes::nameKeyPress(int& keyAscii)
{
    keyAscii = UpperCaseKey(keyAscii);
    if (keyAscii == kDoctorBoxesEnter)
        Q_EMIT given();
}

} // namespace patients
