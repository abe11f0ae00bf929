#pragma once

#include "data/EntryGrid.h"
#include "patients/modPatientLookups.h"
#include "requests/rules/ExamProfiles.h"
#include "requests/rules/OrdersGrid.h"
#include "requests/rules/RequestDetails.h"

#include <QString>
#include <QVector>
#include <functional>

/// The order sheet of the exam request window: what one patient's request holds until it
/// is sent. The request window owns it; its lists, the department pick windows and typed
/// order entry are handed it and order onto it, and the send reads it. It shows nothing:
/// its orders and profile rows are grids as the rules read them (`data::GridRows`), which
/// the request window backs with its two grids.
namespace requests {

/// The patient the orders are for, as the request window's header shows him.
struct OrderPatient {
    QString idNum, hospNum, room, lastName, firstName;
    QString type = QStringLiteral("I"); ///< "I" in-patient, "O" out-patient (from the ID number)
    /// The class letter exams are priced by: the room's, "A" for every out-patient; empty
    /// when the patient was not found.
    QString roomClass;
};

/// The patient of a header as the request window shows him: the numbers always; the room
/// ("ER/OPD" for an out-patient), the names and the room class only when he was found.
OrderPatient orderPatient(const patients::PatientHeader& h);

class OrderSheet {
public:
    OrderSheet(data::GridRows& orders, data::GridRows& profiles) : m_orders(orders), m_profiles(profiles) {}
    OrderSheet(const OrderSheet&) = delete;
    OrderSheet& operator=(const OrderSheet&) = delete;

    /// The orders (`OrdersGrid.h`'s columns) and the members of the laboratory profiles
    /// ordered (its profile columns).
    data::GridRows& orders() const { return m_orders; }
    data::GridRows& profiles() const { return m_profiles; }

    OrderPatient patient;
    /// The request details the sheet starts from at every reset: the specimen ("0" none)
    /// and the patient's transplant ("0", "1") and dialysis ("0", "1", "2") state, which
    /// the patient's notes load again and every accepted details dialog changes.
    QString specimenCode = QStringLiteral("0");
    QString transplantCode = QStringLiteral("0");
    QString dialysisCode = QStringLiteral("0");

    /// The list items whose orders a profile took off the sheet, which the owner unticks
    /// (unset: nothing is unticked).
    std::function<void(const QVector<TickedItem>&)> untick;

    /// The request details back to none ("0").
    void resetCodes();
    /// The orders on the sheet.
    int count() const { return orderCount(m_orders); }
    /// The request details dialog's question for one exam of the sheet's patient.
    DetailsAsked detailsAsked(const QString& department, const QString& examId) const;
    /// An accepted answer leaves the patient's transplant and dialysis state as stored.
    void keep(const RequestDetails& answer);
    /// A profile whose members are listed in `listed` (the sheet's profile rows, or typed
    /// entry's own) takes out the orders of its members ordered singly before it: the
    /// first is told (`CheckProfileInOrders`), all go, and their items go to `untick`.
    /// False, nothing told, when none is ordered.
    bool takeOffProfileMembers(const data::GridCells& listed);

private:
    data::GridRows& m_orders;
    data::GridRows& m_profiles;
};

/// An exam a picker's tick orders: its order row without the details and the price, and
/// how its checks go.
struct ExamPick {
    /// Department, code, description, section, the list, item and position it was ticked
    /// in, and which details the row keeps.
    ExamOrdered exam;
    /// The department the request checks ask for (the list's or the pick window's).
    QString checkDepartment;
    /// A laboratory exam: its profile's members are listed on the sheet (a member of a
    /// profile ordered is refused), and the details dialog gets its code.
    bool laboratory = false;
    /// How the pick finds its own order. The request window's lists: by department and
    /// code, and any order of the code, from whatever list, refuses the exam ("Examination
    /// is already in the Orders List!"). A pick window: by the item's text, and a tick whose
    /// row is there already (the keyboard moved onto it) stands without a second row.
    bool byItem = false;
    /// The exam's price text, asked once the details are accepted.
    std::function<QString()> price;
};

/// What a pick came to.
enum class Picked {
    Added,   ///< its order is on the sheet
    Refused, ///< a check refused it and told why: the picker takes the tick off
    Kept,    ///< no new order, the tick stands: the details left with Esc, or its row is there
};

/// The request details dialog, as a picker shows it.
using AskDetails = std::function<RequestDetails(const DetailsAsked&)>;

/// The pick step every picker runs for an exam ticked: already requested or processed
/// today (`CheckExamStatus`, `CheckExamPosted`, which tell), ordered already, the
/// laboratory profile, the request details, the price, and the order onto the sheet. A
/// profile listed for a pick that ends without its order is taken off again.
Picked pickExam(OrderSheet& sheet, const ExamPick& pick, const AskDetails& askDetails);

/// A tick taken off: the pick's own order goes (and a laboratory exam's profile members).
void unpickExam(OrderSheet& sheet, const ExamPick& pick);

} // namespace requests
