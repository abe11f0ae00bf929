#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

/// The tables a statement writes (INSERT, UPDATE, DELETE, MERGE; the embedded engine's
/// REPLACE and upserts in the stand-ins), as "Db..Name".
QStringList tablesWritten(const QString& sql);

/// A table a statement reads, and whether it reads it under an update lock held to the
/// end of the transaction (`WITH (UPDLOCK, HOLDLOCK)`, or an exclusive one).
struct TableRead {
    QString table; ///< "Db..Name"
    bool held;
};
/// The tables a statement reads (its FROM and JOIN tables, those of its subqueries
/// included), the table it writes aside.
QVector<TableRead> tablesRead(const QString& sql);
/// The values a read picks the rows of `table` ("Db..Name") by, given those bound to its
/// marks in order: the ones bound outside its subqueries (a value bound in a subquery
/// picks the rows of another table), and in a read of several tables only those compared
/// with a column of `table` named with its alias; trimmed, each once, empty ones left out.
QStringList readKeys(const QString& sql, const QVariantList& values, const QString& table);

/// Makes every test fail in which a transaction reads a table without holding it and
/// then writes that table (by a later statement of the program, or through a procedure
/// whose stand-in writes it): on SQL Server a plain read in a READ COMMITTED transaction
/// lets go at once, so two workstations can both pass the check the read makes. The
/// reads that cannot race are named, with the reason, in SaveLocks.cpp; so are the reads
/// that decide what a save writes to another table, which fail the test the same way.
/// A read WITH (UPDLOCK, HOLDLOCK) counts as a save's check only in the transaction that
/// writes what it guards (its table, or the table whose write it decides), whatever else
/// that transaction writes. Made outside a transaction (a save's check made before its
/// transaction begins), or in a transaction that commits without writing what it guards
/// (a check run in a short transaction of its own, with nothing written or only an audit
/// line: its lock lets go at that commit), it fails the test when a later transaction on
/// the connection, or a statement outside any, writes the guarded table without that
/// transaction having made the same read again under its lock. Such a check counts while
/// the program answers the event it was made in (a save's handler checks, then saves): a
/// check whose action was refused and stored nothing (a second cancel of a line) judges
/// no separate save answering a later click or key, and a read by which a save decided
/// what it wrote elsewhere judges no separate save either. One made in a transaction that
/// rolled back (a save refused) owes nothing. A test that calls one action after another
/// without the windows' events marks each with `answerNextClick`.
/// A read without the hint made outside a transaction, while the program answers the
/// same event as the transaction that follows begins in, fails the test when that
/// transaction writes the rows it read (its statement binds every value the read picked
/// its rows by) without reading the table again under its lock: a save's check moved
/// before its transaction and stripped of its hint; a read that binds no value (a
/// counter's row) counts against any write of its table. Reads outside a transaction are
/// counted from the event the program answers on: a window's list read before the click
/// that saves never counts.
void InstallSaveLockCheck();

/// An event the program answers, as a click of the clerk's: a test that calls one action
/// after another without the windows' own events (a cancel, then a save) marks each as
/// answering a click of its own, as the clerk makes them.
void answerNextClick();
