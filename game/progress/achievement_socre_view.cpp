/*
 * Runs a timed popup around a title bar: it adds points through the manager, lets the bar show
 * them, then shrinks and fades before removing itself. onRun creates the bar and starts the
 * lifetime, so it must come before addAchievementNum, which captures that bar. The bar is updated
 * by the manager, through the registration the title view makes on entering the scene.
 */
#include "game/progress/achievement_socre_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/fade_to.h"
#include "engine/action/remove_self.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "game/progress/achievement_manager.h"
#include "game/progress/achievement_title_view.h"

namespace {

// A missing node gives (0, 0), which the manager passes on as no medal point, so the medal popup
// starts its medal in place.
engine::Vec2 worldPosition(const engine::Node* node) {
    if (node == nullptr || node->getParent() == nullptr) return engine::Vec2();
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

}  // namespace

AchievementSocreView* AchievementSocreView::create() {
    return engine::createAutoreleased<AchievementSocreView>();
}

void AchievementSocreView::onRun() {
    addGrayLayer();
    title = AchievementTitleView::create();
    title->setName(AchievementTitleView::kTitleName);
    addChild(title);
    runAction(
        engine::Sequence::create({engine::DelayTime::create(kLifeSeconds), engine::RemoveSelf::create()}));
}

// Called right after onRun, the points go in at 0.2 s, closing starts at 2.2 s and ends at 2.7 s,
// just inside the 3 s lifetime.
void AchievementSocreView::addAchievementNum(int points) {
    AchievementTitleView* bar = title;
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kAddDelaySeconds),
        engine::CallFunc::create([bar, points] {
            const engine::Size window = engine::Director::getInstance()->getWinSize();
            engine::Node* ui = bar->getUINode();
            engine::Node* inner =
                ui != nullptr ? ui->getChildByName(AchievementTitleView::kTitleName) : nullptr;
            const engine::Vec2 medal =
                worldPosition(inner != nullptr ? inner->getChildByName("end") : nullptr);
            AchievementManager::getInstance()->addAchievementNum(
                points, static_cast<int>(window.width / 2), static_cast<int>(window.height / 2),
                static_cast<int>(medal.x), static_cast<int>(medal.y));
        }),
        engine::DelayTime::create(kCloseDelaySeconds),
        engine::CallFunc::create([this, bar] {
            engine::Node* ui = bar->getUINode();
            // Only the layout's inner title node shrinks; the gray layer fades over the same half
            // second.
            if (engine::Node* inner =
                    ui != nullptr ? ui->getChildByName(AchievementTitleView::kTitleName) : nullptr)
                inner->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kCloseSeconds, 0.0f)));
            if (engine::Node* gray = getChildByName(kGrayLayerName))
                gray->runAction(engine::FadeTo::create(kCloseSeconds, 0));
        }),
    }));
}

bool AchievementSocreView::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}
