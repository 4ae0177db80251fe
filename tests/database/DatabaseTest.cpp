// Feature classes of a real PostgreSQL/PostGIS server, started for these
// tests by with-postgis.sh, which says in its environment where it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include <gdal_priv.h>

#include "featurelist/FeatureClassList.h"
#include "featurelist/PathName.h"
#include "gislayer/Catalog.h"
#include "gislayer/DatabaseConnection.h"
#include "gislayer/GisError.h"
#include "gpxexport/ConversionCommand.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/RecordingReporter.h"

namespace fc2gpx {
namespace {

using test::FeatureSpec;
using test::FieldSpec;
using test::LayerSpec;

// Throws when the variable is unset or empty. A run outside the script then stops with this
// message rather than trying some default server.
std::string env(const char* name)
{
    const char* v = std::getenv(name);
    if (!v || !*v)
        throw std::runtime_error(std::string(name) + " is not set: run these tests through with-postgis.sh");
    return v;
}

// The data, the same in the database and in a GeoPackage: every kind of
// geometry, in projected and geographic systems.
std::vector<LayerSpec> everyGeometryType()
{
    // Every layer has the same two fields; `name` is the tag field the conversions pick with
    // `#name`.
    const std::vector<FieldSpec> fields{{"name", OFTString}, {"rank", OFTInteger}};
    // The points layer includes a row with no geometry. The `ranked_points` view later keeps two
    // of its three rows (rank > 1), one of them this geometry-less row.
    return {
        {"points", wkbPoint, "EPSG:32632", fields,
         {{"POINT (500000 5000000)", {"Hut <1>", "1"}}, {"POINT (501234.5 5001234.5)", {"Spring", "2"}},
          {"", {"no geometry", "3"}}}},
        {"multipoints", wkbMultiPoint, "EPSG:4326", fields, {{"MULTIPOINT ((7.1 46.2), (7.3 46.4))", {"pair", "1"}}}},
        {"lines", wkbLineString, "EPSG:3857", fields,
         {{"LINESTRING (800000 5900000, 801000 5901000, 802000 5900500)", {"Road", "1"}}}},
        {"multilines", wkbMultiLineString, "EPSG:32632", fields,
         {{"MULTILINESTRING ((500000 5000000, 500100 5000100), (500200 5000200, 500300 5000300, 500400 5000200))",
           {"Rails", "1"}}}},
        {"polygons", wkbPolygon, "EPSG:25832", fields,
         {{"POLYGON ((500000 5000000, 501000 5000000, 501000 5001000, 500000 5000000), (500100 5000100, 500200 "
           "5000100, 500200 5000200, 500100 5000100))",
           {"Lake", "1"}}}},
        {"multipolygons", wkbMultiPolygon, "EPSG:4326", fields,
         {{"MULTIPOLYGON (((7 46, 7.1 46, 7.1 46.1, 7 46)), ((8 47, 8.1 47, 8.1 47.1, 8 47)))", {"Islands", "1"}}}},
    };
}

// The data is created once for the whole suite, while each test starts from a cleared password
// environment.
class DatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Held through a static pointer so the temporary folder lives for the whole suite;
        // `TearDownTestSuite` deletes it.
        s_dir = new test::TempDir();
        std::vector<LayerSpec> layers = everyGeometryType();
        // These options apply only to the PostgreSQL copy, so its tables get the columns `geom`
        // and `fid` that the view created below selects.
        for (auto& l : layers)
            l.options = {"GEOMETRY_NAME=geom", "FID=fid"};
        test::createDataset("PostgreSQL", admin(), layers);
        // The GeoPackage copy is built from a fresh list without those options.
        test::createDataset("GPKG", s_dir->path() + "/same.gpkg", everyGeometryType());

