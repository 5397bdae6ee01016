// What a compile step reports when it refuses its input: the file at fault and why. The
// compiler prints it as "file: reason" and fails, so the build log points straight at it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace assetc {

struct BuildError {
    std::string file;
    std::string reason;
    [[nodiscard]] std::string text() const { return file + ": " + reason; }
};

// A step that produces nothing returns this: empty when it succeeded.
using Failure = std::optional<BuildError>;

// A step that produces a value returns it or the reason it could not.
template <typename T>
class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(BuildError error) : state_(std::move(error)) {}

    [[nodiscard]] bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T& operator*() { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    [[nodiscard]] const BuildError& error() const { return std::get<1>(state_); }

private:
    std::variant<T, BuildError> state_;
};

} // namespace assetc
