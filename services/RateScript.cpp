/*
 * Turns a tap on a star into a count and repaints the row, and opens the store page or a
 * pre-filled e-mail. start() collects the stars in child order, which Enable() relies on to fill
 * from the first one, while btnStarClicked() reads the count from the tapped star's name. Names
 * and child order therefore have to agree.
 */
#include "services/RateScript.h"

#include <charconv>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/gui/image.h"
#include "platform/outside/links.h"
#include "platform/scene/registry.h"

void RateScript::start() {
    rateUsURL = Settings::get("store_link");
    // The list is also a described field, so it is emptied first to keep stars from being entered
    // twice.
    stars.clear();
    if (starsRoot)
        for (GameObject* s : starsRoot->children()) stars.push_back(s);
    currentStars = 5;
}

void RateScript::btnStarClicked(GameObject* star) {
    if (!star) return;
    const std::string& name = star->name;
    int n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a number: "4" gives 4, while "4a" stops at the letter and an empty
    // name fails to parse; both leave the stars as they were.
    if (ec != std::errc() || end != name.data() + name.size()) {
        Log::error("rating: a star is named \"" + name + "\", not a number; the count stays " + std::to_string(currentStars));
        return;
    }
    DisableAll();
    currentStars = n;
    Enable(currentStars);
}

void RateScript::btnRate() {
    Links::open(rateUsURL);
    gameObject()->setActive(false);
}

void RateScript::SendEmail() {
    std::string subject = MyEscapeURL("Deficiencies in Plimbo");
    std::string body = MyEscapeURL("Hello! Following is what I think can improve the game \n");
    Links::open("mailto:" + Settings::get("feedback_address") + "?subject=" + subject + "&body=" + body);
}

std::string RateScript::MyEscapeURL(const std::string& url) {
    static const char* kEscaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static const char* kHex = "0123456789abcdef";
    std::string escaped;
    // Unsigned, so that bytes above 127 stay positive and c >> 4 is a valid index into kHex; a
    // newline, 10, becomes "%0a".
    for (unsigned char c : url) {
        if (c == ' ') escaped += '+';
        else if (c < 32 || c > 126 || std::strchr(kEscaped, c)) {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        } else escaped += char(c);
    }
    std::string out;
    // Each plus left here stands for a space, since a typed plus is already "%2b": "a b+c" becomes
    // "a+b%2bc", then "a%20b%2bc".
    for (char c : escaped) {
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

void RateScript::btnNotNow(GameObject* obj) {
    if (obj) obj->localScale = {1, 1, 1};
}

void RateScript::DisableAll() {
    for (auto& s : stars)
        if (auto* img = s ? s->get<Image>() : nullptr; img && emptyStar) img->sprite = emptyStar;
}

void RateScript::Enable(int count) {
    DisableAll();
    // Bounded by both the count and the list: 3 fills indexes 0 to 2, and a count beyond the last
    // star fills them all.
    for (int i = 0; i < count && i < int(stars.size()); ++i)
        if (auto* img = stars[i] ? stars[i]->get<Image>() : nullptr; img && fullStar) img->sprite = fullStar;
}

void RateScript::describe(Describe<RateScript>& d) {
    d.field("emptyStar", &RateScript::emptyStar);
    d.field("fullStar", &RateScript::fullStar);
    d.field("stars", &RateScript::stars);
    d.field("starsRoot", &RateScript::starsRoot);
    d.field("rateUsURL", &RateScript::rateUsURL);
    d.field("currentStars", &RateScript::currentStars);
    d.method("btnStarClicked", &RateScript::btnStarClicked);
    d.method("btnRate", &RateScript::btnRate);
    d.method("SendEmail", &RateScript::SendEmail);
    d.method("btnNotNow", &RateScript::btnNotNow);
    d.method("DisableAll", &RateScript::DisableAll);
    d.method("Enable", &RateScript::Enable);
}
REGISTER_COMPONENT(RateScript);
