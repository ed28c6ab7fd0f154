#pragma once

// The item graph of a core chart, worked out directly from the chart's own
// nesting, for the random edit tests to hold the controller's graph
// against. It shares no code with the controller.

#include "orvogen/sfc/Model.h"
#include "orvogen/sfc/SFCComplex.h"
#include "orvogen/sfc/SFCJump.h"
#include "orvogen/sfc/SFCParallel.h"
#include "orvogen/sfc/SFCSimple.h"
#include "orvogen/sfc/SFCTransition.h"
#include "tolvane/sfc/model/BranchItems.h"
#include "tolvane/sfc/model/Model.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace chart_controller_testing::reference {

// One node of the graph: a core item and which of its items (the open or the
// close item of a container, else the item itself).
struct Node {
    const orvogen::sfc::SFCItem* item;
    char part; // 'o' open, 'c' close, 'i' item

    bool operator<(const Node& other) const {
        return item != other.item ? item < other.item : part < other.part;
    }
    bool operator==(const Node& other) const = default;
};

// Each node with its successors in order and its predecessors as a set.
struct Graph {
    std::map<Node, std::vector<Node>> successors;
    std::map<Node, std::set<Node>> predecessors;

    bool operator==(const Graph& other) const = default;
};

class Builder {
public:
    static Graph of(const orvogen::sfc::Model& chart) {
        Builder builder;
        if (const auto root = chart.getRootItem())
            builder.sequence(root.get());
        return builder.m_graph;
    }

private:
    static const orvogen::sfc::SFCComplex* container(const orvogen::sfc::SFCItem* item) {
        return dynamic_cast<const orvogen::sfc::SFCComplex*>(item);
    }
    static bool sameKind(const orvogen::sfc::SFCItem* a, const orvogen::sfc::SFCItem* b) {
        return container(a) && container(b) &&
               (dynamic_cast<const orvogen::sfc::SFCParallel*>(a) != nullptr) ==
                   (dynamic_cast<const orvogen::sfc::SFCParallel*>(b) != nullptr);
    }
    static bool opensBranch(const orvogen::sfc::SFCItem* item) {
        return item->getParent() && item->getPrev().get() == item->getParent();
    }
    // A container that opens a branch of a container of its kind has no open
    // item of its own, one that ends such a branch no close item.
    static bool openFolded(const orvogen::sfc::SFCItem* item) {
        return opensBranch(item) && sameKind(item, item->getParent());
    }
    static bool closeFolded(const orvogen::sfc::SFCItem* item) {
        return !item->getNext() && item->getParent() && sameKind(item, item->getParent());
    }
    static Node closeOf(const orvogen::sfc::SFCItem* item) {
        return closeFolded(item) ? closeOf(item->getParent()) : Node{item, 'c'};
    }

    // What an edge into `item` reaches: its item, its open item, or for a
    // folded container the entries of its branches.
    static void entries(const orvogen::sfc::SFCItem* item, std::vector<Node>& into) {
        const auto* inner = container(item);
        if (!inner) {
            into.push_back({item, 'i'});
            return;
        }
        if (!openFolded(item)) {
            into.push_back({item, 'o'});
            return;
        }
        for (auto start = inner->getStartItemsBegin(); start != inner->getStartItemsEnd(); ++start)
            entries(start->get(), into);
    }

    void node(const Node& node) {
        m_graph.successors[node];
        m_graph.predecessors[node];
    }

    void edge(const Node& from, const Node& to) {
        node(from);
        node(to);
        m_graph.successors[from].push_back(to);
        m_graph.predecessors[to].insert(from);
    }

    void sequence(const orvogen::sfc::SFCItem* first) {
        for (const orvogen::sfc::SFCItem* item = first; item; item = item->getNext().get()) {
            const auto* inner = container(item);
            if (!inner) {
                node({item, 'i'});
            } else {
                if (!openFolded(item)) {
                    std::vector<Node> starts;
                    node({item, 'o'});
                    for (auto start = inner->getStartItemsBegin(); start != inner->getStartItemsEnd(); ++start)
                        entries(start->get(), starts);
                    for (const Node& start : starts)
                        edge({item, 'o'}, start);
                }
                if (!closeFolded(item))
                    node({item, 'c'});
                for (auto start = inner->getStartItemsBegin(); start != inner->getStartItemsEnd(); ++start) {
                    sequence(start->get());
                    const orvogen::sfc::SFCItem* last = start->get();
                    while (last->getNext())
                        last = last->getNext().get();
                    // A nested container of this kind at the end shares the close item.
                    if (container(last) && sameKind(last, item))
                        continue;
                    edge(container(last) ? Node{last, 'c'} : Node{last, 'i'}, closeOf(item));
                }
            }
            const auto next = item->getNext();
            if (!next || dynamic_cast<const orvogen::sfc::SFCJump*>(item))
                continue;
            std::vector<Node> targets;
            entries(next.get(), targets);
            for (const Node& target : targets)
                edge(inner ? Node{item, 'c'} : Node{item, 'i'}, target);
        }
    }

    Graph m_graph;
};

// The graph as text, a line per node with its successors, nodes named by
// their core items, for a reader of a failed comparison.
inline std::string text(const Graph& graph) {
    const auto name = [](const Node& node) {
        std::string label;
        if (const auto* step = dynamic_cast<const orvogen::sfc::SFCSimple*>(node.item))
            label = step->getName().toStdString();
        else if (const auto* transition = dynamic_cast<const orvogen::sfc::SFCTransition*>(node.item))
            label = "T(" + transition->getExprStr().toStdString() + ")";
        else if (dynamic_cast<const orvogen::sfc::SFCJump*>(node.item))
            label = "J";
        else
            label = dynamic_cast<const orvogen::sfc::SFCParallel*>(node.item) ? "P" : "A";
        return label + (node.part == 'i' ? "" : std::string(1, node.part)) + "@" +
               std::to_string(reinterpret_cast<std::uintptr_t>(node.item) % 10007);
    };
    std::string lines;
    for (const auto& [node, successors] : graph.successors) {
        lines += name(node) + " >";
        for (const Node& successor : successors)
            lines += " " + name(successor);
        lines += " <";
        for (const Node& predecessor : graph.predecessors.at(node))
            lines += " " + name(predecessor);
        lines += "\n";
    }
    return lines;
}

// The controller's graph in the same terms.
inline Graph controllerGraph(const tolvane::sfc::model::Model& model) {
    const auto nodeOf = [](const tolvane::sfc::model::ModelItem& item) {
        const char part = dynamic_cast<const tolvane::sfc::model::OpenItem*>(&item)    ? 'o'
                          : dynamic_cast<const tolvane::sfc::model::CloseItem*>(&item) ? 'c'
                                                                                        : 'i';
        return Node{item.orvogenItem().get(), part};
    };
    Graph graph;
    for (const auto& item : model.items()) {
        const Node from = nodeOf(*item);
        graph.successors[from];
        graph.predecessors[from];
        for (const auto& successor : item->successors())
            graph.successors[from].push_back(nodeOf(*successor));
        for (const auto* predecessor : item->predecessors())
            graph.predecessors[from].insert(nodeOf(*predecessor));
    }
    return graph;
}

} // namespace chart_controller_testing::reference
