#pragma once

#include <string>

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

class ZhiZuoTouFaRanFaListView;
class ZhiZuoTouFaZhiZuoView;

/// The dye phase of the hair-making screen: a strip of eight colours, and every other touch paints the
/// chosen colour onto the finished hairstyle.
class ZhiZuoTouFaRanFaView final : public BaseView {
public:
    /// What the dye asks of the screen it is a phase of.
    class Owner {
    public:
        /// The hairstyle being dyed; null when there is none.
        virtual ZhiZuoTouFaZhiZuoView* getStyleView() const = 0;

    protected:
        ~Owner() = default;
    };

    /// A built dye phase for `owner` (null: one with no hairstyle to dye), autoreleased; its strip fills
    /// when it enters the scene.
    static ZhiZuoTouFaRanFaView* create(Owner* owner);

    /// Adds the colour strip.
    void onRun() override;
    /// Enters as a view, then fills and shows the strip.
    void onEnter() override;
    /// Erases the painting so the next visit starts from clean hair, then exits.
    void onExit() override;
    /// Starts a stroke; every touch that reaches the view paints.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Paints the colour chosen now under the finger.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Ends the stroke.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The picture being painted for hairstyle `style`, and its twin in colour `colour`.
    static std::string basePicture(int style);
    static std::string colourPicture(int style, int colour);

    /// The strip.
    ZhiZuoTouFaRanFaListView* getColorListView() const { return colorListView_; }

    /// The brush: radius in picture pixels.
    static constexpr int kBrushRadius = 50;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouFaRanFaView(Owner* owner) : owner_(owner) {}
    ~ZhiZuoTouFaRanFaView() override = default;

    /// The hairstyle being dyed, 0 when there is none.
    int styleNumber() const;
    /// The hairstyle's dye sprite; null when there is none.
    engine::Sprite* dyeSprite() const;

    /// The hairstyle being dyed; null when there is none.
    ZhiZuoTouFaZhiZuoView* styleView() const;

    Owner* owner_;
    ZhiZuoTouFaRanFaListView* colorListView_ = nullptr;  ///< a child of this view
};
