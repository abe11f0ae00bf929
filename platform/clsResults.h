#pragma once

/// The nurse-results component. Start-up creates it and keeps it for the run; no
/// window calls it.
class clsResults {
};
