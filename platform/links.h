// Opens a link through the system (xdg-open, started with an argument list, no shell).
// Only http, https and mailto links and the app-store scheme of the settings are opened.
// In headless runs links are recorded and logged, not opened.
#pragma once
#include <string>
#include <vector>

class Links {
public:
    static bool open(const std::string& url);  // false: refused (logged)
    static bool allowed(const std::string& url);
    static void setHeadless(bool h);
    static const std::vector<std::string>& opened();
    static void clearOpened();
};
