#pragma once

#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_parent_view.h"

/// New hairstyle 3, a side braid: combed, ironed straight, two locks swept over and twelve plaits.
class NewZhiZuoTouFa3View final : public NewZhiZuoTouFaParentView {
public:
    /// A built hairstyle 3 on the screen `screen`, autoreleased.
    static NewZhiZuoTouFa3View* create(NewZhiZuoTouFaParentView::Owner* screen);

    /// Loads the style's node file, then builds as every new hairstyle does.
    void onRun() override;
    /// The path's stage replaces the last; the next path pops in, or the style is finished.
    void onTiShiSuccess() override;

    /// What follows each stage of this style.
    static constexpr NewStyleScript kScript{3, NEW_STEP_IRON, NEW_STEP_HINT_D, 14, NEW_STEP_DONE};

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit NewZhiZuoTouFa3View(NewZhiZuoTouFaParentView::Owner* screen)
        : NewZhiZuoTouFaParentView(screen, kScript) {}
    ~NewZhiZuoTouFa3View() override = default;
};
