/*
 * Checks the program's languages. The first tests call the library directly: which translation the
 * environment selects, how UserLanguage installs and removes translations, and how fillIn replaces
 * placeholders. TranslatedProgramTest instead runs the built command-line program under locales
 * compiled for the run, with only chosen locale variables set, and compares stderr whole: usage
 * errors, listings and summaries must come translated and in the locale's character set, while the
 * GPX file stays byte for byte the same as under English.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <QLocale>

#include "UserLanguage.h"
#include "locale/Translation.h"
#include "support/Fixtures.h"
#include "support/Locales.h"

namespace fc2gpx {
namespace {

using test::FieldSpec;
using test::ScopedEnv;

// The environment variables a language is read from, none set unless given.
struct Environment {
    // An empty optional leaves the variable unset; an empty string sets it, which the lookup
    // passes over like unset (the LC_ALL "" case falls through to LC_MESSAGES).
    std::optional<std::string> language, all, messages, lang;
};

TEST(UserLanguageTest, TheLanguageFollowsTheEnvironmentAsGettextReadsIt)
{
    // pt_BR is offered only with its territory, so pt_PT finds nothing while de_AT and fr_CA fall
    // back to their bare language.
    const QStringList available{"de", "fr", "pt_BR"};
    struct Case {
        Environment env;
        const char* expected;
    } const cases[] = {
        {{{}, {}, {}, "de_DE.UTF-8"}, "de"},
        {{{}, {}, {}, "fr_FR.UTF-8"}, "fr"},
        {{{}, {}, {}, "de_AT.ISO-8859-1@euro"}, "de"},
        {{{}, {}, {}, "fr_CA"}, "fr"},
        {{{}, {}, {}, "pt_BR.UTF-8"}, "pt_BR"},
        {{{}, {}, {}, "pt_PT.UTF-8"}, ""},
        {{{}, {}, {}, "en_US.UTF-8"}, ""},
        {{{}, {}, {}, "C.UTF-8"}, ""},
        {{{}, {}, {}, "C"}, ""},
        {{{}, {}, {}, "POSIX"}, ""},
        {{{}, {}, {}, "xx_YY.UTF-8"}, ""},
        {{{}, {}, {}, {}}, ""},
        // LC_ALL before LC_MESSAGES before LANG.
        {{{}, "fr_FR.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"}, "fr"},
        {{{}, {}, "fr_FR.UTF-8", "de_DE.UTF-8"}, "fr"},
        {{{}, {}, "C", "de_DE.UTF-8"}, ""},
        {{{}, "", "de_DE.UTF-8", "fr_FR.UTF-8"}, "de"},
        // LANGUAGE, in its order, unless the locale of messages is C.
        {{"fr:de", {}, {}, "de_DE.UTF-8"}, "fr"},
        {{"xx:de", {}, {}, "fr_FR.UTF-8"}, "de"},
        {{"en:de", {}, {}, "de_DE.UTF-8"}, ""},
        {{"de", "C", {}, {}}, ""},
        {{"de", {}, {}, "C.UTF-8"}, ""},
        {{"xx", {}, {}, "fr_FR.UTF-8"}, "fr"},
    };
    // All four variables are set or unset for each case and restored when the iteration ends, so
    // no case leaks into the next; the cases show that an English entry in LANGUAGE ends the
    // search with no translation, that entries not offered are skipped, and that a C locale of
    // messages ignores LANGUAGE.
    for (const Case& c : cases) {
        ScopedEnv language("LANGUAGE", c.env.language), all("LC_ALL", c.env.all),
            messages("LC_MESSAGES", c.env.messages), lang("LANG", c.env.lang);
        EXPECT_EQ(languageFromEnvironment(available).toStdString(), c.expected)
            << "LANGUAGE=" << c.env.language.value_or("-") << " LC_ALL=" << c.env.all.value_or("-")
            << " LC_MESSAGES=" << c.env.messages.value_or("-") << " LANG=" << c.env.lang.value_or("-");
    }
}

TEST(UserLanguageTest, TheProgramsCarryGermanAndFrench)
{
    // Only German and French, in that order; pt_BR above is just a list passed in.
    EXPECT_EQ(translatedLanguages(), QStringList({"de", "fr"}));
}

TEST(UserLanguageTest, CoreTextsAreLookedUpAndTakenBack)
{
    struct Case {
        const char* lang;
        const char* completed;
        const char* features; // of 3, with the plural form of the language
    } const cases[] = {
        {"de_DE.UTF-8", "Konvertierung abgeschlossen", "3 Features von x ausgelassen"},
        {"fr_FR.UTF-8", "Conversion terminée", "3 entités de x ignorées"},
        {"C.UTF-8", "Conversion completed", "3 features of x left out"},
    };
    for (const Case& c : cases) {
        // Only LANG is set, so the case's locale alone decides.
        ScopedEnv language("LANGUAGE", std::nullopt), all("LC_ALL", std::nullopt),
            messages("LC_MESSAGES", std::nullopt), lang("LANG", c.lang);
        {
            // The translation lasts while user lives; the inner block ends its life before the
            // English check below it.
            UserLanguage user;
            user.install();
            EXPECT_EQ(translate("ConversionCommand", "Conversion completed"), c.completed) << c.lang;
            // %Ln takes the count 3, which also picks the plural form, then fillIn puts "x" into
            // %1.
            EXPECT_EQ(fillIn(translate("FeatureClassConversion", "%Ln features of %1 left out", nullptr, 3), {"x"}),
                      c.features)
                << c.lang;
        }
        // Gone with the object: English again.
        EXPECT_EQ(translate("ConversionCommand", "Conversion completed"), "Conversion completed");
    }
}

TEST(TranslationTest, FillInReplacesPlaceholdersOnce)
{
    // Placeholders are filled by number whatever their order in the text.
    EXPECT_EQ(fillIn("%2 of %1", {"a", "b"}), "b of a");
    // Inserted text is not scanned again, so "%2" given as the first value stays literal.
    EXPECT_EQ(fillIn("%1 and %2", {"%2", "x"}), "%2 and x");
    // A percent sign without a digit, and %3 with no value given, are left as they are.
    EXPECT_EQ(fillIn("100% of %1, %3 stays", {"a"}), "100% of a, %3 stays");
    // With no translation installed here, %Ln and %n both give 12345 unchanged.
    EXPECT_EQ(translate("Ctx", "%Ln and %n items", nullptr, 12345), "12345 and 12345 items");
}

// The real program in the user's language: messages translated, the GPX
// file never.
class TranslatedProgramTest : public ::testing::Test {
protected:
    // Built once for every test of the suite and held by pointer, so they live until
    // TearDownTestSuite: a data folder and four compiled locales, two in UTF-8 and two in
    // single-byte sets.
    static void SetUpTestSuite()
    {
        s_dir = new test::TempDir();
        // fr_FR@euro is compiled with ISO-8859-15 from the definition named with the modifier.
        s_locales = new test::CompiledLocales(
            {{"de_DE.UTF-8", "de_DE", "UTF-8"}, {"fr_FR.UTF-8", "fr_FR", "UTF-8"},
             {"de_DE.ISO-8859-1", "de_DE", "ISO-8859-1"}, {"fr_FR@euro", "fr_FR@euro", "ISO-8859-15"}});
        const std::vector<FieldSpec> fields{{"text", OFTString}, {"double", OFTReal},   {"day", OFTDate},
                                            {"stamp", OFTDateTime}, {"blob", OFTBinary}};
        std::vector<test::FeatureSpec> many;
        // 1500 points here, plus the two in pts and one in bare, make the 1503 waypoints the
        // summary later counts.
        for (int i = 0; i < 1500; ++i)
            many.push_back({"POINT (7 46)", {"P" + std::to_string(i), std::to_string(i) + ".5", "2024-03-01",
                                             "2024-03-01 13:05:09", "00FF"}});
        // pts has one full feature and one whose fields are all null, lines one two-vertex line in
        // UTM zone 32N, bare a point with no fields.
        test::createDataset(
            "GPKG", at("names.gpkg"),
            {{"pts", wkbPoint, "EPSG:4326", fields,
              {{"POINT (1 2)", {"A&B Z\xC3\xBCrich", "2.5", "2024-03-01", "2024-03-01 13:05:09", "00FF"}},
               {"POINT (1 2)", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}}},
             {"lines", wkbLineString, "EPSG:32632", fields,
              {{"LINESTRING (500000 5000000, 500100 5000200)", {"L", "0.25", "2023-12-31", "2023-12-31 23:59:59",
                                                                 "01"}}}},
             {"bare", wkbPoint, "EPSG:4326", {}, {{"POINT (3 4)", {}}}},
             {"many", wkbPoint, "EPSG:4326", fields, many}});
        // Field types and coordinate systems as a listing names them.
        test::createDataset(
            "GPKG", at("kinds.gpkg"),
            {{"plain", wkbPoint, "",
              {{"small", OFTInteger, OFSTInt16}, {"flag", OFTInteger, OFSTBoolean}, {"big", OFTInteger64},
               {"single", OFTReal, OFSTFloat32}, {"stamp", OFTDateTime}},
              {{"POINT (1 2)", {"1", "1", "2", "0.5", "2024-03-01 13:05:09"}}}},
             {"anonymous", wkbPoint,
              "GEOGCS[\"\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
              "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]",
              {{"text", OFTString}, {"number", OFTReal}, {"day", OFTDate}, {"blob", OFTBinary}},
              {{"POINT (1 2)", {"x", "2.5", "2024-03-01", "00"}}}},
             {"heights", wkbPoint, "EPSG:4326", {{"H\xC3\xB6he", OFTReal}}, {{"POINT (1 2)", {"2.5"}}}}});
    }
    static void TearDownTestSuite()
    {
        // The locales go first, restoring LOCPATH, then the data folder.
        delete s_locales;
        delete s_dir;
    }
    static std::string at(const std::string& name) { return s_dir->path() + "/" + name; }

    struct Run {
        int status = -1;
        std::string out, err;
    };

    // fc2gpx-cli with only the given variables of the locale set.
    static Run run(const std::string& variables, const std::string& args)
    {
        // env -u clears every locale variable the program could read, so only the case's variables
        // decide; the arguments are pasted into a shell command, so callers single-quote paths
        // themselves, and each run overwrites out.txt and err.txt.
        const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LC_NUMERIC -u LC_TIME -u LANG " +
                                    variables + " " FC2GPX_CLI_BINARY " " + args + " >'" + at("out.txt") + "' 2>'" +
                                    at("err.txt") + "'";
        const int status = std::system(command.c_str());
        // A program ended by a signal reports -1, which no case expects.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::readFile(at("out.txt")),
                test::readFile(at("err.txt"))};
    }

    static test::TempDir* s_dir;
    static test::CompiledLocales* s_locales;
};

test::TempDir* TranslatedProgramTest::s_dir = nullptr;
test::CompiledLocales* TranslatedProgramTest::s_locales = nullptr;

TEST_F(TranslatedProgramTest, UsageErrorsAndHelpSpeakTheLanguage)
{
    struct Case {
        const char* env;
        const char* args;
        int status;
        std::string err; // the whole of stderr, or a piece of stdout for --help
    } const cases[] = {
        {"LANG=de_DE.UTF-8", "", 2, "fc2gpx-cli: keine Feature-Klasse angegeben\nMit --help erfahren Sie mehr.\n"},
        {"LANG=de_DE.UTF-8", "--bogus x", 2,
         "Dieses Argument wurde nicht erwartet: --bogus\nMit --help erfahren Sie mehr.\n"},
        {"LANG=de_DE.UTF-8", "--max-track-points 1 x", 2,
         "--max-track-points: Der Wert 1 liegt nicht im Bereich 2 bis 18446744073709551615\n"
         "Mit --help erfahren Sie mehr.\n"},
        {"LANG=fr_FR.UTF-8", "", 2,
         "fc2gpx-cli: aucune classe d'entités indiquée\nLancez avec --help pour en savoir plus.\n"},
        {"LANG=fr_FR.UTF-8", "--bogus x", 2,
         "Cet argument n'était pas attendu\u00a0: --bogus\nLancez avec --help pour en savoir plus.\n"},
        {"LANG=fr_FR.UTF-8", "-o", 2,
         "--output\u00a0: 1 valeur requise (TEXT) manquante\nLancez avec --help pour en savoir plus.\n"},
        // English, byte for byte as before, where the environment asks for no translated language.
        {"LANG=C.UTF-8", "", 2, "fc2gpx-cli: no feature class given\nRun with --help for more information.\n"},
        {"LANG=C.UTF-8", "--bogus x", 2,
         "The following argument was not expected: --bogus\nRun with --help for more information.\n"},
        {"LANG=C.UTF-8 LANGUAGE=de", "", 2,
         "fc2gpx-cli: no feature class given\nRun with --help for more information.\n"},
        {"LANG=xx_YY.UTF-8", "", 2, "fc2gpx-cli: no feature class given\nRun with --help for more information.\n"},
        {"LANG=de_DE.UTF-8 LC_MESSAGES=C", "", 2,
         "fc2gpx-cli: no feature class given\nRun with --help for more information.\n"},
        {"LANG=de_DE.UTF-8 LANGUAGE=fr", "", 2,
         "fc2gpx-cli: aucune classe d'entités indiquée\nLancez avec --help pour en savoir plus.\n"},
    };
    // Every case is a usage error, exit status 2, with stderr compared whole, hint line included.
    for (const Case& c : cases) {
        const Run r = run(c.env, c.args);
        EXPECT_EQ(r.status, c.status) << c.env << " " << c.args;
        EXPECT_EQ(r.err, c.err) << c.env << " " << c.args;
    }
    // --help writes to stdout with status 0; only pieces are checked, so the rest of the help text
    // may change freely.
    const Run help = run("LANG=de_DE.UTF-8", "--help");
    EXPECT_EQ(help.status, 0);
    for (const char* piece : {"Aufruf: fc2gpx-cli [OPTIONEN] [inputs...]", "\nOptionen:\n",
                              "  -h,--help                   Diese Hilfe anzeigen und beenden\n", "\nBeispiele:\n"})
        EXPECT_NE(help.out.find(piece), std::string::npos) << piece << "\n" << help.out;
}

// Every kind of message CLI11 gives about fc2gpx-cli's arguments, from a
// command line that causes it; English as CLI11 words it.
TEST_F(TranslatedProgramTest, EveryArgumentErrorSpeaksTheLanguage)
{
    struct Case {
        const char* args;
        const char *english, *german, *french;
    } const cases[] = {
        {"--bogus -y x", "The following arguments were not expected: --bogus -y",
         "Diese Argumente wurden nicht erwartet: --bogus -y", "Ces arguments n'étaient pas attendus\u00a0: --bogus -y"},
        {"-o", "--output: 1 required TEXT missing", "--output: 1 erforderliche Angabe (TEXT) fehlt",
         "--output\u00a0: 1 valeur requise (TEXT) manquante"},
        {"--config KEY", "--config: 2 required [TEXT,TEXT] missing",
         "--config: 2 erforderliche Angaben ([TEXT,TEXT]) fehlen",
         "--config\u00a0: 2 valeurs requises ([TEXT,TEXT]) manquantes"},
        {"--max-route-points=", "--max-route-points: 1 required INT:INT in [2 - 9223372036854775807] missing",
         "--max-route-points: 1 erforderliche Angabe (INT:INT in [2 - 9223372036854775807]) fehlt",
         "--max-route-points\u00a0: 1 valeur requise (INT:INT in [2 - 9223372036854775807]) manquante"},
        {"--max-track-points abc x", "--max-track-points: Value abc is not a positive whole number",
         "--max-track-points: Der Wert abc ist keine positive ganze Zahl",
         "--max-track-points\u00a0: la valeur abc n'est pas un nombre entier positif"},
        {"--max-name-length 0 x", "--max-name-length: Value 0 not in range 1 to 18446744073709551615",
         "--max-name-length: Der Wert 0 liegt nicht im Bereich 1 bis 18446744073709551615",
         "--max-name-length\u00a0: la valeur 0 n'est pas comprise entre 1 et 18446744073709551615"},
        {"--max-route-points 5 x", "--max-route-points requires --routes", "--max-route-points setzt --routes voraus",
         "--max-route-points nécessite --routes"},
        {"-o a -o b x", "--output: At Most 1 required but received 2",
         "--output: höchstens 1 erlaubt, aber 2 angegeben", "--output\u00a0: au plus 1 autorisé, mais 2 indiqués"},
        {"--elevation=foo x", "Could not convert: --elevation = foo", "Umwandlung nicht möglich: --elevation = foo",
         "Conversion impossible\u00a0: --elevation = foo"},
    };
    for (const Case& c : cases) {
        // Each command line runs three times, once per language, and the hint line after the error
        // must be in that same language.
        for (const auto& [env, text, more] :
             {std::tuple{"LANG=C.UTF-8", c.english, "Run with --help for more information."},
              std::tuple{"LANG=de_DE.UTF-8", c.german, "Mit --help erfahren Sie mehr."},
              std::tuple{"LANG=fr_FR.UTF-8", c.french, "Lancez avec --help pour en savoir plus."}}) {
            const Run r = run(env, c.args);
            EXPECT_EQ(r.status, 2) << env << " " << c.args;
            EXPECT_EQ(r.err, std::string(text) + "\n" + more + "\n") << env << " " << c.args;
        }
    }
}

TEST_F(TranslatedProgramTest, ListingsAndTheLicenceLineSpeakTheLanguage)
{
    struct Case {
        const char* env;
        std::string plain, anonymous; // the listing of each class after its path
        const char* licence;
    } const cases[] = {
        {"LANG=de_DE.UTF-8",
         "  Punkt  Unbekannt  1 Feature  Felder: small (Ganzzahl, 16 Bit), flag (Wahrheitswert), big (Ganzzahl, 64 "
         "Bit), single (Gleitkommazahl, 32 Bit), stamp (Datum und Uhrzeit)\n",
         "  Punkt  Ohne Namen  1 Feature  Felder: text (Text), number (Gleitkommazahl), day (Datum), blob "
         "(Binärdaten)\n",
         "Copyright (c) 2026 fc2gpx-Entwickler. MIT-Lizenz: freie Software, ohne Gewährleistung.\n"},
        {"LANG=fr_FR.UTF-8",
         "  point  Inconnu  1 entité  champs\u00a0: small (Entier 16 bits), flag (Booléen), big (Entier 64 bits), "
         "single (Réel 32 bits), stamp (Date et heure)\n",
         "  point  Sans nom  1 entité  champs\u00a0: text (Texte), number (Réel), day (Date), blob (Binaire)\n",
         "Copyright (c) 2026 les développeurs de fc2gpx. Licence MIT\u00a0: logiciel libre, sans garantie.\n"},
        {"LANG=C.UTF-8",
         "  point  Unknown  1 feature  fields: small (Int16), flag (Boolean), big (Integer64), single (Float32), "
         "stamp (DateTime)\n",
         "  point  Unnamed  1 feature  fields: text (String), number (Real), day (Date), blob (Binary)\n",
         "Copyright (c) 2026 fc2gpx developers. MIT License: free software, without warranty.\n"},
    };
    for (const Case& c : cases) {
        // plain has no coordinate system and anonymous one whose name is empty, which give the
        // "unknown" and "unnamed" labels of each language.
        const Run r = run(c.env, "--list '" + at("kinds.gpkg") + "'");
        EXPECT_EQ(r.status, 0) << c.env << " " << r.err;
        // Each listing line is the layer's path followed by its expected text, so both the path
        // and the columns are checked.
        for (const auto& [layer, expected] : {std::pair{"plain", c.plain}, std::pair{"anonymous", c.anonymous}})
            EXPECT_NE(r.out.find(at("kinds.gpkg/") + layer + expected), std::string::npos) << c.env << "\n" << r.out;
        // The version line stays as it is; the licence under it is translated.
        const Run version = run(c.env, "--version");
        EXPECT_EQ(version.status, 0) << c.env;
        // Only the start of the version line is fixed; the GDAL part after it varies.
        EXPECT_EQ(version.out.rfind("fc2gpx-cli " FC2GPX_TEST_VERSION " (GDAL ", 0), 0u) << version.out;
        // Everything after the first line must be the licence line alone.
        EXPECT_EQ(version.out.substr(version.out.find('\n') + 1), c.licence) << c.env;
    }
}

// Under a locale of another character set than UTF-8 messages come in that
// set: translations, names from the data; file names as the system gives
// them. The GPX file, also on standard output, stays as it is.
TEST_F(TranslatedProgramTest, MessagesTakeTheCharacterSetOfTheLocale)
{
    const std::string heights = at("kinds.gpkg/heights");
    const std::string latin1Name = at("Z\xFCrich.shp"); // a file name in ISO-8859-1, not UTF-8
    struct Case {
        const char* env;
        std::string args, err;
    } const cases[] = {
        {"LANG=de_DE.ISO-8859-1", "-o a -o b x",
         "--output: h\xF6" "chstens 1 erlaubt, aber 2 angegeben\nMit --help erfahren Sie mehr.\n"},
        {"LANG=fr_FR@euro", "--max-route-points 5 x",
         "--max-route-points n\xE9" "cessite --routes\nLancez avec --help pour en savoir plus.\n"},
        // What the set lacks becomes its likeness: the narrow no-break space a
        // blank, German quotation marks ,, and ".
        {"LANG=fr_FR@euro", "'" + heights + "#name'",
         "fc2gpx-cli: " + heights + " n'a pas de champ \xAB\xA0name\xA0\xBB ; ses champs\xA0: H\xF6he (R\xE9" "el)\n"},
        {"LANG=de_DE.ISO-8859-1", "'" + heights + "#name'",
         "fc2gpx-cli: " + heights + " hat kein Feld ,,name\"; seine Felder: H\xF6he (Gleitkommazahl)\n"},
        {"LANG=de_DE.ISO-8859-1 LC_MESSAGES=C", "'" + heights + "#name'",
         "fc2gpx-cli: " + heights + " has no field 'name'; its fields: H\xF6he (Real)\n"},
        // Under C the bytes go out as the program has them.
        {"LC_ALL=C", "'" + heights + "#name'",
         "fc2gpx-cli: " + heights + " has no field 'name'; its fields: H\xC3\xB6he (Real)\n"},
        {"LANG=de_DE.UTF-8", "'" + heights + "#name'",
         "fc2gpx-cli: " + heights + " hat kein Feld \u201Ename\u201C; seine Felder: H\xC3\xB6he (Gleitkommazahl)\n"},
    };
    // Each case is an argument or input error with status 2, and stderr is compared whole in the
    // locale's bytes.
    for (const Case& c : cases) {
        const Run r = run(c.env, c.args);
        EXPECT_EQ(r.status, 2) << c.env << " " << c.args;
        EXPECT_EQ(r.err, c.err) << c.env << " " << c.args;
    }
    // A file name the locale's own set spells stays the same byte for byte.
    for (const char* env : {"LANG=de_DE.ISO-8859-1", "LANG=C.UTF-8"}) {
        // The file does not exist, so the error starts with its name, which must come back with
        // the same bytes that were passed in.
        const Run r = run(env, "'" + latin1Name + "'");
        EXPECT_EQ(r.status, 2) << env;
        EXPECT_EQ(r.err.rfind("fc2gpx-cli: " + latin1Name + ": ", 0), 0u) << env << "\n" << r.err;
    }
    // The GPX file on standard output is not recoded.
    const std::string inputs = "'" + at("names.gpkg/pts") + "#text' '" + heights + "'";
    const std::string file = at("charset.gpx");
    const Run english = run("LANG=C.UTF-8", "-o '" + file + "' " + inputs);
    // LC_NUMERIC and LC_TIME are C so numbers and dates in names are written as in the English
    // run; only the language and character set of messages differ.
    const Run latin1 = run("LANG=de_DE.ISO-8859-1 LC_NUMERIC=C LC_TIME=C", "-o - " + inputs);
    ASSERT_EQ(english.status, 0) << english.err;
    ASSERT_EQ(latin1.status, 0) << latin1.err;
    // Standard output must equal, byte for byte, the file written under C.UTF-8.
    EXPECT_EQ(latin1.out, test::readFile(file));
    // The name comes through with its ampersand escaped as &amp;.
    EXPECT_NE(latin1.out.find("<name>A&amp;B Z\xFCrich</name>"), std::string::npos) << latin1.out;
    EXPECT_EQ(test::gpxSchemaErrors(file), "");
    // The German summary still leads stderr under the single-byte locale.
    EXPECT_EQ(latin1.err.rfind("Konvertierung abgeschlossen\n", 0), 0u) << latin1.err;
}

TEST_F(TranslatedProgramTest, TheGpxFileIsNeverTranslated)
{
    // The part after # lists the fields taken from each class; bare is given none.
    const std::string inputs = "'" + at("names.gpkg/pts") + "#double,day' '" + at("names.gpkg/lines") +
                               "#blob,stamp' '" + at("names.gpkg/bare") + "' '" + at("names.gpkg/many") + "#text'";
    struct Case {
        const char* locale;
        const char* completed;  // the last lines of stderr, in the language
        std::string decimal;    // how 2.5 is written in a name
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "Konvertierung abgeschlossen\n4 Feature-Klassen, %1 Wegpunkte, 1 Track, 2 Trackpunkte", "2,5"},
        {"fr_FR.UTF-8",
         "Conversion terminée\n4 classes d'entités, %1 points de cheminement, 1 trace, 2 points de trace", "2,5"},
        {"C.UTF-8", "Conversion completed\n4 feature classes, %1 waypoints, 1 track, 2 track points", "2.5"},
    };
    for (const Case& c : cases) {
        const std::string file = at(std::string("gpx-") + c.locale + ".gpx");
        const std::string untranslated = at(std::string("plain-") + c.locale + ".gpx");
        const Run translated = run(std::string("LANG=") + c.locale, "-o '" + file + "' " + inputs);
        // The expected 1503 waypoints formatted by QLocale for the locale's language and
        // territory, e.g. "1.503" under de_DE and "1503" under C, where QLocale adds no grouping.
        const std::string count =
            QLocale(QString::fromLatin1(c.locale).section('.', 0, 0)).toString(1503).toStdString();
        // The same regional formats, the messages in English: what the
        // program wrote before it spoke any other language.
        const Run english =
            run(std::string("LANG=") + c.locale + " LC_MESSAGES=C", "-o '" + untranslated + "' " + inputs);
        ASSERT_EQ(translated.status, 0) << translated.err;
        ASSERT_EQ(english.status, 0) << english.err;
        const std::string gpx = test::readFile(file);
        // The file written under translated messages equals the one written under English messages
        // with the same regional formats, so the message language never reaches the GPX.
        EXPECT_EQ(gpx, test::readFile(untranslated)) << c.locale;
        EXPECT_EQ(test::gpxSchemaErrors(file), "") << c.locale;
        // Texts the program writes into the file stay as they are.
        EXPECT_NE(gpx.find("<name>Field type not compatible</name>"), std::string::npos) << c.locale;
        EXPECT_NE(gpx.find("<name>not available</name>"), std::string::npos) << c.locale;
        // Numbers in names follow the regional format, so 2.5 is written "2,5" under de_DE and
        // fr_FR.
        EXPECT_NE(gpx.find("<name>" + c.decimal + "</name>"), std::string::npos) << c.locale;
        // rfind at 0 is a starts-with test: the file must begin with the exact header bytes.
        EXPECT_EQ(gpx.rfind(test::gpxHeader(), 0), 0u) << c.locale;
        // The messages are in the language, with the digit grouping of the
        // locale (none in C).
        std::string expected = c.completed;
        // The formatted count replaces %1, e.g. "...4 Feature-Klassen, 1.503 Wegpunkte, 1 Track, 2
        // Trackpunkte" under de_DE.
        expected.replace(expected.find("%1"), 2, count);
        EXPECT_EQ(translated.err.rfind(expected, 0), 0u) << translated.err;
        // With LC_MESSAGES=C the text is English, but the count keeps the locale's grouping
        // because LC_NUMERIC still comes from LANG.
        EXPECT_EQ(english.err.rfind("Conversion completed\n4 feature classes, " + count + " waypoints", 0), 0u)
            << english.err;
    }
}

} // namespace
} // namespace fc2gpx
