/*
 * Builds a button that animates itself through endless actions and opens the more-apps panel on a
 * tap. onRun loads the file and addAction dresses the sprite with a changing icon and a circling
 * sparkle, then asks hasBubble() whether the bubble and the entrance follow. A subclass can
 * therefore load another file and reuse addAction. The icon counter is static, so all buttons
 * alive at the same time advance the same number.
 */
#include "game/services/more_games_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_to.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/reader_manager.h"
#include "game/services/add_more_view.h"
#include "game/services/app_view.h"

// With two buttons alive, the first tick shows picture 2 on one and the next tick picture 3 on the
// other, so each may skip numbers.
int MoreGamesView::moreGamesIconIndex = 1;

namespace {

// For example, 3 gives "moregames/3.png".
std::string iconPicture(int n) {
    return MoreGamesView::kIconFolder + std::to_string(n) + ".png";
}

}  // namespace

MoreGamesView* MoreGamesView::create() {
    return engine::createAutoreleased<MoreGamesView>();
}

void MoreGamesView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio680_1024(kButtonFile, ALIGN_BOTTOM_LEFT, SCALE_WIDTH);
    addUINode(ui);
    addAction();
}

engine::Node* MoreGamesView::button() const {
    return getUINode() != nullptr ? getUINode()->getChildByName(kButtonName) : nullptr;
}

// Meant to run once per loaded file: each call adds another icon, another sparkle and another set
// of endless actions.
void MoreGamesView::addAction() {
    auto* moregames = dynamic_cast<engine::Sprite*>(button());
    if (moregames == nullptr) {
        engine::Log::warning("MOREGAMES", std::string("no sprite \"") + kButtonName + "\" to dress");
        return;
    }
    moregames->setTexture(kButtonPicture);
    // The size is in the button's own space, where its children are placed, so the button's scale
    // does not have to be worked in.
    const engine::Size size = moregames->getContentSize();
    if (engine::Sprite* icon = engine::Sprite::create(iconPicture(1))) {
        icon->setName("icon");
        icon->setPosition(size.width / 2, size.height / 2);
        icon->setTag(kIconTag);
        icon->setScale(kIconScale);
        // The negative order draws the icon behind the button's picture, which frames it.
        moregames->addChild(icon, -1);
    }
    moregames->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::DelayTime::create(kIconSeconds),
        engine::CallFunc::create([moregames] {
            // Runs from 1 to kIconCount: 6 becomes 7, and 7 goes back to 1. The number advances
            // even when this button has no icon to change.
            moreGamesIconIndex = moreGamesIconIndex >= kIconCount ? 1 : moreGamesIconIndex + 1;
            if (auto* icon = dynamic_cast<engine::Sprite*>(moregames->getChildByTag(kIconTag))) {
                icon->setTexture(iconPicture(moreGamesIconIndex));
            }
        }),
    })));
    if (engine::ParticleSystem* sparkle = engine::ParticleSystem::create(kParticle)) {
        sparkle->setPosition(0, 0);
        moregames->addChild(sparkle);
        // One round takes 4 s and ends at (0, 0), where the sparkle was placed, so the loop
        // repeats without a jump.
        sparkle->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::MoveTo::create(kSparkleSideSeconds, engine::Vec2(size.width, 0)),
            engine::MoveTo::create(kSparkleSideSeconds, engine::Vec2(size.width, size.height)),
            engine::MoveTo::create(kSparkleSideSeconds, engine::Vec2(0, size.height)),
            engine::MoveTo::create(kSparkleSideSeconds, engine::Vec2(0, 0)),
        })));
    }
    if (hasBubble()) addBubbleAndEntrance(moregames);
}

// The bubble is a child of the button, so it is hidden and slides along with it; its order of -10
// puts it behind the icon at -1.
void MoreGamesView::addBubbleAndEntrance(engine::Node* moregames) {
    const engine::Size size = moregames->getContentSize();
    AddMoreView* bubble = AddMoreView::create();
    bubble->setPosition(size.width / 2, size.height / 2);
    bubble->setName(kBubbleName);
    moregames->addChild(bubble, kBubbleZOrder);
    moregames->setVisible(false);
    // Remembered now because the callback below overwrites x, and the slide has to end here.
    const engine::Vec2 home = moregames->getPosition();
    moregames->runAction(engine::Sequence::create({
        engine::DelayTime::create(kEntranceWaitSeconds),
        engine::CallFunc::create([moregames] {
            moregames->setVisible(true);
            const engine::Node* parent = moregames->getParent();
            const float worldX = parent->convertToWorldSpace(moregames->getPosition()).x;
            // Beyond the window's left edge, from where it slides back.
            moregames->setPositionX(-worldX - moregames->getContentSize().width * moregames->getScaleX());
        }),
        engine::MoveTo::create(kEntranceSlideSeconds, home),
        engine::CallFunc::create([bubble] { bubble->play_anim(); }),
    }));
}

bool MoreGamesView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Node* moregames = button();
    if (!getIsClickNode(moregames, touch->getLocation())) return false;
    setClickNode(moregames);
    return true;
}

void MoreGamesView::onTouchEnded(engine::Touch*, engine::Event*) {
    if (getClickNode() == nullptr) return;
    // Cleared before the panel opens, so each opening needs a new touch begun on the button.
    setClickNode(nullptr);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->addChild(AppView::create());
}
