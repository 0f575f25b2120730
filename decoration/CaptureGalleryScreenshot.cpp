/*
 * Plays the camera sound and starts a routine that saves the frame to the gallery under a name
 * made from the local time. awake() keeps the shared insatance on a live component, start()
 * subscribes to the gallery's completion signals and onDestroy() drops them. The two handlers only
 * log, so nothing here waits for the save.
 */
#include "decoration/CaptureGalleryScreenshot.h"

#include <ctime>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/outside/gallery.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

Ref<CaptureGalleryScreenshot> CaptureGalleryScreenshot::insatance;

void CaptureGalleryScreenshot::awake() {
    // An instance whose owner is already asked to be destroyed counts as gone, so the search below
    // runs even while the reference still resolves.
    if (!insatance || !insatance->owner() || insatance->owner()->destroyRequested())
        insatance = Objects::findFirst<CaptureGalleryScreenshot>();
}

void CaptureGalleryScreenshot::start() {
    savedSubscription_ = Gallery::screenshotSaved().subscribe([this] { ScreenshotSaved(); });
    imageSubscription_ = Gallery::imageSaved().subscribe([this] { ImageSaved(); });
}

void CaptureGalleryScreenshot::onDestroy() {
    // Zero means not subscribed, as when the component goes before its start() has run.
    if (savedSubscription_) Gallery::screenshotSaved().unsubscribe(savedSubscription_);
    if (imageSubscription_) Gallery::imageSaved().unsubscribe(imageSubscription_);
    savedSubscription_ = imageSubscription_ = 0;
}

std::string CaptureGalleryScreenshot::photoName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The formatted date takes 19 characters and a terminator, so 32 is enough.
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string("Tovari ") + date;
}

void CaptureGalleryScreenshot::TakeScreenshot() {
    GameObject* sound = Objects::find("Camera_sound");
    AudioSource* source = sound ? sound->get<AudioSource>() : nullptr;
    // A missing sound is only logged; the photo is still taken.
    if (source)
        source->play();
    else
        Log::error("photo: no \"Camera_sound\" object with an audio source");
    startRoutine(Gallery::saveScreenshot(photoName(), "Tovari", true));
}

void CaptureGalleryScreenshot::ScreenshotSaved() { Log::info("Screenshot finished saving"); }
void CaptureGalleryScreenshot::ImageSaved() { Log::info("Finished saving Image"); }

void CaptureGalleryScreenshot::describe(Describe<CaptureGalleryScreenshot>& d) {
    d.method("TakeScreenshot", &CaptureGalleryScreenshot::TakeScreenshot);
    d.method("ScreenshotSaved", &CaptureGalleryScreenshot::ScreenshotSaved);
    d.method("ImageSaved", &CaptureGalleryScreenshot::ImageSaved);
    d.slot("insatance", &CaptureGalleryScreenshot::insatance);
}
REGISTER_COMPONENT(CaptureGalleryScreenshot);
