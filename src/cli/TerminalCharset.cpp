/*
 * Recodes the UTF-8 text written to std::cout and std::cerr into the charset of the user's locale,
 * unless that is UTF-8 or ASCII. TerminalCharset swaps a CharsetBuffer into each stream and puts
 * the old buffers back on destruction. Each CharsetBuffer holds bytes, converts them with iconv
 * and //TRANSLIT, and passes the result to the buffer it wraps.
 */
#include "TerminalCharset.h"

#include <cerrno>
#include <iostream>
#include <string_view>
#include <stdexcept>

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

namespace fc2gpx {

namespace {

iconv_t handleOf(void* h) { return static_cast<iconv_t>(h); }

// The length of the UTF-8 sequence `text` starts with: 0 when it starts
// with no valid one, -1 when it is the beginning of one cut off.
int utf8SequenceLength(std::string_view text)
{
    const auto c = static_cast<unsigned char>(text[0]);
    // The lead byte sets the length: below 0x80 one byte; 0xC2–0xDF two; 0xE0–0xEF three;
    // 0xF0–0xF4 four; any other byte, a stray continuation byte included, gives 0.
    int length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 && c >= 0xC2 ? 2 : (c & 0xF0) == 0xE0 ? 3
                              : (c & 0xF8) == 0xF0 && c <= 0xF4 ? 4 : 0;
    for (int i = 1; i < length; ++i) {
        // Running out before the last continuation byte means a cut-off sequence.
        if (static_cast<std::size_t>(i) >= text.size())
            return -1;
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

} // namespace

std::string environmentCharset()
{
    // A locale of its own, read from the environment, leaves the process locale untouched.
    locale_t locale = ::newlocale(LC_CTYPE_MASK, "", nullptr);
    if (!locale)
        return "ANSI_X3.4-1968"; // a locale the system does not have: C's
    const std::string charset = ::nl_langinfo_l(CODESET, locale);
    ::freelocale(locale);
    return charset;
}

bool charsetNeedsRecoding(const std::string& charset)
{
    return !charset.empty() && charset != "UTF-8" && charset != "ANSI_X3.4-1968" && charset != "ASCII";
}

CharsetBuffer::CharsetBuffer(std::streambuf& target, const std::string& charset)
    : m_target(target), m_iconv(::iconv_open((charset + "//TRANSLIT").c_str(), "UTF-8"))
{
    // iconv_open signals failure with (iconv_t)-1; the throw lets TerminalCharset leave the
    // streams as they are.
    if (m_iconv == reinterpret_cast<void*>(-1))
        throw std::runtime_error("no conversion from UTF-8 to " + charset);
}

CharsetBuffer::~CharsetBuffer()
{
    // all = true writes out even a cut-off sequence at the end instead of dropping it.
    flushHeld(true);
    m_target.pubsync();
    ::iconv_close(handleOf(m_iconv));
}

CharsetBuffer::int_type CharsetBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    m_held += traits_type::to_char_type(c);
    // A newline sent as a single character converts the held line at once; a failed write reports
    // eof to the stream.
    if (c == '\n' && !flushHeld(false))
        return traits_type::eof();
    return c;
}

std::streamsize CharsetBuffer::xsputn(const char* s, std::streamsize n)
{
    m_held.append(s, static_cast<std::size_t>(n));
    // Bulk text is held until 4096 bytes, a single newline character or a sync.
    if (m_held.size() >= 4096 && !flushHeld(false))
        return 0;
    return n;
}

int CharsetBuffer::sync()
{
    if (!flushHeld(false))
        return -1;
    return m_target.pubsync();
}

bool CharsetBuffer::flushHeld(bool all)
{
    std::string out;
    char buffer[1024];
    std::size_t at = 0;
    while (at < m_held.size()) {
        char* in = m_held.data() + at;
        std::size_t inLeft = m_held.size() - at;
        char* outAt = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = ::iconv(handleOf(m_iconv), &in, &inLeft, &outAt, &outLeft);
        // errno is read at once, before the append can change it.
        const int error = errno;
        out.append(buffer, static_cast<std::size_t>(outAt - buffer));
        // iconv moved `in` forward and lowered inLeft, so `at` follows it; after E2BIG, with the
        // 1024-byte buffer full, the loop carries on with the rest.
        at = m_held.size() - inLeft;
        if (result != static_cast<std::size_t>(-1) || error == E2BIG)
            continue;
        // No UTF-8 here, or the start of a character whose rest is still to come.
        const int length = utf8SequenceLength(std::string_view(m_held).substr(at));
        // A character cut off at the end waits for its rest unless everything must go.
        if (length < 0 && !all)
            break;
        if (length > 0) { // a character the set lacks even by likeness
            out += '?';
            at += static_cast<std::size_t>(length);
        } else {
            // A byte that starts no valid sequence is passed through unchanged.
            out += m_held[at++];
        }
        ::iconv(handleOf(m_iconv), nullptr, nullptr, nullptr, nullptr);
    }
    // Only the bytes dealt with are removed; a waiting tail stays held.
    m_held.erase(0, at);
    const auto written = m_target.sputn(out.data(), static_cast<std::streamsize>(out.size()));
    return written == static_cast<std::streamsize>(out.size());
}

TerminalCharset::TerminalCharset()
{
    const std::string charset = environmentCharset();
    if (!charsetNeedsRecoding(charset))
        return;
    try {
        m_out = std::make_unique<CharsetBuffer>(*std::cout.rdbuf(), charset);
        m_err = std::make_unique<CharsetBuffer>(*std::cerr.rdbuf(), charset);
    } catch (const std::runtime_error&) {
        // Only m_out needs resetting: if its own construction threw, m_err was never made.
        // m_outBefore stays null, so nothing is swapped and the destructor does nothing.
        m_out.reset(); // a set iconv does not know: the bytes as they are
        return;
    }
    // rdbuf returns the buffer that was in place, which the destructor puts back.
    m_outBefore = std::cout.rdbuf(m_out.get());
    m_errBefore = std::cerr.rdbuf(m_err.get());
}

TerminalCharset::~TerminalCharset()
{
    if (m_outBefore) {
        // Flushed while the CharsetBuffers are still in place, so the held text is converted
        // before the old buffers return.
        std::cout.flush();
        std::cerr.flush();
        std::cout.rdbuf(m_outBefore);
        std::cerr.rdbuf(m_errBefore);
    }
}

} // namespace fc2gpx
