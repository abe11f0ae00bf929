#include "app/PatientHeaderBoxes.h"

#include <QLineEdit>
#include <QWidget>

void PatientHeaderBoxes::setHeaderText(const QString& boxName, const QString& text)
{
    // Finds the window's line edit of that object name; a window without it is skipped.
    if (auto* box = m_window->findChild<QLineEdit*>(boxName))
        box->setText(text);
}
