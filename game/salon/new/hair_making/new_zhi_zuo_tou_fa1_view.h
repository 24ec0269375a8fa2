#pragma once

#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_parent_view.h"

/// New hairstyle 1, sleek long hair: combed, ironed straight, eight locks laid along their paths, then dyed.
class NewZhiZuoTouFa1View final : public NewZhiZuoTouFaParentView {
public:
    /// A built hairstyle 1 on the screen `screen`, autoreleased.
    static NewZhiZuoTouFa1View* create(NewZhiZuoTouFaParentView::Owner* screen);

    /// Loads the style's node file, then builds as every new hairstyle does.
    void onRun() override;
    /// The path's stage replaces the last; the next path pops in, or the style is finished.
    void onTiShiSuccess() override;

    /// What follows each stage of this style.
    static constexpr NewStyleScript kScript{1, NEW_STEP_IRON, NEW_STEP_HINT_A, 8, NEW_STEP_DYE_A};

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit NewZhiZuoTouFa1View(NewZhiZuoTouFaParentView::Owner* screen)
        : NewZhiZuoTouFaParentView(screen, kScript) {}
    ~NewZhiZuoTouFa1View() override = default;
};
