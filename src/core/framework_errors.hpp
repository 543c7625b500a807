#pragma once
// The errors the framework raises. Framework code throws; game code catches,
// returns null or false and logs a warning.

#include <stdexcept>
#include <string>

namespace Corvane {

// A bad argument; names the parameter it was given for.
class ArgumentError : public std::invalid_argument {
  public:
    ArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

class ArgumentNullError : public ArgumentError {
  public:
    explicit ArgumentNullError(std::string paramName)
        : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

// An argument outside its allowed range; carries the value as text.
class ArgumentOutOfRangeError : public ArgumentError {
  public:
    ArgumentOutOfRangeError(std::string paramName, std::string actualValue,
                            const std::string& message)
        : ArgumentError(message, std::move(paramName)), actualValue_(std::move(actualValue)) {}
    const std::string& ActualValue() const { return actualValue_; }

  private:
    std::string actualValue_;
};

class InvalidOperationError : public std::logic_error {
  public:
    explicit InvalidOperationError(
        const std::string& message =
            "Operation is not valid due to the current state of the object.")
        : std::logic_error(message) {}
};

class NotSupportedError : public std::logic_error {
  public:
    explicit NotSupportedError(const std::string& message = "This method is not supported.")
        : std::logic_error(message) {}
};

class IndexOutOfRangeError : public std::out_of_range {
  public:
    explicit IndexOutOfRangeError(
        const std::string& message = "Index was outside the bounds of the array.")
        : std::out_of_range(message) {}
};

// A value that is not of the type asked for.
class InvalidCastError : public std::logic_error {
  public:
    explicit InvalidCastError(
        const std::string& message = "The value is not of the type asked for.")
        : std::logic_error(message) {}
};

class ObjectDisposedError : public InvalidOperationError {
  public:
    explicit ObjectDisposedError(const std::string& objectName)
        : InvalidOperationError("Cannot access a disposed object. Object name: '" + objectName +
                                "'.") {}
};

// A malformed composite format such as "{0" or "{x}".
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A key that is already present in a map.
class DuplicateKeyError : public ArgumentError {
  public:
    DuplicateKeyError()
        : ArgumentError("An item with the same key has already been added.", "key") {}
};

}  // namespace Corvane

namespace Corvane {

// A read past the end of a stream.
class EndOfStreamError : public std::runtime_error {
  public:
    EndOfStreamError() : std::runtime_error("Unable to read beyond the end of the stream.") {}
};

}  // namespace Corvane
