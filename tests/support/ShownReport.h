#pragma once

#include "data/Globals.h"
#include "platform/Report.h"
#include "reporting/frmReportViewer.h"
#include "tests/support/TestSupport.h"

#include <QStringList>
#include <memory>

/// What the report viewer showed: its caption, the values of the report's parameters
/// in their order, and the text of its pages.
struct ShownReport {
    QString caption;
    QStringList values;
    QString text;
};

/// The report viewer is the next modal window: when it opens, what it shows is kept in
/// `shown` and the viewer is closed, as the user closes it.
inline void expectReportShown(ScriptedDialogs& dialogs, ShownReport& shown)
{
    dialogs.expect(QStringLiteral("frmReportViewer"), [&shown](QWidget* w) {
        shown.caption = w->windowTitle();
        for (const auto& p : G.CurrentReport->parameterFields())
            shown.values << p.value().toString();
        shown.text = G.CurrentReport->render().allText();
        static_cast<frmReportViewer*>(w)->cmdClose_Click();
    });
}