        // Spaces in both schema and table name, kept as written by `LAUNDER=NO`. The schema must
        // exist before the layer is created, hence the `CREATE SCHEMA` between these two lines.
        LayerSpec odd{"Rivers and Lakes", wkbLineString, "EPSG:32632", {{"Name", OFTString}},
                      {{"LINESTRING (500000 5000000, 500500 5000500)", {"Rhine"}}},
                      {"SCHEMA=Water Works", "LAUNDER=NO"}};
        sql("CREATE SCHEMA \"Water Works\"");
        test::createDataset("PostgreSQL", admin(), {odd});
        // The grants come last because `GRANT ... ON ALL TABLES` covers only tables that already
        // exist. `secret` is granted with the rest and then revoked, so the reader can see that it
        // exists but cannot read it.
        sql("CREATE TABLE two_geoms (id serial PRIMARY KEY, label text, start_point geometry(Point, 4326), "
            "route geometry(LineString, 4326));"
            "INSERT INTO two_geoms (label, start_point, route) VALUES ('trip', 'SRID=4326;POINT(7 46)', "
            "'SRID=4326;LINESTRING(7 46, 7.5 46.5)');"
            "CREATE VIEW ranked_points AS SELECT fid, name, geom FROM points WHERE rank > 1;"
            "CREATE TABLE attributes_only (id integer, note text);"
            "CREATE TABLE secret (id integer, geom geometry(Point, 4326));"
            "GRANT USAGE ON SCHEMA \"Water Works\" TO " + env("FC2GPX_PG_READER") + ";"
            "GRANT SELECT ON ALL TABLES IN SCHEMA public, \"Water Works\" TO " + env("FC2GPX_PG_READER") + ";"
            "REVOKE SELECT ON secret FROM " + env("FC2GPX_PG_READER"));
    }
    static void TearDownTestSuite() { delete s_dir; }

    // With both variables unset and `PGPASSFILE` pointing at a file nothing here writes, libpq
    // finds no password unless a test supplies one.
    void SetUp() override
    {
        unsetenv("PGPASSWORD");
        unsetenv("PGSERVICEFILE");
        setenv("PGPASSFILE", (s_dir->path() + "/none").c_str(), 1);
        forgetPasswords();
    }
    // Passwords given in connection strings are kept for the process.
    static void forgetPasswords()
    {
        // Both databases are cleared, since the failure cases connect to the plain database as
        // well.
        for (const auto& db : {env("FC2GPX_PG_DATABASE"), env("FC2GPX_PG_PLAIN")})
            forgetDatabasePassword(parseDatabasePath(reader(db))->connection);
    }

    // The admin's connection, the socket folder written unquoted.
    static std::string admin()
    {
        // The admin's host is left unquoted, while the reader's is quoted the way parsed
        // connections are written back. The reader form can then be compared directly with what
        // fc2gpx-cli prints.
        return "PG:host=" + env("FC2GPX_PG_SOCKET") + " dbname=" + env("FC2GPX_PG_DATABASE") +
               " user=" + env("FC2GPX_PG_ADMIN");
    }
    // The reader's connection as fc2gpx writes it, without password.
    static std::string reader(const std::string& database = env("FC2GPX_PG_DATABASE"))
    {
        return "PG:host='" + env("FC2GPX_PG_SOCKET") + "' dbname=" + database + " user=" + env("FC2GPX_PG_READER");
    }
    static std::string password() { return env("FC2GPX_PG_READER_PASSWORD"); }
    static std::string withPassword(const std::string& connection)
    {
        return connection + " password=" + password();
    }

    // Runs statements as the admin. The error state is reset first so that the check after
    // `ExecuteSQL` sees only errors from these statements.
    static void sql(const std::string& statements)
    {
        GDALDatasetUniquePtr ds(GDALDataset::Open(admin().c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE));
        ASSERT_TRUE(ds) << CPLGetLastErrorMsg();
        CPLErrorReset();
        ds->ExecuteSQL(statements.c_str(), nullptr, nullptr);
        ASSERT_EQ(CPLGetLastErrorType(), CE_None) << CPLGetLastErrorMsg();
    }

