// The kept trees, found by their mesh's content. Trees no mesh uses any more
// are let go once the kept ones grow past a budget, so a long run of levels
// keeps what the current ones share and not everything it ever built.
#include "platform/physics/shared_mesh_trees.h"

#include "platform/physics/packed_mesh_tree.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

constexpr size_t kBudgetBytes = size_t(8) << 20;

struct Kept {
    std::shared_ptr<btOptimizedBvh> tree;
    size_t bytes = 0;
};

struct Store {
    std::mutex lock;
    std::unordered_map<std::string, Kept> trees;
    size_t bytes = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

// What settles the tree, as bytes: the corner count, each corner's x, y and z
// as the shape holds them, then the indices. Equal bytes, same tree.
std::string ContentOf(const std::vector<btVector3>& corners, const std::vector<int>& indices) {
    const uint32_t count = uint32_t(corners.size());
    std::string out(sizeof count + corners.size() * 3 * sizeof(float) + indices.size() * sizeof(int), '\0');
    char* at = out.data();
    std::memcpy(at, &count, sizeof count);
    at += sizeof count;
    for (const btVector3& c : corners) {
        const float xyz[3] = {c.x(), c.y(), c.z()};
        std::memcpy(at, xyz, sizeof xyz);
        at += sizeof xyz;
    }
    if (!indices.empty()) std::memcpy(at, indices.data(), indices.size() * sizeof(int));
    return out;
}

void ForgetUnused(Store& store) {
    for (auto it = store.trees.begin(); it != store.trees.end();)
        if (it->second.tree.use_count() == 1) {
            store.bytes -= it->second.bytes;
            it = store.trees.erase(it);
        } else {
            ++it;
        }
}

}  // namespace

std::shared_ptr<btOptimizedBvh> SharedPackedMeshTree(const std::vector<btVector3>& corners,
                                                     const std::vector<int>& indices, const btVector3& lo,
                                                     const btVector3& hi) {
    std::string content = ContentOf(corners, indices);
    Store& store = TheStore();
    std::lock_guard<std::mutex> hold(store.lock);
    if (auto it = store.trees.find(content); it != store.trees.end()) return it->second.tree;
    if (store.bytes > kBudgetBytes) ForgetUnused(store);
    Kept k;
    k.tree = BuildPackedMeshTree(corners, indices, lo, hi);
    k.bytes = content.size() + size_t(k.tree->getQuantizedNodeArray().size()) * sizeof(btQuantizedBvhNode);
    store.bytes += k.bytes;
    return store.trees.emplace(std::move(content), std::move(k)).first->second.tree;
}

}  // namespace engine
