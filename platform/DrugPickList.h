// Holds clsListDrugs and clsListGeneric, the drug and supply pick lists, on their shared
// base DrugPickList.
#pragma once

#include <QString>

class Connection;
class QLineEdit;

/// A drug and supply pick list. The hospital chooses, by its information row, whether
/// drugs are listed by generic name (clsListGeneric) or plainly (clsListDrugs).
class DrugPickList {
public:
    virtual ~DrugPickList() = default;
    /// True for the list by generic name.
    virtual bool byGeneric() const = 0;

    /// Connects the list to the database the connection string names; true when that
    /// is the run's open connection.
    bool InitConnection(const QString& connectionString);
    /// The run's connection once connected (nullptr before).
    ::Connection* connection() const;

    /// Shows the items of the location (every item when it is empty), narrowed to the
    /// text of the box when that is not a number, and answers the code the user picks,
    /// which the box then holds; empty when the user cancelled (the box is left as it
    /// was). The flag is not used by this list.
    QString ShowList(QLineEdit* control, bool flag, QString& location);
    /// The same for a text instead of a box.
    QString ShowList(QString& text, bool flag, QString& location);

    /// The list window's title; empty: "Drugs and Supplies" and the location.
    QString ListTitle;

private:
    // Reads go through the run's one connection; the list only remembers that it was
    // connected.
    bool m_connected = false;
};

/// The pick list by generic name.
class clsListGeneric : public DrugPickList {
public:
    bool byGeneric() const override { return true; }
};

/// The plain drug and supply pick list.
class clsListDrugs : public DrugPickList {
public:
    bool byGeneric() const override { return false; }
};
