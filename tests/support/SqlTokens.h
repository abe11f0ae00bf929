#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

/// A statement's text cut into words, names, values and signs, for the tests' checks of
/// what the program sends (the dialect check, the check that a save holds what it read).
/// Comments are left out; a quoted value is one token.
struct SqlToken {
    enum Kind {
        Word,   ///< a plain word: a keyword, a name, a function (text in capitals)
        Name,   ///< a [bracketed] name (text without the brackets)
        Value,  ///< a quoted value 'text'
        Number,
        Mark,   ///< a bound value ?
        Symbol, ///< any other sign: ( ) , . = <> <= >= != || and single characters
    };
    Kind kind;
    QString text;
    QString original; ///< the text as written (a word's letter case kept)
    qsizetype pos;    ///< where it starts in the statement
    int depth;        ///< brackets around it; "(" and ")" count as outside their own
};

using SqlTokens = QVector<SqlToken>;

SqlTokens tokenizeSql(const QString& sql);

/// The index of the ")" that closes the "(" at `open`, or the last index when none does.
int closingBracket(const SqlTokens& t, int open);

/// The arguments of the call whose "(" is token `open`: commas outside nested brackets
/// and quotes, plus one (0 for "()").
int argumentsAt(const SqlTokens& t, int open);
/// The same for the "(" at the character `open` of a statement's text.
int argumentsAt(const QString& sql, qsizetype open);

/// Whether the word (in capitals) is one of the SQL words that never name a column.
bool isSqlKeyword(const QString& word);

/// A dotted name starting at token `i` ("Db..Name", "Db.dbo.Name", "[Db].[dbo].[Name]",
/// "a.Col", "Name"): its parts (an empty one where ".." leaves the owner out) and the
/// index past it. Empty parts when no name starts there.
struct DottedName {
    QStringList parts;
    int end = 0;
    /// "Db..Name" for a name of three parts, else the last part.
    QString objectName() const;
};
DottedName readDottedName(const SqlTokens& t, int i);
