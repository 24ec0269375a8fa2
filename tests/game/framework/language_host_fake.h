#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/host/host_helper.h"

namespace testing_support {

/// A host that answers only "getLanguage", with a set text or as a host without the method, and counts
/// the questions. Installed while alive.
class LanguageHostFake final : public HostHelper {
public:
    LanguageHostFake() { HostHelper::setInstance(this); }
    ~LanguageHostFake() override { HostHelper::setInstance(nullptr); }

    std::optional<std::string> callStaticMethod(const std::string& name, const std::string&,
                                                const std::vector<std::string>&) override {
        if (name != "getLanguage") return std::nullopt;
        ++questions;
        if (onQuestion) onQuestion();
        return answer;
    }

    std::optional<std::string> answer;  ///< nothing: the host lacks the method
    std::function<void()> onQuestion;   ///< run while the host is being asked
    int questions = 0;
};

}  // namespace testing_support
