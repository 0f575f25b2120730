#include "settings.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {
std::map<std::string, std::string> g_settings;
}

void Settings::load(const std::string& assetsDir) {
    std::string path = assetsDir + "/settings.json";
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open the settings file");
    nlohmann::json j;
    try {
        in >> j;
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error(path + ": expected an object of settings");
    g_settings.clear();
    for (auto& [k, v] : j.items()) {
        if (!v.is_string()) throw std::runtime_error(path + ": field \"" + k + "\": expected a string");
        g_settings[k] = v.get<std::string>();
    }
}

std::string Settings::get(const std::string& key) {
    auto it = g_settings.find(key);
    return it == g_settings.end() ? "" : it->second;
}

void Settings::set(const std::string& key, const std::string& value) { g_settings[key] = value; }
