/*
 * Turns drags of the styling tools into work on one hairstyle. The style's step selects a tool by
 * node name and flies it in; when that node is touched, the same name finds a row of handlers that
 * drive the drag: one at the start, one per move with the working point, one on release. The
 * handlers keep no progress themselves. They change the style's nodes and call its hooks, which
 * can lead back here with the next step. A hidden drag picture marks the tool as placed, and the
 * remaining moves of that drag are then ignored.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_tool_view.h"

#include "engine/event/touch.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/framework/effect_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/reader_manager.h"
#include "game/salon/classic/hair_making_tools.h"

namespace {

constexpr const char* kUIFile = "2_toufa_ui.csb";
constexpr const char* kSprayParticle = "penshui.plist";
constexpr const char* kIronSound = "pengwu.mp3";
constexpr const char* kSpraySound = "pentou.mp3";

// Where the spray's particle sits on its drag picture, as fractions of its size.
constexpr engine::Vec2 kSprayParticleAt(0.05f, 0.96f);
constexpr engine::Vec2 kScissorsAnchor(0.8f, 0.5f);

using Tools = HairMakingTools;

struct StepTool {
    ZHIZUOTOUFA_STEP step;
    const char* tool;
};
// Both comb steps bring the same tool. A step with no row here leaves the name null in
// onChangeStep, so no tool is offered for it.
constexpr StepTool kStepTools[] = {
    {ZHIZUO_CURLER, ZhiZuoTouFaZhiZuoToolView::kCurlerName},
    {ZHIZUO_COMB, ZhiZuoTouFaZhiZuoToolView::kCombName},
    {ZHIZUO_COMB_AGAIN, ZhiZuoTouFaZhiZuoToolView::kCombName},
    {ZHIZUO_IRON, ZhiZuoTouFaZhiZuoToolView::kIronName},
    {ZHIZUO_SPRAY, ZhiZuoTouFaZhiZuoToolView::kSprayName},
    {ZHIZUO_FLOWER_CLIP, ZhiZuoTouFaZhiZuoToolView::kFlowerClipName},
    {ZHIZUO_CROWN_CLIP, ZhiZuoTouFaZhiZuoToolView::kCrownClipName},
    {ZHIZUO_HAIR_TIE, ZhiZuoTouFaZhiZuoToolView::kHairTieName},
    {ZHIZUO_SCISSORS, ZhiZuoTouFaZhiZuoToolView::kScissorsName},
};

}  // namespace

/// One styling tool: its drag picture, its working point and what it does (null: nothing).
struct ZhiZuoTouFaZhiZuoToolView::StyleTool {
    const char* name;
    const char* picture;
    // Goes to Tools::tipOffset with the touch and the drag picture; the point that comes back is
    // what the move handler tests against the hair.
    TipFactors tip;
    // A null handler means the tool has no work in that part of the drag, so callers test each one
    // before the call.
    void (ZhiZuoTouFaZhiZuoToolView::*begin)(engine::Sprite*);
    void (ZhiZuoTouFaZhiZuoToolView::*move)(const engine::Vec2&);
    void (ZhiZuoTouFaZhiZuoToolView::*end)();
};

const ZhiZuoTouFaZhiZuoToolView::StyleTool* ZhiZuoTouFaZhiZuoToolView::findTool(const std::string& name) {
    using View = ZhiZuoTouFaZhiZuoToolView;
    // Static, so the row pointers handed out stay valid between the events of a drag. The spray's
    // zero working point is not read, because a row without a move handler never reaches
    // tipOffset.
    static const StyleTool kTools[] = {
        {kCombName, "2/1/gongju5.png", {-0.5f, 0.51f}, &View::beginPath, &View::followPath, &View::endPath},
        {kCurlerName, "2/1/gongju9.png", {-0.51f, 0.41f}, nullptr, &View::curl, nullptr},
        {kIronName, "2/1/gongju11.png", {-0.58f, 0.35f}, &View::beginIron, &View::iron, &View::endIron},
        {kFlowerClipName, "2/1/6/4.png", {-0.3f, 0.3f}, &View::beginClip, &View::clip, &View::endClip},
        {kSprayName, "2/1/gongju12.png", {0, 0}, &View::beginSpray, nullptr, &View::endSpray},
        {kCrownClipName, "2/1/5/8.png", {-0.3f, 0.3f}, &View::beginClip, &View::clip, &View::endClip},
        {kScissorsName,
         "2/1/gongju1.png",
         {-0.8f, 0.1f},
         &View::beginScissors,
         &View::followPath,
         &View::endPath},
        {kHairTieName, "2/1/4/pijin.png", {-0.3f, 0.3f}, nullptr, &View::tie, nullptr},
    };
    for (const StyleTool& tool : kTools) {
        if (name == tool.name) return &tool;
    }
    return nullptr;
}

ZhiZuoTouFaZhiZuoToolView* ZhiZuoTouFaZhiZuoToolView::create(ZhiZuoTouFaZhiZuoView* style) {
    return engine::createAutoreleased<ZhiZuoTouFaZhiZuoToolView>(style);
}

ZhiZuoTouFaZhiZuoToolView::~ZhiZuoTouFaZhiZuoToolView() = default;

void ZhiZuoTouFaZhiZuoToolView::onRun() {
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_BOTTOM, SCALE_WIDTH, true);
    addUINode(ui);
    Tools::hideTools(this);
}

void ZhiZuoTouFaZhiZuoToolView::onChangeStep(ZHIZUOTOUFA_STEP step) {
    const char* tool = nullptr;
    for (const StepTool& entry : kStepTools) {
        if (entry.step == step) tool = entry.tool;
    }
    Tools::flyInTool(this, tool);
}

// Looked up again from the drop node at each move and release, so no separate record of the tool
// in hand has to be kept in step with the drag.
const ZhiZuoTouFaZhiZuoToolView::StyleTool* ZhiZuoTouFaZhiZuoToolView::draggedTool() const {
    engine::Node* tool = getDropNode();
    return tool != nullptr ? findTool(tool->getName()) : nullptr;
}

void ZhiZuoTouFaZhiZuoToolView::onExit() {
    loop_.stop();
    ToolView::onExit();
}

// A drag without a picture counts as placed too, which lets onToolDropMoved use the picture
// without a further null test.
bool ZhiZuoTouFaZhiZuoToolView::isPlaced() const {
    return getDropingView() == nullptr || !getDropingView()->isVisible();
}

// Hides the picture but does not end the drag: the finger is still down, and the tool's release
// handler runs later as usual.
void ZhiZuoTouFaZhiZuoToolView::place() {
    if (getDropingView() != nullptr) getDropingView()->setVisible(false);
}

// Drags ---------------------------------------------------------------------------------------------------

bool ZhiZuoTouFaZhiZuoToolView::onToolDropBegan(engine::Touch* touch) {
    engine::Node* node = getClickNode();
    const StyleTool* tool = node != nullptr ? findTool(node->getName()) : nullptr;
    if (tool == nullptr || styleView() == nullptr) return false;
    // The drop node must be set for the later events, since draggedTool finds the tool through it.
    setDropNode(node);
    onDropBegin(touch, tool->picture, false, 0, kDragScale, false);
    if (tool->begin != nullptr && getDropingView() != nullptr) (this->*tool->begin)(getDropingView());
    return true;
}

void ZhiZuoTouFaZhiZuoToolView::beginPath(engine::Sprite*) {
    styleView()->addTiShiAction();
}

void ZhiZuoTouFaZhiZuoToolView::beginIron(engine::Sprite*) {
    loop_.start(kIronSound);
}

// The guide points at the clip's target from the start of the drag until the clip is placed or let
// go.
void ZhiZuoTouFaZhiZuoToolView::beginClip(engine::Sprite*) {
    if (engine::Node* target = styleView()->getUIChild(ZhiZuoTouFaZhiZuoView::kClipTargetName))
        HeadManager::getInstance()->addGuideHead(target);
}

void ZhiZuoTouFaZhiZuoToolView::beginSpray(engine::Sprite* picture) {
    if (engine::ParticleSystem* particle = engine::ParticleSystem::create(kSprayParticle)) {
        const engine::Size size = picture->getContentSize();
        // On a 200 by 100 picture the particle sits at (10, 96). As a child of the picture it
        // moves along with the drag.
        particle->setPosition(kSprayParticleAt.x * size.width, kSprayParticleAt.y * size.height);
        picture->addChild(particle);
    }
    loop_.start(kSpraySound);
}

void ZhiZuoTouFaZhiZuoToolView::beginScissors(engine::Sprite* picture) {
    // Moves the point by which the picture is held, then shows the current hint path just as the
    // comb does.
    picture->setAnchorPoint(kScissorsAnchor);
    styleView()->addTiShiAction();
}

void ZhiZuoTouFaZhiZuoToolView::onToolDropMoved(engine::Touch* touch) {
    const StyleTool* tool = draggedTool();
    // After placing, the finger may keep moving over the target; stopping here keeps the hook from
    // being called a second time in the same drag.
    if (tool == nullptr || isPlaced()) return;
    if (tool->move != nullptr)
        (this->*tool->move)(Tools::tipOffset(touch->getLocation(), getDropingView(), tool->tip));
    // The tool's work may have placed it.
    if (!isPlaced()) onDropMove(touch);
}

void ZhiZuoTouFaZhiZuoToolView::onToolDropEnded(engine::Touch* touch) {
    const StyleTool* tool = draggedTool();
    if (tool == nullptr) return;
    // The handler runs before onDropEnd because endClip still has to read whether the drag picture
    // is hidden.
    if (tool->end != nullptr) (this->*tool->end)();
    onDropEnd(touch);
}

// Work at the working point -------------------------------------------------------------------------------

void ZhiZuoTouFaZhiZuoToolView::followPath(const engine::Vec2& tip) {
    styleView()->onTiShiMove(tip);
}

// Acts during the move, not on release: the first touch of the target finishes the curl. The tool
// is placed before the hook runs, so the drag is already closed to further moves when the style
// goes on.
void ZhiZuoTouFaZhiZuoToolView::curl(const engine::Vec2& tip) {
    ZhiZuoTouFaZhiZuoView* style = styleView();
    if (!getIsClickNode(style->getTangFaTarget(), tip)) return;
    place();
    style->addTangFa();
}

void ZhiZuoTouFaZhiZuoToolView::iron(const engine::Vec2& tip) {
    ZhiZuoTouFaZhiZuoView* style = styleView();
    for (engine::Node* curl : style->getCurls()) {
        if (!getIsClickNode(curl, tip)) continue;
        // The last step sets the end value outright, so the subtraction cannot overshoot: a curl
        // at 12 goes to 7, then 2, then kGone. endIron compares with exactly that value.
        if (curl->getOpacity() <= kIronStep)
            curl->setOpacity(Tools::kGone);
        else
            Tools::addOpacity(curl, -kIronStep);
    }
    // Runs on each move, even when no curl was touched, since the bar is recomputed from the
    // curls' opacities.
    style->updateJinDu();
}

// Only shows the clip in the hair. The style hears of it in endClip, so the next step waits until
// the finger lifts.
void ZhiZuoTouFaZhiZuoToolView::clip(const engine::Vec2& tip) {
    engine::Node* target = styleView()->getUIChild(ZhiZuoTouFaZhiZuoView::kClipTargetName);
    if (!getIsClickNode(target, tip)) return;
    HeadManager::getInstance()->removeGuideHead();
    place();
    target->setOpacity(Tools::kDone);
    EffectManager::getInstance()->addDressUpPar(target);
    EffectManager::getInstance()->playToFlatToInit(target, 1, 1);
}

// Like the curler, the tie calls its hook as soon as it touches the target, without waiting for
// the release.
void ZhiZuoTouFaZhiZuoToolView::tie(const engine::Vec2& tip) {
    ZhiZuoTouFaZhiZuoView* style = styleView();
    if (!getIsClickNode(style->getUIChild(ZhiZuoTouFaZhiZuoView::kHairTieTargetName), tip)) return;
    place();
    style->addPinJin();
}

// Releases ------------------------------------------------------------------------------------------------

void ZhiZuoTouFaZhiZuoToolView::endPath() {
    styleView()->removeTiShiAction();
}

void ZhiZuoTouFaZhiZuoToolView::endIron() {
    loop_.stop();
    ZhiZuoTouFaZhiZuoView* style = styleView();
    for (const engine::Node* curl : style->getCurls()) {
        // One curl not fully gone keeps the iron step open; the player can pick the iron up again
        // and continue from the opacities reached so far.
        if (curl->getOpacity() != Tools::kGone) return;
    }
    style->removeJinDu();
    style->onChangeStep(ZHIZUO_COMB);
}

void ZhiZuoTouFaZhiZuoToolView::endClip() {
    // Needed for a clip let go away from its target; after a placement the guide has already been
    // taken down in clip.
    HeadManager::getInstance()->removeGuideHead();
    if (isPlaced()) styleView()->onClipPlaced();
}

// Any release counts as the puff: no target is tested, so the spray works wherever it is let go.
void ZhiZuoTouFaZhiZuoToolView::endSpray() {
    loop_.stop();
    styleView()->addDingXing();
}
