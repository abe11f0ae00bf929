#pragma once

#include "charges/frame/ChargeWindow.h"

#include <memory>

namespace receivables {
class ReceivableEntry;
}

/// The receivable charge window ("ReceivableEntry"): charges for a patient picked from
/// the receivables list, typed into the 17-column charge grid through the charge grids'
/// one grid-entry engine (`Entry`), configured with the receivable rules
/// (`receivables::ReceivableEntry`, plugged into the charge grid's row rules), and
/// posted, listed, reprinted and cancelled through the charge posting.
///
/// A patient window: opened for the patient the list handed over, it keeps that
/// patient through its save, its reload and its slip, whoever is double-clicked in the
/// list meanwhile. It prices and posts by its own copies of the patient's type, rate
/// class and company account, read when it loads; it never takes part in a ward's
/// nurse request handed to Post Charges.
class frmReceivableEntry : public charges::ChargeWindow {
    Q_OBJECT
public:
    explicit frmReceivableEntry(QWidget* parent = nullptr);
    ~frmReceivableEntry() override;

    /// The window for the patient the receivables list hands over (`receivables::handOver`):
    /// the open one as it stands for that patient, loaded afresh otherwise; refused,
    /// with a message, while it holds charges not saved for another patient, and when
    /// the patient's record is not found.
    static frmReceivableEntry* OpenForHandedOverPatient(const SelectedPatient& patient);

    void Form_Load() override;

    // ---- Public members ----
    /// The entry total into `txtGross`.
    void GetTotalCharges() { Charge->ComputeGross(); }
    /// Posts the grid under one new slip number; false after a refusal (told, nothing
    /// written). A database error rolls the save back and reaches the caller.
    bool SaveCharges() override { return postGrid(true).has_value(); }

    /// The receivable rules plugged into `Charge`.
    std::unique_ptr<receivables::ReceivableEntry> Rules;

public Q_SLOTS:
    void txtEntry_KeyPress(int& keyAscii) { Entry->txtEntry_KeyPress(keyAscii); }
    void cmdPackages_Click();

private:
    void wireEvents();
};
