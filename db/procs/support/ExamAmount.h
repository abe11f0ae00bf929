#pragma once

#include "data/Recordset.h"

#include <QVariantList>

class Connection;

namespace standins {
/// What the hospital's exam amount procedures answer for (department code, room class
/// letter, exam code): one row, `Code` and `Amount`, the exam's rate of that class in
/// the department's catalogue (a null rate stays null); no row for a department without
/// a catalogue, a class other than A to J, or a code the catalogue lacks.
Recordset examAmount(Connection& c, const QVariantList& args);
}
