#pragma once

#include "requests/rules/RequestEntryPolicy.h"
#include "patients/windows/PatientWindow.h"

#include <array>
#include <memory>
#include <optional>

class FlexGrid;
class GridEntryEngine;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGridRows;
}
namespace requests {
class OrderSheet;
}

/// Typed order entry: the exams of one department ordered by typing their codes into a
/// grid (laboratory, x-ray and ultrasound exams the request window's lists do not show,
/// magnetic resonance, the centre for women and every other department without a pick
/// window). Each row is looked up, priced by the patient's rate class, checked, given
/// its request details and, where the exam allows, a quantity; Accept puts the rows and
/// the laboratory profiles' members onto the order sheet it was handed.
///
/// Opened per use over its request window (`ShowTypedEntry`), modal; Accept and Exit
/// unload it, so every opening starts with an empty grid. It is for the patient of the
/// order sheet it was handed; the orders typed and not accepted are its unsaved work,
/// which Exit, Esc and the close box ask about before they drop it.
class frmRequest : public patients::PatientWindow {
    Q_OBJECT
public:
    frmRequest();
    ~frmRequest() override;

    /// The order sheet the rows go to (the request window's), and its patient the
    /// window's; set before the load.
    void setOrderSheet(requests::OrderSheet* sheet);
    /// The department whose exams are ordered; set before the load.
    QString Department() const { return m_department; }
    void setDepartment(const QString& department) { m_department = department; }

    void Form_Load() override;

    QGroupBox* fraReq;
    FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QGroupBox* fraMessage;
    QLabel* lblMessage;
    /// Under the grid: why a cell the cursor was moved to takes no typing.
    QLabel* lblEntryStatus;
    QLineEdit* txtDept;          // hidden: the department code
    FlexGrid* mshflexProfileList; // hidden: the members of the profiles typed here
    std::array<QPushButton*, 3> cmdOption{}; // 0 "&Accept", 1 "&Exit", 2 "&Delete"

    GridEntryEngine* Entry = nullptr;
    requests::RequestEntryPolicy* rules() const { return m_rules; }

public Q_SLOTS:
    void cmdOption_Click(int index);
    /// Every key typed into the entry box: the apostrophe never goes in.
    void txtEntry_KeyPress(int& keyAscii);
    /// Esc on the window (not over a cell typed into): leaves as Exit does, asking first
    /// (default No) when orders are typed that Accept would hand over.
    void Escape();

protected:
    /// The question before typed orders are dropped, in this window's words: they are
    /// not saved here but accepted into the request window.
    bool confirmDiscard() override;

private:
    void wireEvents();
    void setPrompt(int col);
    /// Puts the rows and the profiles onto the order sheet.
    void Accept();
    std::optional<requests::FoundExam> findExam(const QString& department, const QString& typed) const;

    requests::OrderSheet* m_sheet = nullptr;
    QString m_department;
    requests::RequestEntryPolicy* m_rules = nullptr;
    std::unique_ptr<ui::FlexGridRows> m_profiles;
};

/// Shows typed order entry for the department over `owner` (the request window),
/// modally; the rows accepted are on the sheet when it returns.
void ShowTypedEntry(QWidget* owner, requests::OrderSheet& sheet, const QString& caption, const QString& department);
