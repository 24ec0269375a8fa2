/*
 * Holds one padlock sprite as a child, or nothing when the sprite cannot be created.
 */
#include "game/progress/achievement_lock_view.h"

#include "engine/scene/sprite.h"

AchievementLockView* AchievementLockView::create() {
    return engine::createAutoreleased<AchievementLockView>();
}

void AchievementLockView::onRun() {
    if (engine::Sprite* badge = engine::Sprite::create(kPicture)) addChild(badge);
}
