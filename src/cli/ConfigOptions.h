#pragma once
// The GDAL configuration options of --config, set for as long as the
// object lives and then taken back.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fc2gpx {

class ConfigOptions {
public:
    // Sets each KEY to VALUE, in their order.
    explicit ConfigOptions(const std::vector<std::pair<std::string, std::string>>& settings);
    // Each setting as it was before, in the reverse order.
    ~ConfigOptions();
    ConfigOptions(const ConfigOptions&) = delete;
    ConfigOptions& operator=(const ConfigOptions&) = delete;

private:
    // Settings as they were before (nullopt: unset).
    std::vector<std::pair<std::string, std::optional<std::string>>> m_before;
};

} // namespace fc2gpx
