#include "platform/outside/ad_network.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/text_file.h"
#include "platform/outside/links.h"

namespace {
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
    if (const char* f = std::getenv("PLIMBO_ADS")) {
        forced_ = f;
        if (forced_ != "fill" && forced_ != "nofill" && forced_ != "pending") {
            Log::error("ads: PLIMBO_ADS must be fill, nofill or pending, not \"" + forced_ + "\"");
            forced_.clear();
        }
    }
}

std::vector<std::shared_ptr<const AdCreative>> LocalAdNetwork::readManifest(const std::string& path, const std::string& network) {
    std::vector<std::shared_ptr<const AdCreative>> out;
    std::string text;
    if (std::string why = TextFile::read(path, text); !why.empty()) {
        Log::error("ads: " + path + ": the list of adverts " + why + "; the " + network + " network has none");
        return out;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        Log::error("ads: " + path + ": not valid JSON: " + e.what());
        return out;
    }
    if (!j.is_object() || !j.contains("creatives") || !j["creatives"].is_array()) {
        Log::error("ads: " + path + ": expected an object with a list \"creatives\"");
        return out;
    }
    int index = 0;
    for (auto& c : j["creatives"]) {
        ++index;
        std::string id = c.is_object() && c.contains("id") && c["id"].is_string() ? c["id"].get<std::string>() : "#" + std::to_string(index);
        auto bad = [&](const std::string& field, const std::string& why) {
            Log::error("ads: " + path + ": creative \"" + id + "\": field \"" + field + "\": " + why + "; left out");
        };
        if (!c.is_object()) {
            bad("", "expected an object");
            continue;
        }
        auto text = [&](const char* key, std::string& v) {
            if (!c.contains(key)) return false;
            if (!c[key].is_string()) return false;
            v = c[key].get<std::string>();
            return true;
        };
        std::string net, format, link;
        if (!text("network", net)) {
            bad("network", "expected the network's name");
            continue;
        }
        if (net != network) continue;
        auto ad = std::make_shared<AdCreative>();
        ad->id = id;
        if (!c.contains("id") || !c["id"].is_string() || id.empty()) {
            bad("id", "expected a name");
            continue;
        }
        if (!text("format", format) || !formatFrom(format, ad->format)) {
            bad("format", "expected banner, interstitial or rewarded");
            continue;
        }
        if (!text("link", link) || !Links::allowed(link)) {
            bad("link", "expected an http, https or mailto link");
            continue;
        }
        ad->link = link;
        std::vector<std::string> names;
        if (c.contains("picture") && c["picture"].is_string()) {
            names.push_back(c["picture"].get<std::string>());
        } else if (c.contains("frames") && c["frames"].is_array() && !c["frames"].empty()) {
            for (auto& f : c["frames"])
                if (f.is_string()) names.push_back(f.get<std::string>());
            if (names.size() != c["frames"].size()) {
                bad("frames", "expected picture names");
                continue;
            }
        } else {
            bad("picture", "expected a picture, or a list of frames");
            continue;
        }
        bool ok = true;
        for (auto& n : names) {
            try {
                ad->frames.push_back(Assets::spriteIn("ads", n));
            } catch (const AssetError& e) {
                bad(c.contains("picture") ? "picture" : "frames", e.what());
                ok = false;
                break;
            }
        }
        if (!ok) continue;
        if (c.contains("fps")) {
            if (!c["fps"].is_number() || c["fps"].get<double>() <= 0 || c["fps"].get<double>() > 30) {
                bad("fps", "expected frames a second from above 0 to 30");
                continue;
            }
            ad->fps = c["fps"].get<float>();
        }
        if (ad->format == AdFormat::Rewarded) {
            if (!c.contains("seconds") || !c["seconds"].is_number() || c["seconds"].get<double>() < 5 || c["seconds"].get<double>() > 15) {
                bad("seconds", "a rewarded video lasts from 5 to 15 seconds");
                continue;
            }
            ad->seconds = c["seconds"].get<float>();
        }
        auto words = [&](const char* key, const char* boxKey, AdCreative::Words& w) {
            if (!c.contains(key)) return true;
            if (!text(key, w.text)) return bad(key, "expected the words to show"), false;
            const auto& b = c.contains(boxKey) ? c[boxKey] : nlohmann::json();
            bool ok = b.is_array() && b.size() == 4;
            for (std::size_t i = 0; ok && i < 4; ++i) {
                ok = b[i].is_number() && b[i].get<double>() >= 0 && b[i].get<double>() <= 1;
                if (ok) w.box[i] = b[i].get<float>();
            }
            if (!ok) return bad(boxKey, "expected four fractions of the picture: x, y, width, height"), false;
            return true;
        };
        if (!words("title", "titleBox", ad->title) || !words("button", "buttonBox", ad->button)) continue;
        if (c.contains("placement")) {
            if (!text("placement", ad->placement) || ad->placement.empty()) {
                bad("placement", "expected a placement name");
                continue;
            }
        }
        out.push_back(ad);
    }
    return out;
}