    // fc2gpx-cli with its output checked: no password anywhere in what it
    // prints or writes, and a written file is valid GPX.
    test::CliRun cli(std::vector<std::string> args, const std::string& gpx = {})
    {
        const test::CliRun r = test::runCli(std::move(args));
        EXPECT_EQ(r.out.find(password()), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find(password()), std::string::npos) << r.err;
        // Only a named file that exists is checked, since failing runs may leave no file to read.
        if (!gpx.empty() && test::fileExists(gpx)) {
            EXPECT_EQ(test::readFile(gpx).find(password()), std::string::npos);
            EXPECT_EQ(test::gpxSchemaErrors(gpx), "");
        }
        return r;
    }

    static test::TempDir* s_dir;
};

test::TempDir* DatabaseTest::s_dir = nullptr;

TEST_F(DatabaseTest, TableGivesTheSameBytesAsTheSameDataInAGeoPackage)
{
    // Each layer is named with `#name` so both runs tag their features from the same field.
    std::vector<std::string> fromDatabase{"-o", s_dir->path() + "/db.gpx"};
    std::vector<std::string> fromGeoPackage{"-o", s_dir->path() + "/gpkg.gpx"};
    for (const auto& layer : everyGeometryType()) {
        fromDatabase.push_back(reader() + "/public." + layer.name + "#name");
        fromGeoPackage.push_back(s_dir->path() + "/same.gpkg/" + layer.name + "#name");
    }
    // The reader's password reaches libpq through the environment here.
    setenv("PGPASSWORD", password().c_str(), 1);
    const auto db = cli(fromDatabase, s_dir->path() + "/db.gpx");
    const auto gpkg = cli(fromGeoPackage, s_dir->path() + "/gpkg.gpx");
    // Multipoints are no kind a GPX file takes, from either source.
    for (const auto* r : {&db, &gpkg}) {
        // Status 3 for both runs, since the multipoints layer is refused; the comparison below
        // covers what both runs wrote.
        EXPECT_EQ(r->status, 3);
        EXPECT_NE(r->err.find("Feature type not supported, shape type 2\n"), std::string::npos) << r->err;
    }
    const std::string bytes = test::readFile(s_dir->path() + "/db.gpx");
    // Equal bytes show the output does not depend on where the same data came from.
    EXPECT_EQ(bytes, test::readFile(s_dir->path() + "/gpkg.gpx"));
    // `Hut <1>` has its angle brackets escaped in the name element.
    for (const char* piece : {"<name>Hut &lt;1&gt;</name>", "<name>Islands</name>", "<name>Lake</name>"})
        EXPECT_NE(bytes.find(piece), std::string::npos) << piece;
}

