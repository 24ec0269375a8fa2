/*
 * Checks the card album, the popup for a newly won card and the card records behind them, by
 * driving real views with simulated taps and stepped time. Album tests write the won flags into
 * the store, restart, and only then open the view, so what is drawn comes from stored records.
 * Effects are looked up by node name on the live node tree, and sounds are read from the recorded
 * audio calls. Time moves through step(), so the order of taps and steps is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/progress/collect_card_view.h"
#include "game/progress/collection_manager.h"
#include "game/progress/collection_view.h"
#include "tests/game/progress/records_fixture.h"

namespace {

using testing_support::RecordsTest;

class CollectionTest : public RecordsTest {
protected:
    // The flags must be in the store before restart(), because the card states are read back from
    // it afterwards. An empty list gives an album with no card won.
    CollectionView* openAlbum(std::initializer_list<int> won) {
        for (int id : won) store().setBoolForKey(LocalManager::getRecordKey("collection", id, "_open"), true);
        restart();
        UiLayer::getInstance()->addSUINode(CollectionView::create(), ADD_UI_WHOLE);
        step(1);
        return onUiLayer<CollectionView>();
    }
    static engine::Node* card(CollectionView* album, int id) { return child(album->getUINode(), "card", id); }
    // Counts direct children only; each cast that succeeds adds 1 and each that fails adds 0.
    static int sparkles(engine::Node* node) {
        int count = 0;
        for (engine::Node* each : node->getChildren())
            count += dynamic_cast<engine::ParticleSystem*>(each) != nullptr;
        return count;
    }
    static std::string picture(engine::Node* node) {
        return dynamic_cast<engine::Sprite*>(node)->getPictureName();
    }
};

TEST_F(CollectionTest, CardsAreReadFromTheStoreWithTheirValues) {
    store().setBoolForKey("collection7_open", true);
    restart();
    const COLLECT_TYPE seventh = CollectionManager::getInstance()->getCollect(7);
    EXPECT_TRUE(seventh.open);
    EXPECT_EQ(seventh.value, 605);
    EXPECT_FALSE(CollectionManager::getInstance()->getCollect(8).open);
}

TEST_F(CollectionTest, WithNoCardWonEveryCardShowsItsBackAndATapDoesNothing) {
    CollectionView* album = openAlbum({});
    ASSERT_NE(album, nullptr);
    // Card ids run from 1 to kCardCount inclusive; picture number 0 is the back shared by unwon
    // cards.
    for (int id = 1; id <= CollectionManager::kCardCount; ++id) {
        EXPECT_EQ(picture(card(album, id)), "collect/card_0.png") << id;
        EXPECT_EQ(sparkles(card(album, id)), 0) << id;
    }
    tapNode(card(album, 4));
    step(1);
    EXPECT_EQ(album->getUINode()->getChildByName(CollectionView::kZoomedName), nullptr);
    EXPECT_EQ(timesPlayed("click_btn.mp3"), 0);
}

TEST_F(CollectionTest, AWonCardSparklesZoomsOnATapAndGoesBackOnTheNext) {
    CollectionView* album = openAlbum({3});
    ASSERT_NE(album, nullptr);
    engine::Node* third = card(album, 3);
    EXPECT_EQ(picture(third), "collect/card_3.png");
    EXPECT_EQ(sparkles(third), 1);

    tapNode(third);
    // The extra 0.05 s carries the clock past the end of the zoom, so the position and scale are
    // read at rest.
    step(CollectionView::kZoomSeconds + 0.05);
    engine::Node* ui = album->getUINode();
    engine::Node* zoomed = ui->getChildByName(CollectionView::kZoomedName);
    ASSERT_NE(zoomed, nullptr);
    EXPECT_NEAR(zoomed->getPosition().x, CollectionView::kZoomX, 0.01);
    EXPECT_NEAR(zoomed->getPosition().y, CollectionView::kZoomY, 0.01);
    EXPECT_FLOAT_EQ(zoomed->getScale(), CollectionView::kZoomScale);
    EXPECT_NE(ui->getChildByName(CollectionView::kBackdropName), nullptr);
    // The zoomed card is a separate node, and the card in the album stays hidden until the return
    // has ended.
    EXPECT_FALSE(third->isVisible());

    tap(engine::Vec2(30, 30));
    // No step lies between the tap and this check: the opacity changes as soon as the return
    // begins.
    EXPECT_EQ(zoomed->getOpacity(), CollectionView::kReturningOpacity);
    tap(engine::Vec2(30, 30));
    step(CollectionView::kZoomSeconds / 2);
    EXPECT_NE(ui->getChildByName(CollectionView::kZoomedName), nullptr)
        << "a tap while it returns changes nothing";
    // Together with the half before it this makes kZoomSeconds + 0.05 after the first tap, when
    // the zoomed card and the backdrop must both be gone.
    step(CollectionView::kZoomSeconds / 2 + 0.05);
    EXPECT_EQ(ui->getChildByName(CollectionView::kZoomedName), nullptr);
    EXPECT_EQ(ui->getChildByName(CollectionView::kBackdropName), nullptr);
    EXPECT_TRUE(third->isVisible());
}

// A tap while a card goes back starts no second return, which would later close the next card zoomed.
TEST_F(CollectionTest, ATapDuringTheZoomOutLeavesTheNextZoomAlone) {
    CollectionView* album = openAlbum({3, 5});
    ASSERT_NE(album, nullptr);
    engine::Node* ui = album->getUINode();
    tapNode(card(album, 3));
    step(CollectionView::kZoomSeconds + 0.05);
    tap(engine::Vec2(30, 30));
    step(CollectionView::kZoomSeconds / 2);
    // Half way through the return. A second return begun here would end 1.5 zoom times after the
    // first tap, which is during the zoom of card 5 below.
    tap(engine::Vec2(30, 30));
    step(CollectionView::kZoomSeconds / 2 + 0.05);
    ASSERT_EQ(ui->getChildByName(CollectionView::kZoomedName), nullptr);

    tapNode(card(album, 5));
    // Waiting out the full zoom covers the moment at which such a leftover return would have
    // closed this card.
    step(CollectionView::kZoomSeconds + 0.05);
    engine::Node* zoomed = ui->getChildByName(CollectionView::kZoomedName);
    ASSERT_NE(zoomed, nullptr) << "the second card stays zoomed";
    EXPECT_NEAR(zoomed->getPosition().x, CollectionView::kZoomX, 0.01);
    EXPECT_NE(ui->getChildByName(CollectionView::kBackdropName), nullptr);
    EXPECT_FALSE(card(album, 5)->isVisible());
}

TEST_F(CollectionTest, AtMostTwoWonCardsSparkle) {
    CollectionView* album = openAlbum({1, 2, 5, 9});
    ASSERT_NE(album, nullptr);
    int total = 0;
    // The sum runs over the whole album, so the test fixes how many of the four won cards sparkle
    // but not which two.
    for (int id = 1; id <= CollectionManager::kCardCount; ++id) total += sparkles(card(album, id));
    EXPECT_EQ(total, 2);
}

TEST_F(CollectionTest, TheNewCardPopupFliesAwayAndLeavesWithItsLoopStopped) {
    CollectCardView* popup = CollectCardView::create();
    UiLayer::getInstance()->addChild(popup);
    popup->addCollectCard(6);
    engine::Node* core = popup->getUINode()->getChildByName(CollectCardView::kCoreName);
    ASSERT_EQ(core->getChildren().size(), 1u);
    EXPECT_EQ(picture(core->getChildren().front()), "collect/card_6.png");
    step(CollectCardView::kFlySeconds + 0.05);
    EXPECT_EQ(timesPlayed("lizilingling.mp3"), 1);
    // The two steps add up to kLifeSeconds + 0.05, just past the popup's life. It is then looked
    // up on the layer again, since the old pointer may no longer be used.
    step(CollectCardView::kLifeSeconds - CollectCardView::kFlySeconds);
    EXPECT_EQ(onUiLayer<CollectCardView>(), nullptr);
    // One stop call anywhere in the recording is enough; the loop does not compare which effect
    // was stopped.
    bool stopped = false;
    for (const engine::AudioCall& call : audio().calls())
        stopped |= call.kind == engine::AudioCallKind::StopEffect;
    EXPECT_TRUE(stopped) << "the flight's loop ends with the popup";
}

}  // namespace
