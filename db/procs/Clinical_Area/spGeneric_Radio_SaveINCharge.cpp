// Clinical_Area..spGeneric_Radio_SaveINCharge: a charged radiology or centre-for-women
// exam of an in-patient (exam type 1 CT, 2 x-ray, 3 ultrasound, 6 centre for
// women; ID number, exam, quantity, amount, hospital number, doctor, user, slip, room,
// revenue): the department's request and the patient's bill line, which these
// departments write themselves (the save sends them no charging line).
#include "db/procs/support/RadiologyCharge.h"
#include "db/StandIns.h"

void register_spGeneric_Radio_SaveINCharge()
{
    StandIns::addProc(QStringLiteral("Clinical_Area..spGeneric_Radio_SaveINCharge"),
                      [](Connection& c, const QVariantList& a) {
                          saveRadiologyCharge(c, a, QStringLiteral("I"));
                          return Recordset();
                      });
}
