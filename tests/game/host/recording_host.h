#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/director.h"
#include "game/host/host_helper.h"

namespace testing_support {

/// A host that records every call the game makes and answers what the test set; methods named in
/// `missing` are missing, as on a host without them. Installed while alive.
class RecordingHost final : public HostHelper {
public:
    struct Call {
        std::string name;
        std::string signature;
        std::vector<std::string> arguments;
        bool operator==(const Call& other) const {
            return name == other.name && signature == other.signature && arguments == other.arguments;
        }
    };

    RecordingHost() { HostHelper::setInstance(this); }
    ~RecordingHost() override { HostHelper::setInstance(nullptr); }

    std::optional<std::string> callStaticMethod(const std::string& name, const std::string& signature,
                                                const std::vector<std::string>& arguments) override {
        if (missing.count(name) != 0) return std::nullopt;
        calls.push_back({name, signature, arguments});
        callSeconds.push_back(engine::Director::getInstance()->getTotalTime());
        const auto answer = answers.find(name);
        return answer != answers.end() ? answer->second : "";
    }

    /// How many calls of that method were made.
    int count(const std::string& name) const {
        int n = 0;
        for (const Call& call : calls) n += call.name == name ? 1 : 0;
        return n;
    }

    /// The game time of the first call of that method; -1 when none was made.
    double secondsOf(const std::string& name) const {
        for (std::size_t i = 0; i < calls.size() && i < callSeconds.size(); ++i) {
            if (calls[i].name == name) return callSeconds[i];
        }
        return -1;
    }

    std::vector<Call> calls;
    /// The game time of each call, beside `calls`.
    std::vector<double> callSeconds;
    std::map<std::string, std::string> answers;
    std::set<std::string> missing;
};

}  // namespace testing_support
