/*
 * Replaces only the loading step of the more-games button with another file and a smaller scale;
 * the inherited addAction does the rest and skips bubble and entrance because hasBubble() is false
 * here.
 */
#include "game/services/more_games_btn_view.h"

#include "game/framework/reader_manager.h"

MoreGamesBtnView* MoreGamesBtnView::create() {
    return engine::createAutoreleased<MoreGamesBtnView>();
}

void MoreGamesBtnView::onRun() {
    engine::Node* ui =
        ReaderManager::getActionNodeFromStudio680_1024(kButtonBarFile, ALIGN_NONE, SCALE_FIT, true);
    addUINode(ui);
    if (engine::Node* moregames = button()) moregames->setScale(kButtonScale);
    addAction();
}
