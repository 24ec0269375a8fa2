#include "game/framework/tray_slide.h"

#include "engine/action/ease_curve.h"
#include "engine/action/hide.h"
#include "engine/action/move_to.h"
#include "engine/action/sequence.h"
#include "engine/scene/node.h"

namespace {

engine::Vec2 offWindow(const engine::Vec2& home) {
    return engine::Vec2(-home.x, home.y);
}

}  // namespace

void TraySlide::slideIn(engine::Node* tray, const engine::Vec2& home) {
    if (tray == nullptr) return;
    tray->stopAllActions();
    tray->setVisible(true);
    tray->setPositionX(offWindow(home).x);
    tray->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, home)));
}

void TraySlide::slideOut(engine::Node* tray, const engine::Vec2& home) {
    if (tray == nullptr) return;
    tray->stopAllActions();
    tray->runAction(engine::Sequence::create({
        engine::EaseBackIn::create(engine::MoveTo::create(kSlideSeconds, offWindow(home))),
        engine::Hide::create(),
    }));
}
