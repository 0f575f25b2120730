// Opens a link through the system (xdg-open, started with an argument list, no shell).
// Only http and https links with a host and no user part before it, mailto links (an address
// with nothing encoded in it that could start a header, then at most a subject and a body)
// and links of the store scheme named in the settings, which must be one of
// Settings::storeSchemes(), are opened; a link longer than kMaxLength, with a control
// character, a direction mark or bytes that are not UTF-8 is refused. What is logged of a
// link is cut short.
// In headless runs links are recorded and logged, not opened. Unless the setting
// "parental_gate" is "off", a grown-up answers a question first (platform/outside/parental_gate.h).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class Links {
public:
    static constexpr std::size_t kMaxLength = 2000;
    // false: refused (logged); true: opened, or waiting for the parental gate's answer
    static bool open(const std::string& url);
    static bool allowed(const std::string& url);
    static void setHeadless(bool h);
    static const std::vector<std::string>& opened();
    static void clearOpened();
};
