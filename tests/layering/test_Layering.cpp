// The layers the link lines draw hold only if no file includes past them: each file's
// includes are held to its library's link line, and the README's layout table to the
// libraries the build defines.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Library {
    QString folder;
    QStringList files; // absolute
    QStringList links; // direct, the program's libraries only
};

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(f.readAll()) : QString();
}

// "name|folder|file;file|link;link" a line, as the configure step writes them.
QHash<QString, Library> parseLibraries(const QString& text)
{
    QHash<QString, Library> libs;
    QHash<QString, QStringList> allLinks;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(u'|');
        if (cells.size() != 4)
            continue;
        Library lib;
        lib.folder = cells[1];
        for (const QString& f : cells[2].split(u';', Qt::SkipEmptyParts))
            lib.files << QDir::cleanPath(QDir(lib.folder).absoluteFilePath(f));
        libs.insert(cells[0], lib);
        allLinks.insert(cells[0], cells[3].split(u';', Qt::SkipEmptyParts));
    }
    for (auto it = libs.begin(); it != libs.end(); ++it)
        for (const QString& l : allLinks.value(it.key()))
            if (libs.contains(l))
                it->links << l;
    return libs;
}

// A library and every library its link line reaches.
QSet<QString> reach(const QHash<QString, Library>& libs, const QString& from)
{
    QSet<QString> seen;
    QStringList queue{from};
    while (!queue.isEmpty()) {
        const QString l = queue.takeFirst();
        if (seen.contains(l))
            continue;
        seen.insert(l);
        queue << libs.value(l).links;
    }
    return seen;
}

