#pragma once

/// Registers the stand-in of BILLING..spAssess_Revoke.
void registerSpAssessRevoke();
