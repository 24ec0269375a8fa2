/*
 * Shows a long text in a scroll view, or a spinner until the text arrives. onRun builds the fixed
 * layers, then addBuJu measures the top inset and addNeiRong either lays out the text or asks for
 * it and schedules itself again. The scroll view's height depends on topInset_, so addBuJu has to
 * run before addNeiRong. splitIntoPieces cuts the text and addPieces stacks it as labels, while
 * touches that begin off the close button are handed on to the scroll view.
 */
#include "game/services/yin_si_zheng_ce_kuang_view.h"

#include <algorithm>
#include <cmath>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_by.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/scroll_view.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/stage/screen_metrics.h"
#include "game/web/yin_si_zheng_ce_manager.h"

namespace {

const std::string kLog = "YINSI";
constexpr const char* kInfoName = "info";
constexpr const char* kCloseName = "close";
constexpr const char* kBarName = "tiao";
constexpr float kFullTurnDegrees = 360;
// The scroll content reaches a quarter of the window below the text.
constexpr float kContentTailShare = 0.25f;

}  // namespace

YinSiZhengCeKuangView* YinSiZhengCeKuangView::create() {
    return engine::createAutoreleased<YinSiZhengCeKuangView>();
}

engine::Node* YinSiZhengCeKuangView::getUINode() const {
    return uiNode.get();
}

void YinSiZhengCeKuangView::setUINode(engine::Node* node) {
    uiNode = node;
}

void YinSiZhengCeKuangView::onYinSiZhengCe() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    scene->addChild(create());
}

void YinSiZhengCeKuangView::onEnter() {
    SDKManager::hideBanner();
    UIView::onEnter();
}

void YinSiZhengCeKuangView::onExit() {
    const int screen = ScreenManager::getInstance()->currentScene;
    if (screen != SCENE_NONE && screen != SCENE_LOGO) SDKManager::showBanner();
    UIView::onExit();
}

void YinSiZhengCeKuangView::onRun() {
    if (engine::Node* background =
            ReaderManager::getNodeFromStudio680_1024(kBackgroundFile, ALIGN_CENTER, SCALE_COVER)) {
        addChild(background);
    }
    setUINode(ReaderManager::getNodeFromStudio680_1024(kContentFile, ALIGN_TOP, SCALE_FIT));
    closeNode = ReaderManager::getNodeFromStudio680_1024(kCloseFile, ALIGN_TOP, SCALE_WIDTH);
    // Added to the viewer itself and not to the scroll view, so the bar stays in place while the
    // text moves.
    if (closeNode) addChild(closeNode.get());
    if (YinSiZhengCeManager::getInstance()->getYinSiNeiRong().empty()) {
        if (engine::Sprite* spinner = engine::Sprite::create(kSpinnerPicture)) {
            const engine::Size window = engine::Director::getInstance()->getWinSize();
            spinner->setName(kSpinnerName);
            spinner->setPosition(window.width / 2, window.height / 2);
            spinner->setScale(ScreenMetrics::getScreenSmallScale680_1024());
            spinner->runAction(engine::RepeatForever::create(
                engine::RotateBy::create(kSpinnerTurnSeconds, kFullTurnDegrees)));
            addChild(spinner);
        }
    }
    addBuJu();
    addNeiRong();
}

void YinSiZhengCeKuangView::addBuJu() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    // The inset is what the safe area leaves free at the top: in a window 1000 high, a safe area
    // 900 high starting at y 40 gives 1000 - 900 - 40 = 60. The clamp keeps it between zero and
    // the window's height.
    topInset_ = std::clamp(std::floor(window.height - safe.size.height - safe.origin.y), 0.0f, window.height);
    if (closeNode) closeNode->setPositionY(closeNode->getPositionY() - topInset_);
    engine::Sprite* strip = engine::Sprite::create(kStripPicture);
    if (strip == nullptr) return;
    const engine::Size picture = strip->getContentSize();
    strip->setAnchorPoint(engine::Vec2(0.5f, 1));
    strip->setPosition(window.width / 2, window.height);
    // A picture without size would mean dividing by zero. Otherwise the strip is stretched to the
    // window's width and the inset's height: a 10 by 10 picture, a width of 600 and an inset of 60
    // give scales of 60 and 6.
    if (picture.width > 0 && picture.height > 0) {
        strip->setScale(window.width / picture.width, topInset_ / picture.height);
    }
    addChild(strip);
}

