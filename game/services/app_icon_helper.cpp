/*
 * Builds the small pieces that promotion views are put together from, and does the sums behind
 * them: fitting a picture to its frame, shortening a name, moving a point from one node's space to
 * another's. Nothing is kept between calls; what a call makes lives on in the node, label, bag or
 * action involved. The name functions build on one another: nameWidthOf gives the room, cutName
 * bounds the bytes and showName tries texts on the label until one fits. fullBag and drawFromBag
 * are likewise a pair.
 */
#include "game/services/app_icon_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/move_to.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_by.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "game/framework/ui_layer.h"
#include "game/services/app_view.h"
#include "game/services/cai_ni_xi_huan_view.h"
#include "game/stage/back_key_handler.h"

namespace {

constexpr float kFullTurnDegrees = 360;

// In UTF-8 the second and later bytes of a character have the top bits 10, so a byte that fails
// this test starts a character.
bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

engine::Sprite* AppIconHelper::addSpinner(engine::Node* parent, const engine::Vec2& position) {
    // Null comes back both for a missing parent and for a picture that can't be made, so callers
    // test the result before using it.
    if (parent == nullptr) return nullptr;
    engine::Sprite* spinner = engine::Sprite::create(kSpinnerPicture);
    if (spinner == nullptr) return nullptr;
    spinner->setName(kSpinnerName);
    spinner->setScale(kSpinnerScale);
    spinner->setPosition(position);
    spinner->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kSpinnerTurnSeconds, kFullTurnDegrees)));
    parent->addChild(spinner);
    return spinner;
}

engine::Sprite* AppIconHelper::addIcon(engine::Node* frame, const engine::Image& image, bool sizePlusOne) {
    if (frame == nullptr) return nullptr;
    engine::Texture* texture = engine::Texture::createWithImage(image);
    engine::Sprite* icon = texture != nullptr ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (icon == nullptr) return nullptr;
    const engine::Size box = frame->getContentSize();
    const engine::Size picture = icon->getContentSize();
    // With the extra one, a 199-wide picture in a 100-wide frame gets scale 100 / 200 = 0.5. The
    // test below keeps a picture without size from dividing by zero; it then stays at its own
    // scale.
    const float extra = sizePlusOne ? 1.0f : 0.0f;
    if (picture.width + extra > 0 && picture.height + extra > 0) {
        icon->setScale(box.width / (picture.width + extra), box.height / (picture.height + extra));
    }
    icon->setPosition(box.width / 2, box.height / 2);
    frame->addChild(icon, -1);
    return icon;
}

std::vector<int> AppIconHelper::fullBag(std::size_t count) {
    std::vector<int> bag(count);
    for (std::size_t i = 0; i < count; ++i) bag[i] = static_cast<int>(i);
    return bag;
}

int AppIconHelper::drawFromBag(std::vector<int>& bag) {
    if (bag.empty()) return -1;
    // The cast to an unsigned type comes before the remainder, so a negative number would still
    // give an index inside the bag.
    const auto k = static_cast<std::size_t>(engine::Random::getInstance().nextInt()) % bag.size();
    const int value = bag[k];
    // Erasing the drawn value is what rules out repeats: a bag of n values from fullBag gives n
    // different draws, then -1, which is never one of its values.
    bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(k));
    return value;
}

std::string AppIconHelper::cutName(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte dropped, and it exists because the text is longer than maxBytes.
    // While it continues a character, the cut moves back. With maxBytes 4 and "ab" followed by two
    // three-byte characters, end goes 4, 3, 2 and "ab" is left.
    std::size_t end = maxBytes;
    while (end > 0 && isContinuationByte(text[end])) --end;
    return text.substr(0, end);
}

void AppIconHelper::showName(engine::Label* label, const std::string& name, float width) {
    if (label == nullptr) return;
    std::string text = cutName(name, kMaxNameBytes);
    // A name is one line: breaks and other control characters show as spaces.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }, ' ');
    // The label measures itself unscaled while the width is given in its parent's space, so the
    // scale is applied; abs keeps a mirrored label from having a negative width that fits
    // anywhere.
    const float scale = std::abs(label->getScaleX());
    // Each trial leaves its text on the label, so when the whole name fits there is nothing more
    // to set.
    const auto fits = [&](const std::string& shown) {
        label->setString(shown);
        return label->getContentSize().width * scale <= width;
    };
    if (fits(text)) return;
    // Where each character starts: a cut is made only there.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i])) starts.push_back(i);
    }
    // Binary search over the number of characters kept: shortest has fitted or is 0, longest is
    // taken not to fit. With five characters, if 2 fits and 3 does not, the bounds go 0-5, 2-5,
    // 2-3 and two are kept.
    std::size_t shortest = 0;
    std::size_t longest = starts.size();
    while (shortest + 1 < longest) {
        const std::size_t middle = (shortest + longest) / 2;
        if (fits(text.substr(0, starts[middle]) + kEllipsis)) {
            shortest = middle;
        } else {
            longest = middle;
        }
    }
    const std::string cut = shortest == 0 ? std::string() : text.substr(0, starts[shortest]);
    // The last trial may have been one that was too wide, so the chosen text is set again. If not
    // even one character fits, the ellipsis stands alone.
    label->setString(cut + kEllipsis);
}

float AppIconHelper::nameWidthOf(const engine::Node* slot) {
    if (slot == nullptr) return 0;
    if (slot->getContentSize().width > 0) return slot->getContentSize().width;
    const engine::Node* frame = slot->getChildByName("kuang");
    return frame != nullptr ? frame->getContentSize().width * std::abs(frame->getScaleX()) : 0;
}

void AppIconHelper::startPoll(engine::Node* view, int tag, double seconds, std::function<void()> poll) {
    // The delay comes first in the sequence, so the first poll runs after `seconds`, not at once.
    // A caller that can go on immediately has to check for that itself.
    engine::Action* repeat = engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(poll))}));
    repeat->setTag(tag);
    view->runAction(repeat);
}

void AppIconHelper::slideInFromLeft(engine::Node* view, double seconds) {
    view->setPosition(-engine::Director::getInstance()->getWinSize().width, 0);
    view->runAction(engine::EaseBackOut::create(engine::MoveTo::create(seconds, engine::Vec2(0, 0))));
}

engine::Vec2 AppIconHelper::positionIn(const engine::Node* into, const engine::Node* from) {
    const engine::Node* parent = from->getParent();
    // World space is the step between the two nodes; a node without a parent has its position
    // taken as a world point already.
    const engine::Vec2 world =
        parent != nullptr ? parent->convertToWorldSpace(from->getPosition()) : from->getPosition();
    return into->convertToNodeSpace(world);
}

bool AppIconHelper::isPromotionOpen(const engine::Node* parent) {
    static const char* const kBannerHiders[] = {AppView::kName, BackKeyHandler::kExitDialogName,
                                                CaiNiXiHuanView::kName};
    // A null parent skips only this search; the UI layer is still asked below.
    if (parent != nullptr) {
        for (const char* name : kBannerHiders) {
            if (parent->getChildByName(name) != nullptr) return true;
        }
    }
    return UiLayer::getInstance()->getChildByName(CaiNiXiHuanView::kName) != nullptr;
}

engine::Node* AppIconHelper::childOf(engine::Node* parent, const char* name, const char* file) {
    engine::Node* child = parent != nullptr ? parent->getChildByName(name) : nullptr;
    if (child == nullptr) engine::Log::warning("APPS", std::string("[") + file + "]: no \"" + name + "\"");
    return child;
}
