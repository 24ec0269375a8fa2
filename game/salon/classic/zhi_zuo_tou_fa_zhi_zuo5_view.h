#pragma once

#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_view.h"

/// Hairstyle 5: the flat iron smooths three curls, nine locks are combed, the crown clip goes on and the
/// scissors cut along the tenth path.
class ZhiZuoTouFaZhiZuo5View final : public ZhiZuoTouFaZhiZuoView {
public:
    /// A built hairstyle 5 of `owner`, its first step 0.2 s after it enters the scene; autoreleased.
    static ZhiZuoTouFaZhiZuo5View* create(Owner* owner);

    /// The base's building, then the style's start.
    void onRun() override;
    /// The style's reaction to its current path being complete.
    void onTiShiSuccess() override;
    /// The crown is on: the scissors come.
    void onClipPlaced() override;
    /// Stops the scissors' sound of a cut still sounding, then exits.
    void onExit() override;

    /// Number of hint paths.
    static constexpr int kPathCount = 10;
    /// The scissors sound along the last path, seconds.
    static constexpr double kCutSoundSeconds = 0.67;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouFaZhiZuo5View(Owner* owner) : ZhiZuoTouFaZhiZuoView(5, owner) {}
    ~ZhiZuoTouFaZhiZuo5View() override = default;

    void stopCutSound();

    bool cutSoundPlaying_ = false;
};
