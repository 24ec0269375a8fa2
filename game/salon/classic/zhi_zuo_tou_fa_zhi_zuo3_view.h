#pragma once

#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_view.h"

/// Hairstyle 3: eight locks combed, the flower clip, then one puff of the setting spray.
class ZhiZuoTouFaZhiZuo3View final : public ZhiZuoTouFaZhiZuoView {
public:
    /// A built hairstyle 3 of `owner`, its first step 0.2 s after it enters the scene; autoreleased.
    static ZhiZuoTouFaZhiZuo3View* create(Owner* owner);

    /// The base's building, then the style's start.
    void onRun() override;
    /// The style's reaction to its current path being complete.
    void onTiShiSuccess() override;
    /// The spray sets the hair: the dye begins.
    void addDingXing() override;
    /// The flower clip is in: the spray comes.
    void onClipPlaced() override;

    /// Number of hint paths.
    static constexpr int kPathCount = 8;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouFaZhiZuo3View(Owner* owner) : ZhiZuoTouFaZhiZuoView(3, owner) {}
    ~ZhiZuoTouFaZhiZuo3View() override = default;
};
