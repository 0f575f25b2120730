/*
 * Serves adverts to the game from two stand-alone networks that share one calling pattern:
 * initialize, then load with a callback that receives the result. The local network reads its
 * creatives from a JSON list, queues each load with a due time, and answers it from frame, which
 * advances the clock; without calls to frame no load is ever answered. Its answers depend on
 * format, placement, rating, a fill rate and an optional override from the environment. The test
 * network records requests under a mutex and answers them according to its mode or when told to
 * through fill, fail or fillAll.
 */
#include "platform/outside/ad_network.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/outside/links.h"

namespace {
// An empty setting gives the fallback silently; a bad one gives it with a logged error. strtof
// stops at the first character it can't use, so "0.5x" leaves end on the x and is refused. The
// range test is written as a negated "inside" so that NaN, for which both comparisons are false,
// is refused too.
float numberSetting(const std::string& key, float fallback, float lo, float hi) {
    std::string v = Settings::get(key);
    if (v.empty()) return fallback;
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    if (!end || *end || !(f >= lo && f <= hi)) {
        Log::error("ads: setting \"" + key + "\" must be a number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" + v +
                   "\"; using " + std::to_string(fallback));
        return fallback;
    }
    return f;
}

// On false, f keeps the value it had, so the caller must act on the result.
bool formatFrom(const std::string& s, AdFormat& f) {
    if (s == "banner") f = AdFormat::Banner;
    else if (s == "interstitial") f = AdFormat::Interstitial;
    else if (s == "rewarded") f = AdFormat::Rewarded;
    else return false;
    return true;
}
}  // namespace

// ---- the local network -------------------------------------------------------------------

LocalAdNetwork::LocalAdNetwork(std::string name, std::string prefix, unsigned seed)
    : name_(std::move(name)), prefix_(std::move(prefix)), rng_(seed ? seed : std::random_device{}()) {
    fillRate_ = numberSetting(prefix_ + "_fill_rate", 0.9f, 0.0f, 1.0f);
    loadDelay_ = numberSetting(prefix_ + "_load_delay", 1.5f, 0.0f, 60.0f);
    // The override decides how loads end: "fill" and "nofill" replace the random draw in frame,
    // and "pending" gives each load a due time that never comes. Any other value is logged and
    // cleared, which then acts as if the variable were not set.
    if (const char* f = std::getenv("PLIMBO_ADS")) {
        forced_ = f;
        if (forced_ != "fill" && forced_ != "nofill" && forced_ != "pending") {
            Log::error("ads: PLIMBO_ADS must be fill, nofill or pending, not \"" + forced_ + "\"");
            forced_.clear();
        }
    }
}

namespace {
// The bounds of the list of adverts: what one creative may hold, and the file itself.
constexpr std::uintmax_t kManifestBytes = 1 << 20;
constexpr std::size_t kNameBytes = 64;     // ids, picture names, placements
constexpr std::size_t kLinkBytes = 2000;
constexpr std::size_t kTitleChars = 40, kButtonChars = 16;
constexpr std::size_t kFrames = 24;
// The order matters: the first network reports entries whose network is unknown, and the second is
// the one whose rewarded videos may have a placement.
const char* const kNetworks[] = {"primary", "second"};
// A field that readManifest learns to read must be added here as well, or each creative that uses
// it is left out as having an unknown field.
const char* const kFields[] = {"id",    "network",  "format", "picture", "frames",    "fps",       "seconds",
                               "link",  "title",    "titleBox", "button", "buttonBox", "placement", "rating"};

// A name as a file or a placement may have it: letters, digits, '_' and '-', 1 to 64 bytes.
bool plainName(const std::string& s) {
    if (s.empty() || s.size() > kNameBytes) return false;
    // The characters are taken as unsigned because isalnum is undefined for negative values, which
    // bytes above 0x7f would be where char is signed. Dots and slashes fail, so a name can't carry
    // a path.
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

// Words to draw: 1 to `most` characters (the reader has made sure they are UTF-8), no
// control characters.
bool shownWords(const std::string& s, std::size_t most) {
    std::size_t chars = 0;
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) return false;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "é", two bytes
        // long, counts as one character.
        if ((c & 0xc0) != 0x80) ++chars;
    }
    return chars >= 1 && chars <= most;
}
}  // namespace

