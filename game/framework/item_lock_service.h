#pragma once

namespace engine {
class Node;
}  // namespace engine
class ListIconView;

/// What the item lists and tool trays ask of the item locks: whether a cell or a tool is locked, its lock
/// badge, and the advertisement a tap on a locked one asks for. The locks install themselves; while none is
/// installed every item is free.
class ItemLockService {
public:
    ItemLockService() = default;
    virtual ~ItemLockService() = default;
    ItemLockService(const ItemLockService&) = delete;
    ItemLockService& operator=(const ItemLockService&) = delete;

    /// Whether the cell's item (its icon name and number) is locked.
    virtual bool getIconIsLock(ListIconView* icon) = 0;
    /// Puts the lock badge on the cell when its item is locked.
    virtual void addIconLock(ListIconView* icon) = 0;
    /// A tap on a locked cell: asks for the advertisement that opens it.
    virtual void onClickIconLock(ListIconView* icon) = 0;
    /// Whether the node (its name and tag) is locked.
    virtual bool getNodeIsLock(engine::Node* node) = 0;
    /// Puts the lock badge on the node, at its natural size, when the node is locked.
    virtual void addNodeLock(engine::Node* node) = 0;
    /// A tap on a locked node: asks for the advertisement that opens it.
    virtual void onClickNodeLock(engine::Node* node, bool unused) = 0;

    /// The installed locks; null while none is installed.
    static ItemLockService* getInstance();
    /// Installs the locks (kept by their owner); null removes them.
    static void setInstance(ItemLockService* service);

    /// Whether the cell is locked; false while no locks are installed.
    static bool isIconLocked(ListIconView* icon);
    /// Whether the node is locked; false while no locks are installed.
    static bool isNodeLocked(engine::Node* node);
};
