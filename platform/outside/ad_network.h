// The ad networks behind ads.h. A network is asked for an ad of a format for an ad unit (or,
// on the second network, a placement) and answers later with a creative or a failure.
//
// LocalAdNetwork serves its own creatives from assets/ads/manifest.json (to a request with
// "max_ad_content_rating" only those rated that or milder), filling a request with a chance and after a delay taken from settings.json ("<prefix>_fill_rate",
// "<prefix>_load_delay"), so a player on this machine meets adverts as on a phone. The
// environment variable PLIMBO_ADS=fill|nofill|pending makes every load of a whole-game run
// fill, fail or stay pending (replays).
//
// TestAdNetwork is for tests: it records each request and answers when told to.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/outside/ads.h"

struct AdCreative {
    std::string id;
    AdFormat format = AdFormat::Banner;
    std::vector<Sprite> frames;  // a picture, or the frames of an animation
    float fps = 2;               // frames a second of an animation
    float seconds = 0;           // a rewarded video's length
    std::string link;            // where a tap on it leads
    std::string placement;       // second network: the placement it serves
    std::string rating = "G";    // its content rating (adRatingLevel)
    // Words drawn over the picture, centred in boxes given as fractions of it (x, y from the
    // top left, w, h); empty: none.
    struct Words {
        std::string text;
        float box[4] = {0, 0, 0, 0};
    };
    Words title, button;
};

struct AdLoadResult {
    std::shared_ptr<const AdCreative> creative;  // null: no ad
    std::string error;                           // why not
};
// May be called from any thread.
using AdLoadDone = std::function<void(const AdLoadResult&)>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual std::string name() const = 0;
    virtual void initialize(const std::string& id, bool testMode) = 0;
    // unit: the ad unit id, or the placement on the second network.
    virtual void load(AdFormat format, const std::string& unit, const AdRequest& request, AdLoadDone done) = 0;
    virtual std::vector<std::string> placements() const = 0;
    virtual void frame(double dt) = 0;  // on the main thread, every frame
};

class LocalAdNetwork : public AdNetwork {
public:
    // name: the network's key in the manifest ("primary", "second"); prefix: of its settings.
    LocalAdNetwork(std::string name, std::string settingsPrefix, unsigned seed = 0);  // seed 0: random
    std::string name() const override { return name_; }
    void initialize(const std::string& id, bool testMode) override;
    void load(AdFormat format, const std::string& unit, const AdRequest& request, AdLoadDone done) override;
    std::vector<std::string> placements() const override;
    void frame(double dt) override;

    const std::vector<std::shared_ptr<const AdCreative>>& creatives() const { return creatives_; }
    float fillRate() const { return fillRate_; }
    float loadDelay() const { return loadDelay_; }

    // Reads the network's creatives from a manifest (their pictures from the folder "ads" of
    // Assets::root()). Every field is checked and bounded; a broken entry is logged (file,
    // creative, field) by the network it is for and left out.
    static std::vector<std::shared_ptr<const AdCreative>> readManifest(const std::string& path, const std::string& network);

private:
    struct Pending {
        AdFormat format;
        std::string unit;
        int maxRating;  // adRatingLevel; the mildest is 0
        double due;
        AdLoadDone done;
    };
    std::string name_, prefix_;
    std::vector<std::shared_ptr<const AdCreative>> creatives_;
    std::vector<Pending> pending_;
    float fillRate_ = 1, loadDelay_ = 1;
    std::string forced_;  // from PLIMBO_ADS
    double clock_ = 0;
    std::mt19937 rng_;
    std::size_t next_[3] = {0, 0, 0};  // the creatives of a format take turns
};

class TestAdNetwork : public AdNetwork {
public:
    enum class Mode { Pending, Fill, Fail };
    struct Request {
        AdFormat format;
        std::string unit;
        AdRequest request;
        bool answered = false;
    };

    explicit TestAdNetwork(std::string name = "test", std::vector<std::string> placements = {});
    std::string name() const override { return name_; }
    void initialize(const std::string& id, bool testMode) override;
    void load(AdFormat format, const std::string& unit, const AdRequest& request, AdLoadDone done) override;
    std::vector<std::string> placements() const override { return placements_; }
    void frame(double) override {}

    // How later loads are answered at once; Pending (the start) waits for fill() or fail().
    void setMode(Mode m);
    // Answer request i (in the order made); any thread.
    void fill(std::size_t i);
    void fail(std::size_t i, const std::string& message = "No fill");
    void fillAll();  // every request still waiting
    // Requests so far (a copy: another thread may answer meanwhile).
    std::vector<Request> requests() const;
    std::size_t count(AdFormat f) const;
    int initializations() const;
    std::string initializedWith() const;

    std::shared_ptr<AdCreative> creative;  // what fill() serves; a short video by default

private:
    std::string name_;
    std::vector<std::string> placements_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::vector<AdLoadDone> done_;
    Mode mode_ = Mode::Pending;
    int inits_ = 0;
    std::string initId_;
};
