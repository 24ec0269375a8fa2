/*
 * Runs the hair-care tools as drags: the press looks the tool up in a table, a move works out
 * where the tip of the drag picture is and lets the tool work there, and the release ends what the
 * press began. The view keeps no progress of its own; it reads and writes the opacity (for debris
 * also the visibility) of the nodes that `part` gets from the owner. So kWaiting, kDone, kLeaving
 * and kGone act as states that decide which tool can work on a piece next: foam waits for rinsing,
 * wet drops for the dryer, shown tangles for the comb.
 */
#include "game/salon/new/hair_care/new_hu_li_tou_fa_tool_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/fade_to.h"
#include "engine/action/jump_to.h"
#include "engine/action/move_by.h"
#include "engine/action/place.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/spawn.h"
#include "engine/event/touch.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/framework/draw_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sound_manager.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kTweezersOpen = "n_huli/sy/niezi1.png";
constexpr const char* kTweezersHolding = "n_huli/sy/niezi2.png";
constexpr const char* kShowerPicture = "n_huli/sy/huasa.png";
constexpr const char* kHandPicture = "n_huli/sy/shou.png";
constexpr const char* kDryerPicture = "n_huli/sy/chuifenji.png";
constexpr const char* kCombPicture = "n_huli/sy/shuzi.png";
// The brush picture the foams name; nothing is ever painted into it.
constexpr const char* kFoamBrushPicture = "n_huli/sy/xifashui0.png";
constexpr const char* kShowerParticle = "pentou.plist";
constexpr const char* kDryerParticle = "chuifengji.plist";
constexpr const char* kFoamParticle = "paopao.plist";
constexpr const char* kShowerSound = "pentou.mp3";
constexpr const char* kDryerSound = "chuifengji.mp3";
constexpr const char* kFoamSound = "doudou.mp3";
constexpr const char* kDryerPuffSound = "shua.mp3";

// Where the extras sit on the drag picture, as fractions of its size from its lower left.
constexpr engine::Vec2 kShowerParticleAt(0.49f, 0.79f);
constexpr engine::Vec2 kDryerParticleAt(0.08f, 0.38f);
constexpr int kBehindZOrder = -1;

// A sprite showing the node's picture; null when the node is no sprite.
engine::Sprite* copyPicture(engine::Node* node) {
    auto* picture = dynamic_cast<engine::Sprite*>(node);
    // The copy takes over the texture and nothing else, not the node's position, scale or opacity.
    return picture != nullptr ? engine::Sprite::createWithTexture(picture->getTexture()) : nullptr;
}

}  // namespace

/// One care tool: its drag picture (empty: a copy of the tool), its tip and what it does.
struct NewHuLiTouFaToolView::CareTool {
    const char* name;
    const char* picture;
    float kx;  ///< the tip lies kx of the picture's scaled width left of the finger
    float ky;  ///< and ky of its scaled height above it
    // Runs once, when the drag picture exists; null when the tool needs no set-up.
    void (NewHuLiTouFaToolView::*begin)(engine::Touch*, engine::Sprite*);
    // Runs with the tip's position on a move; must not be null, as onToolDropMoved calls it
    // without a check.
    void (NewHuLiTouFaToolView::*move)(const engine::Vec2&);
    // Runs on release, before onDropEnd; null when there is nothing to end.
    void (NewHuLiTouFaToolView::*end)();
};

const NewHuLiTouFaToolView::CareTool* NewHuLiTouFaToolView::findTool(const std::string& name) {
    using T = NewHuLiTouFaToolView;
    // The rows are static, so the pointer findTool returns stays valid after the call. A new row
    // needs the name of its node in the bar and a move handler.
    static const CareTool kTools[] = {
        {kTweezersName, kTweezersOpen, 0.8f, 0.8f, &T::beginTweezers, &T::pick, &T::endTweezers},
        {kScannerName, "", 0.8f, 0.3f, nullptr, &T::scan, nullptr},
        {kShowerName, kShowerPicture, 0.31f, 0.59f, &T::beginShower, &T::wet, &T::endLoop},
        {kShampooName, kHandPicture, 0.3f, 0.3f, nullptr, &T::shampoo, &T::endFoam},
        {kShampooShowerName, kShowerPicture, 0.31f, 0.59f, &T::beginFoamShower, &T::rinseShampoo,
         &T::endFoamShower},
        {kConditionerName, kHandPicture, 0.3f, 0.3f, nullptr, &T::condition, &T::endFoam},
        {kConditionerShowerName, kShowerPicture, 0.31f, 0.59f, &T::beginFoamShower, &T::rinseConditioner,
         &T::endFoamShower},
        {kDryerName, kDryerPicture, 0.72f, 0.18f, &T::beginDryer, &T::dry, &T::endLoop},
        {kCombName, kCombPicture, 0.3f, 0.3f, nullptr, &T::comb, nullptr},
    };
    for (const CareTool& tool : kTools) {
        if (name == tool.name) return &tool;
    }
    return nullptr;
}