void YinSiZhengCeKuangView::addNeiRong() {
    YinSiZhengCeManager* manager = YinSiZhengCeManager::getInstance();
    const std::string text = manager->getYinSiNeiRong();
    if (text.empty()) {
        manager->addYinSiHttp();
        // Each look that finds no text plans just one more, so the chain ends by itself once the
        // text is there.
        runAction(engine::Sequence::create({
            engine::DelayTime::create(kPollSeconds),
            engine::CallFunc::create([this] { addNeiRong(); }),
        }));
        return;
    }
    if (engine::Node* spinner = getChildByName(kSpinnerName)) spinner->removeFromParent();
    setUINode(ReaderManager::getNodeFromStudio680_1024(kContentFile, ALIGN_TOP, SCALE_FIT));
    if (!uiNode) return;

    float textHeight = 0;
    if (auto* info = dynamic_cast<engine::Label*>(uiNode->getChildByName(kInfoName))) {
        textHeight = addPieces(info, text);
    } else {
        engine::Log::warning(kLog,
                             std::string("[") + kContentFile + "]: no label named \"" + kInfoName + "\"");
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Node* bar = closeNode ? closeNode->getChildByName(kBarName) : nullptr;
    const float barHeight =
        bar != nullptr ? std::floor(bar->getContentSize().height * closeNode->getScaleY()) : 0;
    // The view fills what is left under the inset and the bar: 1000 - 60 - 80 = 860 for a bar 80
    // high.
    engine::ScrollView* scroll =
        engine::ScrollView::create(engine::Size(window.width, window.height - topInset_ - barHeight));
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setName(kScrollName);
    scroll->setAnchorPoint(engine::Vec2(0, 0));
    scroll->setPosition(0, 0);
    addChild(scroll);
    scroll->getContainer()->addChild(uiNode.get());
    scroll->setBounceable(false);
    // The text's height is in layout units, so the node's scale is applied before the window's
    // share is added: 2000 high at scale 0.5 in a window of 1000 gives (2000 + 50) * 0.5 + 250 =
    // 1275.
    const float contentHeight =
        (textHeight + kTextBottomRoom) * uiNode->getScaleX() + window.height * kContentTailShare;
    scroll->setContentSize(engine::Size(window.width, contentHeight));
    // The layout was placed against the window's height, so it moves by the difference to keep its
    // distance from the top: 1275 - 1000 = 275 up.
    uiNode->setPositionY(uiNode->getPositionY() + contentHeight - window.height);
    scroll->setContentOffset(scroll->minContainerOffset());
}

std::vector<std::string> YinSiZhengCeKuangView::splitIntoPieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::string piece;
    std::size_t pieceLines = 0;
    const auto endPiece = [&] {
        // Tests the line count and not the text, so a piece made of one empty line is kept
        // although its text is empty once the break is popped.
        if (pieceLines == 0) return;
        if (!piece.empty() && piece.back() == '\n') piece.pop_back();
        pieces.push_back(piece);
        piece.clear();
        pieceLines = 0;
    };
    for (std::size_t start = 0; start < text.size();) {
        // For a last line without a break, find returns npos; min turns that into the text's size,
        // and start then passes the end and stops the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // A line longer than a piece goes in pieces of its own, cut before a character.
        while (line.size() > kPieceBytes) {
            // Steps back over UTF-8 continuation bytes, so a character stays whole: if one fills
            // bytes 511 to 513, the cut moves from 512 to 511.
            std::size_t cut = kPieceBytes;
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xc0) == 0x80) --cut;
            endPiece();
            piece = line.substr(0, cut);
            pieceLines = 1;
            endPiece();
            line.erase(0, cut);
        }
        // The extra 1 is the line break added below: with 500 bytes gathered, a line of 11 makes
        // 512 and fits, while a line of 12 makes 513 and starts a new piece.
        if (pieceLines == kPieceLines || piece.size() + line.size() + 1 > kPieceBytes) endPiece();
        piece += line + "\n";
        ++pieceLines;
    }
    endPiece();
    // The last piece ends as the text does.
    if (!pieces.empty() && !text.empty() && text.back() == '\n') pieces.back() += '\n';
    return pieces;
}

