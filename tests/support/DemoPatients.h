#pragma once

#include "data/Globals.h"

// The demo hospital's patients as the main window's patient list picks them.

/// In-patient in 306: a company account with agreed rates, PHIC-valid.
inline const SelectedPatient kDelaCruz{QStringLiteral("00012345"), QStringLiteral("26000123"),
                                       QStringLiteral("DELA CRUZ, JOSE"), QStringLiteral("I")};
/// In-patient in 306 on a personal account.
inline const SelectedPatient kDelaPaz{QStringLiteral("00012499"), QStringLiteral("26000205"),
                                      QStringLiteral("DELA PAZ, ISABEL"), QStringLiteral("I")};
/// In-patient in 401 on a company account.
inline const SelectedPatient kGarcia{QStringLiteral("00012402"), QStringLiteral("26000152"),
                                     QStringLiteral("GARCIA, ELENA"), QStringLiteral("I")};
/// An out-patient visit of the day.
inline const SelectedPatient kNavarro{QStringLiteral("00012500"), QStringLiteral("26004001B"),
                                      QStringLiteral("NAVARRO, GRACE"), QStringLiteral("O")};
/// Another out-patient visit of the day.
inline const SelectedPatient kSoriano{QStringLiteral("00012541"), QStringLiteral("26004005B"),
                                      QStringLiteral("SORIANO, LIZA"), QStringLiteral("O")};
