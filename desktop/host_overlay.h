#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Touch;
}  // namespace engine

namespace desktop {

/// What the desktop's stand-in host draws over the game: a banner strip along the bottom of the window and
/// one full-window panel at a time (an advertisement, the splash), each with buttons. It sits on the running
/// scene above everything and takes touches before every listener of the game.
class HostOverlay final : public engine::Node {
public:
    /// A button of a panel or of the banner: the node name a script taps, its text and what a press does.
    struct Button {
        std::string name;
        std::string text;
        std::function<void()> onPress;
    };

    static HostOverlay* create();
    bool init() override;

    /// Registers the touch listener, then enters as a plain node.
    void onEnter() override;
    /// Removes the touch listener, then leaves as a plain node.
    void onExit() override;

    /// Puts the overlay on the running scene (again) when it is not there; false without a running scene.
    bool attachToRunningScene();

    /// Shows the banner strip, `heightPixels` tall, with a close button; a shown strip is replaced.
    void showBanner(float heightPixels, const std::string& text, Button close);
    /// Takes the banner strip away.
    void hideBanner();
    bool isBannerShown() const { return banner_ != nullptr; }

    /// Shows a full-window panel named `name` with a title, a line of text below it and buttons in a row.
    void showPanel(const std::string& name, const std::string& title, const std::string& text,
                   std::vector<Button> buttons);
    /// Changes the panel's line of text.
    void setPanelText(const std::string& text);
    /// Shows or hides one of the panel's buttons; a hidden button takes no press.
    void setPanelButtonVisible(const std::string& name, bool visible);
    /// Takes the panel away.
    void closePanel();
    bool isPanelShown() const { return panel_ != nullptr; }
    /// The panel's name; "" when none shows.
    std::string getPanelName() const;

    /// Names of the nodes scripts look for.
    static constexpr const char* kOverlayName = "stand_in_host";
    static constexpr const char* kBannerName = "host_banner";
    /// Drawn above every layer and popup of the game.
    static constexpr int kOverlayZOrder = 100000;
    /// Before every fixed priority the game uses.
    static constexpr int kTouchPriority = -1000;
    static constexpr float kTitleFontPixels = 44;
    static constexpr float kTextFontPixels = 28;
    static constexpr float kButtonFontPixels = 30;
    static constexpr float kButtonWidthPixels = 200;
    static constexpr float kButtonHeightPixels = 80;
    static constexpr float kButtonGapPixels = 40;
    static constexpr float kBannerButtonPixels = 40;
    static constexpr const char* kFont = "fonts/DejaVuSans.ttf";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    HostOverlay() = default;

    struct Pressable {
        engine::Node* node = nullptr;
        std::function<void()> onPress;
    };

    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    const Pressable* findPressable(const engine::Vec2& location) const;
    engine::Node* makeButton(const Button& button, const engine::Color3B& colour, float width, float height);

    engine::Node* banner_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Label* panelText_ = nullptr;
    std::vector<Pressable> bannerButtons_;
    std::vector<Pressable> panelButtons_;
    std::string pressedName_;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};

}  // namespace desktop
