#pragma once

#include "charges/frmPostCharges.h"
#include "data/Globals.h"
#include "patients/modPatientLookups.h"
#include "platform/rules/clsDrug.h"
#include "platform/DrugPickList.h"
#include "platform/SearchListForm.h"
#include "reporting/modReports.h"
#include "tests/support/DemoClerk.h"
#include "tests/support/DemoPatients.h"
#include "tests/support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>

/// Clicks a cell of a grid as the user does.
inline void clickCell(FlexGrid* g, int row, int col = ChargeGridRow::Department)
{
    const QPoint p = g->visualRect(g->model()->index(row, col)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
}

/// Picks the row of a code in a component's search list (dosages, drugs, doctors).
inline ScriptedDialogs::Script pickInList(const QString& code)
{
    return [code](QWidget* w) {
        auto* f = static_cast<SearchListForm*>(w);
        for (int i = 0; i < f->lvwList->topLevelItemCount(); ++i)
            if (f->lvwList->topLevelItem(i)->data(0, Qt::UserRole).toString() == code)
                f->lvwList->setCurrentItem(f->lvwList->topLevelItem(i));
        ASSERT_NE(f->lvwList->currentItem(), nullptr) << code.toStdString();
        f->cmdSelect_Click();
    };
}

/// The Post Charges window on the demo hospital: the demo clerk signed in and the ward
/// patient in 306 picked, as the main window leaves them; a test opens the window.
class PostChargesFixture : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        SignInDemoClerk();
        LoadStartupSettings();
        select(kDelaCruz);
    }

    /// The drug and drug-list components and the client name, as the program's start leaves them.
    static void useStartupComponents()
    {
        G.Drug = std::make_shared<clsDrug>();
        G.DrugList = std::make_shared<clsListDrugs>();
        G.ClientName = QStringLiteral("BGH");
    }
    /// The report files the installed program prints from.
    static void useInstalledReports() { SetReportsFolder(QStringLiteral(BREVANTA_SOURCE_DIR "/Reports")); }

    /// Picks a patient as the main window's patient list does.
    static void select(const SelectedPatient& p) { patients::select(p); }
    /// Opens the window for the patient picked, as Post Charges in the main window does,
    /// and types the attending doctor's code when the fixture names one.
    frmPostCharges& open()
    {
        f = frmPostCharges::OpenForSelectedPatient();
        if (!f)
            throw std::runtime_error("Post Charges did not open for the patient picked");
        if (!doctorId.isEmpty())
            f->txtDoctorID->setText(doctorId);
        return *f;
    }
    frmPostCharges& open(const SelectedPatient& p)
    {
        select(p);
        return open();
    }

    /// Opens the window as Pending Requests hands the patient picked over: the requests
    /// of `doctor` (his code as the ward sent it) in nurse-request mode, not shown.
    frmPostCharges& handOver(const QString& doctor, const QVector<charges::WardRequest>& requests,
                             const QString& doctorName = QString())
    {
        f = frmPostCharges::OpenHandOver({CurrentSelectedPatient(), doctor, doctorName, requests}, [](frmPostCharges&) {});
        if (!f)
            throw std::runtime_error("Post Charges did not open for the requests handed over");
        return *f;
    }
    /// A ward's request as the hand-over reads it.
    static charges::WardRequest wardRequest(const QString& requestNum, const QString& department, const QString& code,
                                            const QString& description, double quantity, double amount)
    {
        charges::WardRequest r;
        r.requestNum = requestNum;
        r.department = department;
        r.code = code;
        r.description = description;
        r.quantity = quantity;
        r.amount = data::Money::fromDouble(amount);
        r.withItems = QStringLiteral("Y");
        r.stat = QStringLiteral("N");
        return r;
    }

    FlexGrid* grid() const { return f->grdTable; }
    QString at(int row, int col) const { return grid()->TextMatrix(row, col); }
    /// Puts the editor on a cell, adding rows up to it as the engine does.
    void editAt(int row, int col)
    {
        while (grid()->Rows() <= row)
            grid()->AddItem(QString());
        grid()->setRow(row);
        grid()->setCol(col);
        f->Entry->PutTextBox();
    }
    /// Types into the editor (over what it holds) and presses Enter.
    void typeEnter(const QString& keys)
    {
        f->txtEntry->selectAll();
        QTest::keyClicks(f->txtEntry, keys);
        QTest::keyClick(f->txtEntry, Qt::Key_Return);
    }

    /// The window the test opened.
    frmPostCharges* f = nullptr;
    /// The attending doctor's code open() types; none unless a fixture sets it.
    QString doctorId;
};
