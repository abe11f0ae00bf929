#pragma once

/// Makes the C library load the computer's time zone once instead of looking at the
/// zone file again at every local-time conversion (it does so while TZ is unset), which
/// a report of thousands of dated lines pays for line by line. Call before anything
/// converts a time; an explicit TZ is left as it is.
void LoadTimeZoneOnce();
