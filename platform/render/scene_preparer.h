// Makes the art of the scenes that the running scene can lead to ready while it plays, so
// that a change of scene finds its pictures made.
//
// Which scenes: those the running scene's components may load (SceneManager::leadsTo).
// Which pictures: what each of them draws on its first frame, found by building it in a
// look-only world beside the running one (no life step of its objects runs; what keeps its
// place on screen is placed as its first frame places it) and looking
// at it with the renderer's pass that only finds art; one such look a frame, on the main
// thread, a few milliseconds each, kept per scene for later visits. Where they go to the
// cache folder, also what the objects a scene hides in its file would draw once shown (the
// cup chosen earlier, shown by the scene's start) and the band pictures of its backdrop that
// no band shows yet (a banner's strip brings one), after what every scene ahead shows; and
// before all of it, the same for the running scene itself (a panel a tap opens).
// Where the pictures go:
//   - with a cache folder (PictureFolder::dir): into the folder, where the change of
//     scene reads them back in a few milliseconds; nothing is held in memory;
//   - without one: held in memory by the picture store, at most PictureStore::kAheadBytes,
//     only for the scenes the running one leads to; what none of them draws any more is let
//     go, and the change of scene takes what it draws from there.
// On a worker thread where there are threads (one picture at a time, so that what making
// one takes is all it adds to the memory in use); where there are
// none (the browser), one picture on a frame while no finger is down, once the scene has
// shown for a moment.
#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/picture_key.h"
#include "platform/render/picture_raster.h"

struct SDL_Surface;
class PictureStore;
class World;
class ScreenAnchor;

class ScenePreparer {
public:
    using Key = PictureKey;
    struct Picture {
        Key key;
        std::string path;
    };
    // What a world draws on its next frame that is not made yet (the renderer's finding pass);
    // `later`: also what it may draw later on this screen without a change of its objects
    // (the bands beside the picture, which a banner's strip brings).
    using Finder = std::function<std::vector<Picture>(World&, bool later)>;

    // threads: workers beside the main thread (0: the main thread, a picture a frame).
    // kept: whether pictures may go to the cache folder (the renderer's caches are on).
    // Without a cache folder, what it makes is held by `store` (PictureStore::holdAhead).
    ScenePreparer(World& world, PictureStore& store, Finder find, unsigned threads, bool kept);
    ~ScenePreparer();
    ScenePreparer(const ScenePreparer&) = delete;
    ScenePreparer& operator=(const ScenePreparer&) = delete;

    // The running scene changed: prepare for the scenes it leads to instead.
    void sceneShown(const std::string& name);
    // Once a frame, after drawing. idle: no finger is down (where pictures are made on the
    // main thread, only then).
    void frame(bool idle);
    // What a scene's first frame drew when it was shown (what its start step showed among
    // it), prepared too when it comes again.
    void firstDrawn(const std::string& scene, const std::vector<Picture>& list);

    // Everything there is to do, done now (tests and measurements).
    void finish();
    // The scenes being prepared for, in order.
    const std::vector<std::string>& targets() const { return targets_; }
    // The pictures found for a scene looked at (empty before its look).
    std::vector<Key> picturesOf(const std::string& scene) const;
    // What the objects it hides in its file would draw if shown, beyond those: made after the
    // pictures of every scene ahead, into the cache folder only (none without one).
    std::vector<Key> hiddenPicturesOf(const std::string& scene) const;
    // What is held for the scenes ahead (by the store).
    std::size_t heldBytes() const;
    std::size_t heldCount() const { return heldKeys().size(); }
    std::vector<Key> heldKeys() const;
    bool inFolder() const { return folder_; }
    long long madeSoFar() const { return made_; }  // pictures made or found ready, in all

    // Frames a scene shows before preparing begins (its own first frames go first).
    static constexpr int kSettleFrames = 2;
    // ... and, where the main thread makes the pictures, before the first one is made.
    static constexpr int kSettleFramesAlone = 30;

private:
    struct Job {
        Picture picture;
        std::size_t bytes = 0;
    };
    struct Done {
        Key key;
        SDL_Surface* surface = nullptr;  // held mode
        bool ok = false;
    };
    struct Shared;
    void look(const std::string& scene);
    std::vector<Picture> findHidden(const std::string& scene, World& beside, const std::vector<ScreenAnchor*>& placed);
    void queueHidden();
    void queue(const std::vector<Picture>& list);
    void collect();
    void releaseUnreachable();
    static Done make(const Job& job, bool folder);
    bool makeOneHere();  // the next piece of work on this thread; false when none waits
    bool wanted(const Key& key) const;
    // Looks again when the view is another one (once a frame); false in the frame the view
    // changed in, before the running camera is fitted to it.
    bool followTheView();

    World& world_;
    Finder find_;
    unsigned threads_;
    bool folder_;
    std::vector<std::string> targets_;
    std::size_t nextLook_ = 0;
    int framesShown_ = 0;
    std::string scene_;
    float fileCamera_ = 0;  // the running scene's camera size as its file gives it
    // The running camera's size as the scene settled on the view fittedView_ (fitted to it).
    std::string fittedView_;
    float fittedCamera_ = 0;
    bool fitPending_ = false;
    // Per scene (and the view it was looked at for): what its first frame draws.
    std::map<std::string, std::vector<Picture>> looked_;
    std::map<std::string, std::vector<Picture>> later_;  // per scene: what its hidden objects draw
    std::string lookedView_;
    std::map<std::string, std::vector<Picture>> drawn_;  // firstDrawn, per scene
    std::set<Key> queued_;                 // asked for and not back yet
    std::set<Key> ready_;                  // in the cache folder
    PictureStore& store_;                  // holds what is made, without a folder
    std::size_t inFlightBytes_ = 0;
    long long made_ = 0;
    std::unique_ptr<Shared> shared_;
    // Without threads: the picture being made a piece a frame, and its job.
    std::unique_ptr<PictureRaster::Steps> stepping_;
    Job steppingJob_;
};
