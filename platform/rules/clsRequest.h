#pragma once

#include "data/Recordset.h"

#include <QString>

class Connection;

/// The nurse requests component: a patient's ward requests as the request window's
/// history lists them. It works on the run's one connection, handed to each call.
class clsRequest {
public:
    /// The patient's requests of one kind, oldest first: "1" processed (charged by the
    /// department, no result yet), "2" pending (waiting in the department), "3" exams
    /// with a result. Fields: "ITEM DESCRIPTION", "QTY", "DEPT", "REQUEST DATE/TIME",
    /// "Code", "REQUESTED BY", "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME",
    /// "RESULT BY", "remarks", and for the pending kind the request's number last.
    /// Dates come as text ("mm/dd/yyyy hh:mm AM/PM"), users by name where the employee
    /// file knows them. Any other kind answers no rows.
    Recordset GetRequests(Connection& c, const QString& idNum, const QString& kind) const;
};
