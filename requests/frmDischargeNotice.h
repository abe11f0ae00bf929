#pragma once

#include "ui/Forms.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;

/// "Discharge Notice": the current revenue's discharge notices (cleared ones with the
/// "clear" picture, the others "open"), from which the user picks the notice whose
/// patient the department clears. A patient with requests still pending in the revenue
/// is refused, and the list stays open. Modal; while it is open the main window's
/// notice poll is off and its character silent (`noticePoll`).
class frmDischargeNotice : public Form {
    Q_OBJECT
public:
    /// What the list answers when it has closed.
    struct Choice {
        bool Valid = false;
        QString IdNum;
    };
    /// Shows the list modally over `owner`; `noticePoll(false)` when it loads (the
    /// main window stops its poll and hides its character), `noticePoll(true)` when it
    /// unloads, however it closes.
    static Choice Ask(QWidget* owner, const std::function<void(bool on)>& noticePoll = {});

    explicit frmDischargeNotice(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    /// The admission still has requests pending in the current revenue.
    bool CheckPending(const QString& IdNum);

    QString IdNum;
    bool Valid = false;

    QLabel* lblTitle;
    QTreeWidget* lvwRequest;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;
    QLabel* imgClear;
    QLabel* imgOpen;

public Q_SLOTS:
    void cmdSelect_Click();
    void cmdClose_Click();
    void lvwRequest_DblClick();

private:
    std::function<void(bool)> m_noticePoll;
    std::shared_ptr<Choice> m_answer;
};
