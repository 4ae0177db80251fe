/*
 * Checks that parseCommandLine turns an argument list into one CliOptions value, or throws a
 * UsageError whose form and message name the conflict. It also checks that ConfigOptions sets
 * configuration options while it lives and puts them back when it ends. Each test builds its argv
 * through parse(), which puts a program name in front. Most tests are tables of cases checked in a
 * loop under SCOPED_TRACE, so a failure names its case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <cpl_conv.h>

#include "CliOptions.h"
#include "CommandLine.h"
#include "ConfigOptions.h"
#include "UsageError.h"

namespace fc2gpx {
namespace {

// Takes args by value and inserts the program name before any c_str() pointer is taken, since the
// insert may reallocate and move the strings; argv then stays valid for the whole call because
// args outlives it.
CliOptions parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "fc2gpx-cli");
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

using Action = CliOptions::Action;

TEST(CommandLineTest, TheArgumentsBecomeOneOptionsValue)
{
    // Members left out of a case's initializer are value-initialized, so an optional that is not
    // given expects std::nullopt; the 'inputs only' case thus expects no output, device or name
    // field.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        Action action;
        std::vector<std::string> inputs;
        std::optional<std::string> output;
        std::optional<std::string> device;
        std::optional<std::string> nameField;
    };
    // Bare '--device' followed by a.shp sets device to an empty string, not nullopt, and a.shp
    // stays an input. An empty -o stays "" as well. '--list city.gpkg' takes the file as --list's
    // own argument and leaves inputs empty.
    const std::vector<Case> cases{
        {"inputs only", {"a.shp", "b.gpkg/poi#NAME"}, Action::Convert, {"a.shp", "b.gpkg/poi#NAME"}},
        {"output and name field", {"-o", "out", "-n", "NAME", "a.shp"}, Action::Convert, {"a.shp"}, "out",
         std::nullopt, "NAME"},
        {"an empty output is kept for the command to refuse", {"-o", "", "a.shp"}, Action::Convert, {"a.shp"}, ""},
        {"--device before an input that is no mount point", {"--device", "a.shp"}, Action::Convert, {"a.shp"},
         std::nullopt, ""},
        {"--device=MOUNTPOINT", {"--device=/media/gps", "a.shp"}, Action::Convert, {"a.shp"}, std::nullopt,
         "/media/gps"},
        {"after --, --device is an input", {"--", "--device"}, Action::Convert, {"--device"}},
        {"--device with the file's name", {"--device", "-o", "Hike.GPX", "a.shp"}, Action::Convert, {"a.shp"},
         "Hike.GPX", ""},
        {"--device with a name of blanks and dots", {"--device", "-o", "my trip..gpx", "a.shp"}, Action::Convert,
         {"a.shp"}, "my trip..gpx", ""},
        {"list", {"--list", "city.gpkg"}, Action::List, {}},
        {"list devices", {"--list-devices"}, Action::ListDevices, {}},
        {"help", {"--help"}, Action::ShowText, {}},
        {"version", {"--version"}, Action::ShowText, {}},
    };
    // SCOPED_TRACE adds the case's label to every failure reported in this iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliOptions options = parse(c.args);
        EXPECT_EQ(options.action, c.action);
        EXPECT_EQ(options.inputs, c.inputs);
        EXPECT_EQ(options.output, c.output);
        EXPECT_EQ(options.device, c.device);
        EXPECT_EQ(options.nameField, c.nameField);
    }
}

// Runs every writing option through one parse; --config takes the two arguments after it as one
// key-value pair, and a repeated --symbol keeps each value in order.
TEST(CommandLineTest, WritingOptionsGoIntoTheGpxOptions)
{
    const CliOptions options =
        parse({"--elevation", "--routes", "--max-track-points", "010", "--max-route-points", "7",
               "--max-name-length", "12", "-d", "DESC", "--symbol", "poi=Flag", "--symbol", "Pin", "--assume-crs",
               "EPSG:4326", "--config", "KEY", "VALUE", "a.shp"});
    EXPECT_TRUE(options.gpx.elevation);
    EXPECT_TRUE(options.routes);
    EXPECT_EQ(options.gpx.maxTrackPoints, 10u); // decimal, not octal
    EXPECT_EQ(options.gpx.maxRoutePoints, 7u);
    EXPECT_EQ(options.gpx.maxNameLength, 12u);
    EXPECT_EQ(options.gpx.regional, nullptr); // read from the environment by the conversion
    EXPECT_EQ(options.descriptionField, "DESC");
    EXPECT_EQ(options.symbols, (std::vector<std::string>{"poi=Flag", "Pin"}));
    EXPECT_EQ(options.assumedCrs, "EPSG:4326");
    ASSERT_EQ(options.config.size(), 1u);
    EXPECT_EQ(options.config[0], (std::pair<std::string, std::string>{"KEY", "VALUE"}));
}

// rfind(text, 0) == 0 tests that the shown text starts with text; the help must also list
// --max-track-points with its argument.
TEST(CommandLineTest, HelpAndVersionAreTheTextToShow)
{
    EXPECT_EQ(parse({"--help"}).shownText.rfind("Converts vector feature classes", 0), 0u);
    EXPECT_NE(parse({"--help"}).shownText.find("--max-track-points N"), std::string::npos);
    const std::string version = parse({"--version"}).shownText;
    EXPECT_EQ(version.rfind("fc2gpx-cli ", 0), 0u);
    EXPECT_EQ(version.back(), '\n');
}

// An empty list gives the ProgramWithHint form. Options that conflict after parsing give Program,
// and unknown options, bad numbers and --max-route-points without --routes give Parser. The
// --list-devices case with --device and -o gets the --list-devices message, so that check comes
// before the --device checks.
TEST(CommandLineTest, ArgumentsThatDoNotGoTogetherAreAUsageError)
{
    struct Case {
        std::vector<std::string> args;
        UsageError::Form form;
        std::string message;
    };
    // With --device, -o must be a bare file name: a slash, '-', '..' or an empty value counts as a
    // second place. A bare name not ending in .gpx gives notGpx, and that holds for '.gpx' alone
    // and for 'trip.gpx.txt'.
    const std::string twoPlaces =
        "--device and -o name two places for the file: with --device, -o gives the file's name alone";
    const auto notGpx = [](const std::string& name) {
        return "-o " + name + ": a receiver takes only files whose names end in .gpx";
    };
    const std::vector<Case> cases{
        {{}, UsageError::Form::ProgramWithHint, "no feature class given"},
        {{"--list", "x", "a.shp"}, UsageError::Form::Program, "--list takes no feature classes"},
        {{"--list-devices", "a.shp"}, UsageError::Form::Program,
         "--list-devices takes no feature classes and no output"},
        {{"--device", "-o", "out/x.gpx", "a.shp"}, UsageError::Form::Program, twoPlaces},
        {{"--device", "-o", "/media/gps/Garmin/GPX/x.gpx", "a.shp"}, UsageError::Form::Program, twoPlaces},
        {{"--device", "-o", "-", "a.shp"}, UsageError::Form::Program, twoPlaces},
        {{"--device", "-o", "..", "a.shp"}, UsageError::Form::Program, twoPlaces},
        {{"--device", "-o", "", "a.shp"}, UsageError::Form::Program, twoPlaces},
        {{"--device", "-o", "x", "a.shp"}, UsageError::Form::Program, notGpx("x")},
        {{"--device", "-o", ".gpx", "a.shp"}, UsageError::Form::Program, notGpx(".gpx")},
        {{"--device", "-o", "trip.gpx.txt", "a.shp"}, UsageError::Form::Program, notGpx("trip.gpx.txt")},
        {{"--list-devices", "--device", "-o", "x.gpx"}, UsageError::Form::Program,
         "--list-devices takes no feature classes and no output"},
        {{"--bogus", "a.shp"}, UsageError::Form::Parser, "The following argument was not expected: --bogus"},
        {{"--max-track-points", "-3", "a.shp"}, UsageError::Form::Parser,
         "--max-track-points: Value -3 is not a positive whole number"},
        {{"--max-track-points", "1", "a.shp"}, UsageError::Form::Parser,
         "--max-track-points: Value 1 not in range 2 to 18446744073709551615"},
        {{"--max-route-points", "5", "a.shp"}, UsageError::Form::Parser, "--max-route-points requires --routes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // If parse returns, ADD_FAILURE records it and the loop goes on; an exception of another
        // type is not caught here and fails the test.
        try {
            parse(c.args);
            ADD_FAILURE() << "no usage error";
        } catch (const UsageError& e) {
            EXPECT_EQ(e.form(), c.form);
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(CommandLineTest, ConfigOptionsAreTakenBackInTheirOrder)
{
    const char* key = "FC2GPX_COMMAND_LINE_TEST_KEY";
    const char* other = "FC2GPX_COMMAND_LINE_TEST_OTHER";
    // Gives the key a value before the ConfigOptions object exists, so the checks after its scope
    // can see that value return.
    CPLSetConfigOption(key, "before");
    {
        // The same key twice: the first value it had comes back.
        const ConfigOptions settings({{key, "first"}, {key, "second"}, {other, "set"}});
        // While the object lives, the later of two entries for one key is the one in force.
        EXPECT_STREQ(CPLGetConfigOption(key, nullptr), "second");
        EXPECT_STREQ(CPLGetConfigOption(other, nullptr), "set");
    }
    EXPECT_STREQ(CPLGetConfigOption(key, nullptr), "before");
    // A key that had no value before the object goes back to having none.
    EXPECT_EQ(CPLGetConfigOption(other, nullptr), nullptr);
    // Clears the key so the setting does not reach later tests in the same process.
    CPLSetConfigOption(key, nullptr);
}

} // namespace
} // namespace fc2gpx
