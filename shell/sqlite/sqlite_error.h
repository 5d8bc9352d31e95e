#pragma once
// The error that the SQLite layer reports for a statement or a connection (syntax, constraint,
// missing table, locked database, unopenable file).

#include <stdexcept>
#include <string>

namespace NibGame {

// An SQLite failure: SQLite's own message and its extended result code.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    // The extended result code (SQLITE_ERROR, SQLITE_CONSTRAINT_UNIQUE, ...).
    int Code() const { return code_; }

private:
    int code_;
};

} // namespace NibGame
