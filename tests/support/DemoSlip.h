#pragma once

#include "charges/posting/ChargePosting.h"

// A Post Charges slip header for the demo hospital's ward patient (DELA CRUZ, JOSE in
// 306, doctor 101), posted by the demo clerk.
inline posting::SlipHeader demoWardSlipHeader()
{
    posting::SlipHeader h;
    h.hospNum = QStringLiteral("00012345");
    h.idNum = QStringLiteral("26000123");
    h.room = QStringLiteral("306");
    h.doctorId = QStringLiteral("101");
    h.lastName = QStringLiteral("DELA CRUZ");
    h.firstName = QStringLiteral("JOSE");
    h.patientType = QStringLiteral("I");
    h.userId = QStringLiteral("1002");
    return h;
}
