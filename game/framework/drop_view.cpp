/*
 * Lets a view drag a node by means of a floating copy on the shared effect layer, while the real
 * node keeps its place in the scene. A drag runs through setDropNode, onDropBegin, onDropMove for
 * the finger's path and onDropEnd, which slides the copy home and finishes in finishDrop.
 * dropingView_ is set from the start of a drag until that slide is over, whereas isDragging_
 * covers only the time before the finger lifts. The copy and its streak are children of the effect
 * layer and not of this view, so letting go of the references is not enough: they must also be
 * taken off the layer.
 */
#include "game/framework/drop_view.h"

#include "engine/action/call_func.h"
#include "engine/action/ease_curve.h"
#include "engine/action/move_to.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/spawn.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/motion_streak.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/framework/button_layer.h"
#include "game/framework/sound_manager.h"
#include "game/stage/effect_layer.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kLogTag = "DROPVIEW";

// A sprite showing what the source sprite shows, at the source's size.
engine::Sprite* spriteLike(const engine::Sprite* source) {
    // Texture and rectangle are taken together, so a sprite cut from a larger sheet shows only its
    // own part. A source without a texture gives an empty sprite, which can still carry a size and
    // children.
    engine::Sprite* sprite =
        source->getTexture() != nullptr
            ? engine::Sprite::createWithTexture(source->getTexture(), source->getTextureRect())
            : engine::Sprite::create();
    if (sprite != nullptr) sprite->setContentSize(source->getContentSize());
    return sprite;
}

// A sprite of the render texture's current picture; an empty sprite of its size when it cannot be read.
engine::Sprite* spriteOfRenderTexture(const engine::RenderTexture* source) {
    const engine::Sprite* shown = source->getSprite();
    // The pixels are read back into an image and a new texture is made from it, so the copy does
    // not share the render texture's own texture.
    engine::RefPtr<engine::Image> image = source->newImage();
    engine::Texture* texture = image ? engine::Texture::createWithImage(*image) : nullptr;
    engine::Sprite* sprite =
        texture != nullptr ? engine::Sprite::createWithTexture(texture) : engine::Sprite::create();
    if (sprite == nullptr) return nullptr;
    if (shown != nullptr) {
        // A sprite made from a texture already has a size; only the empty fallback has to borrow
        // it from the shown sprite.
        if (texture == nullptr) sprite->setContentSize(shown->getContentSize());
        sprite->setAnchorPoint(shown->getAnchorPoint());
    }
    return sprite;
}

// Anchor and content size are not handled here: the functions that build the pictures set those
// before this runs.
void copyLook(const engine::Node* source, engine::Node* copy) {
    copy->setVisible(source->isVisible());
    copy->setOpacity(source->getOpacity());
    copy->setScaleX(source->getScaleX());
    copy->setScaleY(source->getScaleY());
    copy->setPosition(source->getPosition());
}

}  // namespace

DropView::~DropView() {
    // A view dropped without leaving the scene still takes its copy with it.
    if (dropingView_) dropingView_->removeFromParent();
    removeStreak();
}

engine::Node* DropView::getDropNode() const {
    return dropNode_.get();
}
void DropView::setDropNode(engine::Node* node) {
    dropNode_ = node;
}
engine::Sprite* DropView::getDropingView() const {
    return dropingView_.get();
}
void DropView::setDropingView(engine::Sprite* view) {
    dropingView_ = view;
}

