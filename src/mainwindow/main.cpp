// fc2gpx: the desktop program.

#include <QApplication>

#include "MainWindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("fc2gpx");
    fc2gpx::FrmRE2DOV window;
    window.show();
    return QApplication::exec();
}
