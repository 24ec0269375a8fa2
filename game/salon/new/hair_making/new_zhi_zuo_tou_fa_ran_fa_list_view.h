#pragma once

#include <functional>

#include "game/framework/list_view.h"

/// What a strip of the new hairstyles offers.
enum NEW_ZHIZUO_LIST {
    NEW_LIST_COLOR = 1,  ///< eight dye colours
    NEW_LIST_CLIP = 2,   ///< eight hair clips
};

/// The strip of eight icons along the bottom of the screen under the dye and clip panels.
class NewZhiZuoTouFaRanFaListView final : public ListView {
public:
    /// A built, still empty strip, autoreleased.
    static NewZhiZuoTouFaRanFaListView* create();

    /// Loads the strip's node file.
    void onRun() override;
    /// Fills the strip with the eight icons of the kind, slides it in and scrolls it once through; any
    /// other kind leaves it empty.
    void onAddList(int kind);

    /// Who hears that a clip icon was chosen, with its number.
    void setOnClip(std::function<void(int)> onClip) { onClip_ = std::move(onClip); }
    /// A clip icon was chosen.
    void chooseClip(int clip) const;

    static constexpr int kIconCount = 8;
    static constexpr float kIconScale = 1.0f;
    /// The icon styles: a colour, a clip.
    static constexpr int kColourStyle = 1;
    static constexpr int kClipStyle = 2;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    NewZhiZuoTouFaRanFaListView() = default;
    ~NewZhiZuoTouFaRanFaListView() override = default;

    std::function<void(int)> onClip_;
};
