#pragma once

#include "db/EmbeddedDatabase.h"
#include "ui/ProgressWait.h"

#include <QString>
#include <functional>

/// The whole-file check as the user waits for it: what it does, in its own figures.
namespace FileCheckWait {

/// The window's text: `why` (a sentence of why the user waits), then how far the check
/// has come ("Reading every page: 812,345 of 1,890,000 pages.", "Comparing each table
/// with its indexes: table 14 of 85.", "Upgrading it for this version of Brevanta:
/// step 2 of 3.").
ui::WaitState state(const QString& why, const EmbeddedDb::CheckProgress& progress);

/// Waits for a running check, showing it with `why`.
void wait(const QString& why, const std::function<bool()>& running,
          const std::function<EmbeddedDb::CheckProgress()>& progress);

/// The title of the window.
QString title();

}