NewHuLiTouFaToolView* NewHuLiTouFaToolView::create(Owner* owner) {
    return engine::createAutoreleased<NewHuLiTouFaToolView>(owner);
}

NewHuLiTouFaToolView::~NewHuLiTouFaToolView() = default;

void NewHuLiTouFaToolView::onRun() {
    setCurrentPage(1);
    setLastPage(1);
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        kUIFile, ALIGN_BOTTOM, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
    setMaxPage(kPageCount);
    onInitPage(false);
}

void NewHuLiTouFaToolView::onExit() {
    // A drag cut short by leaving the screen must not leave its sound looping.
    loop_.stop();
    DrawManager::getInstance()->onClearDrawImage(kFoamBrushPicture);
    MoveToolView::onExit();
}

engine::Node* NewHuLiTouFaToolView::part(HairCarePart which) const {
    return owner_ != nullptr ? owner_->getPart(which) : nullptr;
}

// The row is looked up anew from the drop node on moves and on release, which is why
// onToolDropBegan has to set that node.
const NewHuLiTouFaToolView::CareTool* NewHuLiTouFaToolView::draggedTool() const {
    engine::Node* tool = getDropNode();
    return tool != nullptr ? findTool(tool->getName()) : nullptr;
}

// Drags ---------------------------------------------------------------------------------------------------

bool NewHuLiTouFaToolView::onToolDropBegan(engine::Touch* touch) {
    engine::Node* node = getClickNode();
    const CareTool* tool = node != nullptr ? findTool(node->getName()) : nullptr;
    // Refusing the drag without an owner is what lets the handlers below use `owner_` unchecked.
    if (tool == nullptr || owner_ == nullptr) return false;
    setDropNode(node);
    onDropBegin(touch, tool->picture, false, 0, kDragScale, false);
    // Comes after onDropBegin because the set-up works on the picture being dragged; with no
    // picture it is skipped.
    if (tool->begin != nullptr && getDropingView() != nullptr) (this->*tool->begin)(touch, getDropingView());
    return true;
}

void NewHuLiTouFaToolView::onToolDropMoved(engine::Touch* touch) {
    const CareTool* tool = draggedTool();
    engine::Sprite* copy = getDropingView();
    // A hidden copy stops the work: scan hides it when it opens the close-up, so the rest of that
    // drag does nothing and the close-up is not opened again.
    if (tool == nullptr || copy == nullptr || !copy->isVisible()) return;
    const engine::Size size = copy->getContentSize();
    const engine::Vec2 finger = touch->getLocation();
    // The work happens up and to the left of the finger. With the shower's 0.31 and 0.59 on a
    // picture of 200 by 300 at scale 1, a finger at (500, 300) gives a tip at (438, 477).
    const engine::Vec2 tip(finger.x - tool->kx * size.width * copy->getScaleX(),
                           finger.y + tool->ky * size.height * copy->getScaleY());
    (this->*tool->move)(tip);
    onDropMove(touch);
}

void NewHuLiTouFaToolView::onToolDropEnded(engine::Touch* touch) {
    const CareTool* tool = draggedTool();
    if (tool == nullptr) return;
    if (tool->end != nullptr) (this->*tool->end)();
    onDropEnd(touch);
}

void NewHuLiTouFaToolView::beginTweezers(engine::Touch*, engine::Sprite*) {
    owner_->addPanZi();
    if (engine::Node* debris = part(HairCarePart::Debris)) {
        for (engine::Node* piece : debris->getChildren()) {
            // Debris already in the tray gets no guide, because deposit has hidden its piece.
            if (piece->getName() == kDebrisName && piece->isVisible())
                HeadManager::getInstance()->addGuideHead(piece);
        }
    }
}

