/*
 * Holds the one Globals block, which ResetGlobals replaces with default values.
 */
#include "data/Globals.h"

Globals G;

void ResetGlobals() { G = Globals{}; }
