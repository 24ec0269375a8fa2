#pragma once

#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_view.h"

/// Hairstyle 2: the flat iron smooths three curls, seven locks are combed, then the curler on "toufa8".
class ZhiZuoTouFaZhiZuo2View final : public ZhiZuoTouFaZhiZuoView {
public:
    /// A built hairstyle 2 of `owner`, its first step 0.2 s after it enters the scene; autoreleased.
    static ZhiZuoTouFaZhiZuo2View* create(Owner* owner);

    /// The base's building, then the style's start.
    void onRun() override;
    /// The style's reaction to its current path being complete.
    void onTiShiSuccess() override;
    /// The curl target "toufa8".
    engine::Node* getTangFaTarget() const override;
    /// The curled finish, and the dye.
    void addTangFa() override;

    /// The curler's target in the hair.
    static constexpr const char* kCurlTargetName = "toufa8";
    /// Number of hint paths.
    static constexpr int kPathCount = 7;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouFaZhiZuo2View(Owner* owner) : ZhiZuoTouFaZhiZuoView(2, owner) {}
    ~ZhiZuoTouFaZhiZuo2View() override = default;
};
