#pragma once

/// True when the user works for a revenue. Otherwise tells the user that no revenue is
/// set (the user has no revenue with "Can Access") and answers false, so that a window
/// never runs with an empty revenue code.
bool RequireCurrentRevenue();
