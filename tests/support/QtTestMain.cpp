// main() of the window tests: GoogleTest inside a QApplication on Qt's
// offscreen platform, so that no display is needed, unless QT_QPA_PLATFORM
// names another (an X server with a window manager, see with-x-server.sh).

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings live in a folder of the run's own, never in the user's: a
    // dialog under test remembers places, and parallel tests must not meet.
    const QTemporaryDir config;
    if (!config.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
