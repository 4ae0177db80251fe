#pragma once
// Exceptions of the GIS layer. They carry the catalog path and GDAL's reason
// so that a message can tell the user what failed.

#include <stdexcept>
#include <string>

namespace fc2gpx {

class GisError : public std::runtime_error {
public:
    // `number` is GDAL's error number (CPLErrorNum) where GDAL gave one.
    GisError(std::string path, const std::string& reason, int number = 1)
        : std::runtime_error(path.empty() ? reason : path + ": " + reason),
          m_path(std::move(path)), m_reason(reason), m_number(number) {}

    const std::string& path() const noexcept { return m_path; }
    const std::string& reason() const noexcept { return m_reason; }
    int number() const noexcept { return m_number; }

private:
    std::string m_path;
    std::string m_reason;
    int m_number;
};

// A resource of the machine ran out (memory, file descriptors): not a
// fault of the data, so a run as a whole fails. The reason says what ran
// out. Catch it before GisError where the two are handled apart.
class ResourceExhausted : public GisError {
public:
    using GisError::GisError;
};

} // namespace fc2gpx
