#pragma once

#include "game/framework/base_view.h"

/// The photo popup: flashes, captures the screen and shows the picture in a frame with the buttons
/// "photo" (save to the album), "email" (send by e-mail) and "close". While open it takes every touch.
class PrintScreenView final : public BaseView {
public:
    /// The popup with its photo taken, autoreleased; the caller puts it on the UI layer.
    static PrintScreenView* create();

    /// Flash, backdrop, frame and the captured picture, and the buttons kept at their drawn proportions.
    void onRun() override;
    /// Registers the popup's own listener, ahead of everything below the back key, then enters.
    void onEnter() override;
    /// Shows the effect layer again and removes the listener, then exits.
    void onExit() override;
    /// Notes the button under the finger; every touch is claimed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Acts on the button pressed, wherever the finger is lifted.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr int kTouchPriority = -5;
    /// The effect layer hides this long after the popup opens, once the flash has begun.
    static constexpr double kHideEffectsSeconds = 0.2;
    static constexpr const char* kUIFile = "printscreen/printscreen.csb";
    static constexpr const char* kBackdropPicture = "printscreen/printscreen_alpha_bg.png";
    static constexpr const char* kFrameName = "png";
    static constexpr const char* kPictureAreaName = "core";
    static constexpr const char* kCloseName = "close";
    static constexpr const char* kEmailName = "email";
    static constexpr const char* kPhotoName = "photo";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    PrintScreenView() = default;
    ~PrintScreenView() override = default;

    void addBackdrop();
    void addPhoto();
    /// Undoes the stretch of the node file on the three buttons, along the axis stretched more.
    void keepButtonProportions();
    engine::Node* uiChild(const char* name) const;
};
