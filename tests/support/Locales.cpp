/*
 * Implements the environment and locale helpers: ScopedEnv remembers a variable before setting or
 * unsetting it and restores it on destruction, CompiledLocales runs localedef for each source into
 * its own temporary folder while a ScopedEnv points LOCPATH there, and toUtf8 converts text with
 * iconv in one call.
 */
#include "Locales.h"

#include <cstdlib>
#include <stdexcept>

#include <iconv.h>

namespace fc2gpx::test {

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : m_name(std::move(name))
{
    // A variable set to the empty string is remembered as set, so it comes back empty rather than
    // unset.
    if (const char* v = std::getenv(m_name.c_str()))
        m_earlier = v;
    if (value)
        setenv(m_name.c_str(), value->c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

ScopedEnv::~ScopedEnv()
{
    if (m_earlier)
        setenv(m_name.c_str(), m_earlier->c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

// m_dir is declared before m_locpath, so the folder exists before LOCPATH names it, and LOCPATH is
// restored before the folder is removed.
CompiledLocales::CompiledLocales(const std::vector<LocaleSource>& sources) : m_locpath("LOCPATH", m_dir.path())
{
    for (const auto& s : sources) {
        std::string input = s.input;
        // Text holding a newline is a definition's body, written to NAME.def; otherwise it names a
        // definition the C library provides.
        if (input.find('\n') != std::string::npos) {
            input = m_dir / (s.name + ".def");
            writeFile(input, s.input);
        }
        const std::string log = m_dir / (s.name + ".log");
        const std::string command = "localedef -i '" + input + "' -f '" + s.charset + "' '" + (m_dir / s.name) +
                                    "' >'" + log + "' 2>&1";
        // localedef's output goes to a log file so the exception can quote it.
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("localedef could not make " + s.name + ": " + readFile(log));
    }
}

std::string toUtf8(const std::string& text, const std::string& charset)
{
    iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("no conversion from " + charset);
    std::string in = text;
    // Four bytes per input byte plus slack covers any UTF-8 result, since no character needs more
    // than four bytes.
    std::string out(text.size() * 4 + 16, '\0');
    char* inp = in.data();
    std::size_t inLeft = in.size();
    char* outp = out.data();
    std::size_t outLeft = out.size();
    // One call converts everything; an invalid or incomplete sequence makes it return -1.
    const std::size_t done = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1))
        throw std::runtime_error("text not in " + charset);
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace fc2gpx::test
