#include "platform/core/settings.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/log.h"


namespace {
std::map<std::string, std::string> g_settings;

// "W:H" with two whole numbers above 0; 0 for anything else.
float parseShape(const std::string& v) {
    auto colon = v.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= v.size()) return 0;
    auto digits = [](const std::string& s) { return s.size() <= 5 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); };
    std::string w = v.substr(0, colon), h = v.substr(colon + 1);
    if (!digits(w) || !digits(h)) return 0;
    float fw = std::stof(w), fh = std::stof(h);
    return fw > 0 && fh > 0 ? fw / fh : 0;
}
// The settings that are screen shapes.
const char* const kShapeKeys[] = {"tallest_screen", "widest_screen"};
// The settings that are switches, "on" or "off", each with the value it keeps when the file
// holds anything else (the safe one).
struct Switch {
    const char* key;
    const char* safe;
};
const Switch kSwitches[] = {{"parental_gate", "on"}, {"adverts", "off"}};
}  // namespace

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
            if (!v.is_string()) throw std::runtime_error("field \"" + k + "\": expected a string, got " + v.type_name());
            read[k] = v.get<std::string>();
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path + ": not valid JSON: " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    if (auto it = read.find("store_scheme"); it != read.end() && !it->second.empty()) {
        auto& known = storeSchemes();
        if (std::find(known.begin(), known.end(), it->second) == known.end()) {
            std::string list;
            for (auto& s : known) list += (list.empty() ? "" : ", ") + s;
            throw std::runtime_error(path + ": field \"store_scheme\": \"" + it->second + "\" is not a store scheme (" + list + ")");
        }
    }
    for (const char* key : kShapeKeys)
        if (auto it = read.find(key); it != read.end() && parseShape(it->second) == 0)
            throw std::runtime_error(path + ": field \"" + key + "\": \"" + it->second + "\" is not a screen shape like \"9:21\"");
    // A switch with another value ("ON", "yes", " on") is an error in the log, and the game
    // goes on with the switch at its safe value.
    for (const Switch& sw : kSwitches)
        if (auto it = read.find(sw.key); it != read.end() && it->second != "on" && it->second != "off") {
            Log::error("settings: " + path + ": field \"" + sw.key + "\": \"" + it->second.substr(0, 40) +
                       "\" is not one of \"on\", \"off\"; it stays \"" + sw.safe + "\"");
            it->second = sw.safe;
        }
    g_settings = std::move(read);
}

float Settings::shape(const std::string& key) { return parseShape(get(key)); }

const std::vector<std::string>& Settings::storeSchemes() {
    static const std::vector<std::string> schemes{"market", "appstream", "itms-apps", "itms-appss"};
    return schemes;
}

std::string Settings::get(const std::string& key) {
    auto it = g_settings.find(key);
    return it == g_settings.end() ? "" : it->second;
}

void Settings::set(const std::string& key, const std::string& value) { g_settings[key] = value; }
