/*
 * Turns the ward's exam catalogues into fixed-position list item texts and reads codes back out of
 * those texts. A static table ties each catalogue to a list, a department code, a format and its
 * filters. readCatalogue selects only the columns it needs, streams the rows, drops those that
 * fail the Status or Common filter, and builds each item with laboratoryItem, departmentItem or
 * otherDepartmentItem, handing every CatalogueItem to a callback that catalogueEntries and
 * catalogueItems use to collect. itemKey and keyedItem carry an item's code and section beside its
 * text.
 */
#include "requests/rules/ExamLists.h"

#include "data/Connection.h"
#include "data/Recordset.h"
#include "data/RowStream.h"

namespace requests {

namespace {

// Width of the description field at the start of every laboratory and department item.
constexpr int kDescriptionWidth = 50;
// At most this many characters of a description are kept, so an ASCII description always ends with
// at least five blanks.
constexpr int kDescriptionText = 45;
constexpr int kBlanksBeforeDepartment = 100;

} // namespace

const QVector<ExamCatalogue>& examCatalogues()
{
    // Built once, on the first call. The references and pointers handed out stay valid for the
    // whole run, and catalogueOfList returns the first entry whose list name matches.
    static const QVector<ExamCatalogue> catalogues{
        {"STATION..LaboratoryExams", QStringLiteral("lstListLaboratory"), QStringLiteral("LB"), ListFormat::Laboratory, true, true},
        {"STATION..XrayExams", QStringLiteral("lstListXray"), QStringLiteral("XR"), ListFormat::Department, true, true},
        {"STATION..UltraExams", QStringLiteral("lstListUltra"), QStringLiteral("US"), ListFormat::Department, true, true},
        {"STATION..OtherExams", QStringLiteral("lstListOthers"), QString(), ListFormat::Departments, false, false},
        {"STATION..PTExams", QStringLiteral("lstListPT"), QStringLiteral("PT"), ListFormat::Department, false, true},
        {"STATION..CTExams", QStringLiteral("lstListCT"), QStringLiteral("CT"), ListFormat::Department, false, true},
        {"STATION..RTSExams", QStringLiteral("lstListRTS"), QStringLiteral("PA"), ListFormat::Department, false, true},
        {"STATION..AudioExams", QStringLiteral("lstListAudio"), QStringLiteral("AU"), ListFormat::Department, false, true},
        {"STATION..HSExams", QStringLiteral("lstListHS"), QStringLiteral("HS"), ListFormat::Department, false, true},
        {"STATION..NuclearExams", QStringLiteral("lstListNuclear"), QStringLiteral("NU"), ListFormat::Department, false, true},
        {"STATION..NeuroExams", QStringLiteral("lstListNeuro"), QStringLiteral("NE"), ListFormat::Department, false, true},
    };
    return catalogues;
}

const ExamCatalogue* catalogueOfList(const QString& listName)
{
    // A linear search that compares the list names exactly, letter case included.
    for (const ExamCatalogue& c : examCatalogues())
        if (c.listName == listName)
            return &c;
    return nullptr;
}

namespace {

// The description field written at the end of `out`. A description of plain ASCII (every
// catalogue's) is cased, cut, trimmed and padded in place; any other goes through Qt's
// case mapping, which may change a text's length.
void appendDescriptionField(QString& out, const QVariant& description)
{
    // A null description becomes one blank, which trims away to a field of 50 blanks.
    const QString text = description.isNull() ? QStringLiteral(" ") : description.toString();
    const qsizetype n = qMin<qsizetype>(text.size(), kDescriptionText);
    bool ascii = true;
    // Only the first n characters are checked, because only those reach the output.
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = text[i].unicode() < 0x80;
    if (!ascii) {
        const QString cased = (text.left(1).toUpper() + text.mid(1, kDescriptionText - 1).toLower()).trimmed();
        out += cased.leftJustified(kDescriptionWidth, u' ');
        return;
    }
    // A blank is a space or a character from tab through carriage return.
    auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    qsizetype begin = 0;
    qsizetype end = n;
    while (begin < end && blank(text[begin].unicode()))
        ++begin;
    while (end > begin && blank(text[end - 1].unicode()))
        --end;
    const qsizetype start = out.size();
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text[i].unicode();
        // Only the text's very first character is upper-cased, the same as in the non-ASCII path,
        // so "  chest" comes out as "chest" and "CHEST PA" as "Chest pa".
        const bool upper = i == 0;
        out += QChar(upper ? (c >= u'a' && c <= u'z' ? c - 32 : c) : (c >= u'A' && c <= u'Z' ? c + 32 : c));
    }
    // Pads with blanks to exactly 50 characters past start; with at most 45 characters appended,
    // nothing is ever cut.
    out.resize(start + kDescriptionWidth, u' ');
}

void appendCodeField(QString& out, const QString& code)
{
    // Left-pads the code to four characters, so "12" becomes "  12"; a longer code is appended
    // whole.
    for (qsizetype i = code.size(); i < 4; ++i)
        out += u' ';
    out += code;
}

} // namespace

QString descriptionField(const QVariant& description)
{
    QString out;
    out.reserve(kDescriptionWidth);
    appendDescriptionField(out, description);
    return out;
}

QString codeField(const QString& code) { return code.rightJustified(4, u' '); }

QString laboratoryItem(const QVariant& description, const QString& section, const QString& code)
{
    const QString trimmed = section.trimmed();
    QString out;
    out.reserve(kDescriptionWidth + 2 + qMax<qsizetype>(3, section.size()) + qMax<qsizetype>(4, code.size()));
    appendDescriptionField(out, description);
    out += QLatin1String("LB");
    // A section shorter than three characters after trimming is padded to three, so " H" becomes
    // "H  ". A longer one is appended untrimmed, and " HEM" then pushes the code one place to the
    // right.
    if (trimmed.size() < 3) {
        out += trimmed;
        out.resize(out.size() + 3 - trimmed.size(), u' ');
    } else {
        out += section;
    }
    appendCodeField(out, code);
    return out;
}

