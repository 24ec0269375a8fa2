#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/event/layer.h"
#include "game/base/singleton.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Menu;
class MenuItem;
class Node;
class Ref;
class Touch;
}  // namespace engine

/// The always-present button bar: the settings fan, the next button and the advertising timers.
class ButtonLayer final : public engine::Layer, public Singleton<ButtonLayer> {
public:
    ButtonLayer(const ButtonLayer&) = delete;
    ButtonLayer& operator=(const ButtonLayer&) = delete;

    /// Builds the bar with all its buttons, as it is made.
    bool init() override;
    /// Registers the layer's touch listener, then enters as a plain node.
    void onEnter() override;

    /// Claims a touch only while the fan is open, so a tap beside it folds it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Folds the fan without a sound.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// Fans the settings out, with the click sound.
    void onSetOn(engine::Ref* sender);
    /// Folds the settings; the click sound only when a sender is given.
    void onSetOff(engine::Ref* sender);
    /// Folds the fan and goes to the title screen with the loading cover.
    void onHome(engine::Ref* sender);
    /// Goes to the trophy shelf with the loading cover.
    void onCollect(engine::Ref* sender);
    /// Switches the sound off and shows the sound-off picture.
    void onMusicOff(engine::Ref* sender);
    /// Switches the sound on and shows the sound-on picture.
    void onMusicOn(engine::Ref* sender);
    /// Clicks, then leads on from the current screen by the installed route.
    void onNext(engine::Ref* sender);
    /// The save button: opens the photo popup, clicks and squashes.
    void onSave(engine::Ref* sender);
    /// Hands the rating-page button's press to the host.
    void onCommon(engine::Ref* sender);
    /// Folds the fan and goes to the level map with the loading cover.
    void onMap(engine::Ref* sender);
    /// Goes to the level map with the loading cover.
    void onLast(engine::Ref* sender);
    /// Opens the achievement panel on the UI layer; no button calls it.
    void onAchievement(engine::Ref* sender);

    /// Sets the bar up for the screen just entered: shown from screen 4 on, next button off on screen 4.
    void changeScene();
    /// Shows or hides the next button; showing it sparkles and chimes unless it is already shown.
    void setNextVisible(bool visible);
    /// Slides the corner buttons aside while a drag runs (0.3 s).
    void onDropStartAction();
    /// Slides the corner buttons back after a drag (0.3 s).
    void onDropEndAction();
    /// Grants at most one interstitial per 10 s: true and a new 10 s wait, or false while one runs.
    bool getCanBeShowFull();
    /// Sets the interstitial permission directly.
    void setCanShowFull(bool allowed) { canShowFull = allowed; }
    /// Keeps the banner away for 120 s from now; a new close restarts the wait.
    void setBannerClose();

    /// Installs where the next button of every bar built from now on leads (the shell's routes); empty
    /// leads nowhere.
    static void setNextRoute(std::function<void()> route);
    /// Installs the maker of the more-games button of every bar built from now on (the shell's).
    static void setMoreGamesButton(std::function<engine::Node*()> makeButton);
    /// Installs what makes the popup the save button opens (the screen photo); empty opens none.
    static void setPhotoPopup(std::function<engine::Node*()> makePopup);
    /// Installs the maker of the achievement panel that onAchievement opens (the shell's).
    static void setAchievementPanel(std::function<engine::Node*()> makePanel);
    /// The next button, for screens that ask whether it shows.
    engine::MenuItem* getNextItem() const { return nextItem; }
    /// The collect button and the empty item beside it: where won cards and medals fly to.
    engine::MenuItem* getCollectItem() const { return collectItem; }
    engine::MenuItem* getPlaceholderItemB() const { return placeholderItemB; }
    /// Whether the settings fan is open.
    bool isFanOpen() const;
    /// The window boxes (window pixels) of the buttons that show now: the corner buttons, the open fan's
    /// and the more-games button. A finger there presses a button, not what lies under it.
    std::vector<engine::Rect> getShownButtonBoxes() const;

    static constexpr float kButtonMargin = 10.0f;
    static constexpr float kFanMoveSeconds = 0.3f;
    static constexpr float kFanSettleSeconds = 0.1f;
    static constexpr float kFanTurnSeconds = 0.15f;
    /// A whole fan-out or fold: the move, then the settle (the turns of the settings picture end sooner).
    static constexpr float kFanFoldSeconds = kFanMoveSeconds + kFanSettleSeconds;
    static constexpr float kFanDegrees = 60.0f;
    static constexpr float kNextPulseSeconds = 1.5f;
    static constexpr float kNextPulseLow = 0.8f, kNextPulseHigh = 1.2f;
    /// How far the corner buttons slide aside during a drag, in design points (times the small scale).
    static constexpr float kDropSlideDistance = 200.0f;
    static constexpr float kDropSlideSeconds = 0.3f;
    /// The more-games button hangs this many fan steps (and kMoreGamesGap pixels) below the settings,
    /// folded and open.
    static constexpr float kMoreGamesFoldedSteps = 2;
    static constexpr float kMoreGamesOpenSteps = 5;
    static constexpr float kMoreGamesGap = 20;
    static constexpr double kInterstitialPauseSeconds = 10.0;
    static constexpr double kBannerPauseSeconds = 120.0;
    static constexpr int kInterstitialTimerTag = 1041;
    static constexpr int kBannerTimerTag = 1042;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    friend class Singleton<ButtonLayer>;
    ButtonLayer();
    ~ButtonLayer() override;

    void build();
    void buildItems();
    void placeNextButton(float topInset);
    /// Where the more-games button stands below the settings, `steps` fan steps down, in layer coordinates.
    engine::Vec2 moreGamesPosition(float steps) const;
    /// One fan move on an item: move (eased out when opening, in when folding) and turn together, turn
    /// back, then hide when asked.
    void runFanMove(engine::Node* item, const engine::Vec2& target, float degrees, bool opening,
                    bool hideAfter);
    /// The settings picture that leaves: a quarter turn out and back, then hidden.
    void turnAway(engine::Node* item);
    /// The settings picture that arrives, shown once the other has turned away.
    void comeBack(engine::Node* item);
    void applyMusicVisibility();
    void playClick();
    void squash(engine::Node* item);
    /// The node the advertising timers run on.
    engine::Node* getTimerNode();

    engine::MenuItem* setOnItem = nullptr;
    engine::MenuItem* setOffItem = nullptr;
    engine::MenuItem* homeItem = nullptr;
    engine::MenuItem* musicOnItem = nullptr;
    engine::MenuItem* musicOffItem = nullptr;
    engine::MenuItem* nextItem = nullptr;
    engine::MenuItem* saveItem = nullptr;
    engine::MenuItem* commonItem = nullptr;
    engine::MenuItem* placeholderItemA = nullptr;
    engine::MenuItem* collectItem = nullptr;
    engine::MenuItem* placeholderItemB = nullptr;
    engine::Node* moreGamesButton = nullptr;
    engine::Menu* mainMenu = nullptr;
    engine::Menu* nextMenu = nullptr;
    float buttonMargin = kButtonMargin;
    engine::Vec2 mainMenuPos;
    bool canShowFull = true;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    float buttonScale = 1;
    float fanStepX = 0;
    float fanStepY = 0;
};
