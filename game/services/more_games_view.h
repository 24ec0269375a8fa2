#pragma once

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The title screen's more-games button in the bottom-left corner: a frame whose app icon changes every
/// 0.75 s, a sparkle running round its border and the bubble of three promoted apps behind it. It slides
/// in 1 s after the screen is built; a tap opens the more-apps panel.
class MoreGamesView : public BaseView {
public:
    /// A built button, autoreleased.
    static MoreGamesView* create();

    /// Loads the button and dresses it.
    void onRun() override;
    /// Dresses and animates "moregames"; the title variant also adds the bubble and the entrance.
    void addAction();
    /// Claims a touch that begins on the button.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Opens the more-apps panel over everything, wherever the finger is lifted.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The number of the icon picture shown last, shared by every button: each tick of any advances it.
    static int moreGamesIconIndex;

    static constexpr const char* kButtonFile = "moregames/moregames.csb";
    static constexpr const char* kButtonName = "moregames";
    static constexpr const char* kButtonPicture = "moregames/mainbtn_more_zh.png";
    static constexpr const char* kIconFolder = "moregames/";
    static constexpr const char* kParticle = "moregames/anniu_gen.plist";
    static constexpr const char* kBubbleName = "addMoreView";
    static constexpr int kIconCount = 7;
    static constexpr int kIconTag = 0;
    static constexpr float kIconScale = 1.85f;
    static constexpr double kIconSeconds = 0.75;
    /// Seconds the sparkle takes along one side of the border.
    static constexpr double kSparkleSideSeconds = 1;
    static constexpr int kBubbleZOrder = -10;
    static constexpr double kEntranceWaitSeconds = 1;
    static constexpr double kEntranceSlideSeconds = 0.5;

protected:
    MoreGamesView() = default;
    ~MoreGamesView() override = default;

    /// Whether this is the title variant, with the bubble and the entrance.
    virtual bool hasBubble() const { return true; }
    /// The node "moregames" of the loaded file; null when it has none.
    engine::Node* button() const;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);

    void addBubbleAndEntrance(engine::Node* moregames);
};
