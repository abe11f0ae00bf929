#include "requests/rules/ExamLists.h"

#include "data/Connection.h"

namespace requests {

namespace {

constexpr int kDescriptionWidth = 50;
constexpr int kDescriptionText = 45;
constexpr int kBlanksBeforeDepartment = 100;

} // namespace

const QVector<ExamCatalogue>& examCatalogues()
{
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
    const QString text = description.isNull() ? QStringLiteral(" ") : description.toString();
    const qsizetype n = qMin<qsizetype>(text.size(), kDescriptionText);
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = text[i].unicode() < 0x80;
    if (!ascii) {
        const QString cased = (text.left(1).toUpper() + text.mid(1, kDescriptionText - 1).toLower()).trimmed();
        out += cased.leftJustified(kDescriptionWidth, u' ');
        return;
    }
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
        const bool upper = i == 0;
        out += QChar(upper ? (c >= u'a' && c <= u'z' ? c - 32 : c) : (c >= u'A' && c <= u'Z' ? c + 32 : c));
    }
    out.resize(start + kDescriptionWidth, u' ');
}

void appendCodeField(QString& out, const QString& code)
{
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
    const QStringView dept = QStringView(department).left(2);
    out += dept;
    out.resize(kDescriptionWidth + 2, u' ');
    out += u' ';
    appendCodeField(out, code);
    return out;
}

QString otherDepartmentItem(const QString& itemName, const QString& department)
{
    return itemName.trimmed() + QString(kBlanksBeforeDepartment, u' ') + department.trimmed();
}

QString itemCode(const QString& item) { return item.right(4).trimmed(); }

QString itemDepartment(const QString& item) { return item.right(2); }

QString itemSection(const QString& item) { return item.mid(52, 3).trimmed(); }

QVector<CatalogueItem> catalogueEntries(Connection& c, const ExamCatalogue& catalogue)
{
    // The columns the items are made of, by name: the hospital's views may hold more.
    QStringList columns;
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
    const Recordset rs =
        c.Open(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), catalogue.source.toString()));
    QVector<CatalogueItem> items;
    items.reserve(rs.RecordCount());
    // Each column is found by its name once, when a row first reads it: a column the
    // source lacks fails the read as it would on any row that reads it.
    struct Column {
        const Recordset& rs;
        QString name;
        int index = -1;
        int at(int row)
        {
            if (index < 0) {
                index = rs.columnIndex(name);
                if (index < 0)
                    rs.value(row, name); // throws the read's error
            }
            return index;
        }
    };
    Column itemName{rs, QStringLiteral("ItemName")}, revenueId{rs, QStringLiteral("RevenueID")},
        status{rs, QStringLiteral("Status")}, common{rs, QStringLiteral("Common")},
        description{rs, QStringLiteral("Description")}, codes{rs, QStringLiteral("Code")},
        sections{rs, QStringLiteral("sectioncode")};
    for (int i = 0; i < rs.RecordCount(); ++i) {
        if (catalogue.format == ListFormat::Departments) {
            const QString department = rs.text(i, revenueId.at(i));
            items.push_back({otherDepartmentItem(rs.text(i, itemName.at(i)), department), QString(), QString()});
            continue;
        }
        if (catalogue.activeOnly && rs.text(i, status.at(i)) != QLatin1String("A"))
            continue;
        if (catalogue.commonOnly && rs.text(i, common.at(i)) != QLatin1String("Y"))
            continue;
        const QVariant text = rs.value(i, description.at(i));
        const QString code = rs.text(i, codes.at(i));
        if (catalogue.format == ListFormat::Laboratory) {
            const QString section = rs.text(i, sections.at(i));
            items.push_back({laboratoryItem(text, section, code), code.trimmed(), section.trimmed()});
        } else {
            items.push_back({departmentItem(text, catalogue.department, code), code.trimmed(), QString()});
        }
    }
    return items;
}

QStringList catalogueItems(Connection& c, const ExamCatalogue& catalogue)
{
    QStringList texts;
    for (const CatalogueItem& item : catalogueEntries(c, catalogue))
        texts << item.text;
    return texts;
}

QVariant itemKey(const CatalogueItem& item) { return QStringList{item.code, item.section}; }

CatalogueItem keyedItem(const QString& text, const QVariant& key)
{
    const QStringList parts = key.toStringList();
    return {text, parts.value(0), parts.value(1)};
}

QString patientTypeOf(const QString& idNum)
{
    return idNum.trimmed().right(1).toUpper() == QLatin1String("B") ? QStringLiteral("O") : QStringLiteral("I");
}

} // namespace requests