void LocalAdNetwork::initialize(const std::string&, bool) {
    if (creatives_.empty()) creatives_ = readManifest(Assets::path("ads/manifest.json"), name_);
}

std::vector<std::string> LocalAdNetwork::placements() const {
    std::vector<std::string> out;
    for (auto& c : creatives_)
        if (!c->placement.empty() && std::find(out.begin(), out.end(), c->placement) == out.end()) out.push_back(c->placement);
    return out;
}

void LocalAdNetwork::load(AdFormat format, const std::string& unit, const AdRequest&, AdLoadDone done) {
    double due = forced_ == "pending" ? std::numeric_limits<double>::infinity() : clock_ + loadDelay_;
    pending_.push_back({format, unit, due, std::move(done)});
}

void LocalAdNetwork::frame(double dt) {
    clock_ += dt;
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= clock_ + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        std::vector<std::shared_ptr<const AdCreative>> fit;
        for (auto& c : creatives_)
            if (c->format == p.format && (c->placement.empty() || c->placement == p.unit)) fit.push_back(c);
        AdLoadResult r;
        if (p.unit.empty()) {
            r.error = "Invalid request: no ad unit";
        } else if (fit.empty()) {
            r.error = "No fill: no " + std::string(adFormatName(p.format)) + " to serve";
        } else {
            bool fill = forced_ == "fill" || (forced_.empty() && std::uniform_real_distribution<float>(0, 1)(rng_) < fillRate_);
            if (fill) r.creative = fit[next_[int(p.format)]++ % fit.size()];
            else r.error = "No fill";
        }
        p.done(r);
    }
}

// ---- the test network --------------------------------------------------------------------

TestAdNetwork::TestAdNetwork(std::string name, std::vector<std::string> placements)
    : name_(std::move(name)), placements_(std::move(placements)) {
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
        requests_.push_back({format, unit, request, false});
        done_.push_back(std::move(done));
        i = requests_.size() - 1;
        m = mode_;
    }
    if (m == Mode::Fill) fill(i);
    else if (m == Mode::Fail) fail(i);
}

void TestAdNetwork::setMode(Mode m) {
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = m;
}

void TestAdNetwork::fill(std::size_t i) {
    AdLoadDone done;
    AdLoadResult r;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (i >= requests_.size() || requests_[i].answered) return;
        requests_[i].answered = true;
        done = std::move(done_[i]);
        auto c = std::make_shared<AdCreative>(*creative);
        c->format = requests_[i].format;
        if (requests_[i].format == AdFormat::Rewarded && !placements_.empty()) c->placement = requests_[i].unit;
        r.creative = c;
    }
    done(r);
}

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
    std::size_t n;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        n = requests_.size();
    }
    for (std::size_t i = 0; i < n; ++i) fill(i);
}

std::vector<TestAdNetwork::Request> TestAdNetwork::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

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
