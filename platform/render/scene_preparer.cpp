#include "platform/render/scene_preparer.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/os/main_loop.h"
#include "platform/render/picture_folder.h"
#include "platform/render/picture_raster.h"
#include "platform/render/picture_store.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/screen_anchor.h"
#include "platform/scene/world.h"

struct ScenePreparer::Shared {
    std::mutex mutex;
    std::condition_variable work, idle;
    std::deque<Job> jobs;
    std::vector<Done> done;
    int busy = 0;
    bool stop = false;
    std::vector<std::unique_ptr<Beside>> workers;
};

namespace {

bool has(const std::vector<ScenePreparer::Picture>& list, const ScenePreparer::Key& key) {
    return std::any_of(list.begin(), list.end(), [&](const ScenePreparer::Picture& p) { return p.key == key; });
}

std::string viewOf(World& w) {
    ScreenRect v = w.view();
    return std::to_string(w.screenWidth()) + "x" + std::to_string(w.screenHeight()) + " " + std::to_string(v.x) + "," +
           std::to_string(v.y) + "," + std::to_string(v.w) + "," + std::to_string(v.h);
}
}  // namespace

ScenePreparer::ScenePreparer(World& world, PictureStore& store, Finder find, unsigned threads, bool kept)
    : world_(world),
      find_(std::move(find)),
      threads_(threads),
      folder_(kept && !PictureFolder::dir().empty()),
      store_(store),
      shared_(std::make_unique<Shared>()) {
    Shared* s = shared_.get();
    bool folder = folder_;
    for (unsigned i = 0; i < threads_; ++i)
        s->workers.push_back(std::make_unique<Beside>([s, folder] {
            for (;;) {
                Job job;
                {
                    std::unique_lock<std::mutex> lock(s->mutex);
                    s->work.wait(lock, [s] { return s->stop || !s->jobs.empty(); });
                    if (s->stop) return;
                    job = std::move(s->jobs.front());
                    s->jobs.pop_front();
                    ++s->busy;
                }
                Done d = make(job, folder);
                std::lock_guard<std::mutex> lock(s->mutex);
                s->done.push_back(std::move(d));
                --s->busy;
                s->idle.notify_all();
            }
        }));
}

ScenePreparer::~ScenePreparer() {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stop = true;
        shared_->jobs.clear();
    }
    shared_->work.notify_all();
    shared_->workers.clear();  // each waits for the picture it is making
    for (auto& d : shared_->done)
        if (d.surface) SDL_FreeSurface(d.surface);
    store_.letGoAhead([](const Key&) { return false; });
}

ScenePreparer::Done ScenePreparer::make(const Job& job, bool folder) {
    Done d;
    d.key = job.picture.key;
    PictureRaster::Request r{job.picture.path, d.key.w, d.key.h};
    if (folder) {
        d.ok = PictureRaster::keepInFolder(r);
    } else {
        d.surface = PictureRaster::rasterise(r.path, r.w, r.h);
        d.ok = d.surface != nullptr;
    }
    return d;
}

void ScenePreparer::sceneShown(const std::string& name) {
    scene_ = name;
    framesShown_ = 0;
    fileCamera_ = 0;
    fittedView_.clear();  // its camera's fit is taken anew
    fitPending_ = false;
    targets_ = world_.scenes().leadsTo(name);
    nextLook_ = 0;
    std::string list;
    for (const auto& t : targets_) list += (list.empty() ? "" : ", ") + t;
    Log::engine("preparing the art of the scenes \"" + name + "\" leads to: " + (list.empty() ? "none" : list));
    // What was asked for and not begun yet waits for the looks of the new targets.
    std::lock_guard<std::mutex> lock(shared_->mutex);
    for (auto& j : shared_->jobs) {
        queued_.erase(j.picture.key);
        inFlightBytes_ -= std::min(inFlightBytes_, j.bytes);
    }
    shared_->jobs.clear();
}

namespace {
// A world beside the running one, laid out as it is, for a look at a scene.
WorldOptions lookOptions(World& running) {
    WorldOptions o;
    o.assetsDir = Assets::root();
    o.width = running.screenWidth();
    o.height = running.screenHeight();
    o.newRun = false;
    o.lookOnly = true;
    return o;
}

// The main camera's size as the scene file gives it (before anything fits it to the screen).
float fileCameraSize(World& running, const std::string& scene) {
    World beside(lookOptions(running));
    beside.takeViewOf(running);
    try {
        beside.scenes().buildToLookAt(scene, beside.nextSceneHandle());
    } catch (const std::exception&) {
        return 0;
    }
    Camera* c = Camera::mainCamera();
    return c ? c->size : 0;
}
}  // namespace

