#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>

/// A listener on the loopback that speaks just enough of SQL Server's wire protocol (TDS
/// 7.4, no encryption) for the ODBC driver the program uses in production (FreeTDS) to
/// log in and send statements: it answers every statement with "done" and no rows, and
/// keeps what each connection sent. Tests see through it what the program sends a SQL
/// Server where none is reachable.
class FakeTdsServer {
public:
    FakeTdsServer();
    ~FakeTdsServer();
    FakeTdsServer(const FakeTdsServer&) = delete;
    FakeTdsServer& operator=(const FakeTdsServer&) = delete;

    int port() const;
    /// An ODBC connection string to it through FreeTDS, with `attributes` ("DATABASE=X;")
    /// added.
    QString connectionString(const QString& attributes = QString()) const;

    /// Answers the statement whose text is `sql` (a batch's, or a prepared statement's SQL)
    /// with these rows: whole numbers go as int, anything else as text.
    void answer(const QString& sql, const QStringList& columns, const QList<QVariantList>& rows);

    /// One connection: the database its login asked for and the statements it sent, in
    /// order (a batch's text; a procedure call as "RPC name" followed by its text values).
    struct Session {
        QString database;
        QStringList statements;
    };
    /// The connections so far, in the order they logged in.
    QVector<Session> sessions() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
