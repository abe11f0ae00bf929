#pragma once

#include "patients/windows/PatientWindow.h"

#include <array>
#include <memory>

class FlexGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace ui {
class CheckList;
class FlexGridRows;
}
namespace requests {
class OrderSheet;
class PickWindow;
struct ListPick;
struct MoreButton;
}
class PatientRecord;

/// The ward's exam request window: a nurse ticks a patient's exams in the lists of the
/// ward catalogues (or in the department pick windows, or types them in typed order
/// entry), collects them on its order sheet, which its orders and profile grids show,
/// and sends them; the second tab shows the patient's request history. Opened by the
/// patient search list for one patient, whom it keeps for its whole life; it loads the
/// patient, the history and the patient's notes again whenever it becomes the active
/// window.
class frmFinal : public patients::PatientWindow, public patients::HeaderBoxes {
    Q_OBJECT
public:
    frmFinal();
    ~frmFinal() override;

    void Form_Load() override;
    bool isUncommitted() const override;

    // The header is `HeaderBoxes`'; its doctor box and patient frame carry this
    // window's names, "txtAttendingDr" and "frame3".

    QTabWidget* SSTab1;
    // "Send Request".
    QGroupBox* fraCommonExams;
    ui::CheckList* lstListLaboratory;
    ui::CheckList* lstListXray;
    ui::CheckList* lstListUltra;
    ui::CheckList* lstListOthers;
    QPushButton* cmdLabMore;
    QPushButton* cmdXrayMore;
    QPushButton* cmdUltraMore;
    FlexGrid* mshflexOrders;
    FlexGrid* mshflexProfileList;
    QLabel* lblTotalRequests;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdExit;
    QFrame* pctMeter;
    QProgressBar* ProgressBarMeter;
    QLabel* lblMeter;
    // "Activity Requests": processed, pending, with results.
    std::array<QLabel*, 3> imgRequest{};
    std::array<FlexGrid*, 3> mshflexProcessed{};

    /// The order sheet: the patient as the header shows him, the orders and profile rows
    /// (these two grids), the request details' codes. The pickers are handed it.
    requests::OrderSheet& sheet() const { return *m_sheet; }

    /// The list an order row names (this window's four, or a loaded pick window's);
    /// nullptr for a name that is no list or a pick window not loaded.
    ui::CheckList* examList(const QString& listName);
    /// The pick window of a pick list (loaded hidden, its list read, when it is not), its
    /// picks going onto this window's sheet; nullptr for a name that is no pick list.
    requests::PickWindow* pickWindow(const QString& listName);

    /// Typed order entry for a department, with its caption, onto the sheet.
    void openTypedEntry(const QString& caption, const QString& department);

    /// The last exam clicked in the laboratory, x-ray or ultrasound list: its code and
    /// its item's text.
    QString SelectedExamCode;
    QString SelectedItemText;

public Q_SLOTS:
    /// Starts over: the request details back to none, both grids emptied, every list
    /// filled afresh from its catalogue (so no tick is left), a loaded pick window's too.
    void Form_Initialize();
    /// The window became the active one: its patient is loaded again.
    void Form_Activate();
    /// Loads the patient's header, type and room class, the history and the notes.
    void LoadRequestPatient();
    /// Lays out and fills the three history grids.
    void Get_CanPenProc();
    void cmdExit_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void mshflexOrders_DblClick();
    /// The orders count beside "Total Requests:".
    void CountRequests();
    void mshflexProcessed_DblClick(int index);
    void cmdLabMore_Click();
    void cmdUltraMore_Click();
    void cmdXrayMore_Click();
    void lstListLaboratory_Click(int index);
    void lstListXray_Click(int index);
    void lstListUltra_Click(int index);
    void lstListOthers_Click(int index);

    /// Shown for the first time: centred on the screen, and no larger than it.
    void setVisible(bool visible) override;

protected:
    void showPatient(const patients::PatientHeader& h) override;
    bool event(QEvent* e) override;

private:
    void buildSendTab(QWidget* tab);
    void buildHistoryTab(QWidget* tab);
    void wireEvents();
    void layOutOrders();
    void fillHistory(int grid);
    /// Sending and picking work only for a patient whose admission or visit was found.
    void enableOrdering(bool on);
    void notYet(const QString& what);
    /// The patient's admission or visit as billing holds it now.
    const PatientRecord& refreshedRecord();
    void pickFromList(const requests::ListPick& pick, ui::CheckList* list, int index);
    void moreClick(const requests::MoreButton& button);
    /// Takes the tick off the Other Departments item of this text (trimmed), as a pick
    /// window's "&Close" leaves it.
    void uncheckOtherDepartment(const QString& item);
    /// Starts over after a send: the pick windows that keep no ticks unloaded, the
    /// grids emptied and the lists refilled.
    void resetAfterSend();

    bool m_loading = false;
    std::unique_ptr<ui::FlexGridRows> m_orderRows;
    std::unique_ptr<ui::FlexGridRows> m_profileRows;
    // Shared with the pick windows only as weak references: one that outlives this
    // window orders nowhere.
    std::shared_ptr<requests::OrderSheet> m_sheet;
    bool m_placed = false;
};