void NewHuLiTouFaToolView::beginShower(engine::Touch*, engine::Sprite* picture) {
    addParticle(picture, kShowerParticle, pointOn(picture, kShowerParticleAt), kBehindZOrder);
    loop_.start(kShowerSound);
}

void NewHuLiTouFaToolView::beginFoamShower(engine::Touch* touch, engine::Sprite* picture) {
    beginShower(touch, picture);
    // Opens the stroke that endFoamShower closes with onDrawEnd.
    DrawManager::getInstance()->onDrawBegan(touch->getLocation());
}

void NewHuLiTouFaToolView::beginDryer(engine::Touch*, engine::Sprite* picture) {
    addParticle(picture, kDryerParticle, pointOn(picture, kDryerParticleAt), kBehindZOrder,
                kDryerParticleDegrees);
    loop_.start(kDryerSound);
}

// Work at the tip -----------------------------------------------------------------------------------------

void NewHuLiTouFaToolView::pick(const engine::Vec2& tip) {
    engine::Sprite* copy = getDropingView();
    // A child on the tweezers' picture means debris is held; until it is dropped in the tray no
    // other piece is picked up.
    if (!copy->getChildren().empty()) {
        if (getIsClickNode(part(HairCarePart::Tray), tip)) deposit();
        return;
    }
    engine::Node* debris = part(HairCarePart::Debris);
    if (debris == nullptr) return;
    // The loop does not stop at the first hit, so overlapping pieces under the tip are lifted
    // together.
    for (engine::Node* piece : debris->getChildren()) {
        if (piece->getName() != kDebrisName || !getIsClickNode(piece, tip)) continue;
        copy->setTexture(kTweezersHolding);
        // Still visible but at kGone is what marks a piece as held: deposit looks for that pair to
        // finish the piece, endTweezers to put it back.
        piece->setOpacity(kGone);
        if (engine::Node* shadow = getYingZi(piece)) shadow->setOpacity(kGone);
        HeadManager::getInstance()->removeGuideHead(piece);
        if (engine::Sprite* held = copyPicture(piece)) {
            // The upper left corner of the drag picture, on the side where the tip lies.
            held->setPosition(0, copy->getContentSize().height);
            copy->addChild(held, kBehindZOrder);
        }
    }
}

void NewHuLiTouFaToolView::deposit() {
    engine::Sprite* copy = getDropingView();
    engine::Node* tray = part(HairCarePart::Tray);
    engine::Node* debris = part(HairCarePart::Debris);
    // Emptying the tweezers lets the next move look for debris again, since pick takes a child for
    // a held piece.
    copy->removeAllChildren();
    if (tray == nullptr || debris == nullptr) return;
    for (engine::Node* piece : debris->getChildren()) {
        if (piece->getName() != kDebrisName || !piece->isVisible() || piece->getOpacity() != kGone) continue;
        copy->setTexture(kTweezersOpen);
        // Hiding the piece ends its held state, so endTweezers does not return it to the hair.
        piece->setVisible(false);
        engine::Sprite* kept = copyPicture(piece);
        if (kept == nullptr) continue;
        const engine::Vec2 centre = centreOf(tray);
        kept->setPosition(centre);
        tray->addChild(kept);
        // Start and goal are the same point, so the copy hops once in place.
        kept->runAction(engine::JumpTo::create(kHopSeconds, centre, kHopHeight, 1));
    }
}

void NewHuLiTouFaToolView::scan(const engine::Vec2& tip) {
    if (!getIsClickNode(part(HairCarePart::Face), tip)) return;
    getDropingView()->setVisible(false);
    owner_->addShiZi();
}

// Moves a layer one step towards kDone and returns the opacity reached, from which the callers set
// the layers that change with it. The sum is made in an int because a byte would wrap: 250 plus 10
// is 260, which would become 4. Callers skip a layer already at kDone, so holding the tool there
// does not repeat the sparkle.
int NewHuLiTouFaToolView::raiseLayer(engine::Node* layer) {
    const int opacity = layer->getOpacity() + kLayerStep;
    if (opacity < kDone) {
        layer->setOpacity(static_cast<std::uint8_t>(opacity));
    } else {
        layer->setOpacity(kDone);
        EffectManager::getInstance()->addDressUpPar(layer);
    }
    return layer->getOpacity();
}

