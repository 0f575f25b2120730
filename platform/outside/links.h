// Opens a link through the system (xdg-open, started with an argument list, no shell).
// Only http and https links with a host, mailto links (with at most a subject and a body) and
// links of the store scheme named in the settings, which must be one of Settings::storeSchemes(), are
// opened; a link with a control character, a direction mark or bytes that are not UTF-8 is
// refused.
// In headless runs links are recorded and logged, not opened. With the setting
// "parental_gate" on, a grown-up answers a question first (platform/outside/parental_gate.h).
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