/// The file an `#include "header"` of `file` names, as the compiler finds it: beside the
/// including file first, then from the source root; "" for a header of neither (a
/// generated or a library's own header).
QString includedFile(const QString& file, const QString& header, const QString& sourceRoot)
{
    for (const QDir& from : {QFileInfo(file).absoluteDir(), QDir(sourceRoot)}) {
        const QString path = QDir::cleanPath(from.absoluteFilePath(header));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

/// Each include of the program's own headers that the including library's link line
/// does not reach, as "library: file includes header (library of the header)".
QStringList includesPastTheLinkLine(const QHash<QString, Library>& libs, const QString& sourceRoot)
{
    QHash<QString, QString> owner; // folder -> library
    for (auto it = libs.begin(); it != libs.end(); ++it)
        for (const QString& f : it->files)
            owner.insert(QFileInfo(f).absolutePath(), it.key());
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = libs.begin(); it != libs.end(); ++it) {
        const QSet<QString> allowed = reach(libs, it.key());
        for (const QString& file : it->files) {
            if (!file.endsWith(QLatin1String(".h")) && !file.endsWith(QLatin1String(".cpp")))
                continue;
            auto m = include.globalMatch(readText(file));
            while (m.hasNext()) {
                const QString header = m.next().captured(1);
                const QString found = includedFile(file, header, sourceRoot);
                if (found.isEmpty())
                    continue; // a generated or a library's own header
                const QString of = owner.value(QFileInfo(found).absolutePath(), QStringLiteral("no library"));
                if (!allowed.contains(of))
                    out << QStringLiteral("%1: %2 includes %3 (%4)")
                               .arg(it.key(), QDir(sourceRoot).relativeFilePath(file), header, of);
            }
        }
    }
    out.sort();
    return out;
}

/// Where the README's layout table and the libraries differ: a library the table names
/// that the build has not, one it leaves out, and a row whose "Links" column names other
/// libraries than the row's link lines hold.
QStringList layoutTableDrift(const QHash<QString, Library>& libs, const QString& readme)
{
    QStringList out;
    const qsizetype start = readme.indexOf(QLatin1String("\n## Layout"));
    if (start < 0)
        return {QStringLiteral("the README has no Layout section")};
    const qsizetype end = readme.indexOf(QLatin1String("\n## "), start + 1);
    const QString section = readme.mid(start, end < 0 ? -1 : end - start);
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    const auto names = [](const QString& cell) {
        QStringList list;
        auto m = quoted.globalMatch(cell);
        while (m.hasNext())
            list << m.next().captured(1);
        return list;
    };
    QSet<QString> tabled;
    for (const QString& line : section.split(u'\n')) {
        if (!line.startsWith(QLatin1String("| `")))
            continue;
        const QStringList cells = line.split(u'|');
        if (cells.size() < 6)
            continue;
        const QStringList row = names(cells[2]);
        QSet<QString> shown, linked;
        for (const QString& n : names(cells[4]))
            if (libs.contains(n))
                shown.insert(n);
        bool known = true;
        for (const QString& lib : row) {
            tabled.insert(lib);
            if (!libs.contains(lib)) {
                out << QStringLiteral("the table names %1, which the build does not define").arg(lib);
                known = false;
                continue;
            }
            for (const QString& l : libs.value(lib).links)
                linked.insert(l);
        }
        if (!known)
            continue;
        for (const QString& lib : row) {
            linked.remove(lib);
            shown.remove(lib);
        }
        QStringList missing = QSet<QString>(linked).subtract(shown).values();
        QStringList extra = QSet<QString>(shown).subtract(linked).values();
        missing.sort();
        extra.sort();
        if (!missing.isEmpty())
            out << QStringLiteral("row %1 leaves out %2").arg(row.join(u','), missing.join(u','));
        if (!extra.isEmpty())
            out << QStringLiteral("row %1 names %2, which its link lines do not").arg(row.join(u','), extra.join(u','));
    }
    for (auto it = libs.begin(); it != libs.end(); ++it)
        if (!tabled.contains(it.key()))
            out << QStringLiteral("the table leaves out %1").arg(it.key());
    out.sort();
    return out;
}

const QHash<QString, Library>& programLibraries()
{
    static const QHash<QString, Library> libs = parseLibraries(readText(QStringLiteral(BREVANTA_LIBRARIES_FILE)));
    return libs;
}

TEST(Layering, EveryIncludeIsOfALibraryTheLinkLineReaches)
{
    ASSERT_GT(programLibraries().size(), 20) << BREVANTA_LIBRARIES_FILE;
    EXPECT_EQ(includesPastTheLinkLine(programLibraries(), QStringLiteral(BREVANTA_SOURCE_DIR)).join(u'\n').toStdString(), "");
}

TEST(Layering, TheReadmesLayoutTableIsTheBuilds)
{
    EXPECT_EQ(layoutTableDrift(programLibraries(), readText(QStringLiteral(BREVANTA_SOURCE_DIR "/README.md")))
                  .join(u'\n')
                  .toStdString(),
              "");
}

/// A small made-up program for the checks: its files, each a path and its text, written
/// under a folder of its own that goes when the program does.
class PlantedProgram {
public:
    PlantedProgram(std::initializer_list<std::pair<const char*, QByteArray>> files)
    {
        for (const auto& [path, text] : files) {
            QDir(root()).mkpath(QFileInfo(QString::fromLatin1(path)).path());
            QFile f(QDir(root()).filePath(QString::fromLatin1(path)));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path;
            f.write(text);
        }
    }
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// The checks themselves, on a small made-up program.
TEST(Layering, TheChecksSeeAnIncludeAndARowThatDrift)
{
    const PlantedProgram program({
        {"low/Low.h", "#pragma once\n"},
        {"mid/Mid.h", "#include \"low/Low.h\"\n"},
        {"top/Top.cpp", "#include \"mid/Mid.h\"\n#include <vector>\n#include \"low/Low.h\"\n"},
        {"side/Side.cpp", "#include \"top/Top.h\"\n#include \"mid/Mid.h\"\n"},
        {"top/Top.h", "#pragma once\n"},
    });
    const QString root = program.root();
    const QString libraries = QStringLiteral("low|%1/low|Low.h|Qt6::Core\nmid|%1/mid|Mid.h|low\ntop|%1/top|Top.cpp;Top.h|mid\n"
                                             "side|%1/side|Side.cpp|mid\n")
                                  .arg(root);
    const QHash<QString, Library> libs = parseLibraries(libraries);
    EXPECT_EQ(includesPastTheLinkLine(libs, root).join(u'\n').toStdString(), "side: side/Side.cpp includes top/Top.h (top)");

    const QString readme = QStringLiteral(
        "# X\n\n## Layout\n\n| Folder | Library | Holds | Links |\n|---|---|---|---|\n"
        "| `low/` | `low` | a | Qt Core |\n| `mid/` | `mid` | b | `low` |\n| `top/` | `top` | c | `mid`, `low` |\n"
        "| `gone/` | `gone` | d | `low` |\n\n## Next\n");
    EXPECT_EQ(layoutTableDrift(libs, readme).join(u'\n').toStdString(),
              "row top names low, which its link lines do not\n"
              "the table leaves out side\n"
              "the table names gone, which the build does not define");
}

// An include written relative to the including file is held to the link line as well:
// one that climbs out of its folder into a library the link line does not reach is
// caught; one beside the file, or of a library below, passes.
TEST(Layering, ARelativeIncludeIsHeldToTheLinkLineToo)
{
    // Beside the file first, as the compiler looks: side's "top/Top.h" is the side
    // library's own header, not the top library's.
    const PlantedProgram program({
        {"low/Low.h", "#pragma once\n"},
        {"low/Other.h", "#pragma once\n"},
        {"mid/Mid.h", "#include \"../low/Low.h\"\n"},
        {"mid/Mid.cpp", "#include \"Mid.h\"\n#include \"./../low/Other.h\"\n"},
        {"top/Top.h", "#pragma once\n"},
        {"side/Side.cpp", "#include \"../top/Top.h\"\n#include \"../mid/Mid.h\"\n"},
        {"side/deep/Deep.cpp", "#include \"../../top/Top.h\"\n"},
        {"side/top/Top.h", "#pragma once\n"},
        {"side/Near.cpp", "#include \"top/Top.h\"\n"},
    });
    const QString root = program.root();
    const QString libraries = QStringLiteral("low|%1/low|Low.h;Other.h|Qt6::Core\nmid|%1/mid|Mid.h;Mid.cpp|low\n"
                                             "top|%1/top|Top.h|mid\n"
                                             "side|%1/side|Side.cpp;Near.cpp;deep/Deep.cpp;top/Top.h|mid\n")
                                  .arg(root);
    EXPECT_EQ(includesPastTheLinkLine(parseLibraries(libraries), root).join(u'\n').toStdString(),
              "side: side/Side.cpp includes ../top/Top.h (top)\n"
              "side: side/deep/Deep.cpp includes ../../top/Top.h (top)");
}

} // namespace
