#pragma once

#include "results/ResultWindow.h"
#include "results/rules/DentalResult.h"

#include <array>
#include <map>

class QCheckBox;
class QTabWidget;

/// The dental chart: the result window of every exam that has none of its own. Four
/// yearly tooth charts ("Date of Examination 1"), six oral-health examinations ("Date of
/// Examination 2") and the medical history, loaded from and saved to the hospital's
/// dental record with the result bookkeeping, in one transaction.
///
/// Its record's boxes are control arrays whose elements are those of the dental
/// record's mapping table (`dental::record()`), from which the window builds
/// them; each is named as the array and its element, e.g. "Text2(42)", "Check1(107)".
/// The window is set up afresh for every exam the work list hands it: a new result
/// ("NEW") starts blank, a stored one is loaded by the exam's own hospital number, ID
/// number and result number.
class frmDentalResultEntry : public results::ResultWindow {
    Q_OBJECT
public:
    explicit frmDentalResultEntry(QWidget* parent = nullptr);

    void openExam(const results::ResultExam& exam) override;

    /// The record as its boxes hold it, in the mapping table's order.
    results::DentalValues recordValues() const;
    /// Puts values into the record's boxes (the load's, or a test's).
    void showRecord(const results::DentalValues& values);

    /// The box of a text or date element of the record, or the check box of a flag.
    QLineEdit* textBox(dental::Array array, int element) const;

    // "Hospital Info" beside the frame's boxes; "Transaction Info".
    QLineEdit* txtDoctorName;
    QLineEdit* txtAttendingDr;
    QLineEdit* txtRevenueid;
    QLineEdit* txtCaseNum;
    /// Element 84 of `txtItemID`, under the buttons (the frame's `txtItemID` is element
    /// 0, hidden). The user may type into it: the record keeps what it holds, while the
    /// bookkeeping books the exam the work list handed.
    QLineEdit* txtItemID84;
    QGroupBox* fraLegend;
    QTabWidget* SSTab1;
    // The record.
    std::array<QLineEdit*, 84> Text1{};
    std::array<QLineEdit*, 84> Text2{};
    std::array<QLineEdit*, 84> Text3{};
    std::array<QLineEdit*, 84> Text4{};
    std::array<QLineEdit*, 102> Text5{}; ///< elements 90 to 95 do not exist
    std::array<QCheckBox*, 137> Check1{};
    std::array<QLineEdit*, 10> txtDate1{};
    std::array<QLabel*, 50> Label49{};
    std::array<QLabel*, 208> Label50{};
    // Buttons: "Save Only" and "Save and Print" are the frame's save buttons.
    QPushButton* cmdPrintOnly;
    QPushButton* cmdPrintSave;
    QPushButton* cmdSaveOnly;

protected:
    void clearResult() override;
    bool loadResult(const QString& resultId) override;
    void lockResult(bool locked) override;
    std::optional<data::Refusal> checkResult() override;
    QString saveResult(const results::ResultHeader& header) override;
    void printResult(const QString& resultId) override;
    QWidget* firstEntry() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLegend();
    QWidget* buildCharts();
    QWidget* buildExaminations();
    QWidget* buildHistory();
    QLineEdit* recordBox(QWidget* parent, const QString& name, int widthTwips);
    QLineEdit* dateBox(QWidget* parent, int element);
    QCheckBox* flagBox(QWidget* parent, int element, const QString& caption);
    std::array<QLineEdit*, 84>& chartArray(dental::Array array);
    void wireRecord();

    /// A stored date that fits no date box, by element: sent back as stored while its box
    /// is left alone.
    std::map<int, QString> m_keptDates;
    bool m_showing = false;
};
