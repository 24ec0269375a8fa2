/*
 * Turns a read node file into a node tree and a timeline. The create functions load a document and
 * hand it to `buildNode` or `buildTimeline`, which give null for an invalid one. `buildTree` works
 * from the root down: a table picks the factory for the node's kind, `applyCommon` sets what all
 * kinds share, and the children are built and attached in turn. A missing resource is only logged,
 * while a factory returning null ends the build.
 */
#include "engine/nodefile/node_file_reader.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/nodefile/action_timeline.h"
#include "engine/nodefile/node_file_document.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/loading_bar.h"

namespace engine {
namespace {

constexpr const char* kSubsystem = "NODEFILE";

// Extends a log path by one step: below `root`, a child named `hud` gives `root/hud`, and an
// unnamed one at index 2 gives `root/[2]`, counted in file order.
std::string childWhere(const std::string& parent, const NodeDescription& child, std::size_t index) {
    return parent + "/" + (child.name.empty() ? "[" + std::to_string(index) + "]" : child.name);
}

// The engine shows a stand-in for a missing resource; this line says which node of which file wanted it.
void noteIfMissing(const std::string& file, const std::string& where, const char* what,
                   const std::string& name) {
    if (FileUtils::getInstance().isFileExist(name)) return;
    Log::warning(kSubsystem, "[" + file + "]: " + where + ": " + what + " \"" + name + "\" not found");
}

// The flips are set here because `applyCommon` handles only what every kind shares.
Node* createSprite(const std::string& file, const NodeDescription& description, const std::string& where) {
    noteIfMissing(file, where, "picture", description.picture);
    Sprite* sprite = Sprite::create(description.picture);
    if (sprite == nullptr) return nullptr;
    sprite->setFlippedX(description.flipX);
    sprite->setFlippedY(description.flipY);
    return sprite;
}

Node* createLoadingBar(const std::string& file, const NodeDescription& description,
                       const std::string& where) {
    noteIfMissing(file, where, "picture", description.picture);
    LoadingBar* bar = LoadingBar::create(description.picture, description.percent);
    if (bar == nullptr) return nullptr;
    // Any direction other than `Left` becomes `Right`.
    bar->setDirection(description.direction == LoadingBarDirection::Left ? LoadingBar::Direction::Left
                                                                         : LoadingBar::Direction::Right);
    return bar;
}

Node* createParticle(const std::string& file, const NodeDescription& description, const std::string& where) {
    noteIfMissing(file, where, "particle definition", description.plist);
    return ParticleSystem::create(description.plist);
}

Node* createLabel(const std::string& file, const NodeDescription& description, const std::string& where) {
    noteIfMissing(file, where, "font", description.font);
    // `fontSize` and `textWidth` reach TTF labels only; a bitmap font label ignores both.
    if (description.bitmapFont) return Label::createWithBMFont(description.text, description.font);
    return Label::createWithTTF(description.text, description.font, description.fontSize,
                                Size(description.textWidth, 0));
}

using Create = Node* (*)(const std::string& file, const NodeDescription&, const std::string& where);

// Indexed by NodeKind.
const Create kCreate[] = {
    [](const std::string&, const NodeDescription&, const std::string&) { return Node::create(); },
    createSprite,
    createLabel,
    createLoadingBar,
    createParticle,
};

// Runs after the factory, so the description's values replace whatever the factory set.
void applyCommon(const NodeDescription& d, Node& node) {
    node.setName(d.name);
    node.setTag(d.tag);
    node.setAnchorPoint(d.anchor);
    // Without a size in the description, the node keeps the one its factory left it with.
    if (d.size) node.setContentSize(*d.size);
    node.setPosition(d.position);
    node.setScale(d.scale.x, d.scale.y);
    node.setRotationSkewX(d.rotationSkew.x);
    node.setRotationSkewY(d.rotationSkew.y);
    node.setVisible(d.visible);
    // The cast keeps only the low eight bits, so `opacity` must already lie in 0 to 255; 256 would
    // turn into 0.
    node.setOpacity(static_cast<std::uint8_t>(d.opacity));
    node.setColor(d.color);
}

// The node and its subtree, or null when some node of it cannot be built.
Node* buildTree(const std::string& file, const NodeDescription& description, const std::string& where) {
    // The enum value is the index, so `kCreate` must keep the order of `NodeKind` and gain an
    // entry with each new kind.
    Node* node = kCreate[static_cast<int>(description.kind)](file, description, where);
    if (node == nullptr) return nullptr;
    applyCommon(description, *node);
    for (std::size_t i = 0; i < description.children.size(); ++i) {
        const NodeDescription& child = description.children[i];
        Node* built = buildTree(file, child, childWhere(where, child, i));
        // One failed descendant gives up the whole tree, not just its own branch, since the null
        // passes up through every level.
        if (built == nullptr) return nullptr;
        // Adding in file order with each child's own `z` matters to timelines: a track's
        // `treePath` counts children by z, then file order.
        node->addChild(built, child.z);
    }
    return node;
}

}  // namespace

Node* NodeFileReader::createNode(const std::string& file) {
    // The temporary document lives until the full expression ends, so passing it by reference
    // holds for the whole build.
    return buildNode(NodeFileDocument::load(file));
}

ActionTimeline* NodeFileReader::createTimeline(const std::string& file) {
    const NodeFileDocument document = NodeFileDocument::load(file);
    // An invalid document also ends in null below, but without this warning, which is for a
    // readable file that lacks a timeline.
    if (document.isValid() && document.getTimeline() == nullptr) {
        Log::warning(kSubsystem, "[" + file + "]: timeline: the file has no timeline");
    }
    return buildTimeline(document);
}

Node* NodeFileReader::createNodeWithTimeline(const std::string& file, ActionTimeline** timeline) {
    const NodeFileDocument document = NodeFileDocument::load(file);
    Node* node = buildNode(document);
    // A given `timeline` pointer is always written, with null when the node failed, so the caller
    // never sees a stale value. Both results come from one load and so match each other.
    if (timeline != nullptr) *timeline = node != nullptr ? buildTimeline(document) : nullptr;
    return node;
}

Node* NodeFileReader::buildNode(const NodeFileDocument& document) {
    if (!document.isValid()) return nullptr;
    return buildTree(document.getFileName(), document.getRoot(), "root");
}

ActionTimeline* NodeFileReader::buildTimeline(const NodeFileDocument& document) {
    if (!document.isValid() || document.getTimeline() == nullptr) return nullptr;
    // The description is copied into shared ownership, so the timeline does not depend on the
    // document, which may be gone once the caller returns.
    return ActionTimeline::create(std::make_shared<const TimelineDescription>(*document.getTimeline()),
                                  document.getFileName());
}

}  // namespace engine
