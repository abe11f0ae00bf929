/*
 * Checks whether a doctor code exists in the doctor master through the current connection, and
 * builds a fee line's description from a doctor's names.
 */
#include "data/Doctors.h"

#include "data/Connection.h"

bool DoctorExists(const QString& doctorId)
{
    return CurrentConnection()
        .scalar(QStringLiteral("SELECT DoctorID FROM Build_File..tbCoDoctor WHERE DoctorID = ?"), {doctorId})
        .isValid();
}

QString data::doctorFeeLine(const QString& lastName, const QString& firstName)
{
    return QStringLiteral("(PF) DR. ") + lastName + QStringLiteral(", ") + firstName;
}
