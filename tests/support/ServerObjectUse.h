#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class Connection;

/// ServerObjects.md as a database administrator reads it: the databases a login needs a
/// user in, the tables, views and functions the program uses directly with their columns
/// and the rights each use takes, and the procedures and functions it calls with their
/// argument counts and the columns it reads from their answers. Names compare without
/// regard to letter case.
struct ServerObjectList {
    struct Object {
        QString name;           // "Db..Name"
        QSet<QString> columns;  // lower case
        QSet<QString> rights;   // SELECT, INSERT, UPDATE, DELETE, EXECUTE
        bool hospitalShaped = false; // marked for the administrator to check its shape
    };
    struct Procedure {
        QString name;
        QSet<int> argumentCounts;
        QSet<QString> answerColumns; // lower case
        bool function = false;
        bool dentalRecord = false; // answers the dental record's columns (data/DentalRecord.h)
    };
    QStringList databases;
    QHash<QString, Object> objects;       // by lower-case name
    QHash<QString, Procedure> procedures; // by lower-case name

    static ServerObjectList read(const QString& path);
    const Object* object(const QString& name) const;
    const Procedure* procedure(const QString& name) const;
};

/// The list of the source tree's ServerObjects.md, read once.
const ServerObjectList& listedServerObjects();

/// One use a statement makes of a hospital object, as the embedded engine prepares it:
/// a column read, an insert (with its column), an update of a column, a delete, a
/// function called (with its argument count in `column`).
struct ObjectUse {
    QString object; // "Db..Name" as the embedded schema spells it
    QString right;  // SELECT, INSERT, UPDATE, DELETE, EXECUTE
    QString column; // empty for a use of the whole row (a count, a delete)
    bool operator==(const ObjectUse& o) const = default;
};
/// The uses of one statement (its text as the program wrote it), prepared on `c`, an
/// embedded connection; empty with `*prepared` false when it does not prepare there.
QVector<ObjectUse> objectUses(Connection& c, const QString& sql, bool* prepared = nullptr);

/// What the list leaves out of these uses, a line each; objects the list does not name
/// at all are left to the dialect check.
QStringList unlistedUses(const ServerObjectList& list, const QVector<ObjectUse>& uses);
/// The same for a procedure call's EXEC text.
QString unlistedCall(const ServerObjectList& list, const QString& execText);

/// Makes every statement and procedure call the program runs in this test program fail
/// the running test when it uses a column, a right, a procedure or an argument count the
/// list leaves out, and every column read by name from a procedure's answer that the
/// list does not give that procedure. With BREVANTA_SERVER_OBJECTS_SEEN naming a folder,
/// nothing fails: each test program writes there what it saw instead (to write the list).
void InstallServerObjectCheck();