// A fault in the file as a whole gives an empty list; a fault in one creative leaves out that
// creative alone. Checking goes on after a creative's first fault, so one run logs its other
// faults too, except that pictures are then not loaded.
std::vector<std::shared_ptr<const AdCreative>> LocalAdNetwork::readManifest(const std::string& path, const std::string& network) {
    std::vector<std::shared_ptr<const AdCreative>> out;
    std::error_code ec;
    std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    std::ifstream in(path);
    if (ec || !in) {
        Log::error("ads: " + path + ": cannot open the list of adverts; the " + network + " network has none");
        return out;
    }
    // The size is tested before parsing, so an oversized file is never read into memory as JSON.
    if (bytes > kManifestBytes) {
        Log::error("ads: " + path + ": the list of adverts is " + std::to_string(bytes) + " bytes, more than the " +
                   std::to_string(kManifestBytes) + " it may be; the " + network + " network has none");
        return out;
    }
    nlohmann::json j;
    try {
        in >> j;
    } catch (const std::exception& e) {
        Log::error("ads: " + path + ": not valid JSON: " + e.what());
        return out;
    }
    if (!j.is_object() || !j.contains("creatives") || !j["creatives"].is_array()) {
        Log::error("ads: " + path + ": expected an object with a list \"creatives\"");
        return out;
    }
    const bool first = network == kNetworks[0];  // it also names the entries no network may take
    int index = 0;
    for (auto& c : j["creatives"]) {
        ++index;
        // The creative as the messages name it: its id when that is a plain name.
        std::string id = "#" + std::to_string(index);
        if (c.is_object() && c.contains("id") && c["id"].is_string() && plainName(c["id"].get<std::string>())) id = c["id"].get<std::string>();
        // Each entry is checked whole; its faults are told by the network it is for (one that
        // names no network we have: by the first).
        bool mine = first;
        if (c.is_object() && c.contains("network") && c["network"].is_string()) {
            std::string n = c["network"].get<std::string>();
            if (std::find(std::begin(kNetworks), std::end(kNetworks), n) != std::end(kNetworks)) mine = n == network;
        }
        bool ok = true;
        // The fault is logged only by the network the entry belongs to, as both may read the same
        // list, but ok is cleared either way.
        auto bad = [&](const std::string& field, const std::string& why) {
            if (mine) Log::error("ads: " + path + ": creative \"" + id + "\": field \"" + field + "\": " + why + "; left out");
            ok = false;
        };
        if (!c.is_object()) {
            bad("", "expected an object");
            continue;
        }
        // Unknown keys are refused so that a misspelt optional field is reported instead of
        // quietly having no effect.
        for (auto& [key, value] : c.items())
            if (std::find(std::begin(kFields), std::end(kFields), key) == std::end(kFields))
                bad(key.size() > kNameBytes ? key.substr(0, kNameBytes) + "..." : key, "not a field of a creative");
        // Gives null for a missing field or one that is not a string. The contains test comes
        // first because c is not const, and c[key] would add the missing key to it. The pointer
        // leads into j and is good only while j is unchanged.
        auto text = [&](const char* key) -> const std::string* {
            return c.contains(key) && c[key].is_string() ? c[key].get_ptr<const std::string*>() : nullptr;
        };
        auto ad = std::make_shared<AdCreative>();
        ad->id = id;
        if (!text("id") || !plainName(*text("id"))) bad("id", "expected a name of letters, digits, '_' or '-', at most 64 bytes");
        const std::string* net = text("network");
        if (!net || std::find(std::begin(kNetworks), std::end(kNetworks), *net) == std::end(kNetworks))
            bad("network", "expected primary or second");
        // When the format can't be read, ad->format keeps its default and the checks on seconds
        // and placement below go by that; the creative is already refused by then.
        if (!text("format") || !formatFrom(*text("format"), ad->format)) bad("format", "expected banner, interstitial or rewarded");
        const std::string* rating = text("rating");
        if (!rating || adRatingLevel(*rating) < 0) bad("rating", "expected G, PG, T or MA");
        else ad->rating = *rating;
        const std::string* link = text("link");
        if (!link || link->size() > kLinkBytes || !Links::allowed(*link))
            bad("link", "expected an http, https or mailto link of at most " + std::to_string(kLinkBytes) + " bytes");
        else ad->link = *link;

        std::vector<std::string> names;
        const char* pictureField = c.contains("picture") ? "picture" : "frames";
        // With both fields given, names stays empty and neither list is checked further.
        if (c.contains("picture") && c.contains("frames")) {
            bad("frames", "a creative has a picture or frames, not both");
        } else if (c.contains("picture")) {
            if (!text("picture") || !plainName(*text("picture"))) bad("picture", "expected a picture's name of letters, digits, '_' or '-', at most 64 bytes");
            else names.push_back(*text("picture"));
        } else if (c.contains("frames")) {
            const auto& f = c["frames"];
            bool fine = f.is_array() && !f.empty() && f.size() <= kFrames;
            // The loop condition includes fine, so it stops at the first bad name and never
            // indexes something that is not an array.
            for (std::size_t i = 0; fine && i < f.size(); ++i) fine = f[i].is_string() && plainName(f[i].get<std::string>());
            if (!fine) bad("frames", "expected 1 to " + std::to_string(kFrames) + " picture names of letters, digits, '_' or '-'");
            else
                for (auto& n : f) names.push_back(n.get<std::string>());
        } else {
            bad("picture", "expected a picture, or a list of frames");
        }
        if (c.contains("fps")) {
            if (!c["fps"].is_number() || !(c["fps"].get<double>() > 0 && c["fps"].get<double>() <= 30))
                bad("fps", "expected frames a second from above 0 to 30");
            else ad->fps = c["fps"].get<float>();
        }
        if (ad->format == AdFormat::Rewarded) {
            if (!c.contains("seconds") || !c["seconds"].is_number() || !(c["seconds"].get<double>() >= 5 && c["seconds"].get<double>() <= 15))
                bad("seconds", "a rewarded video lasts from 5 to 15 seconds");
            else ad->seconds = c["seconds"].get<float>();
        } else if (c.contains("seconds")) {
            bad("seconds", "only a rewarded video has a length");
        }
        // Words and their box go together: neither is fine and leaves w untouched, but one without
        // the other is a fault.
        auto words = [&](const char* key, const char* boxKey, std::size_t most, AdCreative::Words& w) {
            if (!c.contains(key)) {
                if (c.contains(boxKey)) bad(boxKey, std::string("a box without its words (\"") + key + "\")");
                return;
            }
            if (!text(key) || !shownWords(*text(key), most))
                return bad(key, "expected words to show, 1 to " + std::to_string(most) + " characters without control characters");
            w.text = *text(key);
            // A missing box becomes a null JSON value, which fails the array test below and so
            // gets the same message as a malformed one.
            const auto& b = c.contains(boxKey) ? c[boxKey] : nlohmann::json();
            bool fine = b.is_array() && b.size() == 4;
            for (std::size_t i = 0; fine && i < 4; ++i) {
                fine = b[i].is_number() && b[i].get<double>() >= 0 && b[i].get<double>() <= 1;
                if (fine) w.box[i] = b[i].get<float>();
            }
            // The small excess allows for float rounding when a box ends exactly at the edge. A
            // box with x 0.6 and width 0.4 passes; x 0.6 and width 0.5 make 1.1 and fail.
            fine = fine && w.box[2] > 0 && w.box[3] > 0 && w.box[0] + w.box[2] <= 1.0001f && w.box[1] + w.box[3] <= 1.0001f;
            if (!fine) bad(boxKey, "expected four fractions of the picture: x, y, width, height, inside it");
        };
        words("title", "titleBox", kTitleChars, ad->title);
        words("button", "buttonBox", kButtonChars, ad->button);
        if (c.contains("placement")) {
            if (!text("placement") || !plainName(*text("placement"))) bad("placement", "expected a placement name of letters, digits, '_' or '-'");
            else if (!net || *net != kNetworks[1] || ad->format != AdFormat::Rewarded)
                bad("placement", "only a rewarded video of the second network has a placement");
            else ad->placement = *text("placement");
        }
        // The pictures last: a creative already found broken is not looked for on disk.
        for (std::size_t i = 0; ok && i < names.size(); ++i) {
            try {
                ad->frames.push_back(Assets::spriteIn("ads", names[i]));
            } catch (const std::exception& e) {
                // Clearing ok also ends the loop, so the first picture that fails to load is the
                // only one reported.
                bad(pictureField, e.what());
            }
        }
        if (ok && net && *net == network) out.push_back(ad);
    }
    return out;
}