TEST_F(DatabaseTest, ServiceFileAndConnectionStringReachTheSameFeatureClasses)
{
    const std::string services = s_dir->path() + "/pg_service.conf";
    test::writeFile(services, "[fc2gpx_test]\nhost=" + env("FC2GPX_PG_SOCKET") + "\ndbname=" +
                                  env("FC2GPX_PG_DATABASE") + "\nuser=" + env("FC2GPX_PG_READER") + "\n");
    setenv("PGSERVICEFILE", services.c_str(), 1);
    // The password from libpq's password file.
    const std::string passfile = s_dir->path() + "/pgpass";
    test::writeFile(passfile, "*:*:*:" + env("FC2GPX_PG_READER") + ":" + password() + "\n");
    // libpq ignores a password file readable by group or others, so the file must be 0600.
    chmod(passfile.c_str(), 0600);
    setenv("PGPASSFILE", passfile.c_str(), 1);

    // The service written above must be among those found.
    const std::vector<std::string> found = databaseServices();
    EXPECT_NE(std::find(found.begin(), found.end(), "fc2gpx_test"), found.end());

    const std::string byService = s_dir->path() + "/service.gpx", byString = s_dir->path() + "/string.gpx";
    const auto a = cli({"-o", byService, "PG:service=fc2gpx_test/public.lines"}, byService);
    // The password given in the connection string itself.
    setenv("PGPASSFILE", (s_dir->path() + "/none").c_str(), 1);
    const auto b = cli({"-o", byString, withPassword(reader()) + "/public.lines"}, byString);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(test::readFile(byService), test::readFile(byString));

    // The password file is restored so the listing below can connect through the service.
    setenv("PGPASSFILE", passfile.c_str(), 1);
    // A table with statistics gives its estimate rather than being counted.
    sql("ANALYZE polygons");
    const auto list = cli({"--list", "PG:service=fc2gpx_test"});
    EXPECT_EQ(list.status, 0) << list.err;
    for (const std::string line :
         {"PG:service=fc2gpx_test/public.points  point  WGS 84 / UTM zone 32N  3 features  fields: name (String), "
          "rank (Integer)\n",
          "PG:service=fc2gpx_test/Water Works.Rivers and Lakes  polyline  WGS 84 / UTM zone 32N  1 feature",
          "PG:service=fc2gpx_test/public.ranked_points  point  WGS 84 / UTM zone 32N  2 features  fields: fid "
          "(Integer), name (String)\n",
          "PG:service=fc2gpx_test/public.multipolygons  polygon  WGS 84  1 feature",
          "PG:service=fc2gpx_test/public.polygons  polygon  ETRS89 / UTM zone 32N  about 1 feature (estimate)"})
        EXPECT_NE(list.out.find(line), std::string::npos) << line << "\nin\n" << list.out;
    // Tables without geometry, and tables the role may not read, are no
    // feature classes of the list.
    EXPECT_EQ(list.out.find("attributes_only"), std::string::npos);
    // `secret` is missing because its `SELECT` was revoked in the suite setup.
    EXPECT_EQ(list.out.find("secret"), std::string::npos);
}

TEST_F(DatabaseTest, SchemasAwkwardNamesViewsAndTwoGeometryColumns)
{
    // The password is kept in the process, so catalog listing can connect without any environment
    // variable.
    rememberDatabasePassword(parseDatabasePath(reader())->connection, password());
    std::vector<std::string> schemas;
    // At the connection level the items are the schemas, each with a path made by appending the
    // schema name.
    for (const auto& item : listCatalogLocation(reader()))
        schemas.push_back(item.name + "=" + item.path);
    EXPECT_EQ(schemas, (std::vector<std::string>{"Water Works=" + reader() + "/Water Works",
                                                 "public=" + reader() + "/public"}));

    std::vector<std::string> classes;
    // `two_geoms` appears once per geometry column, with the column in parentheses.
    // `attributes_only` and `secret` are absent.
    for (const auto& item : listCatalogLocation(reader() + "/public"))
        classes.push_back(item.name + " " + item.typeName);
    EXPECT_EQ(classes, (std::vector<std::string>{"lines polyline", "multilines polyline", "multipoints multipoint",
                                                  "multipolygons polygon", "points point", "polygons polygon",
                                                  "ranked_points point", "two_geoms(route) polyline",
                                                  "two_geoms(start_point) point"}));

    const auto odd = OpenFeatureClassItem(reader() + "/Water Works.Rivers and Lakes");
    // The row text splits at the last `/`, giving connection, colon, then `schema.table`.
    EXPECT_EQ(rowTextFor(odd->ItemFullName()), reader() + ":Water Works.Rivers and Lakes");
    EXPECT_EQ(odd->FieldAt(0).name, "Name");

    const std::string out = s_dir->path() + "/two.gpx";
    // Trace of the summary below: `start_point` gives the waypoint `trip` and `ranked_points`
    // gives `Spring`, which makes 2 waypoints. The geometry-less ranked row adds none. `route` and
    // `Rhine` make 2 tracks of 2 points each, so 4 track points.
    const auto r = cli({"-o", out, reader() + "/public.two_geoms(start_point)#label",
                        reader() + "/public.two_geoms(route)#label", reader() + "/Water Works.Rivers and Lakes",
                        reader() + "/public.ranked_points#name"},
                       out);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("4 feature classes, 2 waypoints, 2 tracks, 4 track points"), std::string::npos) << r.err;
    const std::string gpx = test::readFile(out);
    // `POINT(7 46)` takes x as longitude, so it gives lon 7 and lat 46.
    EXPECT_NE(gpx.find("<wpt lat='46' lon='7' >\r\n<name>trip</name>"), std::string::npos) << gpx;
    EXPECT_NE(gpx.find("<name>Rhine</name>"), std::string::npos);
    EXPECT_NE(gpx.find("<name>Spring</name>"), std::string::npos);

    // A table of two geometry columns is named with one of them.
    const auto whole = cli({"-o", out, reader() + "/public.two_geoms"});
    // Status 2: the run stops and names the first geometry column as an example.
    EXPECT_EQ(whole.status, 2);
    EXPECT_NE(whole.err.find("has 2 geometry columns; name one of them, such as " + reader() +
                             "/public.two_geoms(start_point)"),
              std::string::npos)
        << whole.err;
}

