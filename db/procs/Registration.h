#pragma once

/// Registers every stand-in written in C++ (db/procs/<Database>/<procedure>.cpp); the
/// ones written in SQL (<procedure>.sql beside them) are found by their file names.
void registerProcStandIns();
