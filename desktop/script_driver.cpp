#include "desktop/script_driver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "desktop/node_path.h"
#include "desktop/scene_dump.h"
#include "engine/app/director.h"
#include "engine/app/published_values.h"
#include "engine/event/event.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace desktop {
namespace {

using engine::Director;
using engine::Vec2;
using Phase = engine::Event::TouchPhase;

bool parseNumber(const std::string& text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(*value);
}

bool parsePoint(const std::string& x, const std::string& y, Vec2* point) {
    double px = 0, py = 0;
    if (!parseNumber(x, &px) || !parseNumber(y, &py)) return false;
    *point = Vec2(static_cast<float>(px), static_cast<float>(py));
    return true;
}

// A duration from 0 to the longest a script may ask for, seconds.
bool parseDuration(const std::string& text, double* seconds) {
    return parseNumber(text, seconds) && *seconds >= 0 && *seconds <= ScriptDriver::kMaxSeconds;
}

bool needArguments(const ScriptDriver::Arguments& args, std::size_t least, std::size_t most,
                   const char* usage, std::string* error) {
    if (args.size() >= least && args.size() <= most) return true;
    *error = std::string("usage: ") + usage;
    return false;
}

ScriptDriver::Arguments splitWords(const std::string& line) {
    std::istringstream words(line);
    ScriptDriver::Arguments result;
    for (std::string word; words >> word;) result.push_back(word);
    return result;
}

// A "#" at the start of a word begins a comment; inside a word ("name#3") it picks a tag.
std::string stripComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    }
    return line;
}

engine::Node* scene() {
    return Director::getInstance()->getRunningScene();
}

}  // namespace

ScriptDriver::ScriptDriver() {
    using Member = bool (ScriptDriver::*)(const Arguments&, std::string*);
    const std::pair<const char*, Member> table[] = {
        {"wait", &ScriptDriver::wait},
        {"tap", &ScriptDriver::tap},
        {"tap-at", &ScriptDriver::tapAt},
        {"drag", &ScriptDriver::drag},
        {"drag-to", &ScriptDriver::dragTo},
        {"down", &ScriptDriver::down},
        {"move", &ScriptDriver::move},
        {"up", &ScriptDriver::up},
        {"key", &ScriptDriver::key},
        {"shot", &ScriptDriver::shot},
        {"dump", &ScriptDriver::dump},
        {"expect-visible", &ScriptDriver::expectVisible},
        {"expect-hidden", &ScriptDriver::expectHidden},
        {"expect-missing", &ScriptDriver::expectMissing},
        {"expect-screen", &ScriptDriver::expectScreen},
        {"quit", &ScriptDriver::quit},
    };
    for (const auto& [name, member] : table) {
        commands_[name] = [this, member = member](const Arguments& args, std::string* error) {
            return (this->*member)(args, error);
        };
    }
}

void ScriptDriver::addCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

int ScriptDriver::run(const std::string& scriptText, const std::string& scriptName, std::ostream& errors) {
    std::istringstream lines(scriptText);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::string error;
        if (!runLine(line, &error)) {
            errors << scriptName << ":" << number << ": " << error << "\n";
            return 1;
        }
        if (quit_) break;
    }
    return 0;
}

bool ScriptDriver::runLine(const std::string& line, std::string* error) {
    Arguments words = splitWords(stripComment(line));
    if (words.empty()) return true;
    const std::string name = words.front();
    words.erase(words.begin());
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        *error = "unknown command \"" + name + "\"";
        return false;
    }
    return it->second(words, error);
}

// Touches ---------------------------------------------------------------------------------------------------

void ScriptDriver::touch(int phase, const Vec2& location) {
    Director::getInstance()->queueTouch(static_cast<Phase>(phase), location);
    Director::getInstance()->stepFrame();
}

void ScriptDriver::dragBetween(const Vec2& from, const Vec2& to, double seconds) {
    touch(static_cast<int>(Phase::Began), from);
    const double frameSeconds = Director::getInstance()->getAnimationInterval();
    const int moves = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds)));
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        touch(static_cast<int>(Phase::Moved), from + (to - from) * t);
    }
    touch(static_cast<int>(Phase::Ended), to);
}

bool ScriptDriver::findCentre(const std::string& path, Vec2* centre, std::string* error) const {
    engine::Node* node = findNodeByPath(scene(), path, error);
    if (node == nullptr) return false;
    const engine::Size size = node->getContentSize();
    *centre = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    return true;
}

bool ScriptDriver::tap(const Arguments& args, std::string* error) {
    Vec2 centre;
    if (!needArguments(args, 1, 1, "tap PATH", error) || !findCentre(args[0], &centre, error)) return false;
    touch(static_cast<int>(Phase::Began), centre);
    touch(static_cast<int>(Phase::Ended), centre);
    return true;
}

