// The result work list inside the main window, as the department types at it: back from a
// result window, what is typed goes to the filter, and Enter there searches; it never
// opens the exam the list still has highlighted.
#include "app/frmGenMain.h"
#include "app/frmSearchPatient.h"
#include "data/Globals.h"
#include "results/frmDentalResultEntry.h"
#include "results/frmEarCareResult.h"
#include "results/frmResultEntry.h"
#include "results/rules/ResultWorkList.h"
#include "tests/support/PrintingUser.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/ListGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class ResultWorkListComesBackTest : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInPrintingUser();
        G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
        frmGenMain& main = Forms::get<frmGenMain>();
        main.showNormal();
        main.resize(1366, 740);
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    // Keys as the keyboard sends them, to whatever holds the focus.
    static void type(const QString& text)
    {
        processEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (!text.isEmpty())
            QTest::keyClicks(focus, text);
    }
    static void enter()
    {
        processEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Return);
        processEvents();
    }
    static QStringList listed(frmResultEntry& w)
    {
        QStringList out;
        for (int r = 1; r < w.mfgrdPatient->Rows(); ++r)
            out << w.mfgrdPatient->TextMatrix(r, results::WorkListColumn::IdNum) + u'/'
                    + w.mfgrdPatient->TextMatrix(r, results::WorkListColumn::ItemID);
        return out;
    }
};

} // namespace

// RAMOS's two exams found by her admission number; her ear-care screening saved, the list
// is left with her audiometry highlighted and the focus in it. Turned to again, or opened
// again from the main window, DELA CRUZ's admission number typed and Enter search for him.
TEST_F(ResultWorkListComesBackTest, BackFromAResultTypingGoesToTheFilterAndEnterSearches)
{
    frmGenMain& main = Forms::get<frmGenMain>();
    main.mnuResultEntry_Click();
    frmResultEntry& w = Forms::get<frmResultEntry>();
    processEvents();
    // At the first opening the arrow keys move in the list.
    EXPECT_EQ(QApplication::focusWidget(), w.mfgrdPatient);
    w.txtTextSearch->setFocus();
    type(QStringLiteral("26000198"));
    enter();
    ASSERT_EQ(listed(w), (QStringList{QStringLiteral("26000198/846"), QStringLiteral("26000198/848")}));

    // Enter in the list opens its highlighted exam.
    w.mfgrdPatient->setFocus();
    enter();
    ASSERT_TRUE(Forms::isLoaded<frmEarCareResult>());
    frmEarCareResult& f = Forms::get<frmEarCareResult>();
    QTest::keyClicks(f.txtReaderId, QStringLiteral("105"));
    QTest::keyClick(f.txtReaderId, Qt::Key_Return);
    QTest::keyClick(f.txtAudioID, Qt::Key_Return); // the staff list
    f.grdAudio->setRow(1);
    f.grdAudio_Click();
    QTest::keyClicks(f.txtComment, QStringLiteral("Passed"));
    messages->expect(QStringLiteral("Result Successfully saved."));
    f.cmdSave->click();
    processEvents();
    ASSERT_FALSE(Forms::isLoaded<frmEarCareResult>());
    ASSERT_EQ(listed(w), QStringList{QStringLiteral("26000198/848")});
    auto* listFrame = qobject_cast<QMdiSubWindow*>(w.parentWidget());
    ASSERT_NE(listFrame, nullptr);

    for (const char* how : {"turned to with Ctrl+Tab", "opened again with the Results button", "a click on its title bar"}) {
        SCOPED_TRACE(how);
        // The list as the result left it, another window in front.
        main.mdiArea->setActiveSubWindow(listFrame);
        processEvents();
        w.txtTextSearch->setText(QStringLiteral("26000198"));
        w.tlbbtnSearch_Click();
        w.mfgrdPatient->setFocus();
        processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w.mfgrdPatient);
        main.mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(Forms::get<frmSearchPatient>().parentWidget()));
        processEvents();
        ASSERT_NE(main.mdiArea->activeSubWindow(), listFrame);
        if (QLatin1String(how) == QLatin1String("turned to with Ctrl+Tab")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            processEvents();
            ASSERT_EQ(main.mdiArea->activeSubWindow(), listFrame);
        } else if (QLatin1String(how) == QLatin1String("a click on its title bar")) {
            const QPoint title(listFrame->width() / 2, listFrame->style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2);
            QTest::mouseClick(listFrame, Qt::LeftButton, Qt::NoModifier, title);
            processEvents();
            ASSERT_EQ(main.mdiArea->activeSubWindow(), listFrame);
        } else {
            main.cmdResultEntry_Click();
        }
        type(QStringLiteral("26000123"));
        enter();
        EXPECT_FALSE(Forms::isLoaded<frmDentalResultEntry>()) << "RAMOS's audiometry was opened";
        EXPECT_EQ(w.txtTextSearch->text(), QStringLiteral("26000123"));
        EXPECT_EQ(listed(w), QStringList{QStringLiteral("26000123/912")});
        EXPECT_EQ(QApplication::focusWidget(), w.txtTextSearch);
        if (Forms::isLoaded<frmDentalResultEntry>())
            Forms::unload<frmDentalResultEntry>();
    }
    // A click on the list itself, from another window, stays in the list.
    main.mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(Forms::get<frmSearchPatient>().parentWidget()));
    processEvents();
    QTest::mouseClick(w.mfgrdPatient->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    processEvents();
    EXPECT_EQ(main.mdiArea->activeSubWindow(), listFrame);
    EXPECT_EQ(QApplication::focusWidget(), w.mfgrdPatient);
}
