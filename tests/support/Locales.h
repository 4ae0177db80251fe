#pragma once
// Locales compiled at test time with localedef into a temporary folder and
// found through LOCPATH, so tests need no locale installed on the machine.

#include <optional>
#include <string>
#include <vector>

#include "Fixtures.h"

namespace fc2gpx::test {

// Sets (or, with no value, unsets) an environment variable for the life of
// the object; the earlier state comes back after it.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_earlier;
};

struct LocaleSource {
    std::string name;    // the name the locale is opened by, e.g. "is_IS.ISO-8859-1"
    std::string input;   // a definition of the C library ("is_IS") or the text of one
    std::string charset; // its character map, e.g. "ISO-8859-1"
};

// The locales exist while the object lives; LOCPATH points at them. Throws
// with localedef's complaint when one cannot be made.
class CompiledLocales {
public:
    explicit CompiledLocales(const std::vector<LocaleSource>& sources);
    const std::string& path() const noexcept { return m_dir.path(); }

private:
    TempDir m_dir;
    ScopedEnv m_locpath;
};

// Text in the given character set, as UTF-8 (the C library's iconv).
std::string toUtf8(const std::string& text, const std::string& charset);

} // namespace fc2gpx::test
