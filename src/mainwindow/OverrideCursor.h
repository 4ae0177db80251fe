#pragma once
// The application-wide pointer shape for as long as it lives, restored on
// every way out, errors included.

#include <QApplication>

namespace fc2gpx {

class OverrideCursor {
public:
    explicit OverrideCursor(Qt::CursorShape shape) { QApplication::setOverrideCursor(shape); }
    ~OverrideCursor() { QApplication::restoreOverrideCursor(); }
    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;
};

} // namespace fc2gpx
