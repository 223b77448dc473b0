#pragma once
// What a reader or writer of an outside file gives back: its value when it worked, otherwise the
// reason it did not, in words that name the file and are fit to show the user. A failure is a
// state of its own, never an empty value or an empty text, so a failure without words is still
// one.
//
//     FileResult<QByteArray> bytes = ReadUserFile(path, cap);
//     if (!bytes)
//         return FileFailure{bytes.error()};
//     Use(*bytes);
#include <QString>
#include <optional>
#include <utility>

namespace qm {

// A failure with its reason: `return FileFailure{reason};` from a function giving a FileResult.
struct FileFailure {
    QString reason;
};

template <class T = void>
class [[nodiscard]] FileResult {
public:
    FileResult(T value) : stored(std::move(value)) {}
    FileResult(FileFailure failure) : why(std::move(failure.reason)) {}

    explicit operator bool() const { return stored.has_value(); }
    T& operator*() { return *stored; }
    const T& operator*() const { return *stored; }
    T* operator->() { return &*stored; }
    const T* operator->() const { return &*stored; }
    // Why it failed; empty when it worked.
    const QString& error() const { return why; }

private:
    std::optional<T> stored;
    QString why;
};

// The result of a step that gives nothing back but can fail.
template <>
class [[nodiscard]] FileResult<void> {
public:
    FileResult() = default;
    FileResult(FileFailure failure) : failed(true), why(std::move(failure.reason)) {}

    explicit operator bool() const { return !failed; }
    const QString& error() const { return why; }

private:
    bool failed = false;
    QString why;
};

} // namespace qm