void DropView::onDropBegin(engine::Touch* touch, const std::string& file, bool keepVisible, float rotation,
                           float scale, bool streak) {
    if (touch == nullptr) return;
    if (!dropNode_) {
        engine::Log::warning(kLogTag, "drag of \"" + file + "\" started without a drop node; ignored");
        return;
    }
    dropEarlierCopy();
    engine::Sprite* copy = makeCopy(file);
    // The buttons, the sound and the drop node have not been touched yet, so a picture that cannot
    // be made leaves them as they were.
    if (copy == nullptr) return;

    ButtonLayer::getInstance()->onDropStartAction();
    SoundManager::getInstance()->onPlayEffect(kDropSound);
    EffectLayer* effects = EffectLayer::getInstance();
    dropingView_ = copy;
    // Remembered apart from dropNode_, because setDropNode may already name the next node while
    // this copy is still on the layer.
    copiedNode_ = dropNode_;
    isDragging_ = true;
    effects->addChild(copy, EffectLayer::kDropViewZOrder);
    copy->setAnchorPoint(engine::Vec2(kCopyAnchorX, kCopyAnchorY));
    copy->setName(EffectLayer::kDropViewName);
    copy->setPosition(effects->convertToNodeSpace(touch->getLocation()));

    const float windowScale = ScreenMetrics::getScreenSmallScale680_1024();
    copy->setScale(copy->getScaleX() * windowScale, copy->getScaleY() * windowScale);
    // The x scale drives both axes from here on. With a copy scale of 1, a window scale of 0.5 and
    // a scale argument of 1.2, grown is 0.5: the copy starts at 0.4 and grows to 0.6. A rotation
    // of 10 starts at 40 degrees and turns back to 10.
    const float grown = copy->getScaleX();
    copy->setScale(kGrowFromFactor * grown);
    copy->setRotation(rotation + kGrowTurnDegrees);
    copy->runAction(engine::Spawn::create(
        {engine::EaseBackOut::create(engine::ScaleTo::create(kGrowSeconds, grown * scale)),
         engine::RotateTo::create(kGrowSeconds, rotation)}));

    dropNode_->setVisible(keepVisible);
    if (!keepVisible) {
        // The shadow is a node of its own, so hiding the drop node alone would leave it lying
        // there. It stays when the node stays visible.
        if (engine::Node* shadow = getYingZi(dropNode_.get())) shadow->setVisible(false);
    }

    // dropEarlierCopy returns early when there is no copy, so a leftover streak is cleared here
    // too. Assigning over dragStreak_ would drop only the reference and leave the old streak on
    // the layer.
    removeStreak();
    if (streak) {
        dragStreak_ =
            engine::MotionStreak::create(kStreakFadeSeconds, kStreakMinSegment, kStreakWidth * windowScale,
                                         engine::Color3B::white(), kStreakPicture);
        if (dragStreak_) {
            // Streak and copy share the effect layer as parent, so positions can be handed from
            // one to the other without conversion, here and in onDropMove.
            dragStreak_->setPosition(copy->getPosition());
            effects->addChild(dragStreak_.get(), kStreakZOrder);
        }
    }
}

void DropView::onDropMove(engine::Touch* touch) {
    if (touch == nullptr || !dropingView_) return;
    const engine::Node* parent = dropingView_->getParent();
    // A copy without a parent has been taken off the effect layer from outside, so there is no
    // space to convert the touch into.
    if (parent == nullptr) return;
    dropingView_->setPosition(parent->convertToNodeSpace(touch->getLocation()));
    if (dragStreak_) dragStreak_->setPosition(dropingView_->getPosition());
}

void DropView::onDropEnd(engine::Touch*) {
    if (!dropingView_) return;
    // Cleared before the slide starts, so that a cancelDrop during the slide does not call the
    // buttons back a second time.
    isDragging_ = false;
    ButtonLayer::getInstance()->onDropEndAction();
    removeStreak();
    const engine::Node* parent = dropingView_->getParent();
    const engine::Node* home = dropNode_ ? dropNode_->getParent() : nullptr;
    if (parent == nullptr || home == nullptr) {
        // The effect layer was cleared under the drag: nothing is left to slide.
        finishDrop();
        return;
    }
    // The drop node's position is in its own parent's space, while MoveTo works in the effect
    // layer's space, so it goes through world space. It is worked out once; a drop node that moves
    // during the slide is not followed.
    const engine::Vec2 target =
        parent->convertToNodeSpace(home->convertToWorldSpace(dropNode_->getPosition()));
    // The copy is removed by the view's exit at the latest, which stops this call with it.
    dropingView_->runAction(engine::Sequence::create({engine::MoveTo::create(kSlideBackSeconds, target),
                                                      engine::CallFunc::create([this] { finishDrop(); })}));
}

void DropView::onExit() {
    cancelDrop();
    BaseView::onExit();
}

