#pragma once

/// Stand-ins of the rights procedures (saving menu and revenue rights) and of the
/// employee-name function.
void registerRightsProcs();