TEST_F(DatabaseTest, FailuresNameTheConnectionAndKeepTheEarlierFile)
{
    const std::string folder = s_dir->path() + "/errors";
    // The socket folder exists but no server listens in it, so connecting fails with "No such file
    // or directory".
    std::filesystem::create_directories(folder + "/no-server");
    const std::string earlier = "earlier complete file";
    // `-o` names a folder. `gpx.gpx` inside it holds an earlier file, which each failing run must
    // leave as it was.
    const std::string down = "PG:host='" + folder + "/no-server' dbname=gis user=" + env("FC2GPX_PG_READER");
    struct Case {
        const char* what;
        std::string path;
        bool givePassword;
        std::string message;
    };
    const std::vector<Case> cases{
        {"server down", down + "/public.points", true,
         down + ": connection to server on socket \"" + folder +
             "/no-server/.s.PGSQL.5432\" failed: No such file or directory"},
        {"wrong password", reader() + " password=not-" + password() + "/public.points", false,
         reader() + ": connection to server on socket"},
        {"no password", reader() + "/public.points", false,
         reader() + ": connection to server on socket \"" + env("FC2GPX_PG_SOCKET") +
             "/.s.PGSQL.5432\" failed: fe_sendauth: no password supplied"},
        {"no permission", reader() + "/public.secret", true,
         reader() + "/public.secret: permission denied for table public.secret"},
        {"no PostGIS", reader(env("FC2GPX_PG_PLAIN")) + "/public.points", true,
         reader(env("FC2GPX_PG_PLAIN")) + ": the database has no PostGIS"},
        {"no such table", reader() + "/public.nothing", true,
         reader() + "/public.nothing: there is no table or view public.nothing"},
        {"no geometry", reader() + "/public.attributes_only", true,
         reader() + "/public.attributes_only: public.attributes_only has no geometry column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeFile(folder + "/gpx.gpx", earlier);
        if (c.givePassword)
            setenv("PGPASSWORD", password().c_str(), 1);
        else
            unsetenv("PGPASSWORD");
        const auto r = cli({"-o", folder, c.path});
        // Clearing the remembered passwords keeps a password given in one case's string from
        // reaching the next case.
        forgetPasswords();
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("fc2gpx-cli: " + c.message), std::string::npos) << r.err;
        EXPECT_EQ(test::readFile(folder + "/gpx.gpx"), earlier);
    }
    // The wrong password is said as such, whatever it was.
    const auto wrong = cli({"-o", folder, reader() + " password=x" + password() + "/public.points"});
    EXPECT_NE(wrong.err.find("password authentication failed for user"), std::string::npos) << wrong.err;
}