// A second call keeps a list already read; an empty one is read again. Before the first call there
// are no creatives, and loads end in "No fill".
void LocalAdNetwork::initialize(const std::string&, bool) {
    if (creatives_.empty()) creatives_ = readManifest(Assets::path("ads/manifest.json"), name_);
}

// Each placement appears once, in the order of the list.
std::vector<std::string> LocalAdNetwork::placements() const {
    std::vector<std::string> out;
    for (auto& c : creatives_)
        if (!c->placement.empty() && std::find(out.begin(), out.end(), c->placement) == out.end()) out.push_back(c->placement);
    return out;
}

void LocalAdNetwork::load(AdFormat format, const std::string& unit, const AdRequest& request, AdLoadDone done) {
    // With the clock at 10 and a delay of 1.5 the answer is due at 11.5. Infinity is never
    // reached, so such a load stays in pending_ and its callback is not called.
    double due = forced_ == "pending" ? std::numeric_limits<double>::infinity() : clock_ + loadDelay_;
    int most = 3;  // not asked: any rating
    if (const std::string* r = request.extra("max_ad_content_rating")) most = std::max(0, adRatingLevel(*r));  // unknown: the mildest
    pending_.push_back({format, unit, most, due, std::move(done)});
}

void LocalAdNetwork::frame(double dt) {
    clock_ += dt;
    // Loads that are due are moved out of pending_ before any is answered: a callback may call
    // load again, which adds to pending_ and would upset a walk over it.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The slack absorbs rounding in the summed steps: ten steps of 0.1 add up to slightly less
        // than 1, yet must count as 1.
        if (it->due <= clock_ + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        // A creative without a placement suits any unit; one with a placement suits only the unit
        // of that name.
        std::vector<std::shared_ptr<const AdCreative>> fit;
        for (auto& c : creatives_)
            if (c->format == p.format && (c->placement.empty() || c->placement == p.unit) && adRatingLevel(c->rating) <= p.maxRating)
                fit.push_back(c);
        AdLoadResult r;
        if (p.unit.empty()) {
            r.error = "Invalid request: no ad unit";
        } else if (fit.empty()) {
            r.error = "No fill: no " + std::string(adFormatName(p.format)) + " to serve";
        } else {
            // A forced "nofill" fails here without a draw. With no override, a rate of 0.9 fills
            // about nine loads in ten, and 0 fills none. Even "fill" can't help a load that has no
            // unit or no fitting creative, as those are refused above.
            bool fill = forced_ == "fill" || (forced_.empty() && std::uniform_real_distribution<float>(0, 1)(rng_) < fillRate_);
            // Each format has its own running count, shared by its units, so creatives take turns:
            // with three that fit, a count of 4 picks index 1. The turn shifts when the number
            // that fit changes between loads.
            if (fill) r.creative = fit[next_[int(p.format)]++ % fit.size()];
            else r.error = "No fill";
        }
        p.done(r);
    }
}