void ScenePreparer::look(const std::string& scene) {
    if (looked_.count(scene)) return;
    std::vector<Picture>& found = looked_[scene];
    // The running scene's camera may have been fitted to the screen since it was built (a
    // scene's own start step may do that); the scene looked at is taken to be fitted alike.
    float fit = 1;
    if (Camera::mainCamera()) {
        if (fileCamera_ <= 0) fileCamera_ = fileCameraSize(world_, scene_);
        if (fileCamera_ > 0 && fittedCamera_ > 0) fit = fittedCamera_ / fileCamera_;
    }
    std::vector<Picture> hidden;  // what its hidden objects would draw (cache folder only)
    World beside(lookOptions(world_));  // the current world while it lasts
    beside.takeViewOf(world_);
    try {
        beside.scenes().buildToLookAt(scene, beside.nextSceneHandle());
        if (Camera* c = Camera::mainCamera()) c->size *= fit;
        // What keeps its place on screens of another shape is placed for that camera, as its
        // first frame places it (it may be drawn smaller there).
        std::vector<ScreenAnchor*> placed = beside.findAll<ScreenAnchor>();
        for (ScreenAnchor* a : placed) {
            a->awake();
            a->place();
        }
        found = find_(beside, false);
        if (folder_) hidden = findHidden(scene, beside, placed);
    } catch (const std::exception& e) {
        // It fails again, and is logged then, when it is loaded; nothing to prepare.
        Log::engine("the art of scene \"" + scene + "\" cannot be prepared: " + e.what());
    }
    if (auto it = drawn_.find(scene); it != drawn_.end())
        for (const auto& p : it->second)
            if (!has(found, p.key)) found.push_back(p);
    std::vector<Picture>& later = later_[scene];
    for (auto& p : hidden)
        if (!has(found, p.key) && !has(later, p.key)) later.push_back(std::move(p));
}

std::vector<ScenePreparer::Picture> ScenePreparer::findHidden(const std::string& scene, World& beside,
                                                              const std::vector<ScreenAnchor*>& placed) {
    // What the scene hides in its file and shows once a choice is known (the cup chosen, the
    // treat made): every hidden object shown for a moment, no life step run, and looked at
    // again. Each gets its own flag back, whatever happens. A hidden camera stays hidden (it
    // would look at the scene in another way than the one the pictures are made for). Also
    // what the bands beside the picture would show where none shows now: a banner's strip
    // brings one along the bottom.
    std::vector<GameObject*> shown;
    for (GameObject* o : beside.allObjects())
        if (!o->activeSelf() && !o->get<Camera>()) shown.push_back(o);
    struct Restore {
        std::vector<GameObject*>& list;
        ~Restore() {
            for (GameObject* o : list) o->setActiveSilently(false);
        }
    } restore{shown};
    for (GameObject* o : shown) o->setActiveSilently(true);
    try {
        // Those that keep their place on screen among them are placed as the others were.
        for (ScreenAnchor* a : beside.findAll<ScreenAnchor>()) {
            if (std::find(placed.begin(), placed.end(), a) != placed.end()) continue;
            a->awake();
            a->place();
        }
        return find_(beside, true);
    } catch (const std::exception& e) {
        Log::engine("the hidden art of scene \"" + scene + "\" cannot be prepared: " + e.what());
        return {};
    }
}

void ScenePreparer::firstDrawn(const std::string& scene, const std::vector<Picture>& list) {
    auto& known = drawn_[scene];
    for (const auto& p : list)
        if (!has(known, p.key)) known.push_back(p);
}

bool ScenePreparer::followTheView() {
    // Another view (the screen, its picture area, the running camera's fit): other sizes, so
    // every scene ahead is looked at again. The camera's fit is taken once the scene has
    // settled on a view (a view changed within the scene: in the frame after, when the camera
    // has been fitted to it); what the game does with its camera afterwards on the same view
    // (a close-up of the treat) fits nothing to the screen, and the scenes ahead do not share it.
    std::string screen = viewOf(world_);
    Camera* c = Camera::mainCamera();
    if (screen != fittedView_) {
        bool first = fittedView_.empty();
        fittedView_ = screen;
        fittedCamera_ = c ? c->size : 0;
        if (!first) {
            fitPending_ = true;
            return false;
        }
    } else if (fitPending_) {
        fitPending_ = false;
        fittedCamera_ = c ? c->size : 0;
    }
    std::string v = screen + " " + std::to_string(fittedCamera_);
    if (v == lookedView_) return true;
    bool otherScreen = !lookedView_.empty() && lookedView_.rfind(screen + " ", 0) != 0;
    lookedView_ = v;
    looked_.clear();
    later_.clear();
    nextLook_ = 0;
    if (!otherScreen) return true;
    // What the first frames drew on the old screen and what is held for it are of its sizes:
    // they neither come back into the new looks nor take the room of the new screen's
    // pictures.
    drawn_.clear();
    releaseUnreachable();  // nothing is wanted before the new looks
    return true;
}

bool ScenePreparer::wanted(const Key& key) const {
    for (const auto& t : targets_) {
        auto it = looked_.find(t);
        if (it == looked_.end()) continue;
        for (const auto& p : it->second)
            if (p.key == key) return true;
    }
    return false;
}