TEST_F(DatabaseTest, TableDroppedAfterAddingFailsTheRunAndKeepsTheEarlierFile)
{
    LayerSpec doomed{"doomed", wkbPoint, "EPSG:4326", {{"name", OFTString}}, {{"POINT (7 46)", {"gone"}}}};
    test::createDataset("PostgreSQL", admin(), {doomed});
    // `doomed` is created after the suite's blanket grant, so the reader needs a grant of its own.
    sql("GRANT SELECT ON doomed TO " + env("FC2GPX_PG_READER"));
    const std::string connection = withPassword(reader());
    FeatureClassList list;
    list.appendFeatureClass(OpenFeatureClassItem(connection + "/public.lines"));
    list.appendFeatureClass(OpenFeatureClassItem(connection + "/public.doomed"));
    EXPECT_EQ(list.row(1).text, reader() + ":public.doomed");
    ConversionInputs inputs;
    for (const auto& row : list.rows())
        inputs.push_back({row.featureClass, row.tagField});
    // The table is dropped only after both classes are opened and turned into inputs, so the
    // failure comes while the file is being written.
    sql("DROP TABLE doomed");

    const std::string out = s_dir->path() + "/dropped.gpx";
    test::writeFile(out, "earlier");
    test::RecordingReporter reporter;
    // Called directly with a recording reporter, so the last message can be read back.
    const ConversionSummary s = writeGpxFile(out, inputs, GpxOptions{}, reporter);
    EXPECT_FALSE(s.completed);
    EXPECT_EQ(test::readFile(out), "earlier");
    ASSERT_FALSE(reporter.messages.empty());
    const std::string text = reporter.messages.back().text;
    EXPECT_NE(text.find("Cannot read " + reader() + "/public.doomed: "), std::string::npos) << text;
    EXPECT_NE(text.find("does not exist"), std::string::npos) << text;
    // The connection used to open the classes carried the password, yet the message must not show
    // it.
    EXPECT_EQ(text.find(password()), std::string::npos);
}

TEST(DatabasePathTest, ConnectionStringsAndTheirFeatureClasses)
{
    struct Case {
        const char* path;
        std::string connection; // as written back, empty when not parsed
        std::string inner;
    };
    // Written-back connections drop the password and quote the host. Spaces around `=` are
    // removed, and an escaped quote is kept. The inner part starts after the first `/` that
    // follows the connection, so `x.a/b` keeps its slash. A trailing `/` gives an empty inner
    // part, and lowercase `pg:` is accepted. An unclosed quote, or a key without a value, fails to
    // parse.
    const std::vector<Case> cases{
        {"PG:service=gis/public.roads", "service=gis", "public.roads"},
        {"PG:service=gis", "service=gis", ""},
        {"pg:service=gis/", "service=gis", ""},
        {"PG:host=/run/postgresql dbname=gis/public.roads", "host='/run/postgresql' dbname=gis", "public.roads"},
        {"PG:host='/run/my db' dbname = gis/x.a/b", "host='/run/my db' dbname=gis", "x.a/b"},
        {"PG:dbname='it\\'s' user=me/Water Works.Rivers and Lakes", "dbname='it\\'s' user=me",
         "Water Works.Rivers and Lakes"},
        {"PG:service=gis password=hidden/public.t(geom)", "service=gis", "public.t(geom)"},
        {"PG:host='/unclosed", "", ""},
        {"PG:dbname/public.x", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto p = parseDatabasePath(c.path);
        ASSERT_EQ(p.has_value(), !c.connection.empty());
        if (!p)
            continue;
        EXPECT_EQ(p->connection.text(), c.connection);
        EXPECT_EQ(p->inner, c.inner);
        EXPECT_EQ(p->connection.text().find("hidden"), std::string::npos);
    }
    // Parsing remembers the password for the connection. `withoutPasswords` replaces a remembered
    // password anywhere in a text with eight asterisks, and forgetting it makes the lookup empty
    // again.
    const auto withPassword = parseDatabasePath("PG:service=gis password=hidden/public.t");
    EXPECT_EQ(rememberedDatabasePassword(withPassword->connection), "hidden");
    EXPECT_EQ(withoutPasswords("it was hidden here"), "it was ******** here");
    forgetDatabasePassword(withPassword->connection);
    EXPECT_FALSE(rememberedDatabasePassword(withPassword->connection));
}

} // namespace
} // namespace fc2gpx
