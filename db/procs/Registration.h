#pragma once

/// Registers the C++ stand-ins of every database (one source file per database and
/// subject under db/procs/).
void registerProcStandIns();
