#pragma once
// A reporter in front of another one that counts what passes through it,
// so that whoever decides on the outcome of a run decides from what the
// user was actually told.

#include <array>
#include <cstddef>

#include "Reporter.h"

namespace fc2gpx {

class CountingReporter : public Reporter {
public:
    explicit CountingReporter(Reporter& inner) : m_inner(inner) {}

    void message(MessageKind kind, const std::string& text) override
    {
        ++m_counts[static_cast<std::size_t>(kind)];
        m_inner.message(kind, text);
    }
    void classMessage(const std::string& catalogPath, MessageKind kind, const std::string& text) override
    {
        ++m_counts[static_cast<std::size_t>(kind)];
        m_inner.classMessage(catalogPath, kind, text);
    }
    bool progress(const Progress& p) override { return m_inner.progress(p); }
    bool writeBeyondLimits(const std::string& excess) override { return m_inner.writeBeyondLimits(excess); }

    std::size_t count(MessageKind kind) const noexcept { return m_counts[static_cast<std::size_t>(kind)]; }

private:
    Reporter& m_inner;
    std::array<std::size_t, static_cast<std::size_t>(MessageKind::Error) + 1> m_counts{};
};

} // namespace fc2gpx
