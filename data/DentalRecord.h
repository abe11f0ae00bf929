#pragma once

#include <QString>
#include <array>
#include <vector>

/// The dental record's one mapping table: for each of its 450 values, the save
/// statement and argument it travels in, the column the load reads it from, and the
/// control array element of the dental window that holds it. The window builds its
/// cells from it, the load and the save walk it, and the embedded database's table and
/// procedures are made from it; no other code spells a position, an element or a
/// column of the record.
///
/// Header-only and free of the database and of widgets, in the data library: the
/// embedded database (which stands in for the hospital's dental table and procedures)
/// and the result rules above it both read it.
namespace dental {

/// The three save statements, in the order a save runs them.
enum class Statement { Charts, Examinations, History };

/// The window's control arrays that hold the record.
enum class Array { Text1, Text2, Text3, Text4, Text5, Check1, txtDate1 };

/// How a value travels: a date box's or a text box's text, or a tick as "0" or "1".
enum class Kind { Date, Text, Flag };

/// Every save statement opens with the same six values: hospital number, ID number,
/// result number, revenue code, item code, reference number.
inline constexpr int kHeadValues = 6;
inline constexpr int kYears = 4;
inline constexpr int kTeeth = 52;
inline constexpr int kExaminations = 6;
inline constexpr int kFindings = 7; // and as many counts
/// Each chart array has 84 elements: 52 tooth cells and 32 shaded boxes.
inline constexpr int kChartElements = 84;
/// Year II's lower teeth (positions 26 to 51) stand 16 elements higher in `Text2`.
inline constexpr int kYearTwoOffset = 16;
inline constexpr int kYearTwoFirstShifted = 26;

// ---------------------------------------------------------------------------------
// Yearly tooth charts

/// One tooth of `ToothOrder`: its column-name suffix (spelled as the hospital's table
/// spells it: `Otwo`, `TFOur`, "Fourty") and its two-digit FDI number.
struct Tooth {
    const char* suffix;
    int fdi;
};

/// The 52 teeth in chart order: the screen's four rows from top to bottom, each from
/// left to right (upper primary, upper permanent, lower permanent, lower primary).
inline constexpr std::array<Tooth, kTeeth> ToothOrder{{
    {"FFive", 55},       {"FFour", 54},       {"FThree", 53},      {"FTwo", 52},        {"FOne", 51},
    {"SOne", 61},        {"STwo", 62},        {"SThree", 63},      {"SFour", 64},       {"SFive", 65},
    {"OEight", 18},      {"OSeven", 17},      {"OSix", 16},        {"OFive", 15},       {"OFour", 14},
    {"OThree", 13},      {"Otwo", 12},        {"OOne", 11},        {"TOne", 21},        {"TTwo", 22},
    {"TThree", 23},      {"TFOur", 24},       {"TFive", 25},       {"TSix", 26},        {"TSeven", 27},
    {"TEight", 28},      {"FourtyEight", 48}, {"FourtySeven", 47}, {"FourtySix", 46},   {"FourtyFive", 45},
    {"FourtyFour", 44},  {"FourtyThree", 43}, {"FourtyTwo", 42},   {"FourtyOne", 41},   {"ThirtyOne", 31},
    {"ThirtyTwo", 32},   {"ThirtyThree", 33}, {"ThirtyFour", 34},  {"ThirtyFive", 35},  {"ThirtySix", 36},
    {"ThirtySeven", 37}, {"ThirtyEight", 38}, {"EFive", 85},       {"EFour", 84},       {"EThree", 83},
    {"ETwo", 82},        {"EOne", 81},        {"SeventyOne", 71},  {"SeventyTwo", 72},  {"SeventyThree", 73},
    {"SeventyFour", 74}, {"SeventyFive", 75},
}};

/// A year's chart: the prefix of its columns, its cell array, the `txtDate1` element of
/// its date and the caption of that date.
struct Year {
    const char* prefix;
    Array cells;
    int dateElement;
    const char* caption;
};
inline constexpr std::array<Year, kYears> Years{{
    {"i", Array::Text1, 0, "Year I-Date:"},
    {"ii", Array::Text2, 1, "Year II-Date:"},
    {"iii", Array::Text3, 2, "Year III-Date:"},
    {"iv", Array::Text4, 3, "Year IV-Date:"},
}};

/// The cell array element of a tooth position (year 0 for I up to 3 for IV).
constexpr int toothElement(int year, int position)
{
    return year == 1 && position >= kYearTwoFirstShifted ? position + kYearTwoOffset : position;
}
/// The argument of a year's date and of its cell at a position in the charts' statement.
constexpr int chartDateArgument(int year) { return kHeadValues + 1 + (kTeeth + 1) * year; }
constexpr int chartCellArgument(int year, int position) { return chartDateArgument(year) + 1 + position; }

/// Where a tooth position stands on the screen: its row (0 upper primary, 1 upper
/// permanent, 2 lower permanent, 3 lower primary) and its column among the sixteen
/// permanent columns (the ten primary teeth stand in columns 3 to 12).
constexpr int toothRow(int position) { return position < 10 ? 0 : position < 26 ? 1 : position < 42 ? 2 : 3; }
constexpr int toothColumn(int position)
{
    switch (toothRow(position)) {
    case 0: return 3 + position;
    case 1: return position - 10;
    case 2: return position - 26;
    default: return 3 + position - 42;
    }
}

// ---------------------------------------------------------------------------------
// Oral-health examinations

/// A finding answered by a "NO" and a "YES" box, or a count given as "P" and "T"; each
/// box has its column, the stem followed by the examination's number.
struct ExamRow {
    const char* caption;
    const char* firstStem;  ///< "NO" or "P"
    const char* secondStem; ///< "YES" or "T"
};
inline constexpr std::array<ExamRow, kFindings> Findings{{
    {"Presence of Dental Cavities", "isDentalCavitiesNO", "isDentalCavitiesYES"},
    {"Presence of gingivitis", "isGingivitisNO", "isGingivitisYES"},
    {"Presence of periodontal pocket", "isPeriodontalNO", "isPeriodontalYES"},
    {"Presence of oral debris", "isOralDebrisNO", "isOralDebrisYES"},
    {"Presence of calculous", "isCalculousNO", "isCalculousYES"},
    {"Presence of neoplasm", "isNeoplasmNO", "isNeoplasmYES"},
    {"Presence of dento-aveolar anomalies", "isAnomaliesNO", "isAnomaliesYES"},
}};
/// "P" of the second count has a double r, its "T" a single one.
inline constexpr std::array<ExamRow, kFindings> Counts{{
    {"No. of Teeth present", "TeethPresentP", "TeethPresentT"},
    {"Caries indicated for filling", "CarriesFillingP", "CariesFillingT"},
    {"Caries indicated for extraction", "CariesExtractP", "CariesExtractT"},
    {"Teeth Fragment", "TeethFragmentP", "TeethFragmentT"},
    {"Extraction due to caries", "ExtractionP", "ExtractionT"},
    {"Filled or restored teeth", "RestoredTeethP", "RestoredTeethT"},
    {"No. of DF and DMF teeth", "DFandDMFTeethP", "DFandDMFTeethT"},
}};
inline constexpr const char* kExamDateStem = "DateExamination";
inline constexpr const char* kExamAgeStem = "AGE";

/// Examination k (1 to 6): its date box, its age box, and the first `Check1` and
/// `Text5` element of its fourteen flags and fourteen counts.
constexpr int examDateElement(int k) { return 3 + k; }
constexpr int examAgeElement(int k) { return 95 + k; }
constexpr int examFirstElement(int k) { return 2 * kFindings * (k - 1); }
/// The argument before examination k's thirty values.
constexpr int examArgumentBase(int k) { return kHeadValues + 30 * (k - 1); }

// ---------------------------------------------------------------------------------
// Medical history

/// The questionnaire's captions (`Label49` elements 32 to 49); `right` puts a caption in
/// the right half of the tab.
struct Question {
    int label;
    const char* caption;
    bool right;
};
inline constexpr std::array<Question, 18> Questions{{
    {32, "1. Are you in good health?", false},
    {33, "2. Are you under medical treatment?", false},
    {34, "If so, what is the condition being treated?", false},
    {35, "3. Have you ever had serious illness, trauma or surgical operations?", false},
    {36, "If so, what illness or operation?", false},
    {37, "4. Have you ever been hospitalized?", false},
    {38, "If so, when and why?", false},
    {39, "5. Are you taking any prescription/non-prescription medication?", false},
    {40, "If so, please specify.", false},
    {41, "6. Do you  use tobacco products?", false},
    {42, "7. Do you use Betel nuts (Momma)?", false},
    {43, "8. Do you use Cocaine or other dangerous drugs/alcohol?", false},
    {44, "9. Are you allergic to any of the following?", false},
    {45, "9. For women only:", true},
    {46, "Are you pregnant?", true},
    {47, "Are you Breast Feeding?", true},
    {48, "Are you taking birth control pills?", true},
    {49, "10. Do you have or have you had any of the following?", true},
}};

/// One history value: its column, its element (`Check1` for a flag, `Text5` for a
/// detail text), the box's own caption, and the `Label49` caption it stands under.
struct HistoryItem {
    const char* column;
    Kind kind;
    int element;
    const char* caption;
    int question;
};
/// In save order: arguments 7 to 64.
inline constexpr std::array<HistoryItem, 58> History{{
    {"isGoodHealthNO", Kind::Flag, 84, "NO", 32},
    {"isGoodHealthYES", Kind::Flag, 85, "YES", 32},
    {"isMedicalTreatmentNO", Kind::Flag, 86, "NO", 33},
    {"isMedicalTreatmentYES", Kind::Flag, 87, "YES", 33},
    {"MedCondition", Kind::Text, 84, "", 34},
    {"isSurgicalOperationNO", Kind::Flag, 88, "NO", 35},
    {"isSurgicalOperationYES", Kind::Flag, 89, "YES", 35},
    {"OperationIllness", Kind::Text, 85, "", 36},
    {"isHospitalizedNO", Kind::Flag, 90, "NO", 37},
    {"isHospitalizedYES", Kind::Flag, 91, "YES", 37},
    {"HospiReason", Kind::Text, 86, "", 38},
    {"isAnyPrescriptionNO", Kind::Flag, 92, "NO", 39},
    {"isAnyPrescriptionYES", Kind::Flag, 93, "YES", 39},
    {"PrescriptionSpec", Kind::Text, 87, "", 40},
    {"isTobaccoNO", Kind::Flag, 94, "NO", 41},
    {"isTobaccoYES", Kind::Flag, 95, "YES", 41},
    {"isMommaNO", Kind::Flag, 96, "NO", 42},
    {"isMommaYES", Kind::Flag, 97, "YES", 42},
    {"isCocaineNO", Kind::Flag, 98, "NO", 43},
    {"isCocaineYES", Kind::Flag, 99, "YES", 43},
    {"isAllergicNO", Kind::Flag, 100, "NO", 44},
    {"isAllergicYES", Kind::Flag, 101, "YES", 44},
    {"isLocalAnesthesia", Kind::Flag, 102, "Local Anesthesia (e.g Lidocaine)", 44},
    {"isCotrimoxazole", Kind::Flag, 103, "Cotrimoxazole", 44},
    {"isPenicillin", Kind::Flag, 104, "Penicillin", 44},
    {"isLatex", Kind::Flag, 105, "Latex", 44},
    {"isOtherAllergies", Kind::Flag, 106, "Others (food)", 44},
    {"OtherAllergies", Kind::Text, 88, "", 44},
    {"isPregnantNO", Kind::Flag, 107, "NO", 46},
    {"isPregnantYES", Kind::Flag, 108, "YES", 46},
    {"isBreastFeedNO", Kind::Flag, 109, "NO", 47},
    {"isBreatFeedYES", Kind::Flag, 110, "YES", 47},
    {"isBirthControlNO", Kind::Flag, 111, "NO", 48},
    {"isBirthControlYES", Kind::Flag, 112, "YES", 48},
    {"IsHighblood", Kind::Flag, 113, "High Blood Pressure", 49},
    {"isLowblood", Kind::Flag, 114, "Low Blood Pressure", 49},
    {"isEpileysy", Kind::Flag, 115, "Epilepsy/Convulsions/Seizure", 49},
    {"isAIDS", Kind::Flag, 116, "AIDS/ or HIV infection", 49},
    {"isSexuallyTransDisease", Kind::Flag, 117, "Sexually transmitted disease", 49},
    {"isUlcers", Kind::Flag, 118, "Stomach troubles/Ulcers/Gastritis", 49},
    {"isChemoTherapy", Kind::Flag, 119, "Radiation Therapy/Chemotherapy", 49},
    {"isHeartSurgery", Kind::Flag, 120, "Heart Surgery/Pacemaker/prosthesis", 49},
    {"isHeartAttack", Kind::Flag, 121, "Heart Attack/Cardiovascular disease", 49},
    {"isTubercolosis", Kind::Flag, 122, "Tuberculosis/COPD", 49},
    {"isThyroidDisorder", Kind::Flag, 123, "Thyroid Disorder", 49},
    {"isMalignancy", Kind::Flag, 124, "Malignancy/tumor", 49},
    {"isTattoo", Kind::Flag, 125, "Tattoo", 49},
    {"isHepatitis", Kind::Flag, 126, "Hepatitis", 49},
    {"isKidneyDisease", Kind::Flag, 127, "Kidney Disease", 49},
    {"isStroke", Kind::Flag, 128, "Stroke/Cerebrovascular accident", 49},
    {"isArthritis", Kind::Flag, 129, "Arthritis", 49},
    {"isAsthma", Kind::Flag, 130, "Asthma", 49},
    {"isDengue", Kind::Flag, 131, "Dengue fever / Typhoid Fever Meningcoccemia/Japanese Ecephalitis", 49},
    {"isBloodDisease", Kind::Flag, 132, "Blood disease/dyscrasia", 49},
    {"isHeadInjuies", Kind::Flag, 133, "Head injuries/Trauma", 49},
    {"isBloodTransfusion", Kind::Flag, 134, "Blood Transfusion", 49},
    {"isUseSugar", Kind::Flag, 135, "Use sugar or sweetened beverage", 49},
    {"isDiabetic", Kind::Flag, 136, "Diabetes", 49},
}};
/// The conditions from this element on stand in the right column.
inline constexpr int kConditionsRightColumn = 126;
/// The black bar between the history's halves: a `Text5` element that holds no data.
inline constexpr int kHistoryDivider = 89;

// ---------------------------------------------------------------------------------
// The whole record

/// One value of the record.
struct Item {
    Statement statement;
    int argument;   ///< 1-based, in its statement (1 to 6 are the head)
    QString column; ///< the load's column
    Array array;
    int element;
    Kind kind;
    int group; ///< the year (0 to 3) or the examination (1 to 6); 0 in the history
    int field; ///< the tooth position, the examination's value (0 date, 1 age, 2 to 29 in order), the history's row
};

/// The procedures that save and load the record.
inline QString saveProcedure(Statement s)
{
    switch (s) {
    case Statement::Charts: return QStringLiteral("Clinical_Area..spGeneric_SaveDentalResult");
    case Statement::Examinations: return QStringLiteral("Clinical_Area..spGeneric_SaveTeethResult");
    case Statement::History: return QStringLiteral("Clinical_Area..spGeneric_SaveDentalMedHistory");
    }
    return {};
}
inline QString loadProcedure() { return QStringLiteral("Clinical_Area..spGeneric_LoadDentalResult"); }
/// The hospital's table of dental records (numbered on their own) and its head columns,
/// in the order of the six head values; then the loaded verification date.
inline QString recordTable() { return QStringLiteral("Clinical_Area..tbDentalTeethResults"); }
inline constexpr std::array<const char*, kHeadValues> HeadColumns{
    {"HospNum", "IDNum", "ResultID", "RevenueID", "ItemID", "RefNum"}};
inline constexpr const char* kVerifiedDateColumn = "VerifiedDate";

/// The record's 450 values in load order (the charts of years I to IV, the six
/// examinations, the history); within each statement also in argument order.
inline const std::vector<Item>& record()
{
    static const std::vector<Item> items = [] {
        std::vector<Item> out;
        out.reserve(450);
        for (int y = 0; y < kYears; ++y) {
            const Year& year = Years[y];
            const QString prefix = QString::fromLatin1(year.prefix);
            out.push_back({Statement::Charts, chartDateArgument(y), prefix + QStringLiteral("Date"), Array::txtDate1,
                           year.dateElement, Kind::Date, y, -1});
            for (int p = 0; p < kTeeth; ++p)
                out.push_back({Statement::Charts, chartCellArgument(y, p), prefix + QLatin1String(ToothOrder[p].suffix),
                               year.cells, toothElement(y, p), Kind::Text, y, p});
        }
        for (int k = 1; k <= kExaminations; ++k) {
            const int base = examArgumentBase(k);
            const QString n = QString::number(k);
            const int first = examFirstElement(k);
            out.push_back({Statement::Examinations, base + 1, QLatin1String(kExamDateStem) + n, Array::txtDate1,
                           examDateElement(k), Kind::Date, k, 0});
            out.push_back({Statement::Examinations, base + 2, QLatin1String(kExamAgeStem) + n, Array::Text5,
                           examAgeElement(k), Kind::Text, k, 1});
            for (int j = 0; j < kFindings; ++j) {
                out.push_back({Statement::Examinations, base + 3 + 2 * j, QLatin1String(Findings[j].firstStem) + n,
                               Array::Check1, first + 2 * j, Kind::Flag, k, 2 + 2 * j});
                out.push_back({Statement::Examinations, base + 4 + 2 * j, QLatin1String(Findings[j].secondStem) + n,
                               Array::Check1, first + 2 * j + 1, Kind::Flag, k, 3 + 2 * j});
            }
            for (int j = 0; j < kFindings; ++j) {
                out.push_back({Statement::Examinations, base + 17 + 2 * j, QLatin1String(Counts[j].firstStem) + n,
                               Array::Text5, first + 2 * j, Kind::Text, k, 16 + 2 * j});
                out.push_back({Statement::Examinations, base + 18 + 2 * j, QLatin1String(Counts[j].secondStem) + n,
                               Array::Text5, first + 2 * j + 1, Kind::Text, k, 17 + 2 * j});
            }
        }
        for (int r = 0; r < int(History.size()); ++r) {
            const HistoryItem& h = History[r];
            out.push_back({Statement::History, kHeadValues + 1 + r, QLatin1String(h.column),
                           h.kind == Kind::Flag ? Array::Check1 : Array::Text5, h.element, h.kind, 0, r});
        }
        return out;
    }();
    return items;
}

/// How many values a statement sends, the head included (218, 186 and 64).
inline int valueCount(Statement s)
{
    switch (s) {
    case Statement::Charts: return kHeadValues + kYears * (kTeeth + 1);
    case Statement::Examinations: return kHeadValues + kExaminations * 30;
    case Statement::History: return kHeadValues + int(History.size());
    }
    return 0;
}

} // namespace dental
