#pragma once

#include <vector>

#include "game/base/singleton.h"

/// One trophy: its number (also the tag of its nodes in the trophy node files), its saved place on the
/// shelf in the shelf node's design points ((0, 0) for never placed) and whether it has been won.
struct TROPHY_TYPE {
    int id = 0;
    int x = 0;
    int y = 0;
    bool open = false;
};

/// The five trophies: winning them for good, their places on the shelf, and the trophy won last that the
/// next screen change announces.
class TrophyManager final : public Singleton<TrophyManager> {
public:
    /// The trophies in the order they are won, by the screen that wins each.
    static constexpr int kTrophyHairDesign = 1;
    static constexpr int kTrophyDye = 2;
    static constexpr int kTrophyGiftBox = 3;
    static constexpr int kTrophyCustomerDressUp = 4;
    static constexpr int kTrophyStylistDressUp = 5;
    static constexpr int kTrophyCount = 5;
    /// newOpenTrophy when no trophy waits to be announced.
    static constexpr int kNoNewTrophy = 0;

    TrophyManager(const TrophyManager&) = delete;
    TrophyManager& operator=(const TrophyManager&) = delete;
    virtual ~TrophyManager() = default;

    /// Appends the five records, closed and never placed, in id order.
    void onInitTrophy();
    /// Wins trophy `id` for good and saves all trophies; one already won changes nothing.
    void onOpenTrophy(int id);
    /// Stores the trophy's shelf place (shelf node design points) and saves all trophies.
    void changeTrophyPosition(int id, int x, int y);
    /// A copy of the trophy's record; an unknown id gives the empty record (id 0, closed).
    TROPHY_TYPE getTrophy(int id) const;
    /// When a trophy waits to be announced, puts the trophy popup on the UI layer and answers true.
    bool getIsNewOpenTrophy();

    /// The trophy won last and not yet announced; kNoNewTrophy for none.
    virtual int getNewOpenTrophy() const { return newOpenTrophy; }
    virtual void setNewOpenTrophy(int id) { newOpenTrophy = id; }

private:
    friend class Singleton<TrophyManager>;
    /// The five records, with the places and the won flags the start-up read left in the persistence manager.
    TrophyManager();

    TROPHY_TYPE* findTrophy(int id);
    /// Takes the places and the won flags the start-up read left in the persistence manager.
    void loadTrophies();
    /// Hands every record to the persistence manager and writes them all.
    void saveTrophies();

    int newOpenTrophy = kNoNewTrophy;
    std::vector<TROPHY_TYPE> trophies;
};
