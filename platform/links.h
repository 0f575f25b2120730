// Opens a link through the system (xdg-open, started with an argument list, no shell).
// Only http, https and mailto links and the app-store scheme of the settings are opened.
// In headless runs links are recorded and logged, not opened. With the setting
// "parental_gate" on, a grown-up answers a question first (platform/parental_gate.h).
#pragma once
#include <string>
#include <vector>

class Links {
public:
    // false: refused (logged); true: opened, or waiting for the parental gate's answer
    static bool open(const std::string& url);
    static bool allowed(const std::string& url);
    static void setHeadless(bool h);
    static const std::vector<std::string>& opened();
    static void clearOpened();
};