QString departmentItem(const QVariant& description, const QString& department, const QString& code)
{
    QString out;
    out.reserve(kDescriptionWidth + 3 + qMax<qsizetype>(4, code.size()));
    appendDescriptionField(out, description);
    // Only the department's first two characters are used; the resize pads a shorter one to
    // position 52, so a blank and then the code follow.
    const QStringView dept = QStringView(department).left(2);
    out += dept;
    out.resize(kDescriptionWidth + 2, u' ');
    out += u' ';
    appendCodeField(out, code);
    return out;
}

QString otherDepartmentItem(const QString& itemName, const QString& department)
{
    // itemDepartment reads the last two characters of this text, which are the department code's.
    return itemName.trimmed() + QString(kBlanksBeforeDepartment, u' ') + department.trimmed();
}

QString itemCode(const QString& item) { return item.right(4).trimmed(); }

QString itemDepartment(const QString& item) { return item.right(2); }

// Zero-based index 52, so this reads characters 53 to 55.
QString itemSection(const QString& item) { return item.mid(52, 3).trimmed(); }

void readCatalogue(Connection& c, const ExamCatalogue& catalogue, const std::function<void(CatalogueItem&&)>& take)
{
    // The columns the items are made of, by name: the hospital's views may hold more.
    QStringList columns;
    // Only the columns the items or filters read are selected: a filter's column is added only
    // when that filter is on.
    if (catalogue.format == ListFormat::Departments) {
        columns = {QStringLiteral("ItemName"), QStringLiteral("RevenueID")};
    } else {
        columns = {QStringLiteral("Code"), QStringLiteral("Description")};
        if (catalogue.activeOnly)
            columns << QStringLiteral("Status");
        if (catalogue.commonOnly)
            columns << QStringLiteral("Common");
        if (catalogue.format == ListFormat::Laboratory)
            columns << QStringLiteral("sectioncode");
    }
    // Row by row as the driver reads them: a catalogue of thousands of exams is never
    // held whole beside its items.
    const std::unique_ptr<RowStream> rows =
        c.OpenStream(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), catalogue.source.toString()));
    // Each column is found by its name once, when a row first reads it: a column the
    // source lacks fails the read as it would on any row that reads it.
    struct Column {
        const RowStream& rows;
        QString name;
        int index = -1;
        // Looks the column up once, case-insensitively and taking the first match, then keeps its
        // index for every later row.
        int at()
        {
            if (index < 0) {
                const QStringList& names = rows.columns();
                for (int i = 0; i < names.size() && index < 0; ++i)
                    if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                        index = i;
                if (index < 0)
                    Recordset::noSuchColumn(name);
            }
            return index;
        }
    };
    const auto text = &Recordset::textOf;
    Column itemNames{*rows, QStringLiteral("ItemName")}, revenueIds{*rows, QStringLiteral("RevenueID")},
        statuses{*rows, QStringLiteral("Status")}, commons{*rows, QStringLiteral("Common")},
        descriptions{*rows, QStringLiteral("Description")}, codes{*rows, QStringLiteral("Code")},
        sections{*rows, QStringLiteral("sectioncode")};
    QVector<QVariant> row;
    // next() refills the same row vector on each pass.
    while (rows->next(row)) {
        if (catalogue.format == ListFormat::Departments) {
            // Other-departments rows are not filtered, and they carry no code or section.
            const QString department = text(row[revenueIds.at()]);
            take({otherDepartmentItem(text(row[itemNames.at()]), department), QString(), QString()});
            continue;
        }
        // Compared exactly, so any value but "A", null included, drops the row.
        if (catalogue.activeOnly && text(row[statuses.at()]) != QLatin1String("A"))
            continue;
        if (catalogue.commonOnly && text(row[commons.at()]) != QLatin1String("Y"))
            continue;
        const QVariant& description = row[descriptions.at()];
        const QString code = text(row[codes.at()]);
        if (catalogue.format == ListFormat::Laboratory) {
            const QString section = text(row[sections.at()]);
            // The item's code and section are kept trimmed, while the text keeps the section as
            // the catalogue holds it.
            take({laboratoryItem(description, section, code), code.trimmed(), section.trimmed()});
        } else {
            take({departmentItem(description, catalogue.department, code), code.trimmed(), QString()});
        }
    }
}

QVector<CatalogueItem> catalogueEntries(Connection& c, const ExamCatalogue& catalogue)
{
    QVector<CatalogueItem> items;
    readCatalogue(c, catalogue, [&](CatalogueItem&& item) { items.push_back(std::move(item)); });
    return items;
}

QStringList catalogueItems(Connection& c, const ExamCatalogue& catalogue)
{
    QStringList texts;
    readCatalogue(c, catalogue, [&](CatalogueItem&& item) { texts << item.text; });
    return texts;
}

// The key is the list [code, section]; keyedItem reads it back with value(), which gives an empty
// string for a missing part.
QVariant itemKey(const CatalogueItem& item) { return QStringList{item.code, item.section}; }

CatalogueItem keyedItem(const QString& text, const QVariant& key)
{
    const QStringList parts = key.toStringList();
    return {text, parts.value(0), parts.value(1)};
}

QString patientTypeOf(const QString& idNum)
{
    // "1234B " gives "O", while "1234" or an empty ID gives "I".
    return idNum.trimmed().right(1).toUpper() == QLatin1String("B") ? QStringLiteral("O") : QStringLiteral("I");
}

} // namespace requests