void ScenePreparer::queue(const std::vector<Picture>& list) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    for (const auto& p : list) {
        if (queued_.count(p.key) || ready_.count(p.key) || store_.heldAhead(p.key)) continue;
        std::size_t bytes = folder_ ? 0 : std::size_t(p.key.bytes());
        if (!folder_ && store_.aheadBytes() + inFlightBytes_ + bytes > PictureStore::kAheadBytes) continue;  // left for the change of scene
        shared_->jobs.push_back({p, bytes});
        queued_.insert(p.key);
        inFlightBytes_ += bytes;
    }
    shared_->work.notify_all();
}

void ScenePreparer::queueHidden() {
    // Only where they go to the cache folder: nothing is held for them, and the change of
    // scene reads back those it shows.
    if (!folder_) return;
    for (const auto& t : targets_)
        if (auto it = later_.find(t); it != later_.end()) queue(it->second);
}

void ScenePreparer::collect() {
    std::vector<Done> done;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        done.swap(shared_->done);
    }
    for (auto& d : done) {
        queued_.erase(d.key);
        std::size_t bytes = folder_ ? 0 : std::size_t(d.key.bytes());
        inFlightBytes_ -= std::min(inFlightBytes_, bytes);
        if (d.ok) ++made_;
        if (folder_) {
            if (d.ok) ready_.insert(d.key);
            continue;
        }
        if (d.surface && !(wanted(d.key) && store_.holdAhead(d.key, d.surface))) SDL_FreeSurface(d.surface);
    }
}

void ScenePreparer::releaseUnreachable() {
    store_.letGoAhead([this](const Key& k) { return wanted(k); });
}

void ScenePreparer::frame(bool idle) {
    ++framesShown_;
    collect();
    if (framesShown_ < kSettleFrames) return;
    if (!followTheView()) return;  // the camera is fitted to the new view by the next frame
    if (framesShown_ == kSettleFrames && folder_) {
        // What the running scene hides and may show at any tap (the decoration panel's
        // grids) goes first, so that showing it finds its pictures made.
        look(scene_);
        if (auto it = later_.find(scene_); it != later_.end()) queue(it->second);
        return;
    }
    if (nextLook_ < targets_.size()) {  // one look a frame
        const std::string& t = targets_[nextLook_++];
        look(t);
        queue(looked_[t]);
        if (nextLook_ == targets_.size()) {
            releaseUnreachable();
            queueHidden();
        }
        return;
    }
    if (threads_ > 0 || !idle || framesShown_ < kSettleFramesAlone) return;
    if (makeOneHere()) collect();
}

bool ScenePreparer::makeOneHere() {
    if (!stepping_) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            if (shared_->jobs.empty()) return false;
            job = std::move(shared_->jobs.front());
            shared_->jobs.pop_front();
        }
        if (folder_) {
            Done d = make(job, folder_);
            std::lock_guard<std::mutex> lock(shared_->mutex);
            shared_->done.push_back(std::move(d));
            return true;
        }
        // Held in memory: a large picture a strip a call, so that no frame waits for all of it.
        steppingJob_ = std::move(job);
        stepping_ = std::make_unique<PictureRaster::Steps>(steppingJob_.picture.path, steppingJob_.picture.key.w,
                                                           steppingJob_.picture.key.h);
    }
    if (stepping_->step()) return true;
    Done d;
    d.key = steppingJob_.picture.key;
    d.surface = stepping_->take();
    d.ok = d.surface != nullptr;
    stepping_.reset();
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->done.push_back(std::move(d));
    return true;
}

void ScenePreparer::finish() {
    framesShown_ = std::max(framesShown_, kSettleFramesAlone);
    // No frame comes before the looks: where the view has just changed, the camera's fit is
    // taken at once (the second call) rather than the frame after.
    if (!followTheView()) followTheView();
    while (nextLook_ < targets_.size()) {
        const std::string& t = targets_[nextLook_++];
        look(t);
        queue(looked_[t]);
    }
    releaseUnreachable();
    queueHidden();
    if (threads_ == 0) {
        while (makeOneHere()) {
        }
    } else {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        shared_->idle.wait(lock, [this] { return shared_->jobs.empty() && shared_->busy == 0; });
    }
    collect();
}

std::vector<ScenePreparer::Key> ScenePreparer::picturesOf(const std::string& scene) const {
    std::vector<Key> out;
    if (auto it = looked_.find(scene); it != looked_.end())
        for (const auto& p : it->second) out.push_back(p.key);
    return out;
}

std::vector<ScenePreparer::Key> ScenePreparer::hiddenPicturesOf(const std::string& scene) const {
    std::vector<Key> out;
    if (auto it = later_.find(scene); it != later_.end())
        for (const auto& p : it->second) out.push_back(p.key);
    return out;
}

std::vector<ScenePreparer::Key> ScenePreparer::heldKeys() const { return store_.aheadKeys(); }

std::size_t ScenePreparer::heldBytes() const { return std::size_t(store_.aheadBytes()); }