// ---- the test network --------------------------------------------------------------------

TestAdNetwork::TestAdNetwork(std::string name, std::vector<std::string> placements)
    : name_(std::move(name)), placements_(std::move(placements)) {
    // The model that fill copies for each answer.
    creative = std::make_shared<AdCreative>();
    creative->id = "test";
    creative->seconds = 6;
    creative->link = "https://example.org/test-advert";
}

void TestAdNetwork::initialize(const std::string& id, bool) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++inits_;
    initId_ = id;
}

void TestAdNetwork::load(AdFormat format, const std::string& unit, const AdRequest& request, AdLoadDone done) {
    std::size_t i;
    Mode m;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // requests_ and done_ grow together under one lock, so an index means the same request in
        // both.
        requests_.push_back({format, unit, request, false});
        done_.push_back(std::move(done));
        i = requests_.size() - 1;
        m = mode_;
    }
    // The answer is given after the lock is released, because fill and fail take the same mutex.
    // In any other mode the request waits until one of them is called with its index.
    if (m == Mode::Fill) fill(i);
    else if (m == Mode::Fail) fail(i);
}

void TestAdNetwork::setMode(Mode m) {
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = m;
}

// An unknown index or a request already answered is ignored. The answered mark is set under the
// lock, so a callback runs at most once even if two threads answer together; it is called outside
// the lock so that it may use this network again.
void TestAdNetwork::fill(std::size_t i) {
    AdLoadDone done;
    AdLoadResult r;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (i >= requests_.size() || requests_[i].answered) return;
        requests_[i].answered = true;
        done = std::move(done_[i]);
        // A copy, so that setting format and placement for this request leaves the model and
        // earlier answers unchanged.
        auto c = std::make_shared<AdCreative>(*creative);
        c->format = requests_[i].format;
        if (requests_[i].format == AdFormat::Rewarded && !placements_.empty()) c->placement = requests_[i].unit;
        r.creative = c;
    }
    done(r);
}

// Follows the same rules as fill, but the callback gets no creative, only the message.
void TestAdNetwork::fail(std::size_t i, const std::string& message) {
    AdLoadDone done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (i >= requests_.size() || requests_[i].answered) return;
        requests_[i].answered = true;
        done = std::move(done_[i]);
    }
    done({nullptr, message});
}

void TestAdNetwork::fillAll() {
    // The count is taken once, so requests that callbacks make during the loop are not answered by
    // it. Those already answered are skipped by fill.
    std::size_t n;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        n = requests_.size();
    }
    for (std::size_t i = 0; i < n; ++i) fill(i);
}

// Returns a copy, so the caller can go through it without the lock while further loads arrive.
std::vector<TestAdNetwork::Request> TestAdNetwork::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// Counts requests of this format whether or not they have been answered.
std::size_t TestAdNetwork::count(AdFormat f) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::size_t(std::count_if(requests_.begin(), requests_.end(), [f](const Request& r) { return r.format == f; }));
}

int TestAdNetwork::initializations() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inits_;
}

std::string TestAdNetwork::initializedWith() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return initId_;
}
