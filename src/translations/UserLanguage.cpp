/*
 * Chooses the language of the interface from the user's locale, among the translations built in as
 * resources, and loads Qt's own translations for that language when they exist. install() makes
 * one object the translator for both the core and the Qt application and sets the default locale
 * for numbers; the destructor undoes this. lookUp and count serve the core's translated texts and
 * its numbers with digit grouping.
 */
#include "UserLanguage.h"

#include <limits>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QRegularExpression>

namespace fc2gpx {

namespace {

const QString kResourceFolder = QStringLiteral(":/i18n");
const QString kPrefix = QStringLiteral("fc2gpx_");

bool isNeutralLocale(const QString& name) { return isNeutralLocaleName(name.toStdString()); }

// "de_AT" of "de_AT.ISO-8859-1@euro".
QString withoutCodeset(QString name)
{
    // The pattern removes everything from the first '.' or '@' to the end. It is compiled once and
    // reused.
    static const QRegularExpression codesetOrModifier(QStringLiteral("[.@].*$"));
    return name.remove(codesetOrModifier);
}

// The locale of numbers, as the C library reads it: Qt's system locale
// takes C.UTF-8 for American English, whose digit grouping the C locale
// does not have.
QLocale numbersLocale(const UserLocale& locale)
{
    const QString name = QString::fromStdString(locale.numeric);
    return isNeutralLocale(name) ? QLocale::c() : QLocale(withoutCodeset(name));
}

} // namespace

QStringList translatedLanguages()
{
    QStringList out;
    const QStringList files = QDir(kResourceFolder).entryList({kPrefix + "*.qm"}, QDir::Files, QDir::Name);
    for (const QString& f : files)
        out << f.mid(kPrefix.size(), f.size() - kPrefix.size() - 3);
    return out;
}

QString languageFromEnvironment(const QStringList& available)
{
    return languageOf(userLocaleFromEnvironment(), available);
}

QString languageOf(const UserLocale& locale, const QStringList& available)
{
    const QString messages = QString::fromStdString(locale.messages);
    if (isNeutralLocale(messages))
        return {};
    QStringList wanted;
    for (const std::string& language : locale.languages)
        wanted << QString::fromStdString(language);
    wanted << messages;
    // LANGUAGE entries come first, then the messages locale. For each entry the full name is tried
    // before its language alone, so "de_AT.UTF-8" gives "de_AT" if it is available, else "de".
    for (const QString& entry : wanted) {
        const QString w = withoutCodeset(entry);
        const QString language = w.section(u'_', 0, 0).toLower();
        // An English or neutral entry stops the search with English, even when a later entry has a
        // translation.
        if (language == u"en" || isNeutralLocale(w))
            return {};
        if (available.contains(w))
            return w;
        if (available.contains(language))
            return language;
    }
    return {};
}

UserLanguage::UserLanguage() : UserLanguage(userLocaleFromEnvironment()) {}

UserLanguage::UserLanguage(const UserLocale& locale)
    : m_language(languageOf(locale, translatedLanguages())), m_numbers(numbersLocale(locale))
{
    if (m_language.isEmpty())
        return;
    // Both translators are loaded here, but nothing takes effect until install().
    m_ownLoaded = m_own.load(kPrefix + m_language, kResourceFolder);
    m_qtLoaded = m_qt.load(QStringLiteral("qtbase_") + m_language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

UserLanguage::~UserLanguage()
{
    if (!m_installed)
        return;
    setTextTranslator(nullptr);
    // The Qt translators were installed only when an application existed, so they are removed only
    // then.
    if (QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(&m_own);
        QCoreApplication::removeTranslator(&m_qt);
    }
}

void UserLanguage::install()
{
    setTextTranslator(this);
    m_installed = true;
    if (QCoreApplication::instance()) {
        // Counts in the window's texts as in the core's.
        QLocale::setDefault(m_numbers);
        // Qt searches the most recently installed translator first, so installing the program's
        // own translator last gives it precedence over Qt's.
        if (m_qtLoaded)
            QCoreApplication::installTranslator(&m_qt);
        if (m_ownLoaded)
            QCoreApplication::installTranslator(&m_own);
    }
}

std::string UserLanguage::lookUp(const char* context, const char* source, const char* comment, std::int64_t n) const
{
    if (!m_ownLoaded)
        return {};
    // The form of a count beyond int is that of the largest int in every
    // language Qt knows.
    const int form = n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(n);
    return m_own.translate(context, source, comment, form).toStdString();
}

std::string UserLanguage::count(std::int64_t n) const
{
    // The number is formatted with the digit grouping of the numbers locale, without grouping when
    // that locale is neutral.
    return m_numbers.toString(static_cast<qlonglong>(n)).toStdString();
}

} // namespace fc2gpx
