/*
 * Exercises saving ward medicine and supply requests, using grids built by the grid helper and a
 * header for patient A1. typedItemRows picks the rows the user typed into and marks which are
 * complete. itemLogBookRow builds one row's parameter list, and saveItemRequests sends the rows. A
 * refusal comes back as a data::Refusal carrying a message and the grid cell to mend, and it
 * writes nothing. A database error thrown mid-save leaves all three tables empty and no
 * transaction open. attendingDoctorCode is checked to read the doctor from the database, not from
 * the shared patient-search component.
 */
#include "requests/rules/ItemRequestSave.h"

#include "data/DbError.h"
#include "data/Globals.h"
#include "data/ServerDate.h"
#include "db/StandIns.h"
#include "platform/rules/clsPatientSearch.h"
#include "tests/requests/rules/TableGrid.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

using namespace requests;

namespace {

// The quote and comma check that remarks reach the database whole.
const QString kRemark = QStringLiteral("GIVE AFTER MEALS, O'NEIL SAYS OK");

class ItemRequestSaveTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        seeds::Patient(db()).hospNum("H1").name("O'NEIL", "MARY").insert();
        // A1 and A2 get different doctors, so the attending-doctor test can tell which admission
        // was read.
        seeds::Admission(db()).idNum("A1").hospNum("H1").doctor("104").insert();
        seeds::Admission(db()).idNum("A2").doctor("105").insert();
        // The shared patient-search component must have a working connection before any save or
        // doctor lookup runs.
        G.PatientSearch = std::make_shared<clsPatientSearch>();
        QString mts;
        ASSERT_TRUE(G.PatientSearch->InitConnection(db(), mts));
        header.hospNum = "H1";
        header.idNum = "A1";
        header.patientType = "I";
        // The trailing space does not reach the audit line, which reads "MARY(".
        header.patientName = "O'NEIL, MARY ";
        header.doctorCode = "104";
        header.employeeCode = "2001";
        header.revenueCode = "GC";
        header.userDepartment = "NS";
    }
    // The grid: two complete rows with one between them that has no dosage (complete as
    // a supply), and a row that shows nothing.
    TableGrid grid(const ItemRequestKind& kind) const
    {
        // Column 0 stays blank. The row lambda grows the grid as needed and fills columns 1 to 7
        // as code, description, dosage, quantity, amount, remarks and generic flag.
        TableGrid g(kind.cols);
        auto row = [&](int r, const QStringList& cells) {
            while (g.rows() <= r)
                g.addRow();
            for (int c = 0; c < cells.size(); ++c)
                g.setText(r, c + 1, cells.at(c));
        };
        row(1, {"10001", "PARACETAMOL 500MG TAB", "TID", "3", "37.5", kRemark, "0"});
        row(2, {"10002", "AMOXICILLIN 500MG CAP", "", "2", "40", "", "0"}); // no dosage
        row(3, {"00", "HERBAL TEA FROM HOME", "OD", "1", "0", "", ""});
        // Only the amount and generic flag hold text, which counts as no typing, so typedItemRows
        // skips this row.
        row(4, {"", "", "", "", "6.5", "", "0"}); // what an item let go leaves in the hidden columns
        return g;
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }

    ItemRequestHeader header;
};

} // namespace