bool ScriptDriver::tapAt(const Arguments& args, std::string* error) {
    Vec2 point;
    if (!needArguments(args, 2, 2, "tap-at X Y", error)) return false;
    if (!parsePoint(args[0], args[1], &point)) return *error = "bad coordinates", false;
    touch(static_cast<int>(Phase::Began), point);
    touch(static_cast<int>(Phase::Ended), point);
    return true;
}

bool ScriptDriver::drag(const Arguments& args, std::string* error) {
    Vec2 from, to;
    double seconds = kDefaultDragSeconds;
    if (!needArguments(args, 3, 4, "drag PATH X Y [S]", error) || !findCentre(args[0], &from, error))
        return false;
    if (!parsePoint(args[1], args[2], &to)) return *error = "bad coordinates", false;
    if (args.size() == 4 && !parseDuration(args[3], &seconds)) return *error = "bad duration", false;
    dragBetween(from, to, seconds);
    return true;
}

bool ScriptDriver::dragTo(const Arguments& args, std::string* error) {
    Vec2 from, to;
    double seconds = kDefaultDragSeconds;
    if (!needArguments(args, 2, 3, "drag-to PATH PATH [S]", error)) return false;
    if (!findCentre(args[0], &from, error) || !findCentre(args[1], &to, error)) return false;
    if (args.size() == 3 && !parseDuration(args[2], &seconds)) return *error = "bad duration", false;
    dragBetween(from, to, seconds);
    return true;
}

bool ScriptDriver::down(const Arguments& args, std::string* error) {
    Vec2 point;
    if (!needArguments(args, 2, 2, "down X Y", error)) return false;
    if (!parsePoint(args[0], args[1], &point)) return *error = "bad coordinates", false;
    touch(static_cast<int>(Phase::Began), point);
    return true;
}

bool ScriptDriver::move(const Arguments& args, std::string* error) {
    Vec2 point;
    if (!needArguments(args, 2, 2, "move X Y", error)) return false;
    if (!parsePoint(args[0], args[1], &point)) return *error = "bad coordinates", false;
    touch(static_cast<int>(Phase::Moved), point);
    return true;
}

bool ScriptDriver::up(const Arguments& args, std::string* error) {
    Vec2 point;
    if (!needArguments(args, 2, 2, "up X Y", error)) return false;
    if (!parsePoint(args[0], args[1], &point)) return *error = "bad coordinates", false;
    touch(static_cast<int>(Phase::Ended), point);
    return true;
}

bool ScriptDriver::key(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "key back", error)) return false;
    if (args[0] != "back") return *error = "unknown key \"" + args[0] + "\"", false;
    Director::getInstance()->queueKey(engine::KeyCode::Back, true);
    Director::getInstance()->queueKey(engine::KeyCode::Back, false);
    Director::getInstance()->stepFrame();
    return true;
}

// Time, pictures and dumps ----------------------------------------------------------------------------------

bool ScriptDriver::wait(const Arguments& args, std::string* error) {
    double seconds = 0;
    if (!needArguments(args, 1, 1, "wait S", error)) return false;
    if (!parseDuration(args[0], &seconds)) return *error = "bad duration", false;
    Director::getInstance()->step(seconds);
    return true;
}

bool ScriptDriver::shot(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "shot FILE.png", error)) return false;
    engine::RefPtr<engine::Image> picture = Director::getInstance()->screenshot();
    if (!picture) return *error = "nothing to take a picture of (no renderer)", false;
    if (!picture->saveToFile(args[0])) return *error = "could not write " + args[0], false;
    return true;
}

bool ScriptDriver::dump(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "dump FILE.json", error)) return false;
    std::ofstream out(args[0], std::ios::binary);
    out << dumpSceneJson(scene());
    if (!out) return *error = "could not write " + args[0], false;
    return true;
}

// Expectations ----------------------------------------------------------------------------------------------

bool ScriptDriver::expectVisible(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "expect-visible PATH", error)) return false;
    engine::Node* node = findNodeByPath(scene(), args[0], error);
    if (node == nullptr) return false;
    if (!isShownOnScreen(node)) return *error = "\"" + args[0] + "\" is hidden", false;
    return true;
}

bool ScriptDriver::expectHidden(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "expect-hidden PATH", error)) return false;
    engine::Node* node = findNodeByPath(scene(), args[0], error);
    if (node == nullptr) return false;
    if (isShownOnScreen(node)) return *error = "\"" + args[0] + "\" is visible", false;
    return true;
}

bool ScriptDriver::expectMissing(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "expect-missing PATH", error)) return false;
    if (findNodeByPath(scene(), args[0]) != nullptr) return *error = "\"" + args[0] + "\" exists", false;
    return true;
}

bool ScriptDriver::expectScreen(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "expect-screen N", error)) return false;
    const std::string screen = engine::PublishedValues::getInstance().get("screen");
    if (screen != args[0]) return *error = "screen is \"" + screen + "\", not " + args[0], false;
    return true;
}

bool ScriptDriver::quit(const Arguments& args, std::string* error) {
    if (!needArguments(args, 0, 0, "quit", error)) return false;
    quit_ = true;
    return true;
}

}  // namespace desktop
