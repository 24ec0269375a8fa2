#pragma once

#include "game/framework/base_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_qing_xi_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_ran_fa_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_view.h"

/// The hair-making screen: the salon background under three phases added one over the other, the wash,
/// the hairstyle the player designed and the dye. Each phase calls the next hand-over when it is done.
class ZhiZuoTouFaView final : public BaseView,
                              public ZhiZuoTouFaQingXiView::Owner,
                              public ZhiZuoTouFaZhiZuoView::Owner,
                              public ZhiZuoTouFaRanFaView::Owner {
public:
    /// A built hair-making screen with its wash started, autoreleased.
    static ZhiZuoTouFaView* create();

    /// Loads the looping background, hides the next button and starts the wash.
    void onRun() override;
    /// Adds the washing phase.
    void addQingXi();
    /// The wash is done: the customer keeps only her neat hair, and the designed hairstyle's view comes in.
    void addZhiZuo() override;
    /// The hairstyle is done: its target card goes, trophy 2 is won, the next button shows and the dye
    /// phase comes in.
    void addRanFa() override;

    /// The washing phase; null before addQingXi.
    ZhiZuoTouFaQingXiView* getQingXiView() const override { return qingXiView_; }
    /// The hairstyle phase; null before addZhiZuo.
    ZhiZuoTouFaZhiZuoView* getStyleView() const override { return styleView_; }

    /// The hairstyles are numbered from 1 to kStyleCount; another number makes style 1.
    static constexpr int kStyleCount = 6;

    /// The node file its build reads.
    static constexpr const char* kBackgroundFile = "2_bj.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    ZhiZuoTouFaView() = default;
    ~ZhiZuoTouFaView() override = default;

    // Both are children of this view, which keeps them until the screen goes.
    ZhiZuoTouFaQingXiView* qingXiView_ = nullptr;
    ZhiZuoTouFaZhiZuoView* styleView_ = nullptr;
};