// Handles both halves of a drop. With the finger still down it calls the buttons back itself;
// during the slide onDropEnd has done so already. The early return lets onExit call it whether or
// not a drag took place.
void DropView::cancelDrop() {
    if (!dropingView_) return;
    if (isDragging_) {
        isDragging_ = false;
        ButtonLayer::getInstance()->onDropEndAction();
    }
    removeStreak();
    finishDrop();
}

void DropView::dropEarlierCopy() {
    // One copy at a time: an earlier one still on the effect layer would swallow every touch for good.
    if (!dropingView_) return;
    dropingView_->removeFromParent();
    dropingView_.reset();
    removeStreak();
    // The node shown is the one the old copy stood for. If A's copy is still sliding when B is set
    // and dragged, A reappears here, and dropNode_ is left alone because it already names B.
    showWithShadow(copiedNode_.get());
    copiedNode_.reset();
}

// Also runs as the last step of the copy's own slide. The reference in dropingView_ keeps the copy
// alive through removeFromParent and is released only afterwards. The drop node has to be shown
// before its reference is cleared.
void DropView::finishDrop() {
    if (dropingView_) {
        dropingView_->removeFromParent();
        dropingView_.reset();
    }
    showWithShadow(dropNode_.get());
    dropNode_.reset();
    copiedNode_.reset();
}

// Makes node and shadow visible whatever their state was before the drag; a null node or a missing
// shadow is skipped.
void DropView::showWithShadow(engine::Node* node) const {
    if (node == nullptr) return;
    node->setVisible(true);
    if (engine::Node* shadow = getYingZi(node)) shadow->setVisible(true);
}

void DropView::removeStreak() {
    if (!dragStreak_) return;
    dragStreak_->removeFromParent();
    dragStreak_.reset();
}

// Only an empty name and the reader keyword copy the node; other names are loaded as a picture,
// and a null result makes onDropBegin give up.
engine::Sprite* DropView::makeCopy(const std::string& file) {
    if (file.empty()) return copyOfDropNode(false);
    if (file == kReaderCopy) return copyOfDropNode(true);
    return engine::Sprite::create(file);
}

// Rebuilds the drop node as a sprite with its children beneath it. A drop node that is not a
// sprite becomes an empty sprite of the same size, so the children still have something to hang
// on. Only the one-level copy takes over the node's scale; the reader copy stays at scale 1.
engine::Sprite* DropView::copyOfDropNode(bool twoLevels) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(dropNode_.get());
    engine::Sprite* copy = sprite != nullptr ? spriteLike(sprite) : engine::Sprite::create();
    if (copy == nullptr) return nullptr;
    copy->setContentSize(dropNode_->getContentSize());
    if (!twoLevels) {
        copy->setAnchorPoint(dropNode_->getAnchorPoint());
        copy->setScale(dropNode_->getScaleX());
    }
    for (engine::Node* child : dropNode_->getChildren()) {
        engine::Node* childCopy = addReaderDropView(child);
        if (childCopy == nullptr) continue;
        copy->addChild(childCopy);
        // A render texture has already been copied as one finished picture, so its children are
        // not copied again. Without twoLevels the copy stops at the direct children.
        if (!twoLevels || dynamic_cast<engine::RenderTexture*>(child) != nullptr) continue;
        for (engine::Node* grandchild : child->getChildren()) {
            if (engine::Node* grandchildCopy = addReaderDropView(grandchild))
                childCopy->addChild(grandchildCopy);
        }
    }
    return copy;
}

engine::Node* DropView::addReaderDropView(engine::Node* node) {
    if (node == nullptr) return nullptr;
    engine::Sprite* picture = nullptr;
    if (const auto* target = dynamic_cast<const engine::RenderTexture*>(node)) {
        picture = spriteOfRenderTexture(target);
    } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        picture = spriteLike(sprite);
        if (picture != nullptr) picture->setAnchorPoint(sprite->getAnchorPoint());
    } else {
        engine::Node* empty = engine::Node::create();
        empty->setAnchorPoint(node->getAnchorPoint());
        empty->setContentSize(node->getContentSize());
        return empty;
    }
    if (picture != nullptr) copyLook(node, picture);
    return picture;
}
