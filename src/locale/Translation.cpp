/*
 * Keeps one process-wide translator pointer, stored atomically, that every translate() overload
 * and localCount() read. Each falls back to the English source or plain digits when no translator
 * is installed or the lookup gives empty text. The count overload looks up its text, then runs it
 * through withCount, which replaces %n and %Ln. fillIn replaces %1 to %9 on its own, in a single
 * pass.
 */
#include "Translation.h"

#include <atomic>
#include <vector>

namespace fc2gpx {

namespace {

std::atomic<const TextTranslator*> g_translator{nullptr};

// %n and %Ln replaced by the count.
std::string withCount(const std::string& pattern, std::int64_t n)
{
    std::string out;
    out.reserve(pattern.size() + 16);
    // "%n files" with n = 3 gives "3 files". "%Ln" has 'L' after the '%', so it fails the first
    // test and reaches the second, which appends localCount(n) and skips the two extra characters.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'n') {
            out += std::to_string(n);
            ++i;
        } else if (pattern.compare(i, 3, "%Ln") == 0) {
            out += localCount(n);
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace

void setTextTranslator(const TextTranslator* translator) noexcept
{
    g_translator.store(translator);
}

std::string translate(const char* context, const char* source) { return translate(context, source, nullptr); }

// Passes -1 as the count, which the lookUp contract leaves outside its n >= 0 plural forms.
std::string translate(const char* context, const char* source, const char* comment)
{
    if (const TextTranslator* t = g_translator.load()) {
        std::string text = t->lookUp(context, source, comment, -1);
        if (!text.empty())
            return text;
    }
    return source;
}

std::string translate(const char* context, const char* source, const char* comment, std::int64_t n)
{
    std::string text;
    if (const TextTranslator* t = g_translator.load())
        text = t->lookUp(context, source, comment, n);
    return withCount(text.empty() ? std::string(source) : text, n);
}

std::string localCount(std::int64_t n)
{
    if (const TextTranslator* t = g_translator.load())
        return t->count(n);
    return std::to_string(n);
}

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    const std::vector<std::string_view> v(values);
    std::string out;
    out.reserve(pattern.size() + 64);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // "%2 of %1" with {"a", "b"} gives "b of a". "%10" gives the first value followed by "0".
        // "%3" with only two values is copied as it stands. A value is appended to out and never
        // rescanned, so a % inside it stays.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (k < v.size()) {
                out += v[k];
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace fc2gpx
