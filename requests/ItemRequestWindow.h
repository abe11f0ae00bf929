// Holds what frmPHEntry and frmCSEntry share: the medicine and supply request window.
#pragma once

#include "patients/windows/PatientWindow.h"
#include "requests/rules/ItemRequestEntry.h"

#include <array>

class FlexGrid;
class GridEntryEngine;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace requests {

/// A ward request of medicines or supplies for one patient: the request grid, its
/// floating entry box and prompt, and the buttons Save, Cancel and Delete. Save sends
/// every complete row to the nurse log book in one transaction and closes the window.
/// The medicine and the supply windows are this one frame, each configured by its
/// `ItemRequestKind`.
class ItemRequestWindow : public patients::PatientWindow {
    Q_OBJECT
public:
    const ItemRequestKind& kind() const { return m_kind; }
    void Form_Load() override;

    FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QLabel* lblMessage;
    /// Under the grid: why a cell the cursor was moved to takes no typing.
    QLabel* lblEntryStatus;
    /// The patient's name and ID number above the grid.
    QLabel* lblPatient;
    /// The frame around the grid ("Item List" in the supply window; untitled otherwise).
    QGroupBox* fmeItemList;
    std::array<QPushButton*, 3> cmdMedOption{}; // 0 "&Save", 1 "&Cancel", 2 "&Delete"

    GridEntryEngine* Entry = nullptr;
    ItemRequestPolicy* rules() const { return m_rules; }

public Q_SLOTS:
    void cmdMedOption_Click(int index);
    void txtEntry_KeyPress(int& keyAscii);

protected:
    explicit ItemRequestWindow(const ItemRequestKind& kind);

private:
    void wireEvents();
    void setPrompt(int col);
    void save();

    const ItemRequestKind& m_kind;
    ItemRequestPolicy* m_rules = nullptr;
};

/// Opens the window of class `W` for the patient, modal over `owner`, loaded afresh.
template <class W>
void showItemRequest(const SelectedPatient& patient, QWidget* owner)
{
    W& w = patients::PatientWindow::openFresh<W>(patient);
    w.Show(true, owner);
}

} // namespace requests
