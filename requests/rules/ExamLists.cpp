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

QString descriptionField(const QVariant& description)
{
    const QString text = description.isNull() ? QStringLiteral(" ") : description.toString();
    const QString cased = (text.left(1).toUpper() + text.mid(1, kDescriptionText - 1).toLower()).trimmed();
    return cased.leftJustified(kDescriptionWidth, u' ');
}

QString codeField(const QString& code) { return code.rightJustified(4, u' '); }

QString laboratoryItem(const QVariant& description, const QString& section, const QString& code)
{
    const QString trimmed = section.trimmed();
    const QString sectionField = trimmed.size() < 3 ? trimmed.leftJustified(3, u' ') : section;
    return descriptionField(description) + QStringLiteral("LB") + sectionField + codeField(code);
}

QString departmentItem(const QVariant& description, const QString& department, const QString& code)
{
    return descriptionField(description) + department.left(2).leftJustified(2, u' ') + u' ' + codeField(code);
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
    const Recordset rs = c.Open(QStringLiteral("SELECT * FROM ") + catalogue.source.toString());
    QVector<CatalogueItem> items;
    items.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i) {
        if (catalogue.format == ListFormat::Departments) {
            const QString department = rs.text(i, QStringLiteral("RevenueID"));
            items.push_back({otherDepartmentItem(rs.text(i, QStringLiteral("ItemName")), department), QString(), QString()});
            continue;
        }
        if (catalogue.activeOnly && rs.text(i, QStringLiteral("Status")) != QLatin1String("A"))
            continue;
        if (catalogue.commonOnly && rs.text(i, QStringLiteral("Common")) != QLatin1String("Y"))
            continue;
        const QVariant description = rs.value(i, QStringLiteral("Description"));
        const QString code = rs.text(i, QStringLiteral("Code"));
        if (catalogue.format == ListFormat::Laboratory) {
            const QString section = rs.text(i, QStringLiteral("sectioncode"));
            items.push_back({laboratoryItem(description, section, code), code.trimmed(), section.trimmed()});
        } else {
            items.push_back({departmentItem(description, catalogue.department, code), code.trimmed(), QString()});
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