TEST_F(ItemRequestSaveTest, MedicineRowsWaitInTheLogBookInGridOrder)
{
    TableGrid g = grid(pharmacyRequest());
    ASSERT_EQ(typedItemRows(g, pharmacyRequest()).size(), 3); // the last row shows nothing
    // Removing row 2 renumbers the grid, so the home-medicine row becomes row 2.
    g.removeRow(2); // no dosage: the save would name it
    const QVector<ItemRequestRow> rows = typedItemRows(g, pharmacyRequest());
    ASSERT_EQ(rows.size(), 2);
    // A medicine row has 18 parameters. The dosage is at 6, the department at 9, the header's
    // revenue code at 15, and the generic flag at 17.
    const QVariantList v = itemLogBookRow(pharmacyRequest(), header, rows[0], "03/10/2026 10:00:00 AM");
    ASSERT_EQ(v.size(), 18);
    EXPECT_EQ(v[6].toString(), "TID");
    EXPECT_EQ(v[9].toString(), "PH");
    EXPECT_EQ(v[15].toString(), "GC");
    EXPECT_EQ(v[16].toString(), "Y");
    EXPECT_EQ(v[17].toString(), "0");

    // std::nullopt means the save went through without a refusal.
    EXPECT_EQ(saveItemRequests(pharmacyRequest(), header, rows), std::nullopt);
    Connection::EmbeddedOnlySql fixture;
    const Recordset log = lookAt("SELECT ItemID, Quantity, Amount, Dosage, Remarks, DoctorID, UserID, RecordStatus, "
                                    "GenericFlag, RequestNum, RequestDate FROM Station..TBNURSELOGBOOK ORDER BY RequestNum");
    ASSERT_EQ(log.RecordCount(), 2);
    EXPECT_EQ(log.text(0, "ItemID"), "10001");
    EXPECT_EQ(log.number(0, "Amount"), 37.5);
    EXPECT_EQ(log.text(0, "Remarks"), kRemark); // quotes and commas stored whole
    EXPECT_EQ(log.text(0, "DoctorID"), "104");
    // An empty record status is a request still waiting.
    EXPECT_EQ(log.text(0, "RecordStatus"), QString()); // pending
    EXPECT_EQ(log.text(1, "ItemID"), "00");
    EXPECT_EQ(log.text(1, "GenericFlag"), QString());
    EXPECT_TRUE(log.value(0, "RequestDate").isValid());
    // The department sees each under the same number; the medicine from home is
    // recorded closed at once (nothing to charge), so it never waits there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..tbNurseCommunicationFile WHERE RevenueID = 'PH' AND RecordStatus = ''"), 1);
    // The home medicine, code 00, is closed with X in both tables at once, since there is nothing
    // to charge.
    for (const char* table : {"Station..tbNurseCommunicationFile", "Station..TBNURSELOGBOOK"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus FROM %1 WHERE ItemID = '00'").arg(table)).toString(), "X") << table;
    EXPECT_EQ(lookAt("SELECT ProcessDate FROM Station..tbNurseCommunicationFile WHERE ItemID = '00'").date(0, "ProcessDate"),
              GetServerDate());
    // One audit line per saved row. The name and code are written as in this expected text.
    const Recordset audit = lookAt("SELECT Remarks FROM Clinical_Area..tbGenericUserLogs ORDER BY TransDate, Remarks DESC");
    ASSERT_EQ(audit.RecordCount(), 2);
    EXPECT_EQ(audit.text(0, "Remarks"), "Request Medicine : O'NEIL, MARY( 10001 ); ");
}

TEST_F(ItemRequestSaveTest, SupplyRowsCarryOneServerTimeAndTheUserLogLine)
{
    TableGrid g = grid(supplyRequest());
    // This flag on row 1 reaches GenericFlag in the log book, as the count below checks.
    g.setText(1, icGeneric, "1");
    const QVector<ItemRequestRow> rows = typedItemRows(g, supplyRequest());
    // Row 2 has no dosage but is complete for a supply, so all three rows count.
    ASSERT_EQ(rows.size(), 3); // the frequency is not needed
    for (const ItemRequestRow& r : rows)
        EXPECT_TRUE(r.complete) << r.gridRow;
    const QVariantList v = itemLogBookRow(supplyRequest(), header, rows[1], "x");
    // A supply row has 22 parameters, with no frequency at 6 and the integer 0 at 21.
    ASSERT_EQ(v.size(), 22);
    EXPECT_EQ(v[6].toString(), QString()); // no frequency
    EXPECT_EQ(v[15].toString(), "GC");
    EXPECT_EQ(v[21], QVariant(0));

    EXPECT_EQ(saveItemRequests(supplyRequest(), header, rows), std::nullopt);
    // One server time is read for the whole save, so every row shares the same RequestDate.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT RequestDate) FROM Station..TBNURSELOGBOOK WHERE RevenueID = 'CS'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE RequestDate = '2026-03-10 10:00:00'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE ItemID = '10001' AND GenericFlag = '1'"), 1);
    // Exactly one user-update line is written for the save, keyed by the header's employee and
    // department, however many rows it has.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Build_File..tbLogUserUpdate WHERE UserID = '2001' AND DepartmentCode = 'NS' "
                    "AND Remarks = 'SAVE PHARMACY REQUEST A1'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs WHERE Remarks LIKE 'Request Supply : %'"), 3);
}

