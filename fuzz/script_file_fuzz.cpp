#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "desktop/script_driver.h"
#include "engine/app/director.h"
#include "engine/scene/node.h"
#include "fuzz/fuzz_support.h"

namespace {

// A few named nodes for paths to find: "panel/button", "panel/button#3", "list/item".
void buildTree(engine::Scene* scene) {
    if (scene->getChildByName("panel") != nullptr) return;
    engine::Node* panel = engine::Node::create();
    panel->setName("panel");
    panel->setContentSize({200, 200});
    engine::Node* button = engine::Node::create();
    button->setName("button");
    button->setTag(3);
    button->setContentSize({50, 50});
    panel->addChild(button);
    engine::Node* list = engine::Node::create();
    list->setName("list");
    engine::Node* item = engine::Node::create();
    item->setName("item");
    item->setVisible(false);
    list->addChild(item);
    scene->addChild(panel);
    scene->addChild(list);
}

}  // namespace

// Any text as a script, played against a small scene: the driver either runs it or stops at a line with a
// reason, and never writes a file (the dump command is replaced by one that only checks its arguments).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    engine::Scene* scene = fuzz_support::headlessScene();
    // Long frames keep the longest wait a script may ask for within a fuzzer's time.
    static const bool slowFrames = [] {
        engine::Director::getInstance()->setAnimationInterval(1);
        return true;
    }();
    static_cast<void>(slowFrames);
    buildTree(scene);
    // No game runs here: the screen asked for is always the first.
    desktop::ScriptDriver driver([] { return 0; });
    driver.addCommand("dump", [](const desktop::ScriptDriver::Arguments& args, std::string* error) {
        if (args.size() == 1) return true;
        *error = "usage: dump FILE.json";
        return false;
    });
    std::ostringstream errors;
    const int result = driver.run(fuzz_support::text(bytes, size), "fuzz.script", errors);
    if ((result == 0) != errors.str().empty()) __builtin_trap();
    return 0;
}
