/*
 * Builds the lock badge and reports to the lock manager as the badge enters and leaves the scene,
 * before the base node handles either change.
 */
#include "game/progress/lock_view.h"

#include "engine/scene/sprite.h"
#include "game/progress/lock_manager.h"

LockView* LockView::create() {
    return engine::createAutoreleased<LockView>();
}

void LockView::onEnter() {
    LockManager::getInstance()->addLockView(this);
    engine::Node::onEnter();
}

void LockView::onExit() {
    LockManager::getInstance()->removeLockView(this);
    engine::Node::onExit();
}

void LockView::addLockPng() {
    setName(kBadgeName);
    engine::Sprite* picture = engine::Sprite::create(kPicture);
    // Without a picture the badge still keeps its name.
    if (picture == nullptr) return;
    picture->setName(kPictureName);
    addChild(picture);
}
