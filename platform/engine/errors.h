#pragma once
// The few exception types that callers must see. Everything else is reported in the log.

#include <stdexcept>
#include <string>

namespace engine {

// A caller passed a bad argument (a duplicate key, a null where an object is needed, ...).
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A composite format text does not match its arguments or is malformed.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The call is not valid in the object's current state.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The object was disposed (its memory freed) and can no longer be used; what() names it.
class ObjectDisposedError : public InvalidOperationError {
public:
    explicit ObjectDisposedError(const std::string& objectName)
        : InvalidOperationError("Cannot access a disposed object. Object name: '" + objectName + "'."),
          objectName_(objectName) {}
    const std::string& ObjectName() const { return objectName_; }

private:
    std::string objectName_;
};

// A file or stream could not be read or written.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Script code threw, and the native caller asked to handle it; what() is "message\nstack".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
