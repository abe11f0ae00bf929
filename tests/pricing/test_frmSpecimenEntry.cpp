#include "ui/FlexGrid.h"
#include "pricing/frmSpecimenEntry.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class SpecimenEntryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("INSERT INTO Build_File..tbCoLabSpecimen (SpecimenID, Specimen) VALUES "
                            "('01', 'WHOLE BLOOD'), ('02', 'SERUM'), ('04', 'URINE'), ('06', 'SPUTUM')"));
        // ONE has one specimen, THREE three (listed by name: SPUTUM, URINE, WHOLE BLOOD),
        // ORPHAN a link to a specimen the master does not know, NONE none.
        exec(QStringLiteral("INSERT INTO Build_File..tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES "
                            "('ONE', '02'), ('THREE', '01'), ('THREE', '04'), ('THREE', '06'), ('ORPHAN', '99')"));
        exec(QStringLiteral("INSERT INTO Build_File..tbCoLabExam (LabExamID, LabExam) VALUES ('THREE', 'COMPLETE BLOOD COUNT')"));
    }

    static void doubleClickRow(frmSpecimenEntry* f, int row)
    {
        FlexGrid* g = f->grdSpecimen;
        const QPoint p = g->visualItemRect(g->item(row, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    }
};

TEST_F(SpecimenEntryTest, OneSpecimenIsAnsweredWithoutTheWindow)
{
    EXPECT_EQ(ChooseLabSpecimen(QStringLiteral("ONE")), QStringLiteral("02"));
    EXPECT_EQ(dialogs->shownClasses(), QStringList());
    EXPECT_FALSE(Forms::isLoaded<frmSpecimenEntry>()); // a window of its own per question, gone after it
    // What the window holds for such an exam, had it been shown.
    auto loaded = [](const QString& exam) {
        auto f = Forms::open<frmSpecimenEntry>();
        f->setItemID(exam);
        f->LoadData();
        return f;
    };
    {
        auto f = loaded(QStringLiteral("ONE"));
        EXPECT_FALSE(f->Morethan1());
        EXPECT_EQ(f->txtSpecimen->text(), QStringLiteral("SERUM"));
        EXPECT_TRUE(f->txtSpecimen->isReadOnly());
        EXPECT_TRUE(f->grdSpecimen->isHidden());
    }

    // No specimen, an unknown exam and a quote in the code: blank, no window, no error.
    for (const QString& exam : {QStringLiteral("NONE"), QStringLiteral("O'NE"), QString()}) {
        EXPECT_EQ(ChooseLabSpecimen(exam), QString()) << exam.toStdString();
        EXPECT_EQ(loaded(exam)->txtSpecimen->text(), QString());
    }
    // A link without a name in the specimen master shows and answers its ID.
    EXPECT_EQ(ChooseLabSpecimen(QStringLiteral("ORPHAN")), QStringLiteral("99"));
    EXPECT_EQ(loaded(QStringLiteral("ORPHAN"))->txtSpecimen->text(), QStringLiteral("99"));
}

TEST_F(SpecimenEntryTest, SeveralSpecimensAreListedByNameAndTheDoubleClickedOneIsTheAnswer)
{
    dialogs->expect(QStringLiteral("frmSpecimenEntry"), [](QWidget* w) {
        auto* f = static_cast<frmSpecimenEntry*>(w);
        ASSERT_TRUE(f->Morethan1());
        ASSERT_FALSE(f->grdSpecimen->isHidden());
        EXPECT_FALSE(f->txtSpecimen->isReadOnly());
        // The window names the exam it asks for.
        EXPECT_EQ(f->lblExam->text(), QStringLiteral("For: THREE – COMPLETE BLOOD COUNT"));
        ASSERT_EQ(f->grdSpecimen->Rows(), 3);
        EXPECT_EQ(f->grdSpecimen->FixedRows(), 0);
        EXPECT_EQ(f->grdSpecimen->TextMatrix(0, 1), QStringLiteral("SPUTUM"));
        EXPECT_EQ(f->grdSpecimen->TextMatrix(1, 1), QStringLiteral("URINE"));
        EXPECT_EQ(f->grdSpecimen->TextMatrix(2, 1), QStringLiteral("WHOLE BLOOD"));
        EXPECT_EQ(f->grdSpecimen->ColWidth(0), 0);
        EXPECT_EQ(f->grdSpecimen->ColWidth(1), 3975);
        EXPECT_TRUE(f->grdSpecimen->isColumnHidden(0));

        doubleClickRow(f, 1);
        EXPECT_EQ(f->SelectedSpecimenID(), QStringLiteral("04"));
        EXPECT_EQ(f->txtSpecimen->text(), QStringLiteral("URINE"));
        EXPECT_TRUE(f->grdSpecimen->isHidden());
        EXPECT_TRUE(f->isVisible()); // stays open until Enter
        QTest::mouseClick(f->cmdEnter, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseLabSpecimen(QStringLiteral("THREE")), QStringLiteral("04"));
    processEvents();
    EXPECT_FALSE(Forms::isLoaded<frmSpecimenEntry>()); // unloaded after its modal use
}

TEST_F(SpecimenEntryTest, EnterWithoutAChoiceAnswersBlank)
{
    // A choice made for an earlier exam is not this exam's answer.
    dialogs->expect(QStringLiteral("frmSpecimenEntry"), [](QWidget* w) {
        auto* f = static_cast<frmSpecimenEntry*>(w);
        doubleClickRow(f, 0);
        f->cmdEnter_Click();
    });
    EXPECT_EQ(ChooseLabSpecimen(QStringLiteral("THREE")), QStringLiteral("06"));
    processEvents();
    dialogs->expect(QStringLiteral("frmSpecimenEntry"),
                    [](QWidget* w) { static_cast<frmSpecimenEntry*>(w)->cmdEnter_Click(); });
    EXPECT_EQ(ChooseLabSpecimen(QStringLiteral("THREE")), QString());
}

TEST_F(SpecimenEntryTest, ClearingTheBoxBringsTheListBackButKeepsTheChoice)
{
    dialogs->expect(QStringLiteral("frmSpecimenEntry"), [](QWidget* w) {
        auto* f = static_cast<frmSpecimenEntry*>(w);
        doubleClickRow(f, 2);
        EXPECT_EQ(f->SelectedSpecimenID(), QStringLiteral("01"));

        // The search button does nothing while a name stands in the box.
        f->cmdSearch_Click();
        EXPECT_TRUE(f->grdSpecimen->isHidden());

        f->grdSpecimen->setRow(2);
        QTest::keyClick(f->txtSpecimen, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f->txtSpecimen, Qt::Key_Backspace);
        EXPECT_FALSE(f->grdSpecimen->isHidden());
        EXPECT_EQ(f->grdSpecimen->Row(), 0);
        EXPECT_EQ(f->SelectedSpecimenID(), QStringLiteral("01")) << "editing the box is not a choice";

        f->txtSpecimen->setText(QStringLiteral("   "));
        f->grdSpecimen->setVisible(false);
        f->cmdSearch_Click(); // blanks count as empty
        EXPECT_FALSE(f->grdSpecimen->isHidden());
        f->cmdEnter_Click();
    });
    EXPECT_EQ(ChooseLabSpecimen(QStringLiteral("THREE")), QStringLiteral("01"));
}

TEST_F(SpecimenEntryTest, TheKeyboardChoosesASpecimenWithEnterOrSpace)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(int(key));
        dialogs->expect(QStringLiteral("frmSpecimenEntry"), [key](QWidget* w) {
            auto* f = static_cast<frmSpecimenEntry*>(w);
            f->grdSpecimen->setFocus();
            QTest::keyClick(f->grdSpecimen, Qt::Key_Home);
            QTest::keyClick(f->grdSpecimen, Qt::Key_Down); // SPUTUM, then URINE
            ASSERT_EQ(f->grdSpecimen->Row(), 1);
            QTest::keyClick(f->grdSpecimen, key);
            EXPECT_EQ(f->SelectedSpecimenID(), QStringLiteral("04"));
            EXPECT_EQ(f->txtSpecimen->text(), QStringLiteral("URINE"));
            EXPECT_TRUE(f->grdSpecimen->isHidden());
            EXPECT_FALSE(f->isUnloading()) << "the choice is not the close";
            // Enter once more closes the window on the choice.
            ASSERT_EQ(f->focusWidget(), f->cmdEnter);
            QTest::keyClick(f->cmdEnter, Qt::Key_Return);
            EXPECT_TRUE(f->isUnloading());
        });
        EXPECT_EQ(ChooseLabSpecimen(QStringLiteral("THREE")), QStringLiteral("04"));
        processEvents();
    }
}

// The pick hides the list, as it should, but the window keeps its shape: the heading
// strip does not swell into the list's room.
TEST_F(SpecimenEntryTest, APickKeepsTheWindowsShape)
{
    auto f = Forms::open<frmSpecimenEntry>();
    f->setItemID(QStringLiteral("THREE"));
    f->LoadData();
    f->show();
    processEvents();
    const int strip = f->Picture1->height();
    const QRect list = f->grdSpecimen->geometry();
    doubleClickRow(f.get(), 1);
    processEvents();
    EXPECT_TRUE(f->grdSpecimen->isHidden());
    EXPECT_EQ(f->Picture1->height(), strip);
    f->cmdSearch_Click();
    f->txtSpecimen->clear();
    processEvents();
    EXPECT_EQ(f->grdSpecimen->geometry(), list);
}
