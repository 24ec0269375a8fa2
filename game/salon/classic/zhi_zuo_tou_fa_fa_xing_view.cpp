/*
 * Shows the finished hairstyle as a card that plays one animation of about four seconds: 0.5 to
 * grow, 3 to stay and 0.5 to settle. onRun has to add the UI and set the picture before addAction,
 * which looks the card up in that UI. The dimming layer goes only when the whole sequence has run.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_fa_xing_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/move_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/spawn.h"
#include "engine/scene/sprite.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/salon/classic/hair_making_tools.h"

namespace {

constexpr const char* kUIFile = "2_toufa_faxing.csb";
constexpr const char* kCardPicturePrefix = "2/2/faxing_ui";
constexpr const char* kPictureSuffix = ".png";
constexpr const char* kPopSound = "doudou.mp3";

}  // namespace

ZhiZuoTouFaFaXingView* ZhiZuoTouFaFaXingView::create(int style) {
    return engine::createAutoreleased<ZhiZuoTouFaFaXingView>(style);
}

void ZhiZuoTouFaFaXingView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_BOTTOM_RIGHT, SCALE_FIT, true);
    addUINode(ui);
    // Style 3 gives "2/2/faxing_ui3.png". If the node is missing or is no sprite, no picture is
    // set.
    if (auto* card = dynamic_cast<engine::Sprite*>(HairMakingTools::findChild(ui, kCardName, kUIFile)))
        card->setTexture(kCardPicturePrefix + std::to_string(style_) + kPictureSuffix);
    addAction();
}

void ZhiZuoTouFaFaXingView::addAction() {
    engine::Node* card = getUIChild(kCardName);
    if (card == nullptr) return;
    // Read before the x is overwritten below, since this is where the card must settle. The y
    // stays the same throughout, so the card travels sideways only.
    const engine::Vec2 place = card->getPosition();
    card->setScale(0);
    card->setPositionX(kStartX);
    SoundManager::getInstance()->onPlayEffect(kPopSound);
    // The move and the shrink run together; the callback comes after both, so the screen stays
    // dimmed until the card rests.
    card->runAction(engine::Sequence::create({
        engine::EaseBackOut::create(engine::ScaleTo::create(kGrowSeconds, kBigScale)),
        engine::DelayTime::create(kStaySeconds),
        engine::Spawn::create({
            engine::MoveTo::create(kSettleSeconds, place),
            engine::ScaleTo::create(kSettleSeconds, 1),
        }),
        engine::CallFunc::create([this] { removeChildByName(kGrayLayerName); }),
    }));
}
