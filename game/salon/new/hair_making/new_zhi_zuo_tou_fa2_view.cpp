/*
 * Runs hairstyle 2 on the shared parent and adds what its last step needs: addFaKa, called with
 * the number chosen in the clip panel, swaps the picture of one sprite inside the finished look.
 */
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa2_view.h"

#include <string>

#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/scene/sprite.h"
#include "game/framework/effect_manager.h"

NewZhiZuoTouFa2View* NewZhiZuoTouFa2View::create(NewZhiZuoTouFaParentView::Owner* screen) {
    return engine::createAutoreleased<NewZhiZuoTouFa2View>(screen);
}

void NewZhiZuoTouFa2View::onRun() {
    loadStyle();
    NewZhiZuoTouFaParentView::onRun();
}

void NewZhiZuoTouFa2View::onTiShiSuccess() {
    finishTiShi();
}

void NewZhiZuoTouFa2View::addFaKa(int clip) {
    engine::Node* finished = getWanCheng();
    // Null stands for a missing finished look, a missing child and a child that is not a sprite,
    // so one test below covers all three.
    auto* holder =
        dynamic_cast<engine::Sprite*>(finished != nullptr ? finished->getChildByName(kClipName) : nullptr);
    // Clip 3 gives "n_faxing/zhuangshi/toushi3.png".
    const std::string picture = kClipPrefix + std::to_string(clip) + ".png";
    // No sparkle for a clip that could not be put in.
    if (holder == nullptr || !engine::FileUtils::getInstance().isFileExist(picture)) {
        engine::Log::warning("NEWHAIRMAKING",
                             "clip " + std::to_string(clip) + " cannot be put in: " +
                                 (holder == nullptr ? "no sprite \"faka\"" : "no " + picture));
        return;
    }
    holder->setTexture(picture);
    EffectManager::getInstance()->addDressUpPar(holder);
}
