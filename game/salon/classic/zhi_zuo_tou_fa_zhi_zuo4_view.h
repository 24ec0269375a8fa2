#pragma once

#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_view.h"

/// Hairstyle 4: one lock combed and tied with the hair tie, nine more combed, then the curler on "toufa11".
class ZhiZuoTouFaZhiZuo4View final : public ZhiZuoTouFaZhiZuoView {
public:
    /// A built hairstyle 4 of `owner`, its first step 0.2 s after it enters the scene; autoreleased.
    static ZhiZuoTouFaZhiZuo4View* create(Owner* owner);

    /// The base's building, then the style's start.
    void onRun() override;
    /// The style's reaction to its current path being complete.
    void onTiShiSuccess() override;
    /// The curl target "toufa11".
    engine::Node* getTangFaTarget() const override;
    /// The curled finish, the washed hair hidden, and the dye.
    void addTangFa() override;
    /// The tie holds the first lock: the comb comes back for the others.
    void addPinJin() override;

    /// The curler's target in the hair.
    static constexpr const char* kCurlTargetName = "toufa11";
    /// Number of hint paths.
    static constexpr int kPathCount = 10;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouFaZhiZuo4View(Owner* owner) : ZhiZuoTouFaZhiZuoView(4, owner) {}
    ~ZhiZuoTouFaZhiZuo4View() override = default;
};