void NewHuLiTouFaToolView::wet(const engine::Vec2& tip) {
    engine::Node* wetHair = part(HairCarePart::WetHair);
    if (getIsClickNode(wetHair, tip) && wetHair->getOpacity() != kDone) {
        const int wetness = raiseLayer(wetHair);
        // The dirt fades as the wet hair gains: the two opacities add up to kDone, so the dirt is
        // at 0 when the wet hair is complete.
        if (engine::Node* dirt = part(HairCarePart::DirtyHair))
            dirt->setOpacity(static_cast<std::uint8_t>(kDone - wetness));
    }
    engine::Node* drops = part(HairCarePart::Drops);
    if (drops == nullptr) return;
    for (engine::Node* drop : drops->getChildren()) {
        // Only a waiting drop answers, so passing over a wet one again does not give it a second
        // drip.
        if (drop->getOpacity() != kWaiting || !getIsClickNode(drop, tip)) continue;
        drop->setOpacity(kDone);
        drop->setScale(kWetDropScale);
        // About one wetted drop in kDripChance gets a running drip; the others just show.
        if (randomInt() % kDripChance != 0) continue;
        engine::Sprite* drip = copyPicture(drop);
        if (drip == nullptr) continue;
        const engine::Vec2 centre = centreOf(drop);
        drip->setPosition(centre);
        drop->addChild(drip);
        // Place returns the drip to its start after each fall; MoveBy alone would carry it further
        // down every round. It goes on until blowAway removes the drop's children.
        drip->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::MoveBy::create(kDripSeconds, engine::Vec2(0, -kSlideDown)),
            engine::Place::create(centre),
        })));
    }
}

void NewHuLiTouFaToolView::shampoo(const engine::Vec2& tip) {
    foam(part(HairCarePart::Shampoo), tip);
}

void NewHuLiTouFaToolView::rinseShampoo(const engine::Vec2& tip) {
    rinse(part(HairCarePart::Shampoo), tip);
}

void NewHuLiTouFaToolView::condition(const engine::Vec2& tip) {
    foam(part(HairCarePart::Conditioner), tip);
}

void NewHuLiTouFaToolView::rinseConditioner(const engine::Vec2& tip) {
    rinse(part(HairCarePart::Conditioner), tip);
}

void NewHuLiTouFaToolView::foam(engine::Node* blobs, const engine::Vec2& tip) {
    // While the owner is waiting no blob is foamed; rinse keeps to the same rule.
    if (blobs == nullptr || owner_->getIsWaiting()) return;
    for (engine::Node* blob : blobs->getChildren()) {
        if (blob->getOpacity() != kWaiting || !getIsClickNode(blob, tip)) continue;
        SoundManager::getInstance()->onPlayEffect(kFoamSound);
        // Set before the blob has grown, so further moves over it do not restart the sound and the
        // growth.
        blob->setOpacity(kDone);
        blob->setScale(0);
        // The blob swells from nothing a little past full size and settles at scale 1.
        blob->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kFoamSeconds, 1)));
        if (randomInt() % kFoamParticleChance == 0) {
            if (engine::ParticleSystem* bubbles = engine::ParticleSystem::create(kFoamParticle)) {
                bubbles->setPosition(centreOf(blob));
                blob->addChild(bubbles);
            }
        }
    }
}

void NewHuLiTouFaToolView::rinse(engine::Node* blobs, const engine::Vec2& tip) {
    if (blobs == nullptr || owner_->getIsWaiting()) return;
    for (engine::Node* blob : blobs->getChildren()) {
        if (blob->getOpacity() != kDone || !getIsClickNode(blob, tip)) continue;
        // Read before the slide begins, because Place needs the spot to bring the blob back to.
        const engine::Vec2 home = blob->getPosition();
        blob->removeAllChildren();
        // rinse accepts only kDone, so a blob with this value does not start a second slide, which
        // would take a point halfway down as its home.
        blob->setOpacity(kLeaving);
        // After the slide the blob stays at kRinsed for kRinsedSeconds. It goes home before it
        // turns kWaiting, so new foam appears in the right place.
        blob->runAction(engine::Sequence::create({
            engine::Spawn::create({
                engine::FadeTo::create(kSlideSeconds, kRinsed),
                engine::MoveBy::create(kSlideSeconds, engine::Vec2(0, -kSlideDown)),
            }),
            engine::DelayTime::create(kRinsedSeconds),
            engine::Place::create(home),
            engine::CallFunc::create([blob] { blob->setOpacity(kWaiting); }),
        }));
    }
}

