#pragma once
// The user's language for the texts of the core, without Qt. Every text a
// user reads is written in English in the code, as the source, under a
// context (the part of the program it belongs to) and passed through
// translate(); the programs install a TextTranslator that looks the text up
// in the translations they carry. Without one the English source is used.
//
// Texts are patterns: %1 to %9 stand for values filled in by fillIn(), %n
// and %Ln for the count of a plural text. A text that depends on a count
// comes as two sources, one for a count of one and one (numerus) for any
// other count, so that English needs no translation of its own:
//
//     n == 1 ? translate("Ctx", "1 feature left out")
//            : translate("Ctx", "%n features left out", nullptr, n)
//
// The calls are written out with literal texts so that lupdate finds them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for lupdate where it is kept untranslated and passed through
// translate(context, text) later; the same definition as Qt's.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace fc2gpx {

class TextTranslator {
public:
    virtual ~TextTranslator() = default;
    // The translation of `source` in `context`, in the form for `n` where
    // n >= 0 (placeholders left as they are); empty when there is none.
    virtual std::string lookUp(const char* context, const char* source, const char* comment, std::int64_t n) const = 0;
    // `n` with the digit grouping of the user's locale.
    virtual std::string count(std::int64_t n) const = 0;
};

// Installs the translator that every later translate() asks; nullptr goes
// back to English. The translator must outlive its installation. Install it
// before any other thread starts.
void setTextTranslator(const TextTranslator* translator) noexcept;

// `source` in the user's language (the source where there is no translation).
std::string translate(const char* context, const char* source);
// The same where a comment tells translators what the text is.
std::string translate(const char* context, const char* source, const char* comment);
// The same for a text about a count: %n becomes the count, %Ln the count
// with the locale's digit grouping.
std::string translate(const char* context, const char* source, const char* comment, std::int64_t n);

// `n` with the locale's digit grouping; plain digits without a translator.
std::string localCount(std::int64_t n);

// The pattern with %1 ... %9 replaced by the values, in one pass: a value
// holding a % sequence stays as it is. A placeholder without a value stays.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace fc2gpx
