/*
 * Joins successive finger positions with straight segments on one draw node. onDrawBegin sets the
 * start, and each onDrawMove draws from the remembered point and then replaces it.
 */
#include "game/framework/draw_line_manager.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace {

constexpr char kSubsystem[] = "LINE";

}  // namespace

void DrawLineManager::addDraw(engine::Node* parent) {
    if (parent == nullptr) {
        engine::Log::warning(kSubsystem, "addDraw needs a parent for the draw node");
        return;
    }
    // Comes after the null check, so a call without a parent leaves the present node in place.
    removeDraw();
    warnedWithoutNode_ = false;
    lineNode_ = engine::DrawNode::create(kDefaultLineWidth);
    parent->addChild(lineNode_.get());
}

void DrawLineManager::removeDraw() {
    if (!lineNode_) return;
    lineNode_->clear();
    lineNode_->removeFromParent();
    lineNode_.reset();
}

void DrawLineManager::onDrawBegin(const engine::Vec2& point) {
    linePoint_ = point;
}

void DrawLineManager::onDrawMove(const engine::Vec2& point, int width, const engine::Color4F& color) {
    if (lineNode_) {
        lineNode_->setLineWidth(static_cast<float>(width));
        lineNode_->drawLine(linePoint_, point, color);
    } else if (!warnedWithoutNode_) {
        warnedWithoutNode_ = true;
        engine::Log::warning(kSubsystem, "no draw node for the line; addDraw puts one on a parent");
    }
    // Updated without a node too, so a line after a later addDraw starts at the latest position.
    linePoint_ = point;
}
