/*
 * Shows the card album, turning won cards face up and letting the player zoom one at a time. A tap
 * is split in two: onTouchBegan picks the node and onTouchEnded acts on it. The click node holds
 * the chosen card from the first tap until it is back in place, and the presence and opacity of
 * the zoomed copy tell whether a card is at rest, zoomed or returning. The delayed step at the end
 * of zoomOut resets that state for the next tap.
 */
#include "game/progress/collection_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/spawn.h"
#include "engine/app/director.h"
#include "engine/base/random.h"
#include "engine/event/touch.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/collection_manager.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "collect/collection.csb";
constexpr const char* kBackPicture = "collect/card_0.png";
constexpr const char* kBackdropPicture = "hui.png";
constexpr const char* kSparkle = "collect/kapian.plist";
constexpr const char* kTapSound = "click_btn.mp3";
constexpr const char* kCloseName = "close";
// At most this many won cards sparkle.
constexpr int kSparkles = 2;

std::string cardPicture(int id) {
    return "collect/card_" + std::to_string(id) + ".png";
}

bool isOpenCard(const engine::Node* node) {
    // The name is compared first, so the tag of another kind of node is not looked up as a card
    // number.
    return node->getName() == CollectionView::kCardName &&
           CollectionManager::getInstance()->getCollect(node->getTag()).open;
}

}  // namespace

CollectionView* CollectionView::create() {
    return engine::createAutoreleased<CollectionView>();
}

void CollectionView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_CENTER, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
    showCards();
}

void CollectionView::showCards() {
    if (getUINode() == nullptr) return;
    std::vector<engine::Node*> openCards;
    for (engine::Node* child : getUINode()->getChildren()) {
        if (child->getName() != kCardName) continue;
        auto* card = dynamic_cast<engine::Sprite*>(child);
        const bool open = isOpenCard(child);
        // A card that is not won gets the common back picture. The tag doubles as the picture
        // number, so tag 7 gives collect/card_7.png.
        if (card != nullptr) card->setTexture(open ? cardPicture(child->getTag()) : kBackPicture);
        if (open) openCards.push_back(child);
    }
    addSparkles(openCards);
}

void CollectionView::addSparkles(const std::vector<engine::Node*>& openCards) {
    std::vector<engine::Node*> picks = openCards;
    if (openCards.size() > static_cast<std::size_t>(kSparkles)) {
        picks.clear();
        // Two random picks, which may be the same card.
        for (int i = 0; i < kSparkles; ++i)
            picks.push_back(openCards[static_cast<std::size_t>(engine::Random::getInstance().nextInt()) %
                                      openCards.size()]);
    }
    for (engine::Node* card : picks) {
        engine::ParticleSystem* sparkle = engine::ParticleSystem::create(kSparkle);
        if (sparkle == nullptr) continue;
        const engine::Size& size = card->getContentSize();
        // Half the content size is the card's centre in its own space, so a 200 by 300 card gets
        // its sparkle at (100, 150).
        sparkle->setPosition(size.width / 2, size.height / 2);
        card->addChild(sparkle);
    }
}

bool CollectionView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Node* ui = getUINode();
    engine::Node* held = getClickNode();
    // While a copy is on show, the held card must survive this touch, because zoomOut needs it to
    // know where to return. Leaving here, ahead of the close button test, also makes a tap
    // anywhere send the card back.
    if (held != nullptr && held->getName() == kCardName && ui != nullptr &&
        ui->getChildByName(kZoomedName) != nullptr)
        return true;
    setClickNode(nullptr);
    // During closing the touch is swallowed with nothing held, so its release has no effect.
    if (getIsClose() || ui == nullptr) return true;
    const engine::Vec2 at = touch->getLocation();
    if (engine::Node* close = ui->getChildByName(kCloseName); getIsClickNode(close, at)) {
        setClickNode(close);
        return true;
    }
    for (engine::Node* child : ui->getChildren()) {
        // Cards that are not won are passed over and give neither sound nor zoom.
        if (child->getName() == kCardName && getIsClickNode(child, at) && isOpenCard(child)) {
            setClickNode(child);
            SoundManager::getInstance()->onPlayEffect(kTapSound);
            break;
        }
    }
    return true;
}

