// fc2gpx: the desktop program. `fc2gpx PATH...` starts with the feature
// classes those catalog paths name in the list; `fc2gpx --map FILE.gpx`
// shows the map of a GPX file instead of the window.

#include <cstring>
#include <iostream>

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <gdal.h>

#include "MainWindow.h"
#include "MapPreview.h"
#include "UserLanguage.h"
#include "gislayer/LicenceNotice.h"
#include "locale/Translation.h"

namespace {

// --help and --version are answered before the window's application starts,
// so that they work without a display.
bool answeredInformationOption(int argc, char** argv)
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "fc2gpx " << FC2GPX_VERSION << " (Qt " << qVersion() << ", GDAL "
                      << GDALVersionInfo("RELEASE_NAME") << ")\n"
                      << fc2gpx::licenceNotice() << "\n";
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << fc2gpx::translate("fc2gpx", "Usage")
                      << ": fc2gpx [--help | --version | --map FILE.gpx | [--] CATALOG_PATH...]\n"
                      << fc2gpx::translate("fc2gpx",
                                           "The window of fc2gpx: converts vector feature classes into one GPX 1.0 "
                                           "file.\nCatalog paths given start in its list; a folder or container adds "
                                           "the feature\nclass it holds, or asks which of several.\nfc2gpx-cli does "
                                           "the same from the command line.")
                      << "\n\n"
                      << fc2gpx::translate("fc2gpx", "Options") << ":\n"
                      << "  -h,--help                   "
                      << fc2gpx::translate("fc2gpx", "Print this help message and exit")
                      << "\n  --version                   "
                      << fc2gpx::translate("fc2gpx", "Display program version information and exit")
                      << "\n  --map FILE.gpx              "
                      << fc2gpx::translate("fc2gpx", "Show the map of a GPX 1.0 or 1.1 file") << '\n';
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // The user's language, for --help before the application starts and
    // for everything after.
    fc2gpx::UserLanguage language;
    language.install();
    if (answeredInformationOption(argc, argv))
        return 0;
    QApplication app(argc, argv);
    language.install();
    QApplication::setApplicationName("fc2gpx");
    QApplication::setApplicationVersion(FC2GPX_VERSION);
    if (argc == 3 && std::strcmp(argv[1], "--map") == 0) {
        return fc2gpx::showGpxFileOnMap(nullptr, QString::fromLocal8Bit(argv[2])) ? QApplication::exec() : 1;
    }
    fc2gpx::FrmRE2DOV window;
    window.show();
    QStringList paths;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        if (!optionsEnd && std::strcmp(argv[i], "--") == 0)
            optionsEnd = true;
        else if (optionsEnd || argv[i][0] != '-')
            paths << QString::fromLocal8Bit(argv[i]);
    }
    if (!paths.isEmpty())
        QTimer::singleShot(0, &window, [&window, paths] { window.addCatalogPaths(paths); });
    return QApplication::exec();
}
