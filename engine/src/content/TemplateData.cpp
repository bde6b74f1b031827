/*
 * Navigates the flat node array of a parsed content tree through its parent and child indexes. A
 * parent of -1 marks the top and ends the upward walks. FindByPath and PathAmbiguity split a path
 * in the same way, so they look at the same steps. Node indexes are used unchecked, so callers
 * must pass valid ones.
 */
#include "content/TemplateData.h"

namespace engine::content_detail {

std::string ObjectPath(const TemplateData& data, int node) {
    // Nodes are collected from the bottom up and joined in reverse. For a scene top the chain is
    // empty, and so is the path.
    std::vector<int> chain;
    for (int n = node; n >= 0; n = data.nodes[static_cast<size_t>(n)].parent) {
        if (n == 0 && data.sceneTop)
            break;
        chain.push_back(n);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += '/';
        path += data.nodes[static_cast<size_t>(*it)].name;
    }
    return path;
}

int FindByPath(const std::vector<NodeData>& nodes, int base, std::string_view path) {
    int current = base;
    while (!path.empty()) {
        size_t slash = path.find('/');
        // For "Barrel/Muzzle" slash is 6, so step is "Barrel" and path becomes "Muzzle". At the
        // last step slash is npos and substr takes all that is left.
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        int next = -1;
        for (int child : nodes[static_cast<size_t>(current)].children) {
            if (nodes[static_cast<size_t>(child)].name == step) {
                next = child;
                break;
            }
        }
        if (next < 0)
            return -1;
        current = next;
    }
    return current;
}

std::string PathAmbiguity(const TemplateData& data, int base, std::string_view path) {
    int current = base;
    while (!path.empty() && current >= 0) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        int first = -1;
        int named = 0;
        for (int child : data.nodes[static_cast<size_t>(current)].children) {
            if (data.nodes[static_cast<size_t>(child)].name != step)
                continue;
            if (named++ == 0)
                first = child;
        }
        if (named > 1) {
            std::string owner = ObjectPath(data, current);
            return (owner.empty() ? std::string("the top of the file") : owner) + " has " +
                   std::to_string(named) + " children named '" + std::string(step) + "'";
        }
        // Without a match this is -1 and the loop ends with an empty result: a missing object is
        // not an ambiguity.
        current = first;
    }
    return {};
}

int Ancestor(const std::vector<NodeData>& nodes, int node, int up) {
    // A count beyond the depth is harmless: from depth 2, up = 5 makes two moves and stops.
    for (; up > 0 && nodes[static_cast<size_t>(node)].parent >= 0; --up) {
        node = nodes[static_cast<size_t>(node)].parent;
    }
    return node;
}

int Depth(const std::vector<NodeData>& nodes, int node) {
    int depth = 0;
    for (; nodes[static_cast<size_t>(node)].parent >= 0; ++depth) {
        node = nodes[static_cast<size_t>(node)].parent;
    }
    return depth;
}

}  // namespace engine::content_detail
