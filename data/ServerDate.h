#pragma once

#include <QDateTime>

/// Reads the server clock and answers it.
QDateTime GetServerDate();
/// Reads the server clock for report periods, falling back to the workstation's date
/// when the server does not answer.
QDateTime LoadCurrentDate();