float YinSiZhengCeKuangView::addPieces(engine::Label* info, const std::string& text) {
    const std::vector<std::string> pieces = splitIntoPieces(text);
    float height = 0;
    engine::Label* last = info;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // An empty line alone would make an empty label of no height.
        const std::string shown = pieces[i].empty() ? " " : pieces[i];
        engine::Label* label = info;
        if (i == 0) {
            info->setDimensions(kTextWidth, 0);
            info->setString(shown);
        } else {
            label = engine::Label::createWithTTF(shown, info->getFontFile(), info->getFontSize(),
                                                 engine::Size(kTextWidth, 0), info->getAlignment());
            label->setName(kPieceName);
            // Anchor and scale have to be set before the position, which is worked out from both.
            label->setAnchorPoint(info->getAnchorPoint());
            label->setColor(info->getColor());
            label->setTextColor(info->getTextColor());
            label->setOpacity(info->getOpacity());
            label->setScale(info->getScaleX(), info->getScaleY());
            // Each piece's top meets the bottom of the one above.
            const float above = last->getPositionY() -
                                last->getContentSize().height * last->getAnchorPoint().y * last->getScaleY();
            // With anchors at 0.5 and scale 1, a label at y 800 and 600 high ends at 500; the
            // next, 400 high, goes to 500 - 200 = 300, so its top is at 500.
            label->setPosition(info->getPositionX(), above - label->getContentSize().height *
                                                                 (1 - label->getAnchorPoint().y) *
                                                                 label->getScaleY());
            info->getParent()->addChild(label);
        }
        height += label->getContentSize().height * label->getScaleY() / info->getScaleY();
        last = label;
    }
    // Done after the heights are summed, so the room below is not in the result; addNeiRong adds
    // it itself.
    last->setDimensions(kTextWidth, last->getContentSize().height + kTextBottomRoom);
    return height;
}

// Null until addNeiRong has placed the text, which is why the touch handlers test it.
engine::ScrollView* YinSiZhengCeKuangView::scrollView() const {
    return dynamic_cast<engine::ScrollView*>(getChildByName(kScrollName));
}

bool YinSiZhengCeKuangView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    setClickNode(nullptr);
    engine::Node* close = closeNode ? closeNode->getChildByName(kCloseName) : nullptr;
    if (getIsClickNode(close, touch->getLocation())) {
        setClickNode(close);
    } else if (engine::ScrollView* scroll = scrollView()) {
        scroll->onTouchBegan(touch, event);
    }
    return true;
}

void YinSiZhengCeKuangView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // A touch that began on "close" does not scroll, even after sliding off, and its release still
    // closes the viewer.
    if (getClickNode() != nullptr) return;
    if (engine::ScrollView* scroll = scrollView()) scroll->onTouchMoved(touch, event);
}

void YinSiZhengCeKuangView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (getClickNode() != nullptr) {
        // Held until this handler has returned.
        const engine::RefPtr<engine::Node> self(this);
        removeFromParent();
        return;
    }
    if (engine::ScrollView* scroll = scrollView()) scroll->onTouchEnded(touch, event);
}
