/*
 * Sets GDAL configuration options for a scope, recording each key's earlier value so the
 * destructor can restore it.
 */
#include "ConfigOptions.h"

#include <cpl_conv.h>

namespace fc2gpx {

ConfigOptions::ConfigOptions(const std::vector<std::pair<std::string, std::string>>& settings)
{
    for (const auto& [key, value] : settings) {
        const char* before = CPLGetConfigOption(key.c_str(), nullptr);
        m_before.emplace_back(key, before ? std::optional<std::string>(before) : std::nullopt);
        CPLSetConfigOption(key.c_str(), value.c_str());
    }
}

ConfigOptions::~ConfigOptions()
{
    // Reverse order matters for a repeated key: its first record holds the original value, so it
    // is restored last.
    for (auto it = m_before.rbegin(); it != m_before.rend(); ++it)
        CPLSetConfigOption(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
}

} // namespace fc2gpx