// Nothing complete, nothing sent: either window says so rather than closing as if the
// request went. A quantity that is a fraction of a unit (a dosage's quantity for the
// day) is refused by its row, whatever reached the cell.
TEST_F(ItemRequestSaveTest, ASaveWithNothingToSendOrAFractionOfAUnitIsRefusedAndWritesNothing)
{
    for (const ItemRequestKind* kind : {&supplyRequest(), &pharmacyRequest()}) {
        // An empty row list is refused with a message naming what each kind needs: a supply needs
        // no dosage.
        const std::optional<data::Refusal> refused = saveItemRequests(*kind, header, {});
        ASSERT_TRUE(refused.has_value()) << kind->department.toStdString();
        EXPECT_EQ(refused->message, kind->supply ? QStringLiteral("There is no complete row to save: a supply needs its "
                                                                  "code and quantity. Nothing was saved.")
                                                 : QStringLiteral("There is no complete row to save: a medicine needs its "
                                                                  "code, dosage and quantity. Nothing was saved."));
    }

    TableGrid g = grid(pharmacyRequest());
    g.removeRow(2);
    // After the removal, row 2 is the home medicine, whose fraction is allowed because it is never
    // charged.
    g.setText(2, icQuantity, "0.5"); // the patient's own medicine: never charged, kept as asked
    g.setText(1, icQuantity, "1.5");
    const QVector<ItemRequestRow> rows = typedItemRows(g, pharmacyRequest());
    ASSERT_EQ(rows.size(), 2);
    // The fraction on row 1 is caught at save time even though it reached the cell, and the
    // message names the row, its description and the quantity asked.
    const std::optional<data::Refusal> refused = saveItemRequests(pharmacyRequest(), header, rows);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message, QStringLiteral("Row 1 (PARACETAMOL 500MG TAB) asks for 1.5. Quantity should be a whole "
                                               "number: the department charges whole units only.\nPlease enter its "
                                               "quantity again. Nothing was saved."));
    // The focus names the entry grid, and gridRow points at the row to mend.
    EXPECT_EQ(refused->focus, QStringLiteral("mshflexEntry"));
    EXPECT_EQ(refused->gridRow, 1);

    // The refusal comes before any write, so none of the three tables gets a line.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Build_File..tbLogUserUpdate"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs"), 0);

    // Once the quantity is whole, the same rows save, and the 0.5 of the home medicine is stored
    // unchanged.
    g.setText(1, icQuantity, "2");
    EXPECT_EQ(saveItemRequests(pharmacyRequest(), header, typedItemRows(g, pharmacyRequest())), std::nullopt);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE ItemID = '10001' AND Quantity = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK WHERE ItemID = '00' AND Quantity = 0.5"), 1);
}

