/*
 * Turns a scene tree into indented JSON in one depth-first walk. The entry point puts the screen
 * number and the scene into one top object; writeNode then writes a node and calls itself for the
 * children through the same writer. A node's kind comes from an ordered table of type tests, with
 * "node" for whatever fits none. The tree is only read, and the text is gathered in memory before
 * it is returned.
 */
#include "desktop/scene_dump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <functional>
#include <vector>

#include "engine/event/layer.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/loading_bar.h"

namespace desktop {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

struct KindRule {
    const char* name;
    std::function<bool(const engine::Node*)> test;
};

// dynamic_cast also accepts classes derived from T, so a rule fits subclasses too and the order of
// the table decides.
template <class T>
KindRule rule(const char* name) {
    return {name, [](const engine::Node* node) { return dynamic_cast<const T*>(node) != nullptr; }};
}

// Most derived first: the first rule that fits names the node.
const std::vector<KindRule>& kindRules() {
    // Built on the first call and kept, so the rules are not rebuilt for each node.
    static const std::vector<KindRule> rules = {
        rule<engine::Scene>("scene"),           rule<engine::RenderTexture>("renderTexture"),
        rule<engine::Sprite>("sprite"),         rule<engine::Label>("label"),
        rule<engine::LoadingBar>("loadingBar"), rule<engine::ParticleSystem>("particle"),
        rule<engine::Layer>("layer"),
    };
    return rules;
}

void writeNumberPair(Writer& writer, const char* key, float a, float b) {
    writer.Key(key);
    writer.StartArray();
    writer.Double(a);
    writer.Double(b);
    writer.EndArray();
}

void writeNode(Writer& writer, const engine::Node* node) {
    writer.StartObject();
    writer.Key("kind");
    writer.String(nodeKindName(node).c_str());
    writer.Key("name");
    writer.String(node->getName().c_str());
    writer.Key("tag");
    writer.Int(node->getTag());
    writer.Key("visible");
    writer.Bool(node->isVisible());
    writer.Key("opacity");
    writer.Int(node->getOpacity());
    writer.Key("z");
    writer.Int(node->getLocalZOrder());
    writeNumberPair(writer, "position", node->getPosition().x, node->getPosition().y);
    const engine::Size size = node->getContentSize();
    writeNumberPair(writer, "size", size.width, size.height);
    writeNumberPair(writer, "scale", node->getScaleX(), node->getScaleY());
    // The content rectangle goes through the node-to-world transform, so scale counts here but not
    // in "size": an unrotated node 100 wide at scale 2 under unscaled parents gives 100 there and
    // 200 here.
    const engine::Rect box =
        node->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    writer.Key("worldBox");
    writer.StartArray();
    for (float value : {box.origin.x, box.origin.y, box.size.width, box.size.height}) writer.Double(value);
    writer.EndArray();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        writer.Key("picture");
        writer.String(sprite->getPictureName().c_str());
    }
    writer.Key("children");
    writer.StartArray();
    for (const engine::Node* child : node->getChildren()) writeNode(writer, child);
    writer.EndArray();
    writer.EndObject();
}

}  // namespace

std::string nodeKindName(const engine::Node* node) {
    for (const KindRule& kind : kindRules()) {
        if (kind.test(node)) return kind.name;
    }
    return "node";
}

std::string dumpSceneJson(const engine::Node* root, int screen) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("screen");
    writer.Int(screen);
    writer.Key("scene");
    // Without a scene the key still gets a value, so the output stays valid JSON.
    if (root != nullptr) {
        writeNode(writer, root);
    } else {
        writer.Null();
    }
    writer.EndObject();
    return buffer.GetString();
}

}  // namespace desktop
