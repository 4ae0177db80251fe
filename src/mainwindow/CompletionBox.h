#pragma once
// The box that closes a completed run: its text, where the file went and
// what it holds, and a button that opens the file's folder. Made by one
// function so that more actions can join its buttons.

#include <memory>

#include <QMessageBox>
#include <QString>

#include "gpxexport/ConversionCommand.h"

namespace fc2gpx {

// `receiver`: the name of the GPS receiver the file went to, if any.
std::unique_ptr<QMessageBox> completionBox(QWidget* parent, const QString& title, const QString& text,
                                           const ConversionSummary& summary, const QString& receiver = {});

// What a completed run wrote: the file's path, then its counts.
QString writtenText(const ConversionSummary& summary);

} // namespace fc2gpx
