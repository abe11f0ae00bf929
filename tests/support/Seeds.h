#pragma once

#include "data/Connection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

/// Builders for the rows most tests need: a patient, an admission, an out-patient visit,
/// a room, an exam of any department, a company account and an employee. Each starts
/// from a plausible row (every column the program reads has a value), so a test names
/// only what matters to it:
///
///     seeds::Patient(db()).hospNum("H1").name("DELA CRUZ", "JOSE").insert();
///     seeds::Admission(db()).idNum("A1").hospNum("H1").room("305").insert();
///
/// Setters take a QVariant, so a test may store a NULL (`QVariant()`) or a value of the
/// wrong shape on purpose. Keys left unset are made up, unique in the table; `insert()`
/// returns the key. Every value is bound.
///
/// Dates are stored as the hospital's rows store them ("yyyy-MM-dd hh:mm:ss"); the
/// defaults sit around the tests' fixed clock (2026-03-10 10:00).
///
/// To add a builder: a class holding `detail::Row` with its defaults set in the
/// constructor, one setter per column tests vary, and `insert()` calling
/// `Row::insertInto`. Only for rows several fixtures seed.
namespace seeds {

namespace detail {

/// The columns of one row, in the order they were first set.
class Row {
public:
    void set(const QString& column, const QVariant& value);
    QVariant value(const QString& column) const;
    bool isSet(const QString& column) const;
    void insertInto(Connection& db, const QString& table) const;

private:
    QList<std::pair<QString, QVariant>> m_columns;
};

}

/// A patient in the patients' master (Patient_Data..tbMaster), keyed by hospital number.
class Patient {
public:
    explicit Patient(Connection& db);
    Patient& hospNum(const QVariant& v);
    /// Sets the three names at once; no middle name unless given.
    Patient& name(const QVariant& last, const QVariant& first, const QVariant& middle = QStringLiteral(""));
    Patient& sex(const QVariant& v);
    Patient& civilStatus(const QVariant& v);
    /// The stored age is not worked out from the birth date: set both when both matter.
    Patient& birthDate(const QVariant& v);
    Patient& age(const QVariant& v);
    Patient& barangay(const QVariant& v);
    Patient& seniorCitizenId(const QVariant& v);
    /// Returns the hospital number.
    QString insert();

private:
    Patient& set(const QString& column, const QVariant& v);
    Connection& m_db;
    detail::Row m_row;
};

/// An admission (Patient_Data..tbPatient): admitted two days before the fixed clock, on
/// the patient's own account, in no room, not billed, not discharged. Without a hospital
/// number a default patient is seeded for it.
class Admission {
public:
    explicit Admission(Connection& db);
    Admission& idNum(const QVariant& v);
    Admission& hospNum(const QVariant& v);
    Admission& admDate(const QVariant& v);
    Admission& room(const QVariant& v);
    /// A company's account number; the default is the patient's own (a personal account).
    Admission& account(const QVariant& v);
    Admission& doctor(const QVariant& v);
    /// 1 or 9 prices the patient on rate F.
    Admission& isSpecial(const QVariant& v);
    Admission& billingDate(const QVariant& v);
    Admission& dischargeDate(const QVariant& v);
    /// Returns the admission number.
    QString insert();

private:
    Admission& set(const QString& column, const QVariant& v);
    Connection& m_db;
    detail::Row m_row;
};

/// A ward request waiting for a department: one row of the communication file
/// (Station..tbNurseCommunicationFile) and the same request in the nurse log book, as a
/// ward sends it: GC's item 901 for an admission, quantity 1 at 150.00, sent by nurse
/// 2001 at 09:00 on the fixed clock's day, doctor 101, pending (an empty status).
/// Returns the request number.
class WardRequest {
public:
    explicit WardRequest(Connection& db);
    WardRequest& requestNum(const QVariant& v);
    WardRequest& patient(const QVariant& hospNum, const QVariant& idNum, const QVariant& type = QStringLiteral("I"));
    WardRequest& item(const QVariant& revenue, const QVariant& itemId, const QVariant& description = QVariant());
    WardRequest& quantity(const QVariant& v);
    WardRequest& amount(const QVariant& v);
    WardRequest& requestDate(const QVariant& v);
    WardRequest& doctor(const QVariant& v);
    /// The name the nurse typed for the doctor (a doctor outside the doctors' list).
    WardRequest& doctorName(const QVariant& v);
    WardRequest& station(const QVariant& v);
    /// "" or null: pending; "X" charged; "R" revoked.
    WardRequest& status(const QVariant& v);
    QString insert();

private:
    WardRequest& set(const QString& column, const QVariant& v);
    Connection& m_db;
    detail::Row m_row;
};

/// An out-patient visit (Patient_Data..tbOutPatient): the visit number ends in "B", seen
/// the morning of the fixed clock, on the patient's own account, not through the
/// emergency room, not billed. Without a hospital number a default patient is seeded.
class Visit {
public:
    explicit Visit(Connection& db);
    Visit& idNum(const QVariant& v);
    Visit& hospNum(const QVariant& v);
    Visit& admDate(const QVariant& v);
    Visit& account(const QVariant& v);
    Visit& doctor(const QVariant& v);
    /// A numeric ER number marks a visit through the emergency room.
    Visit& erNum(const QVariant& v);
    Visit& package(const QVariant& v);
    Visit& isSpecial(const QVariant& v);
    Visit& billingDate(const QVariant& v);
    Visit& dischargeDate(const QVariant& v);
    /// Returns the visit number.
    QString insert();

private:
    Visit& set(const QString& column, const QVariant& v);
    Connection& m_db;
    detail::Row m_row;
};

/// A room (Build_File..TbCoRoom): a ward room (class B) of station ST1, in use.
class Room {
public:
    explicit Room(Connection& db);
    Room& id(const QVariant& v);
    Room& description(const QVariant& v);
    Room& roomClass(const QVariant& v);
    /// Also puts the class in the room classification (Build_File..tbCoRoomClass) unless
    /// it is there already.
    Room& roomClass(const QString& classId, const QString& classDescription);
    Room& station(const QVariant& v);
    Room& status(const QVariant& v);
    /// Returns the room's ID.
    QString insert();

private:
    Room& set(const QString& column, const QVariant& v);
    Connection& m_db;
    detail::Row m_row;
    QString m_classDescription;
};

/// The departments with an exam catalogue of their own.
enum class Department { Lab, Xray, Ultrasound, CTScan, PhysicalTherapy, Pulmonary, Audiometry, HeartStation, Nuclear };

/// An exam of a department's catalogue (Build_File..tbCoLabExam, tbCoXrayExam, ...):
/// active, priced 100.00 on every rate class.
class Exam {
public:
    Exam(Connection& db, Department department);
    Exam& id(const QVariant& v);
    Exam& name(const QVariant& v);
    /// The price of one rate class, `letter` 'A' .. 'J'.
    Exam& rate(char letter, const QVariant& v);
    /// The same price on every rate class.
    Exam& rates(const QVariant& v);
    Exam& status(const QVariant& v);
    /// Laboratory only: the section, and 'Y' always stat, 'N' never, else by the clock.
    Exam& labSection(const QVariant& v);
    Exam& stat(const QVariant& v);
    /// Laboratory, x-ray and ultrasound only: 'Y' lists the exam in the ward request
    /// window's own lists.
    Exam& common(const QVariant& v);
    /// Laboratory, x-ray and ultrasound only: a procedure open to quantities up to `max`.
    Exam& quantities(const QVariant& isProcedure, const QVariant& openQuantity, const QVariant& max);
    /// Physical therapy only: the rates for patients in intensive care.
    Exam& icuRate(const QVariant& v);
    Exam& hmoIcuRate(const QVariant& v);
    /// Returns the exam's ID.
    QString insert();

private:
    Exam& set(const QString& column, const QVariant& v);
    Exam& only(Department d, const char* column, const QVariant& v);
    Connection& m_db;
    Department m_department;
    detail::Row m_row;
};

/// A company account (Build_File..tbCoCompany): active, not an HMO, no extra items.
class Company {
public:
    explicit Company(Connection& db);
    Company& account(const QVariant& v);
    Company& name(const QVariant& v);
    Company& status(const QVariant& v);
    Company& hmo(bool v);
    Company& canAddItems(bool v);
    /// Returns the account number.
    QString insert();

private:
    Company& set(const QString& column, const QVariant& v);
    Connection& m_db;
    detail::Row m_row;
};

/// An employee's row in a department (Password..tbPasswordMain): a charge clerk of
/// generic charging, with no password (the login refuses the employee until one is set).
class Employee {
public:
    explicit Employee(Connection& db);
    Employee& id(const QVariant& v);
    /// Sets the three names at once; no middle name unless given.
    Employee& name(const QVariant& last, const QVariant& first, const QVariant& middle = QStringLiteral(""));
    Employee& department(const QVariant& v);
    /// The employee's right in the department ("A" administrator, "C" clerk, "N" nurse).
    Employee& rightCode(const QVariant& v);
    Employee& position(const QVariant& v);
    /// The stored hash (PasswordHash::make), never a password.
    Employee& passwordHash(const QVariant& v);
    /// Returns the employee code.
    QString insert();

private:
    Employee& set(const QString& column, const QVariant& v);
    Connection& m_db;
    detail::Row m_row;
};

/// A drug or supply of the inventory (Inventory..tbInvMaster, with its prices in
/// tbInvPrice and its stock in tbInvent): item "10001" "PARACETAMOL 500MG TAB", 12.50
/// for in-patients and 10.00 for out-patients, 100 on hand at the wards' pharmacy
/// location "20" and nowhere else. Returns the code.
class StockItem {
public:
    explicit StockItem(Connection& db);
    StockItem& code(const QString& v);
    StockItem& name(const QString& v);
    StockItem& priceIn(double v);
    StockItem& priceOut(double v);
    /// The stock at the locations named (replacing the default); none for no stock row.
    StockItem& stock(const QList<std::pair<QString, double>>& onHand);
    QString insert();

private:
    Connection& m_db;
    QString m_code = QStringLiteral("10001");
    QString m_name = QStringLiteral("PARACETAMOL 500MG TAB");
    double m_priceIn = 12.5;
    double m_priceOut = 10;
    QList<std::pair<QString, double>> m_stock{{QStringLiteral("20"), 100}};
};

/// An exam in the department's master table (Clinical_Area..tbGenericMaster): an ear-care
/// screening (HC 846) charged to an in-patient on slip G000001C at 660.00 on the fixed
/// clock's morning, awaiting its result (status 'X', no result number). Without a
/// hospital number a default admission (and patient) is seeded for it. Returns the slip.
class MasterExam {
public:
    explicit MasterExam(Connection& db);
    MasterExam& hospNum(const QVariant& v);
    MasterExam& idNum(const QVariant& v);
    MasterExam& department(const QVariant& v);
    MasterExam& item(const QVariant& v);
    MasterExam& refNum(const QVariant& v);
    MasterExam& amount(const QVariant& v);
    MasterExam& patientType(const QVariant& v);
    MasterExam& transDate(const QVariant& v);
    MasterExam& resultId(const QVariant& v);
    MasterExam& status(const QVariant& v);
    QString insert();

private:
    MasterExam& set(const QString& column, const QVariant& v);
    Connection& m_db;
    detail::Row m_row;
};

/// A paid cash assessment line (Billing..tbCashAssessment): an ear-care screening (HC
/// 846) at 600.00 under assessment GC0900, paid under OR 0040001, not linked to a
/// result. Without a hospital number a default patient is seeded. Returns the
/// assessment number.
class CashExam {
public:
    explicit CashExam(Connection& db);
    CashExam& hospNum(const QVariant& v);
    CashExam& idNum(const QVariant& v);
    CashExam& department(const QVariant& v);
    CashExam& item(const QVariant& v);
    CashExam& refNum(const QVariant& v);
    CashExam& amount(const QVariant& v);
    CashExam& status(const QVariant& v);
    CashExam& orNumber(const QVariant& v);
    CashExam& resultId(const QVariant& v);
    QString insert();

private:
    CashExam& set(const QString& column, const QVariant& v);
    Connection& m_db;
    detail::Row m_row;
};

}
