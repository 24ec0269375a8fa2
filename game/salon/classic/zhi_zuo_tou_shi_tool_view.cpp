/*
 * Offers the two ornaments that belong to the chosen hairstyle and reports the one tapped. Each
 * icon carries its ornament number as its tag, so a tap only copies that tag into DataManager and
 * calls the owner, which reads the number back from there. An icon missing from the node file is
 * logged and skipped, and the other one still works.
 */
#include "game/salon/classic/zhi_zuo_tou_shi_tool_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/scene/motion_streak.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/salon/classic/she_ji_tou_fa_view.h"

namespace {

constexpr const char* kPageName = "tool1";
constexpr const char* kFirstIconName = "toushi1";
constexpr const char* kSecondIconName = "toushi2";
constexpr const char* kIconPrefix = "3/2/ui";
constexpr const char* kPictureSuffix = ".png";
constexpr const char* kPopSound = "doudou.mp3";

constexpr const char* kLogTag = "ORNAMENT";

// The hairstyle whose ornaments are offered; an unknown one falls back to the first.
int chosenHairstyle() {
    const int hairstyle = DataManager::getInstance()->getSelectTouFa();
    // Zero, a negative number or one past kDesignCount ends up as 1, so the ornament numbers
    // derived from the result start at 1.
    if (hairstyle >= 1 && hairstyle <= SheJiTouFaView::kDesignCount) return hairstyle;
    engine::Log::warning(kLogTag,
                         "no ornaments for hairstyle " + std::to_string(hairstyle) + "; offering 1's");
    return 1;
}

}  // namespace

ZhiZuoTouShiToolView* ZhiZuoTouShiToolView::create(Owner* owner) {
    return engine::createAutoreleased<ZhiZuoTouShiToolView>(owner);
}

void ZhiZuoTouShiToolView::onRun() {
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_BOTTOM, SCALE_FIT, true);
    addUINode(ui);
    if (getToolRoot() == nullptr) engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"tool\"");
    const int hairstyle = chosenHairstyle();
    // Hairstyle 3, for example, gets ornaments 5 and 6, with the pictures 3/2/ui5.png and
    // 3/2/ui6.png.
    setUpIcon(kFirstIconName, 2 * hairstyle - 1, kFirstIconDelaySeconds);
    setUpIcon(kSecondIconName, 2 * hairstyle, kSecondIconDelaySeconds);
}

void ZhiZuoTouShiToolView::setUpIcon(const char* name, int ornament, double delay) {
    engine::Node* root = getToolRoot();
    engine::Node* page = root != nullptr ? root->getChildByName(kPageName) : nullptr;
    engine::Node* icon = page != nullptr ? page->getChildByName(name) : nullptr;
    if (icon == nullptr) {
        engine::Log::warning(kLogTag, std::string(kUIFile) + " has no icon \"" + name + "\"");
        return;
    }
    // An icon that is not a sprite keeps its look but still gets the tag and the pop-in, so it can
    // be chosen all the same.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(icon))
        sprite->setTexture(kIconPrefix + std::to_string(ornament) + kPictureSuffix);
    icon->setTag(ornament);
    // Scale 0 keeps the icon out of sight during its delay. The sound follows the delay in the
    // sequence so that it starts together with the pop, which overshoots kIconScale a little
    // before settling on it.
    icon->setScale(0);
    icon->runAction(engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::CallFunc::create([] { SoundManager::getInstance()->onPlayEffect(kPopSound); }),
        engine::EaseBackOut::create(engine::ScaleTo::create(kIconPopSeconds, kIconScale)),
    }));
}

void ZhiZuoTouShiToolView::onToolClick(engine::Touch*) {
    engine::Node* icon = getClickNode();
    if (icon == nullptr) return;
    onInitTool();
    // The reset stops the pop-ins; an icon clicked early would leave the other one unpopped for good.
    forEachTool([](engine::Node*, engine::Node* tool) { tool->setScale(kIconScale); });
    onToolClickShake();
    // Must precede addTouShi(), which looks the ornament up by this stored number.
    DataManager::getInstance()->setSelectTouShi(icon->getTag());
    if (owner_ != nullptr) {
        owner_->addTouShi();
    } else {
        engine::Log::warning(kLogTag, "ornament bar without an ornament making screen to start it");
    }
}
