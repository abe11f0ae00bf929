#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>

/// The hospital's databases, as the statements name them.
const QStringList& hospitalDatabases();

/// Rewrites database-prefixed names (`Clinical_Area..tbX`, `Clinical_Area.dbo.tbX`,
/// `[Clinical_Area].[dbo].[tbX]`, any letter case) into the single-file names the
/// embedded database uses (`Clinical_Area__tbX`). Text inside quotes and comments is
/// left alone, so a value can never be mistaken for a name.
QString mapSqlForSqlite(const QString& sql);

/// The embedded table name of one database-prefixed name: "Clinical_Area..tbX" ->
/// "Clinical_Area__tbX". Names without a known database prefix are returned unchanged.
QString embeddedName(const QString& prefixedName);

/// A procedure name in one canonical form for lookups: "clinical_area..spgeneric_x".
/// Empty when the name carries no known database prefix.
QString canonicalProcName(const QString& prefixedName);

/// Typed text as the start of a LIKE pattern, followed by "%": the wildcards "%", "_"
/// and "[" and the escape character "\" match only themselves. Bound to a pattern
/// written `LIKE ? ESCAPE '\'`, so nothing a user types widens or narrows the search on
/// either engine.
QString likePrefix(const QString& text);

/// A table or column name as the program writes it: a constant of the program, made of
/// letters, digits, underscores and the dots of a database-prefixed name, checked when
/// the program is compiled. Nothing typed or stored can become a name in a statement.
class SqlName {
public:
    template <std::size_t N>
    consteval SqlName(const char (&text)[N]) : m_text(text)
    {
        if (N < 2)
            throw "an SQL name is not empty";
        for (std::size_t i = 0; i + 1 < N; ++i) {
            const char c = text[i];
            const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
                || c == '.';
            if (!plain)
                throw "an SQL name holds letters, digits, underscores and dots only";
        }
    }
    QString toString() const { return QString::fromLatin1(m_text); }

private:
    const char* m_text;
};
