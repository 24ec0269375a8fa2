#pragma once

#include "game/base/singleton.h"

/// Decides when the rating prompt shows: with the third build of the customer choice in a run, then with
/// the first build after a quiet 120 s that finds two more builds counted, until the player once chose to
/// rate ("has_pingfen").
class PingFenManager : public Singleton<PingFenManager> {
public:
    PingFenManager(const PingFenManager&) = delete;
    PingFenManager& operator=(const PingFenManager&) = delete;
    virtual ~PingFenManager() = default;

    /// Whether a prompt fell due less than 120 s ago.
    virtual bool getIsChuXian();
    virtual void setIsChuXian(bool shown);
    /// Counts a build of the customer choice and opens the prompt on the popup layer when due; whether it
    /// opened.
    bool check_add_pingfen();

    int visitCount = 0;      ///< builds counted since the last prompt fell due
    bool isChuXian = false;  ///< a prompt fell due less than 120 s ago

    /// Builds counted before a prompt may fall due.
    static constexpr int kVisitsBeforePrompt = 2;
    static constexpr double kQuietSeconds = 120;
    /// Persisted flag: the player pressed the prompt's confirm button once.
    static constexpr const char* kRatedKey = "has_pingfen";

private:
    friend class Singleton<PingFenManager>;
    PingFenManager() = default;
};