void CollectionView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* node = getClickNode();
    engine::Node* ui = getUINode();
    if (node == nullptr || ui == nullptr) return;
    if (node->getName() == kCloseName) {
        UiLayer::getInstance()->removeSUINode(this, ADD_UI_WHOLE, nullptr);
        return;
    }
    engine::Node* zoomed = ui->getChildByName(kZoomedName);
    // No copy means the card is at rest and is to be zoomed. A copy at the returning opacity is
    // already on its way back, and ignoring the release then avoids a second return and a second
    // delayed cleanup.
    if (zoomed == nullptr) {
        zoomIn(node);
    } else if (zoomed->getOpacity() != kReturningOpacity) {
        zoomOut(node, zoomed);
    }
}

// Expects the UI node to exist, which onTouchEnded has checked. The backdrop is added before the
// copy, so the copy is drawn over it.
void CollectionView::zoomIn(engine::Node* card) {
    engine::Node* ui = getUINode();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* backdrop = engine::Sprite::create(kBackdropPicture)) {
        backdrop->setName(kBackdropName);
        backdrop->setPosition(ScreenMetrics::kDesignWidth / 2, ScreenMetrics::kDesignHeight / 2);
        const engine::Size& size = backdrop->getContentSize();
        if (size.width > 0 && size.height > 0 && ui->getScaleX() != 0 && ui->getScaleY() != 0) {
            // Large enough to cover the window from inside the scaled album.
            backdrop->setScaleX(2 * window.width / size.width * ui->getScaleX());
            backdrop->setScaleY(2 * window.height / size.height * ui->getScaleY());
        }
        ui->addChild(backdrop);
    }
    // The original stays in the album, hidden, and keeps the position and scale that zoomOut
    // reads.
    card->setVisible(false);
    auto* face = dynamic_cast<engine::Sprite*>(card);
    engine::Sprite* copy = face != nullptr ? engine::Sprite::createWithTexture(face->getTexture()) : nullptr;
    if (copy == nullptr) return;
    copy->setName(kZoomedName);
    // Starting with the card's own position and scale makes the copy seem to lift off the album.
    copy->setPosition(card->getPosition());
    copy->setScaleX(card->getScaleX());
    copy->setScaleY(card->getScaleY());
    ui->addChild(copy);
    copy->runAction(engine::Spawn::create({
        engine::MoveTo::create(kZoomSeconds, engine::Vec2(kZoomX, kZoomY)),
        engine::ScaleTo::create(kZoomSeconds, kZoomScale),
    }));
}

void CollectionView::zoomOut(engine::Node* card, engine::Node* zoomed) {
    // An opacity of 254 out of 255 is hardly visible but marks the copy as returning, which
    // onTouchEnded tests.
    zoomed->setOpacity(kReturningOpacity);
    // The tap may come before the zoom has finished; its remaining movement would pull against the
    // way back.
    zoomed->stopAllActions();
    zoomed->runAction(engine::Spawn::create({
        engine::MoveTo::create(kZoomSeconds, card->getPosition()),
        engine::ScaleTo::create(kZoomSeconds, card->getScaleX(), card->getScaleY()),
    }));
    // The callback keeps its own reference, so the card stays alive until the delay has passed.
    engine::RefPtr<engine::Node> heldCard(card);
    // Runs on the view, not on the copy, since the callback removes the copy. The delay matches
    // the return movement, so the original reappears just as the copy reaches it.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kZoomSeconds),
        engine::CallFunc::create([this, heldCard] {
            heldCard->setVisible(true);
            // Ends the hold on the card, so the next touch is tested against the album again.
            setClickNode(nullptr);
            if (getUINode() == nullptr) return;
            getUINode()->removeChildByName(kZoomedName);
            getUINode()->removeChildByName(kBackdropName);
        }),
    }));
}
