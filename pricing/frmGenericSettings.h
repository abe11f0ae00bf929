#pragma once

#include "pricing/rules/modMarkupSettings.h"
#include "ui/Forms.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;

/// The department's mark-up rates ("Rates"): whether the stat, holiday, after-five and
/// weekend mark-ups are allowed, their percentages and those of their combinations, the
/// maximum rate and the weekend window. Opened modally from the main window's Module
/// Setting command; it loads the stored settings at each opening and closes itself
/// after a save or on Exit.
///
/// Each check box's rule runs when its state changes, by a click or by the dialog
/// itself, and sees only the boxes set before it: the combination boxes follow the
/// check boxes in the order they were set.
class frmGenericSettings : public Form {
    Q_OBJECT
public:
    explicit frmGenericSettings(QWidget* parent = nullptr);

    void Form_Load() override;

    /// The flags of the last ValidateRates: "1" or "0".
    QString StatRateFlag() const { return m_statRateFlag; }
    QString HolidayRateFlag() const { return m_holidayRateFlag; }
    QString AfterFiveRateFlag() const { return m_afterFiveRateFlag; }
    QString WeekendRateFlag() const { return m_weekendRateFlag; }
    /// The remembered weekend window ("HH:MM:SS"): the stored one on loading, then what
    /// the weekend box's OK took.
    QString WeekendStartText() const { return m_weekendStartText; }
    QString WeekendEndText() const { return m_weekendEndText; }

    /// The rate box of a RateBox.
    QLineEdit* rateBox(pricing::RateBox box) const;

    QLabel* lblTitle;
    QTabWidget* tabSettings;
    QWidget* tabRates;
    QWidget* tabProgram;

    QGroupBox* fraGeneric;
    QCheckBox* chkStatRate;
    QCheckBox* chkHolidayRate;
    QCheckBox* chkAfterFivePmRate;
    QCheckBox* chkWeekendRate;
    QLineEdit* txtStatRate;
    QLineEdit* txtHolidayRate;
    QLineEdit* txtAfterFivePmRate;
    QLineEdit* txtWeekendRate;

    QGroupBox* fraCombinations;
    QLineEdit* txtHolidayWeekend;
    QLineEdit* txtHolidayAfterFive;
    QLineEdit* txtStatWeekend;
    QLineEdit* txtStatAfterFive;
    QLineEdit* txtAfterFiveWeekend;
    QLineEdit* txtMaximumRate;
    QLabel* lblNote;

    QFrame* picWeekendSetting;
    QTimeEdit* dtStartTime;
    QTimeEdit* dtEndTime;
    QPushButton* cmdOk;

    QGroupBox* fraProgram;
    QCheckBox* chkOnHand;

    QPushButton* cmdClear;
    QPushButton* cmdSave;
    QPushButton* cmdExit;

public Q_SLOTS:
    void chkStatRate_Click();
    void chkHolidayRate_Click();
    void chkAfterFivePmRate_Click();
    void chkWeekendRate_Click();
    void cmdOk_Click();
    void cmdClear_Click();
    void cmdSave_Click();
    void cmdExit_Click();

    void txtStatRate_KeyPress(int& keyAscii);
    void txtHolidayRate_KeyPress(int& keyAscii);
    void txtAfterFivePmRate_KeyPress(int& keyAscii);
    void txtWeekendRate_KeyPress(int& keyAscii);
    void txtHolidayWeekend_KeyPress(int& keyAscii);
    void txtHolidayAfterFive_KeyPress(int& keyAscii);
    void txtStatWeekend_KeyPress(int& keyAscii);
    void txtStatAfterFive_KeyPress(int& keyAscii);
    void txtAfterFiveWeekend_KeyPress(int& keyAscii);
    void txtMaximumRate_KeyPress(int& keyAscii);

private:
    void wireEvents();
    // The constructor's parts, in the order it builds them.
    void buildHeading();
    void buildRates();
    void buildWeekendSetting();
    void buildProgramSettings();
    QHBoxLayout* buildButtons();
    bool ValidateRates();
    void setWeekendPickers();
    pricing::RateEntry rateEntry() const;

    QString m_statRateFlag;
    QString m_holidayRateFlag;
    QString m_afterFiveRateFlag;
    QString m_weekendRateFlag;
    QString m_weekendStartText;
    QString m_weekendEndText;
};
