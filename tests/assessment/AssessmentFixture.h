#pragma once

#include "assessment/rules/AssessmentSave.h"
#include "data/Globals.h"
#include "platform/clsCurrentUser.h"
#include "tests/support/TestSupport.h"
#include "ui/Forms.h"

#include <QTemporaryDir>

/// The demo hospital with the demo clerk (1002) logged in, and a report folder of the
/// test's own holding the project's report files and a charge slip of six values.
class CashAssessmentTest : public DemoDbTest {
protected:
    void SetUp() override;

    /// A line as the assessment grid holds it after entry.
    static assessment::AssessmentLine line(const QString& department, const QString& code, const QString& description,
                                           const QString& price, const QString& quantity, const QString& amount,
                                           const QString& specimen = QString());
    static assessment::AssessmentPatient patient(const QString& name = QStringLiteral("SAMPLE, NAME"),
                                                 const QString& idNum = QStringLiteral("26004001B"));
    static assessment::AssessmentContext context();

    int count(const QString& sql, const QVariantList& params = {});
    qlonglong assessmentCounter();
    qlonglong adviceCounter();
    QStringList auditRemarks();

    QTemporaryDir m_reports;
};
