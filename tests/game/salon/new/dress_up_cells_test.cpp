/*
 * Clicks single cells of the customer's and the stylist's dress-up lists and checks two results:
 * the choice kept in DataManager and the message sent to the owner the list was created with. One
 * table of cases feeds both tests, the first with an owner that records what it hears, the second
 * with none. Each pass hangs a fresh list under a plain node, clicks one cell by its index and
 * takes the node out again.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/node.h"
#include "game/framework/data_manager.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_list_view.h"
#include "game/salon/new/stylist_dress_up/li_fa_shi_huan_zhuang_list_view.h"
#include "tests/game/salon/opening_fixture.h"

namespace salon_testing {
namespace {

// Stands for a dress-up screen: it hears which slot to paint anew, and with or without a sparkle.
class RecordingOwner final : public GuKeHuanZhuangListIconView::Owner,
                             public LiFaShiHuanZhuangListIconView::Owner {
public:
    void repaintSlot(GUKE_HUANZHUANG_LIST kind, bool sparkle) override { told.emplace_back(kind, sparkle); }
    void repaintSlot(LIFASHI_HUANZHUANG_LIST kind, bool sparkle) override {
        told.emplace_back(kind, sparkle);
    }

    // Both enums land here as int, so one record serves either kind of screen, and the calls stay
    // in the order they came.
    std::vector<std::pair<int, bool>> told;
};

struct CellCase {
    const char* what;
    bool stylist;
    int kind;
    std::size_t cell;  ///< its number: 0 is the clear cell
    int (DataManager::*value)() const;
    int stored;
};

// Clearing differs by kind: cell 0 stores 0 for the sticker and the necklace, but 1 for the
// stylist's hair.
const CellCase kCases[] = {
    {"customer's earrings 4", false, GUKE_LIST_EARRING, 4, &DataManager::getGuKeErHuan, 4},
    {"customer's sticker cleared", false, GUKE_LIST_STICKER, 0, &DataManager::getGuKeTieTu, 0},
    {"stylist's dress 7", true, LIFASHI_LIST_DRESS, 7, &DataManager::getLiFaShiLianYiQun, 7},
    {"stylist's hair cleared back to the first", true, LIFASHI_LIST_HAIR, 0, &DataManager::getLiFaShiTouFa,
     1},
    {"stylist's necklace cleared", true, LIFASHI_LIST_NECKLACE, 0, &DataManager::getLiFaShiXiangLian, 0},
};

class DressUpCellsTest : public OpeningTest {
protected:
    // The kind's list, made for `owner`, on a node that is not a dress-up screen.
    ListView* listFor(const CellCase& c, RecordingOwner* owner) {
        engine::Node* holder = engine::Node::create();
        scene()->addChild(holder);
        ListView* list = nullptr;
        if (c.stylist) {
            auto* made = LiFaShiHuanZhuangListView::create(owner);
            holder->addChild(made);
            made->onAddList(static_cast<LIFASHI_HUANZHUANG_LIST>(c.kind));
            list = made;
        } else {
            auto* made = GuKeHuanZhuangListView::create(owner);
            holder->addChild(made);
            made->onAddList(static_cast<GUKE_HUANZHUANG_LIST>(c.kind));
            list = made;
        }
        settle();
        return list;
    }
};

TEST_F(DressUpCellsTest, ACellStoresItsChoiceAndTellsTheScreenItWasMadeForWhereverItsListLies) {
    for (const CellCase& c : kCases) {
        SCOPED_TRACE(c.what);
        RecordingOwner owner;
        // 9 differs from each stored value in the table, so a click that wrote nothing cannot
        // pass.
        DataManager::getInstance()->setGuKeErHuan(9);
        DataManager::getInstance()->setGuKeTieTu(9);
        DataManager::getInstance()->setLiFaShiLianYiQun(9);
        DataManager::getInstance()->setLiFaShiTouFa(9);
        DataManager::getInstance()->setLiFaShiXiangLian(9);
        ListView* list = listFor(c, &owner);
        ASSERT_GT(list->getCellViews().size(), c.cell);
        list->getCellViews()[c.cell]->onClick();
        EXPECT_EQ((DataManager::getInstance()->*c.value)(), c.stored);
        // Exactly one message is allowed, and cell 0 asks for no sparkle: the sticker case expects
        // a single pair of its kind and false.
        EXPECT_EQ(owner.told, (std::vector<std::pair<int, bool>>{{c.kind, c.cell != 0}}));
        // The parent is the holder from listFor, so the list leaves the scene with it while
        // `owner` still exists.
        list->getParent()->removeFromParent();
    }
}

TEST_F(DressUpCellsTest, ACellMadeForNoScreenStillStoresItsChoice) {
    for (const CellCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ListView* list = listFor(c, nullptr);
        ASSERT_GT(list->getCellViews().size(), c.cell);
        list->getCellViews()[c.cell]->onClick();
        EXPECT_EQ((DataManager::getInstance()->*c.value)(), c.stored);
        list->getParent()->removeFromParent();
    }
}

}  // namespace
}  // namespace salon_testing
