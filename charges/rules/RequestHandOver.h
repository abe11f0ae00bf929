#pragma once

#include "data/Globals.h"
#include "data/Money.h"
#include "pricing/rules/DepartmentItems.h"

#include <QString>
#include <QStringList>
#include <QVector>

/// The hand-over of a ward's requests to Post Charges, as one value: the pending-requests
/// list reads it whole before anything opens, and Post Charges adds its rows through the
/// charge grid's own row rules (`ChargeEntryPolicy::addRequests`), as it adds a package's.
/// Nothing program-wide carries it, so a hand-over that fails leaves nothing behind.
namespace charges {

/// One request as the ward stored it.
struct WardRequest {
    QString requestNum;
    QString department;
    QString code;
    QString description;
    /// What was asked; a request stored before the wards' grids took whole units only
    /// may hold a fraction of a unit.
    double quantity = 1;
    /// What the ward stored; zero when it sent none (a typed order the ward could not
    /// price for the patient's room).
    data::Money amount;
    QString withItems;
    bool stockItem = false;
    QString location;
    QString stat;
    QString specimen;
    QString labSection;
};

/// The patient, the requesting doctor as the ward sent him and the requests of that
/// doctor, oldest first.
struct RequestHandOver {
    SelectedPatient patient;
    /// His code as the ward sent it ("0" for a doctor typed by name, a code the doctors'
    /// list may lack); empty when the ward sent none.
    QString doctorCode;
    /// The name the ward typed for him, if any.
    QString doctorName;
    QVector<WardRequest> requests;
};

/// A handed-over request as its row charges it.
struct ChargedRequest {
    WardRequest request;
    data::Money price;
    qint64 quantity = 1;
    data::Money amount;
    /// The ward asked for a fraction of a unit: the row takes the whole units that cover it.
    bool roundedUp = false;
    /// The ward's amount for its whole units does not divide into whole centavos per unit
    /// (100.00 for 6): the row charges the ward's unit price rounded to the centavo times
    /// the units (16.67 x 6, 100.02).
    bool unevenAmount = false;
};

/// What a handed-over request is charged for `patient`, in whole units (never fewer than
/// were asked), always its price times its quantity to the centavo. The price is the
/// company's agreed rate where the patient's company lets extra items be charged and
/// agreed one; otherwise the ward's own price for what it asked (its amount for its
/// quantity, rounded to the centavo where it does not divide into whole centavos, the
/// row then charging that price times the quantity); and for a request sent without an
/// amount, or asked in a fraction of a unit, whose rounded amount holds no exact unit
/// price, the item's price for the patient as Post Charges prices the item typed (its
/// catalogue and price rules, or a drug's or supply's selling price). An item without
/// any price is charged 0.00: its price is typed before the save.
ChargedRequest chargeWardRequest(const WardRequest& request, const pricing::ItemPatient& patient);

/// What the clerk is told of the rows taken in whole units, with the price each is
/// charged at; empty when none was.
QString wholeUnitsNotice(const QVector<ChargedRequest>& rows);
/// What the clerk is told of the rows whose ward amount does not divide into whole
/// centavos per unit, with the price and amount each is charged; empty when none was.
QString unevenAmountNotice(const QVector<ChargedRequest>& rows);

} // namespace charges
