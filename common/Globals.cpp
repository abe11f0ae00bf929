/*
 * Holds the one program-wide Globals value, G, and resets it to defaults.
 */
#include "common/Globals.h"

Globals G;

// Assigning a fresh Globals{} puts every field back to its default.
void ResetGlobals() { G = Globals{}; }
