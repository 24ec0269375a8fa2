/*
 * Registers a script command that reads two numbers from labels in the running scene, multiplies
 * them and enters the product digit by digit through the driver's own tap command. A failed
 * lookup, read or tap ends the command and leaves its reason in the error text.
 */
#include "desktop/gate_script_command.h"

#include <cstdlib>
#include <string>

#include "desktop/node_path.h"
#include "desktop/script_driver.h"
#include "engine/app/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "game/framework/jia_zhang_view.h"

namespace desktop {
namespace {

// The number a label of the check shows; false when the label is missing or shows no number.
bool readNumber(const std::string& path, int* number, std::string* error) {
    engine::Node* node = findNodeByPath(engine::Director::getInstance()->getRunningScene(), path, error);
    if (node == nullptr) return false;
    const auto* label = dynamic_cast<const engine::Label*>(node);
    if (label == nullptr) return *error = path + " is no label", false;
    const std::string& text = label->getString();
    char* end = nullptr;
    *number = static_cast<int>(std::strtol(text.c_str(), &end, 10));
    // Empty text is tested separately because strtol would stop at its end at once and yield 0.
    if (text.empty() || *end != '\0') return *error = path + " shows no number: \"" + text + "\"", false;
    return true;
}

bool passGate(ScriptDriver& driver, const ScriptDriver::Arguments& args, std::string* error) {
    if (!args.empty()) return *error = "usage: pass-gate", false;
    const std::string gate = JiaZhangView::kName;
    int left = 0;
    int right = 0;
    if (!readNumber(gate + "/left", &left, error) || !readNumber(gate + "/right", &right, error))
        return false;
    // Digits go from the highest down: 7 and 8 give 56, so "key#5" is tapped before "key#6".
    for (const char digit : std::to_string(left * right)) {
        const std::string key = gate + "/" + JiaZhangView::kKeysName + "/key#" + digit;
        if (!driver.runLine("tap " + key, error)) return false;
    }
    return true;
}

}  // namespace

void addGateScriptCommand(ScriptDriver& driver) {
    // The command holds a reference to the driver, so the driver must outlive it.
    driver.addCommand("pass-gate", [&driver](const ScriptDriver::Arguments& args, std::string* error) {
        return passGate(driver, args, error);
    });
}

}  // namespace desktop
