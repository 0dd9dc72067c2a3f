/*
 * Carries the outcome of an operation as either a value or an Error. Both constructors convert
 * implicitly, so a function can return either one directly, and the caller tests ok() before
 * reading value() or error(). Reading the wrong side trips an assert in debug builds.
 */
#pragma once

#include "platform/base/Error.h"

#include <cassert>
#include <type_traits>
#include <utility>
#include <variant>

namespace base {

// A value or the error that kept it from being made; what readers of outside
// input return instead of throwing.
template<typename T>
class [[nodiscard]] Result {
public:
    Result(T value)
        : m_storage(std::in_place_index<0>, std::move(value))
    {
    }
    Result(Error error)
        : m_storage(std::in_place_index<1>, std::move(error))
    {
    }

    bool ok() const { return m_storage.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() &
    {
        assert(ok());
        // With asserts compiled out, std::get still throws std::bad_variant_access on a failed
        // result.
        return std::get<0>(m_storage);
    }
    const T& value() const&
    {
        assert(ok());
        return std::get<0>(m_storage);
    }
    T&& value() &&
    {
        assert(ok());
        return std::get<0>(std::move(m_storage));
    }
    // Copies the held value, as the result is const here.
    T valueOr(T fallback) const& { return ok() ? std::get<0>(m_storage) : std::move(fallback); }

    const Error& error() const
    {
        assert(!ok());
        return std::get<1>(m_storage);
    }

    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

private:
    std::variant<T, Error> m_storage;
};

// For operations that only succeed or fail.
template<>
class [[nodiscard]] Result<void> {
public:
    // A default-constructed result means success.
    Result() = default;
    Result(Error error)
        : m_error(std::move(error))
        , m_failed(true)
    {
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const Error& error() const
    {
        assert(m_failed);
        return m_error;
    }

private:
    Error m_error;
    // Kept apart from m_error, which exists even on success and so can't tell the outcome.
    bool m_failed { false };
};

}
