// The camera button's timing: the press hides every listed button, the frame is captured
// 0.2 s later (while they are still hidden) and the buttons come back 0.35 s after the press.
#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class CaptureScreenShot : public Behaviour {
public:
    std::vector<Ref<GameObject>> buttons;  // every on-screen button the photo must not show

    void CameraBtnClick();     // the camera button
    void SetCameraFlashOff();  // delayed, 0.2 s after the press: the photo
    void EnableButtons();      // delayed, 0.35 s after the press: the buttons again

    static void describe(Describe<CaptureScreenShot>& d);
};
