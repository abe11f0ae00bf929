#pragma once

#include "data/Money.h"

#include <QString>
#include <QVariant>

class Connection;
class QLineEdit;

/// Stock and prices of the drug or supply last found, at the location it was found in.
struct clsInvent {
    QString LocationID;
    double StockOnHand = 0;
    data::Money SellingPriceIn;   // in-patients
    data::Money SellingPriceOut;  // out-patients
};

/// A generic of the list by generic name, found by its code.
class clsGenericItem {
public:
    /// Finds the generic whose code is `code` (blanks around it dropped); with a
    /// location, only a generic that location stocks (a stock row under the generic's
    /// code). True when found: GenericCode, GenericName and ClassificationName then
    /// describe it; false leaves them as they were.
    bool Search(const QString& code, const QString& location = QString());

    QString GenericCode;
    QString GenericName;
    QString ClassificationName;
};

/// A drug or supply of the inventory, found by its code.
class clsDrugItem {
public:
    /// Finds the item whose code is `code` (as it stands, without blanks around it) at
    /// the inventory location; an empty location looks in every location, the stock
    /// then being the sum of them. True when found: DrugCode, DrugName and Invent then
    /// describe it until the next search finds another. False leaves them as they
    /// were. The location is not changed; the patient's ID number is not needed.
    bool SearchDrug(const QString& code, QString& location, const QVariant& unused = QVariant(),
                    const QString& idNum = QString());
    /// The same with the code taken from an entry box.
    bool SearchDrug(const QLineEdit* control, QString& location, const QVariant& unused = QVariant(),
                    const QString& idNum = QString());

    /// Writes one line of the stock card (Inventory..tbInvStockCard) and moves the stock
    /// on hand of the location by the quantity: an issue to a patient (positive quantity
    /// and amount) lowers it, a return (negative) raises it back. The positions are the
    /// component's: 1 hospital number, 2 ID number, 3 item, 4 date ("mm/dd/yyyy
    /// hh:mm:ss AM/PM"), 5 slip, 6 quantity, 7 -, 8 amount, 9 user, 10 dosage, 11 -,
    /// 12 location, 13 -, 14 room, 15 -, 16 stock-card revenue, 17 the same again,
    /// 18 to 21 -, 22 patient type, 23 to 25 -, 26 -. Positions shown as "-" carry
    /// nothing the stock card keeps. Runs on the component's connection, so a caller's
    /// open transaction holds the line; a failing statement throws DbError.
    void AppendStockCard(const QString& hospNum, const QString& idNum, const QString& itemId, const QString& transDate,
                         const QString& refNum, double quantity, int p7, data::Money amount, const QString& userId,
                         QString& dosageId, const QString& p11, const QString& locationId, const QString& p13,
                         const QString& roomId, int p15, QString& revenueId, QString& stockRevenueId,
                         const QVariant& p18 = {}, const QVariant& p19 = {}, const QVariant& p20 = {},
                         const QVariant& p21 = {}, const QString& patientType = {}, const QVariant& p23 = {},
                         const QVariant& p24 = {}, const QVariant& p25 = {}, int p26 = 0);

    QString DrugCode;
    QString DrugName;
    QString GenericName;
    clsInvent Invent;
    /// The generic search of the list by generic name.
    clsGenericItem Generic;

};

/// The drug component: drug and supply search, selling prices, stock on hand and
/// the stock card.
class clsDrug {
public:
    /// Connects the component to the database the connection string names. Answers
    /// true when that is the run's open connection.
    bool InitConnect(const QString& connectionString);
    /// The connection set by InitConnect (nullptr before).
    ::Connection* connection() const;

    /// The drug or supply object: its search and what it found.
    clsDrugItem Drug;

private:
    // Reads go through the run's one connection; the component only remembers that it
    // was connected.
    bool m_connected = false;
};
