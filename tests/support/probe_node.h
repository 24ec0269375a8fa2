#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace testing_support {

/// A node that writes its enters, exits and its destruction into a shared journal ("name:enter").
class ProbeNode final : public engine::Node {
public:
    /// A probe named `name` writing into `journal`, which must outlive it.
    static ProbeNode* create(const std::string& name, std::vector<std::string>* journal) {
        ProbeNode* node = engine::createAutoreleased<ProbeNode>(journal);
        if (node != nullptr) node->setName(name);
        return node;
    }

    explicit ProbeNode(std::vector<std::string>* journal) : journal_(journal) {}
    ~ProbeNode() override { write("freed"); }

    void onEnter() override {
        write("enter");
        Node::onEnter();
    }
    void onExit() override {
        write("exit");
        Node::onExit();
    }

private:
    void write(const std::string& what) {
        if (journal_ != nullptr) journal_->push_back(getName() + ":" + what);
    }

    std::vector<std::string>* journal_ = nullptr;
};

}  // namespace testing_support
