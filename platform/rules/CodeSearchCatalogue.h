#pragma once

#include "data/Recordset.h"

#include <QString>
#include <QStringList>
#include <vector>

class Connection;

/// The kinds of record the code-search component finds (the second argument of
/// SearchListing).
enum CodeSearchKind {
    csDoctor = 1,
    csAudioExam = 12,
    csCTExam = 14,
    csDosage = 16,
    csHSExam = 17,
    csLabExam = 18,
    csNuclearExam = 20,
    csOtherRevenue = 21,
    csPTExam = 23,
    csRTSExam = 25,
    csUltraSound = 27,
    csXRayExam = 29,
};

/// Where the records of one kind live and how the search shows them.
struct CodeSearchCatalogue {
    int kind = 0;
    QString title;        // "Doctor", "Laboratory Exam": the search window says "Search <title>"
    QString table;        // database-prefixed
    QString codeColumn;
    QString nameColumn;   // empty for doctors, whose name is made of three columns
    QString extraColumn;  // a column the window shows after the name (section, frequency)
    QString extraHeader;
    bool hasStatus = false;   // only rows whose Status is "A" are found
    bool bySection = false;   // other revenue: OtherSectionID names the department
};

/// The catalogue of a kind, or nullptr for a kind the component does not know.
const CodeSearchCatalogue* CatalogueOf(int kind);

/// One candidate of a search window.
struct CodeSearchRow {
    QString code;
    QString name;
    QString extra;
};

/// The record of that code (exactly, any letter case), as a recordset of one row or
/// none; `section` limits other revenue to one department when it is not empty.
Recordset CatalogueRecord(Connection& c, const CodeSearchCatalogue& cat, const QString& code, const QString& section);
/// Every row of the catalogue (of the department, for other revenue), by name.
std::vector<CodeSearchRow> CatalogueRows(Connection& c, const CodeSearchCatalogue& cat, const QString& section);
/// A doctor's name as the lists show it: "LAST, FIRST MIDDLE".
QString DoctorListName(const QString& last, const QString& first, const QString& middle);

/// The rows that match what a clerk typed, best first: the code itself, codes that
/// start with it, names that start with it, then names holding every word of it.
/// Letter case does not matter; an empty text matches every row in its order.
std::vector<int> MatchRows(const std::vector<CodeSearchRow>& rows, const QString& typed);
