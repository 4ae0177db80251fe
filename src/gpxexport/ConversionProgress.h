#pragma once
// Telling the reporter how far a run has come, and stopping when the user
// asked to: the one way every part of a conversion does it.

#include <stdexcept>

#include "Reporter.h"

namespace fc2gpx {

// The user asked to stop (Reporter::progress returned false).
class ConversionCancelled : public std::runtime_error {
public:
    ConversionCancelled() : std::runtime_error("the conversion was cancelled") {}
};

// Tells the progress; throws ConversionCancelled when the user cancels.
inline void reportProgress(Reporter& reporter, const Progress& progress)
{
    if (!reporter.progress(progress))
        throw ConversionCancelled();
}

} // namespace fc2gpx