void NewHuLiTouFaToolView::dry(const engine::Vec2& tip) {
    engine::Node* shinyHair = part(HairCarePart::ShinyHair);
    if (getIsClickNode(shinyHair, tip) && shinyHair->getOpacity() != kDone) {
        // One value drives three layers: the shine and the tangles rise together while the wet
        // hair fades. At a dryness of 100 the tangles get 100 and the wet hair kDone - 100.
        const int dryness = raiseLayer(shinyHair);
        if (engine::Node* tangles = part(HairCarePart::Tangles))
            tangles->setOpacity(static_cast<std::uint8_t>(dryness));
        if (engine::Node* wetHair = part(HairCarePart::WetHair))
            wetHair->setOpacity(static_cast<std::uint8_t>(kDone - dryness));
        // Sounds with each step that raises the shine, so it falls silent once the hair is dry
        // even if the dryer stays on it.
        onPlayEffect(kDryerPuffSound);
    }
    engine::Node* drops = part(HairCarePart::Drops);
    if (drops == nullptr) return;
    for (engine::Node* drop : drops->getChildren()) {
        // These are the drops that wet has set to kDone; blowAway sets them to kGone, so the next
        // move passes them by.
        if (drop->getOpacity() == kDone && getIsClickNode(drop, tip)) blowAway(drop);
    }
}

void NewHuLiTouFaToolView::blowAway(engine::Node* drop) {
    // Takes off the drip that wet may have added, so it does not go on falling from a drop that is
    // gone.
    drop->removeAllChildren();
    drop->setOpacity(kGone);
    // The copy flies over the hair, on the node the drops' group lies on.
    engine::Node* ui =
        part(HairCarePart::Drops) != nullptr ? part(HairCarePart::Drops)->getParent() : nullptr;
    if (ui != nullptr) blowAwayCopy(drop, ui);
}

void NewHuLiTouFaToolView::comb(const engine::Vec2& tip) {
    engine::Node* tangles = part(HairCarePart::Tangles);
    if (tangles == nullptr) return;
    for (engine::Node* tangle : tangles->getChildren()) {
        if (tangle->getOpacity() != kDone || !getIsClickNode(tangle, tip)) continue;
        // Having left kDone, the tangle is not moved again by the next stroke. Unlike a rinsed
        // blob it is not put back in place afterwards.
        tangle->setOpacity(kLeaving);
        tangle->runAction(engine::Spawn::create({
            engine::FadeTo::create(kSlideSeconds, kGone),
            engine::MoveBy::create(kSlideSeconds, engine::Vec2(0, -kSlideDown)),
        }));
    }
}

// Releases ------------------------------------------------------------------------------------------------

void NewHuLiTouFaToolView::endTweezers() {
    HeadManager::getInstance()->removeGuideHead();
    owner_->removePanZi();
    engine::Node* debris = part(HairCarePart::Debris);
    if (debris == nullptr) return;
    // Debris held but not put in the tray goes back into the hair.
    for (engine::Node* piece : debris->getChildren()) {
        if (piece->getName() != kDebrisName || !piece->isVisible() || piece->getOpacity() != kGone) continue;
        // The piece itself never moved, as pick lifts only a copy, so restoring its opacity and
        // its shadow's is enough.
        piece->setOpacity(kDone);
        if (engine::Node* shadow = getYingZi(piece)) shadow->setOpacity(kDone);
    }
}

void NewHuLiTouFaToolView::endFoam() {
    // Both foam hands report the end of their stroke to the owner here; the rinsing showers end in
    // endFoamShower without that report.
    owner_->addBiao();
    DrawManager::getInstance()->onDrawEnd();
}

void NewHuLiTouFaToolView::endFoamShower() {
    DrawManager::getInstance()->onDrawEnd();
    loop_.stop();
}

void NewHuLiTouFaToolView::endLoop() {
    // The shower and the dryer start their loop on the press, so without this it would play on
    // after the release.
    loop_.stop();
}
