#pragma once

#include "patients/modPatientLookups.h"

class QWidget;

/// Any window's patient header, reached by the names of its text boxes (txtId,
/// txtLastName, ...): a box the window does not have is left out.
class PatientHeaderBoxes : public PatientHeaderWindow {
public:
    explicit PatientHeaderBoxes(QWidget* window) : m_window(window) {}
    void setHeaderText(const QString& boxName, const QString& text) override;

private:
    QWidget* m_window;
};
