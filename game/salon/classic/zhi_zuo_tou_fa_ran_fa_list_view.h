#pragma once

#include "game/framework/list_view.h"

/// The dye phase's strip of eight colours along the bottom of the screen; a tap on a colour chooses it.
class ZhiZuoTouFaRanFaListView final : public ListView {
public:
    /// A built, still empty strip, autoreleased.
    static ZhiZuoTouFaRanFaListView* create();

    /// Loads the strip's node file.
    void onRun() override;
    /// Fills the strip with the eight colours, slides it in and scrolls it once through.
    void onAddList();

    /// The colours' icon name.
    static constexpr const char* kIconName = "icon_zhizuotoufa_yanse";
    /// The colours are numbered 1 to kColourCount.
    static constexpr int kColourCount = 8;
    static constexpr int kIconStyle = 0;
    static constexpr float kIconScale = 1.0f;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    ZhiZuoTouFaRanFaListView() = default;
    ~ZhiZuoTouFaRanFaListView() override = default;
};
