#pragma once

#include <string>

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class NewZhiZuoTouFaParentView;
class NewZhiZuoTouFaRanFaListView;

/// The dye panel of new hairstyles 1 and 4: a strip of eight colours, and every other touch paints the
/// chosen colour onto the hair under the finger.
class NewZhiZuoTouFaRanFaView final : public BaseView {
public:
    /// A panel that paints the style's dye sprite; autoreleased.
    static NewZhiZuoTouFaRanFaView* create(NewZhiZuoTouFaParentView* style);

    /// Adds the strip.
    void onRun() override;
    /// Enters as a view and fills the strip with the colours.
    void onEnter() override;
    /// Puts the painted pictures of both dyed styles back to their files, then exits as a view.
    void onExit() override;
    /// Starts a stroke; every touch that reaches the panel is claimed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Paints the chosen colour under the finger.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Ends the stroke.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The picture a style's dye sprite shows and the brush paints into, and its colour twin.
    static std::string basePicture(int style);
    static std::string colourPicture(int style, int colour);

    static constexpr int kBrushRadius = 50;
    static constexpr int kColourCount = 8;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit NewZhiZuoTouFaRanFaView(NewZhiZuoTouFaParentView* style) : style_(style) {}
    ~NewZhiZuoTouFaRanFaView() override = default;

    NewZhiZuoTouFaParentView* style_;                  ///< the style that made this panel, its parent
    NewZhiZuoTouFaRanFaListView* listView_ = nullptr;  ///< a child of this view
};
