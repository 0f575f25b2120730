// Settings of the build (ad identifiers, store and more-games links, privacy policy,
// feedback address), read once from assets/settings.json.
#pragma once
#include <string>
#include <vector>

class Settings {
public:
    // Throws on a broken file. A switch ("parental_gate") holding anything but "on" or "off"
    // is logged as an error and takes its safe value ("on").
    static void load(const std::string& assetsDir);
    static std::string get(const std::string& key);  // "" when missing
    static void set(const std::string& key, const std::string& value);  // tests
    // A screen shape written "W:H" (as "9:21"), as width / height; 0 when the key is not set.
    static float shape(const std::string& key);
    // The app-store link schemes that "store_scheme" may name (a link of it opens the store).
    static const std::vector<std::string>& storeSchemes();
};
