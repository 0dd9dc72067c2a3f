/*
 * Holds an instant as one double and converts 1970-based values only on the way in and out, so
 * comparing, shifting and subtracting work directly on the stored count.
 */
#pragma once

#include <compare>

namespace base {

// A point in wall-clock time, kept as seconds since 2001-01-01 00:00:00 UTC,
// the reference date that keyed archives store.
class Date {
public:
    // The 31 years from 1970 to 2001 have 8 leap days: 11323 days of 86400 seconds.
    static constexpr double kReferenceDateSince1970 = 978307200.0;

    constexpr Date() = default;
    static Date now();
    static constexpr Date fromTimeIntervalSinceReferenceDate(double seconds) { return Date(seconds); }
    static constexpr Date fromTimeIntervalSince1970(double seconds) { return Date(seconds - kReferenceDateSince1970); }

    constexpr double timeIntervalSinceReferenceDate() const { return m_sinceReferenceDate; }
    constexpr double timeIntervalSince1970() const { return m_sinceReferenceDate + kReferenceDateSince1970; }
    constexpr double timeIntervalSince(Date other) const { return m_sinceReferenceDate - other.m_sinceReferenceDate; }
    constexpr Date addingTimeInterval(double seconds) const { return Date(m_sinceReferenceDate + seconds); }

    // Comparing doubles gives a partial order, so a NaN date is neither before, after nor equal to
    // another.
    constexpr auto operator<=>(const Date&) const = default;

private:
    // Private and explicit, so callers must name the epoch their number counts from.
    constexpr explicit Date(double sinceReferenceDate)
        : m_sinceReferenceDate(sinceReferenceDate)
    {
    }

    double m_sinceReferenceDate { 0 };
};

}
