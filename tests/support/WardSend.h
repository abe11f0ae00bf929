#pragma once

// A ward's send of typed orders asks who requests them and which nurse sends them: the
// demo's doctor 104 and nurse 2001 with her access code answer both, as a nurse does.

#include "requests/frmRequestingDoctor.h"
#include "rights/frmTransaction_UserValidation.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

inline void answerTheSendsQuestions(ScriptedDialogs& dialogs)
{
    dialogs.expect(QStringLiteral("frmRequestingDoctor"), [](QWidget* d) {
        auto& f = *static_cast<frmRequestingDoctor*>(d);
        f.txtRequestingDoctor[1]->setText(QStringLiteral("104"));
        QTest::keyClick(f.txtRequestingDoctor[1], Qt::Key_Return);
        f.cmdOption->click();
    });
    dialogs.expect(QStringLiteral("frmTransaction_UserValidation"), [](QWidget* d) {
        auto* v = static_cast<frmTransaction_UserValidation*>(d);
        v->txtUserID->setText(QStringLiteral("2001"));
        QTest::keyClick(v->txtUserID, Qt::Key_Return);
        v->txtAccessCode->setText(QStringLiteral("1357"));
        QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
    });
}
