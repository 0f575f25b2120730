/*
 * Reads a flat JSON object of strings into one process-wide map, which get and set then work on. A
 * load fills and checks a map of its own first, so one that throws leaves the earlier settings as
 * they were.
 */
#include "settings.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "links.h"

namespace {
std::map<std::string, std::string> g_settings;
}

void Settings::load(const std::string& assetsDir) {
    std::string path = assetsDir + "/settings.json";
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open the settings file");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error(path + ": cannot read the settings file");
    std::map<std::string, std::string> read;
    // Any error of the JSON reader (syntax, a number out of range, bytes that are not UTF-8)
    // is this file's error.
    try {
        auto j = nlohmann::json::parse(text.str());
        if (!j.is_object()) throw std::runtime_error("expected an object of settings");
        for (auto& [k, v] : j.items()) {
            // Thrown without the path: the runtime_error handler below puts it in front.
            if (!v.is_string()) throw std::runtime_error("field \"" + k + "\": expected a string, got " + v.type_name());
            read[k] = v.get<std::string>();
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path + ": not valid JSON: " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    // A missing or empty store_scheme passes; any other value must be one that Links knows.
    if (auto it = read.find("store_scheme"); it != read.end() && !it->second.empty()) {
        auto& known = Links::storeSchemes();
        if (std::find(known.begin(), known.end(), it->second) == known.end()) {
            std::string list;
            for (auto& s : known) list += (list.empty() ? "" : ", ") + s;
            throw std::runtime_error(path + ": field \"store_scheme\": \"" + it->second + "\" is not a store scheme (" + list + ")");
        }
    }
    // The whole map is replaced, so values given through set before this load go too.
    g_settings = std::move(read);
}

std::string Settings::get(const std::string& key) {
    auto it = g_settings.find(key);
    // A missing key and a key stored as empty text look the same to the caller.
    return it == g_settings.end() ? "" : it->second;
}

void Settings::set(const std::string& key, const std::string& value) { g_settings[key] = value; }
