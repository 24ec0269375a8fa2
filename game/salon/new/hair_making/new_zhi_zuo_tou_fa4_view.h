#pragma once

#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_parent_view.h"

/// New hairstyle 4, a curly ponytail: combed, four locks swept up, the tie and six curls, then dyed.
class NewZhiZuoTouFa4View final : public NewZhiZuoTouFaParentView {
public:
    /// A built hairstyle 4 on the screen `screen`, autoreleased.
    static NewZhiZuoTouFa4View* create(NewZhiZuoTouFaParentView::Owner* screen);

    /// Loads the style's node file, then builds as every new hairstyle does.
    void onRun() override;
    /// The path's stage replaces the last; the next path pops in, or the style is finished.
    void onTiShiSuccess() override;

    /// What follows each stage of this style.
    static constexpr NewStyleScript kScript{4, NEW_STEP_HINT_D, NEW_STEP_START, 11, NEW_STEP_DYE_B};

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit NewZhiZuoTouFa4View(NewZhiZuoTouFaParentView::Owner* screen)
        : NewZhiZuoTouFaParentView(screen, kScript) {}
    ~NewZhiZuoTouFa4View() override = default;
};
