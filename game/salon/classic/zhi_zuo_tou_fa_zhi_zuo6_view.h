#pragma once

#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_view.h"

/// Hairstyle 6: five locks combed, the flower clip, ten more locks, then the curler on "toufa16".
class ZhiZuoTouFaZhiZuo6View final : public ZhiZuoTouFaZhiZuoView {
public:
    /// A built hairstyle 6 of `owner`, its first step 0.2 s after it enters the scene; autoreleased.
    static ZhiZuoTouFaZhiZuo6View* create(Owner* owner);

    /// The base's building, then the style's start.
    void onRun() override;
    /// The style's reaction to its current path being complete.
    void onTiShiSuccess() override;
    /// The curl target "toufa16".
    engine::Node* getTangFaTarget() const override;
    /// The curled finish, and the dye.
    void addTangFa() override;
    /// The flower clip is in: the comb comes back.
    void onClipPlaced() override;

    /// The curler's target in the hair.
    static constexpr const char* kCurlTargetName = "toufa16";
    /// Number of hint paths.
    static constexpr int kPathCount = 15;
    /// Paths combed before the flower clip.
    static constexpr int kPathsBeforeClip = 5;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouFaZhiZuo6View(Owner* owner) : ZhiZuoTouFaZhiZuoView(6, owner) {}
    ~ZhiZuoTouFaZhiZuo6View() override = default;
};
