#pragma once

#include <QString>

class Connection;

/// The in-house components are handed the run's connection, or only its connection
/// string, at start-up. They share the one connection of the current user instead of
/// opening their own (the server password is not kept anywhere to open another).
/// Answers the open connection the string names, or nullptr when it names none.
Connection* ConnectionNamed(const QString& connectionString);

/// True when the connection is open and answers.
bool ConnectionIsOpen(Connection* c);
