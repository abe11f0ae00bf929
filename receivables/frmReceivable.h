#pragma once

#include "ui/Forms.h"

#include <array>
#include <memory>

class QGroupBox;
class SideConnection;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmReceivableEntry;
namespace ui {
class ListGrid;
}

/// The receivables list ("Receivable List"): the department finds a patient on the
/// hospital's receivables list by last name or ID number and double-clicks the patient
/// to post charges in the receivable charge window. Opened modeless by the main
/// window's "Receivables"; one program-wide instance that stays open while the clerk
/// works. The list searches again after each Save/Print of the charge window
/// (`SaveEnded`), with its text and option of then.
class frmReceivable : public Form {
    Q_OBJECT
public:
    explicit frmReceivable(QWidget* parent = nullptr);

    /// Runs the search with the option chosen and refills the list (`ReceivableList`).
    /// Callers pass the search box's text.
    void ReceivableList(const QString& searchText);

    // ---- Controls, as the system names them ----
    QGroupBox* fraSearch;
    std::array<QRadioButton*, 2> Option1{};
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    ui::ListGrid* mshflexList;
    std::array<QPushButton*, 2> cmdMedOption{}; // index 1 "&Cancel"; index 0 unused

Q_SIGNALS:
    /// A patient was double-clicked and the charge window made ready for that patient:
    /// the opener shows it (the main window as one of its children).
    void ChargeWindowOpened(frmReceivableEntry* window);

public Q_SLOTS:
    void cmdSearch_Click();
    void txtSearch_KeyPress(int& keyAscii);
    void Option1_Click(int index);
    /// Opens the charge window for the patient of the row double-clicked; a double-click
    /// on the caption row or an empty row opens nothing.
    void mshflexList_DblClick();
    void cmdMedOption_Click(int index);
    /// The charge window's Save/Print has ended: the list searched again as it stands.
    void searchAgain();

private:
    /// Searches again after every Save/Print of the charge window, once however often
    /// the window is opened from here (or was open before the list).
    void followSaves(frmReceivableEntry* entry);
    // The list reads its rows through a connection of its own beside the program's
    // (kept from search to search).
    std::shared_ptr<SideConnection> m_reader;
    // The last press on an option was a key (Space, an arrow), not the mouse.
    bool m_optionByKeyboard = false;
    friend class ReceivableOptionKeys;
    void wireEvents();
    void setUpList();
    void layOutList();
};
