#pragma once

#include "results/ResultWindow.h"
#include "results/rules/EarCareResult.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

/// "Ear Care Result Entry": the result of an otoacoustic emission (OAE) hearing
/// screening, PASS or REFER for each ear of a first and a second test, with a comment,
/// the reading doctor and the audiometrist; saved with the ear-care bookkeeping and
/// printed as the OAE slip (OAEResults.rpt). A new result records the first test; a
/// stored one opens locked until "Edit", which lets the second test be chosen.
class frmEarCareResult : public results::ResultWindow {
    Q_OBJECT
public:
    explicit frmEarCareResult(QWidget* parent = nullptr);

    QGroupBox* fraTest;
    QRadioButton* optFirstTest;
    QRadioButton* optSecondTest;
    QGroupBox* fraRight1;
    QRadioButton* optRight1;
    QRadioButton* optRight2;
    QGroupBox* fraLeft1;
    QRadioButton* optLeft1;
    QRadioButton* optLeft2;
    QGroupBox* fraRight2;
    QRadioButton* optRight3;
    QRadioButton* optRight4;
    QGroupBox* fraLeft2;
    QRadioButton* optLeft3;
    QRadioButton* optLeft4;
    QLineEdit* txtComment;

    /// The four PASS flags ("1"/"0") and the test number ("1"/"2") from the options.
    QString FirstRightEar, SecondRightEar, FirstLeftEar, SecondLeftEar, OaeTestNumber;
    void ReadOaeOptions();
    void ApplyTestSelection();

public Q_SLOTS:
    void optFirstTest_Click();
    void optSecondTest_Click();

protected:
    void clearResult() override;
    bool loadResult(const QString& resultId) override;
    void lockResult(bool locked) override;
    void editResult() override;
    std::optional<data::Refusal> checkResult() override;
    QString saveResult(const results::ResultHeader& header) override;
    void printResult(const QString& resultId) override;
    void staffPicked() override;

private:
    results::OaeResult typedResult() const;
    void choose(QRadioButton* pass, QRadioButton* refer, const results::EarFlag& flag);
    /// Opens the ear frames of the chosen test and closes the other test's, leaving the
    /// options as they are.
    void enableChosenTest();
};
