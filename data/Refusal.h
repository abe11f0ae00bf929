#pragma once

#include <QString>
#include <optional>

namespace data {

/// Why a save stored nothing, found before anything was written: what the user reads
/// and where the window puts the focus so that the user can mend it. Saves return it;
/// the window shows it (ui::showRefusal).
struct Refusal {
    QString message;
    /// The control the user corrects, by its name in the window ("txtSname",
    /// "grdTable"); empty when no one control is at fault.
    QString focus;
    /// The grid row the message is about (with the grid as `focus`); 0 for none.
    int gridRow = 0;
    /// The column of that row the message is about (its quantity, say); 0 for the row
    /// as a whole. The editor goes to that cell where the row lets it be changed there.
    int gridCol = 0;
    /// The message's icon (vbCritical, vbExclamation, …) where the check says how grave
    /// the refusal is; unset, the window's own.
    std::optional<int> icon;
    /// The message's title where the check names one ("" for the program's own, as a
    /// message that has no title of its own); unset, the window's own.
    std::optional<QString> title;
};

} // namespace data
