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

    QString DrugCode;
    QString DrugName;
    QString GenericName;
    clsInvent Invent;

private:
    friend class clsDrug;
    ::Connection* m_connection = nullptr;
};

/// The drug component: drug and supply search, selling prices, stock on hand and
/// the stock card.
class clsDrug {
public:
    /// Connects the component to the database the connection string names. Answers
    /// true when that is the run's open connection.
    bool InitConnect(const QString& connectionString);
    /// The connection set by InitConnect (nullptr before).
    ::Connection* connection() const { return m_connection; }

    /// The drug or supply object: its search and what it found.
    clsDrugItem Drug;

private:
    ::Connection* m_connection = nullptr;
};
