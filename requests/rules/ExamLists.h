#pragma once

#include "data/SqlNames.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class Connection;

/// The exam lists of the ward request window: which ward catalogue feeds which list,
/// which rows are listed, and the fixed-position item text the picks read back.
namespace requests {

/// How a catalogue's rows become list items.
enum class ListFormat {
    Laboratory,  ///< description, "LB", the section, the code
    Department,  ///< description, the department code, a blank, the code
    Departments, ///< the other departments: the name, 100 blanks, the department code
};

/// One catalogue of the ward database and the list it fills.
struct ExamCatalogue {
    SqlName source;
    /// The list's name, as an order row records where its exam was ticked.
    QString listName;
    /// The department code put into the items ("LB", "XR", ...); empty for the other
    /// departments, whose rows carry their own.
    QString department;
    ListFormat format;
    /// Only rows whose Common is "Y" (the request window's own three exam lists).
    bool commonOnly;
    /// Only rows whose Status is "A" (every list but the other departments).
    bool activeOnly;
};

/// The eleven catalogues in the order the window fills its lists: the laboratory,
/// x-ray, ultrasound and other-departments lists of the window, then the seven pick
/// windows' lists.
const QVector<ExamCatalogue>& examCatalogues();
/// The catalogue that fills the named list; nullptr for no such list.
const ExamCatalogue* catalogueOfList(const QString& listName);

/// The first 50 characters of an item: the description with its first letter upper-
/// cased and its next 44 lower-cased (the rest dropped), trimmed, padded with blanks.
/// A null description is a blank.
QString descriptionField(const QVariant& description);
/// The code right-justified in four characters; a longer code whole.
QString codeField(const QString& code);
/// A laboratory item: description (1-50), "LB" (51-52), the section (53-55; a section
/// of three or more characters stands untrimmed and whole), the code (56-59).
QString laboratoryItem(const QVariant& description, const QString& section, const QString& code);
/// An x-ray, ultrasound or pick-window item: description (1-50), the department code
/// (51-52), a blank (53), the code (54-57).
QString departmentItem(const QVariant& description, const QString& department, const QString& code);
/// An other-departments item: the name trimmed, 100 blanks, the department code trimmed.
QString otherDepartmentItem(const QString& itemName, const QString& department);

/// The exam code of an item: its last four characters, trimmed.
QString itemCode(const QString& item);
/// The department code of an other-departments item: its last two characters.
QString itemDepartment(const QString& item);
/// The laboratory section of a laboratory item (characters 53-55, trimmed).
QString itemSection(const QString& item);

/// One list item and what it stands for: the exam's code and (laboratory) section as the
/// catalogue holds them, trimmed. A section of more than three characters or a code of
/// more than four shifts the item's fixed positions, so a pick reads these, never the
/// positions.
struct CatalogueItem {
    QString text;
    QString code;
    QString section;
};
/// The items of one catalogue, in the order the source returns its rows, handed to
/// `take` one at a time as they are read. A null Status or Common lists nothing; the
/// comparisons with "A" and "Y" are exact.
void readCatalogue(Connection& c, const ExamCatalogue& catalogue, const std::function<void(CatalogueItem&&)>& take);
/// The same items, all at once.
QVector<CatalogueItem> catalogueEntries(Connection& c, const ExamCatalogue& catalogue);
/// The texts of `catalogueEntries`.
QStringList catalogueItems(Connection& c, const ExamCatalogue& catalogue);
/// What a list keeps beside an item's text (`ui::CheckList::ItemData`), and back: the
/// code and the section. An item kept without it reads as empty.
QVariant itemKey(const CatalogueItem& item);
CatalogueItem keyedItem(const QString& text, const QVariant& key);

/// The request window's patient type: "O" when the ID number, trimmed, ends in "B" (any
/// letter case), else "I". Every request window and check decides it here.
QString patientTypeOf(const QString& idNum);

} // namespace requests