// A row typed into and not complete is named with the first cell it still needs, and
// nothing of the request goes; what only the hidden columns keep is no typing.
TEST_F(ItemRequestSaveTest, ARowTypedIntoAndNotCompleteIsNamedWithTheCellToMend)
{
    const QString medicine = QStringLiteral("a medicine needs its code, dosage and quantity.\nPlease ");
    const QString supply = QStringLiteral("a supply needs its code and quantity.\nPlease ");
    const QString nothing = QStringLiteral(", or delete the row. Nothing was saved.");
    struct Case {
        const ItemRequestKind* kind;
        QStringList row2; // columns 1 to 7 of row 2, under a complete row 1
        QString refusal;  // empty: the rows are sent
        int col;
    };
    // A code with its description and amount but no dosage or quantity. A medicine is first asked
    // for its dosage, and a supply for its quantity.
    const QStringList codeOnly{"10002", "AMOXICILLIN 500MG CAP", "", "", "20", "", "0"};
    // The one case that saves comes last, so the database is still empty for each refusal case's
    // zero counts.
    const Case cases[] = {
        {&pharmacyRequest(), codeOnly,
         "Row 2 (AMOXICILLIN 500MG CAP) has no dosage: " + medicine + "enter its dosage" + nothing, icDosage},
        {&supplyRequest(), codeOnly,
         "Row 2 (AMOXICILLIN 500MG CAP) has no quantity: " + supply + "enter its quantity" + nothing, icQuantity},
        {&pharmacyRequest(), {"00", "", "OD", "", "", "", ""}, "Row 2 (00) has no quantity: " + medicine + "enter its quantity" + nothing,
         icQuantity},
        {&pharmacyRequest(), {"10002", "AMOXICILLIN 500MG CAP", "TID", "3", "", "", "0"},
         "Row 2 (AMOXICILLIN 500MG CAP) has no amount for its quantity: " + medicine + "enter its quantity again" + nothing,
         icQuantity},
        // An item let go leaves its remarks: the row shows them, and has no item.
        {&supplyRequest(), {"", "", "", "", "", "STAT PLEASE", "0"}, "Row 2 has no item: " + supply + "enter its item code" + nothing,
         icCode},
        {&pharmacyRequest(), {"", "", "", "", "20", "", "0"}, QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row2.join(QLatin1Char('|')).toStdString() + " " + c.kind->department.toStdString());
        TableGrid g(c.kind->cols);
        // One added row gives room for row 2 beside the blank row 1 that the grid starts with.
        g.addRow();
        const QStringList row1{"10001", "PARACETAMOL 500MG TAB", "TID", "3", "37.5", "", "0"};
        for (int col = 0; col < row1.size(); ++col) {
            g.setText(1, col + 1, row1.at(col));
            g.setText(2, col + 1, c.row2.at(col));
        }
        const std::optional<data::Refusal> refused = saveItemRequests(*c.kind, header, typedItemRows(g, *c.kind));
        // Row 2 holds only an amount and a flag, so only row 1 goes and the log book holds one
        // line.
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(refused, std::nullopt);
            EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK"), 1);
            continue;
        }
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->message, c.refusal);
        EXPECT_EQ(refused->focus, QStringLiteral("mshflexEntry"));
        EXPECT_EQ(refused->gridRow, 2);
        // gridCol is the first cell the row still needs, the same column the message asks the user
        // to enter.
        EXPECT_EQ(refused->gridCol, c.col);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs"), 0);
    }
}

TEST_F(ItemRequestSaveTest, AFailureOnTheLastRowWritesNothing)
{
    for (const ItemRequestKind* kind : {&pharmacyRequest(), &supplyRequest()}) {
        TableGrid g = grid(*kind);
        if (!kind->supply)
            g.removeRow(2); // no dosage
        const QVector<ItemRequestRow> rows = typedItemRows(g, *kind);
        StandIns::addProc(QStringLiteral("Station..Nurse_AppendNurseLogBook"), [](Connection& c, const QVariantList& args) {
            if (args.value(3).toString() == "00")
                throw DbError(QStringLiteral("Nurse_AppendNurseLogBook"), QStringLiteral("the log book is full"));
            c.Execute(QStringLiteral("INSERT INTO Station..TBNURSELOGBOOK (RequestNum, ItemID) VALUES ('R1', ?)"), {args.value(3)});
            return Recordset();
        });
        // A database error is thrown out of saveItemRequests, not returned as a Refusal.
        EXPECT_THROW(saveItemRequests(*kind, header, rows), DbError) << kind->department.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Station..TBNURSELOGBOOK"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Clinical_Area..tbGenericUserLogs"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Build_File..tbLogUserUpdate"), 0);
        // The transaction opened for the save is closed even though it failed.
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

TEST_F(ItemRequestSaveTest, TheAttendingDoctorIsThePatientsOwnReadAfresh)
{
    // The component still holds another patient's admission.
    G.PatientSearch->LoadPatient("A2");
    // A1's doctor comes from the database even though the component holds A2's admission.
    EXPECT_EQ(attendingDoctorCode("A1", "I"), "104");
    // A change to the admission is seen on the next call, so the value is not cached.
    exec("UPDATE Patient_Data..tbPatient SET AttendingDr1 = '106' WHERE IDNum = 'A1'");
    EXPECT_EQ(attendingDoctorCode("A1", "I"), "106");
    seeds::Visit(db()).idNum("V1B").insert();
    exec("UPDATE Patient_Data..tbOutPatient SET DoctorID1 = '107' WHERE IDNum = 'V1B'");
    // An out-patient's doctor is read from the out-patient visit's own record.
    EXPECT_EQ(attendingDoctorCode("V1B", "O"), "107");
}
