#pragma once

#include "game/base/singleton.h"
#include "game/framework/base_view.h"

/// The popup layer: in-game popups are its children. It never claims a touch itself.
class UiLayer final : public BaseView, public Singleton<UiLayer> {
public:
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    /// Never claims: touches go on to the layers below.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    /// Adds a popup that wants the whole screen, hiding the banner while it is open when one is wanted.
    void addHideBannerUI(engine::Node* popup);
    /// Removes such a popup (with cleanup) and shows the banner again when it was wanted at the opening.
    void removeHideBannerUI(engine::Node* popup);

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    friend class Singleton<UiLayer>;
    UiLayer() = default;
    ~UiLayer() override = default;

    bool bannerWasVisible_ = false;  ///< the banner was wanted when the last banner-hiding popup opened
};
