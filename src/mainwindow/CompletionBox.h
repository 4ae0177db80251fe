#pragma once
// The box that closes a completed run: its text, where the file went and
// what it holds, and a button that opens the file's folder. Made by one
// function so that more actions can join its buttons.

#include <memory>

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "gpxexport/ConversionCommand.h"

namespace fc2gpx {

// What a run fitted to a receiver, as the run's reporter kept it.
struct FittingNotes {
    QString beyondLimits; // the warning that the file holds more than the receiver keeps
    QStringList classes;  // each feature class's note of what was split or simplified, and why
};

// `receiver`: the name of the GPS receiver the file went to, if any. What
// was fitted follows the counts; the notes of the classes are its details.
std::unique_ptr<QMessageBox> completionBox(QWidget* parent, const QString& title, const QString& text,
                                           const ConversionSummary& summary, const QString& receiver = {},
                                           const FittingNotes& fitting = {});

// What a completed run wrote: the file's path, then its counts.
QString writtenText(const ConversionSummary& summary);

// What a completed run fitted to the receiver, a line each: tracks split
// and into how many, track segments simplified, routes simplified, names
// shortened; empty when nothing was.
QString fittedText(const ConversionSummary& summary);

} // namespace fc2gpx
