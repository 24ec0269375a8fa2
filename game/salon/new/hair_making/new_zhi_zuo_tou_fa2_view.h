#pragma once

#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_parent_view.h"

/// New hairstyle 2, two buns: combed, twelve locks swept up into the buns, then a clip.
class NewZhiZuoTouFa2View final : public NewZhiZuoTouFaParentView {
public:
    /// A built hairstyle 2 on the screen `screen`, autoreleased.
    static NewZhiZuoTouFa2View* create(NewZhiZuoTouFaParentView::Owner* screen);

    /// Loads the style's node file, then builds as every new hairstyle does.
    void onRun() override;
    /// The path's stage replaces the last; the next path pops in, or the style is finished.
    void onTiShiSuccess() override;
    /// Puts clip n on the finished look's "faka", replacing the last, with a sparkle; a clip whose picture
    /// is missing changes nothing.
    void addFaKa(int clip) override;

    /// The clips' pictures: the prefix, then the number and ".png".
    static constexpr const char* kClipPrefix = "n_faxing/zhuangshi/toushi";

    /// What follows each stage of this style.
    static constexpr NewStyleScript kScript{2, NEW_STEP_HINT_B, NEW_STEP_START, 12, NEW_STEP_CLIP};

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit NewZhiZuoTouFa2View(NewZhiZuoTouFaParentView::Owner* screen)
        : NewZhiZuoTouFaParentView(screen, kScript) {}
    ~NewZhiZuoTouFa2View() override = default;
};
