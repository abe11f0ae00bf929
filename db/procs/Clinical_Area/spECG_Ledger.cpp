#include "db/StandIns.h"

namespace {

// Clinical_Area..spECG_Ledger (patient type, ID number, user): prepares the patient's
// ECG ledger for the user who prints it. The user's earlier lines are removed; every ECG
// request of the admission ("I") or visit (any other type) becomes a line, in the order
// the requests were made, with the exam, the requesting doctor and, once the report is
// saved, its result date and reading cardiologist. ECGLedger.rpt reads the user's lines.
Recordset ledger(Connection& c, const QVariantList& args)
{
    using StandIns::arg;
    const QString user = arg(args, 2);
    c.Execute(QStringLiteral("DELETE FROM Clinical_Area..tbECGLedgerPrint WHERE UserID = ?"), {user});
    c.Execute(QStringLiteral(
                  "INSERT INTO Clinical_Area..tbECGLedgerPrint "
                  "(UserID, LineNum, RequestNum, TransDate, RefNum, Exam, Doctor, ResultDate, Cardiologist, Status) "
                  "SELECT ?, ROW_NUMBER() OVER (ORDER BY m.TransDate, m.RequestNum), m.RequestNum, m.TransDate, m.RefNum, "
                  "       COALESCE(x.OtherRevenue, m.ItemID), "
                  "       TRIM(COALESCE(d.FirstName, '') || ' ' || COALESCE(d.LastName, '')), "
                  "       CASE WHEN m.ResultStatus = 'Z' THEN l.ResultDate END, "
                  "       CASE WHEN m.ResultStatus = 'Z' THEN TRIM(COALESCE(r.FirstName, '') || ' ' || COALESCE(r.LastName, '')) END, "
                  "       CASE WHEN m.ResultStatus = 'Z' THEN 'READ' ELSE 'PENDING' END "
                  "  FROM Clinical_Area..tbECGMaster m "
                  "  LEFT JOIN Build_File..tbCoOtherRevenue x ON x.OtherRevenueID = m.ItemID "
                  "  LEFT JOIN Build_File..tbCoDoctor d ON d.DoctorID = m.DoctorID "
                  "  LEFT JOIN Clinical_Area..tbECGLogBook l ON l.RequestNum = m.RequestNum "
                  "  LEFT JOIN Build_File..tbCoDoctor r ON r.DoctorID = l.CardioID "
                  " WHERE m.IdNum = ? AND (CASE WHEN m.PatientType = 'I' THEN 'I' ELSE 'O' END) = "
                  "       (CASE WHEN ? = 'I' THEN 'I' ELSE 'O' END)"),
              {user, arg(args, 1), arg(args, 0)});
    return {};
}

} // namespace

void register_spECG_Ledger() { StandIns::addProc(QStringLiteral("Clinical_Area..spECG_Ledger"), ledger); }
