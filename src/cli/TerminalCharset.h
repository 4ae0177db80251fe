#pragma once
// What fc2gpx-cli prints, in the character set of the user's locale. The
// program holds its texts in UTF-8 (translations, GDAL's names and
// messages); a terminal under a locale of another character set (such as
// de_DE.ISO-8859-1 or fr_FR@euro) shows them only when they are recoded, as
// iconv does with //TRANSLIT: a character the set lacks becomes its nearest
// likeness. Bytes that are no UTF-8 are passed on as they are: a file name
// in the locale's own character set is shown as the system names it.
//
// Under UTF-8 and under C (ASCII) nothing is recoded, byte for byte as the
// program writes it. The GPX file is written past the streams, never
// recoded.

#include <iosfwd>
#include <memory>
#include <streambuf>
#include <string>

namespace fc2gpx {

// The character set of the environment's locale of characters (LC_ALL,
// LC_CTYPE, LANG), as nl_langinfo(CODESET) names it; "ANSI_X3.4-1968" for C.
std::string environmentCharset();

// Whether text for `charset` must be recoded from UTF-8: not for UTF-8, and
// not for ASCII (the C locale passes bytes through).
bool charsetNeedsRecoding(const std::string& charset);

// A stream buffer that writes what it is given to `target` in `charset`.
class CharsetBuffer : public std::streambuf {
public:
    // Throws std::runtime_error when iconv knows no conversion to `charset`.
    CharsetBuffer(std::streambuf& target, const std::string& charset);
    ~CharsetBuffer() override;
    CharsetBuffer(const CharsetBuffer&) = delete;
    CharsetBuffer& operator=(const CharsetBuffer&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    // Writes the complete characters held; an incomplete one at the end
    // waits for its rest unless `all`.
    bool flushHeld(bool all);

    std::streambuf& m_target;
    void* m_iconv; // iconv_t
    std::string m_held;
};

// For the life of the object std::cout and std::cerr write in the
// environment's character set where it needs recoding.
class TerminalCharset {
public:
    TerminalCharset();
    ~TerminalCharset();
    TerminalCharset(const TerminalCharset&) = delete;
    TerminalCharset& operator=(const TerminalCharset&) = delete;

private:
    std::unique_ptr<CharsetBuffer> m_out, m_err;
    std::streambuf* m_outBefore = nullptr;
    std::streambuf* m_errBefore = nullptr;
};

} // namespace fc2gpx
