#pragma once

#include <QString>
#include <QVector>

namespace pricing {

/// One item of a package as the package picker hands it over: the values a charge
/// grid's row takes, trimmed as the picker lists them.
struct PackageLine {
    QString department;  ///< revenue code
    QString code;        ///< item code
    QString description;
    QString unitPrice;   ///< the line's amount over its quantity (the amount without one)
    QString quantity;
    QString amount;      ///< the line's amount
    QString location;    ///< inventory location
    QString specimen;    ///< laboratory specimen asked when the package was shown
    QString labSection;  ///< laboratory section of an exam
};

/// A package accepted in the package picker: its code and gross amount, the items marked
/// selected (which a charge window adds to its grid) and those marked un-used, each in
/// the order the picker lists them.
struct PackagePick {
    QString code;
    QString gross;
    QVector<PackageLine> selected;
    QVector<PackageLine> unused;
};

} // namespace pricing
