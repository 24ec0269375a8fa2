#pragma once

#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_view.h"

/// Hairstyle 1: twelve locks combed along their paths, then the curler on "toufa13".
class ZhiZuoTouFaZhiZuo1View final : public ZhiZuoTouFaZhiZuoView {
public:
    /// A built hairstyle 1 of `owner`, its first step 0.2 s after it enters the scene; autoreleased.
    static ZhiZuoTouFaZhiZuo1View* create(Owner* owner);

    /// The base's building, then the style's start.
    void onRun() override;
    /// The style's reaction to its current path being complete.
    void onTiShiSuccess() override;
    /// The curl target "toufa13".
    engine::Node* getTangFaTarget() const override;
    /// The curled finish, the washed hair hidden, and the dye.
    void addTangFa() override;

    /// The curler's target in the hair.
    static constexpr const char* kCurlTargetName = "toufa13";
    /// Number of hint paths.
    static constexpr int kPathCount = 12;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouFaZhiZuo1View(Owner* owner) : ZhiZuoTouFaZhiZuoView(1, owner) {}
    ~ZhiZuoTouFaZhiZuo1View() override = default;
};
