#pragma once
// The language of the user's environment, and the translations of the
// programs' texts into it, built into the programs. English is the language
// of the sources; a language without a translation gets English.

#include <cstdint>
#include <memory>
#include <string>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include "locale/Translation.h"
#include "locale/UserLocale.h"

namespace fc2gpx {

// The languages translations are built in for ("de", "fr", ...).
QStringList translatedLanguages();

// The language the environment asks for, among `available`, as gettext reads
// it: LC_ALL, else LC_MESSAGES, else LANG names the locale of messages; the
// C or POSIX locale (or none) means English. Otherwise the languages of
// LANGUAGE (a colon-separated list) are tried in their order, then that
// locale's own; "de_AT.UTF-8" asks for "de_AT", then "de". English, or no
// language in `available`, gives an empty text.
QString languageFromEnvironment(const QStringList& available);
// The same for a locale read before.
QString languageOf(const UserLocale& locale, const QStringList& available);

// The translations of the environment's language. install() makes them the
// core's (fc2gpx::translate) and, with an application running, those of
// tr() and of Qt's own texts (standard buttons, file dialogs) as far as the
// system has Qt's translations; the application's default locale then
// groups digits as the locale of numbers (LC_ALL, LC_NUMERIC, LANG) does,
// without grouping in the C locale. The object must outlive its
// installation; the destructor takes the translations back.
class UserLanguage : public TextTranslator {
public:
    UserLanguage();
    explicit UserLanguage(const UserLocale& locale);
    ~UserLanguage() override;
    UserLanguage(const UserLanguage&) = delete;
    UserLanguage& operator=(const UserLanguage&) = delete;

    // "" for English.
    const QString& language() const noexcept { return m_language; }
    void install();

    std::string lookUp(const char* context, const char* source, const char* comment, std::int64_t n) const override;
    std::string count(std::int64_t n) const override;

private:
    QString m_language;
    QTranslator m_own;
    QTranslator m_qt;
    bool m_ownLoaded = false;
    bool m_qtLoaded = false;
    bool m_installed = false;
    QLocale m_numbers; // the locale's digit grouping
};

} // namespace fc2gpx
