// The packed mesh tree, built the way btQuantizedBvh::buildTree builds it. Each
// step below is Bullet's own arithmetic in Bullet's own order, on values that
// are the same every time Bullet would recompute them: a leaf's unpacked
// centre and its box packed again for a parent depend on the leaf alone.
#include "platform/physics/packed_mesh_tree.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

class PackedMeshTree : public btOptimizedBvh {
public:
    void Build(const std::vector<btVector3>& corners, const std::vector<int>& indices, const btVector3& lo,
               const btVector3& hi) {
        m_useQuantization = true;
        setQuantizationValues(lo, hi);
        const int count = int(indices.size() / 3);
        leaves_.resize(count);
        for (int t = 0; t < count; ++t) MakeLeaf(t, &corners[0], &indices[3 * t], leaves_[t]);
        m_quantizedContiguousNodes.resize(2 * count);
        m_curNodeIndex = 0;
        order_.resize(count);
        for (int t = 0; t < count; ++t) order_[t] = t;
        unsigned short least[3], most[3];
        BuildRange(0, count, least, most);
        if (!m_SubtreeHeaders.size()) {
            btBvhSubtreeInfo& subtree = m_SubtreeHeaders.expand();
            subtree.setAabbFromQuantizeNode(m_quantizedContiguousNodes[0]);
            subtree.m_rootNodeIndex = 0;
            subtree.m_subtreeSize =
                m_quantizedContiguousNodes[0].isLeafNode() ? 1 : m_quantizedContiguousNodes[0].getEscapeIndex();
        }
        m_subtreeHeaderCount = m_SubtreeHeaders.size();
        leaves_ = {};
        order_ = {};
    }

private:
    struct Leaf {
        btQuantizedBvhNode node;
        btVector3 centre;                      // of the unpacked box, as the splits see it
        unsigned short parentMin[3], parentMax[3];  // the unpacked box packed again
    };

    // As Bullet's leaf callback makes it: the corners' box, opened up to a
    // least size on each axis, packed.
    void MakeLeaf(int triangle, const btVector3* corners, const int* face, Leaf& leaf) const {
        btVector3 boxMin(btScalar(BT_LARGE_FLOAT), btScalar(BT_LARGE_FLOAT), btScalar(BT_LARGE_FLOAT));
        btVector3 boxMax(btScalar(-BT_LARGE_FLOAT), btScalar(-BT_LARGE_FLOAT), btScalar(-BT_LARGE_FLOAT));
        for (int j = 0; j < 3; ++j) {
            const btVector3& c = corners[face[j]];
            boxMin.setMin(c);
            boxMax.setMax(c);
        }
        const btScalar leastSize = btScalar(0.002), leastHalf = btScalar(0.001);
        for (int a = 0; a < 3; ++a)
            if (boxMax[a] - boxMin[a] < leastSize) {
                boxMax[a] = boxMax[a] + leastHalf;
                boxMin[a] = boxMin[a] - leastHalf;
            }
        quantize(leaf.node.m_quantizedAabbMin, boxMin, 0);
        quantize(leaf.node.m_quantizedAabbMax, boxMax, 1);
        leaf.node.m_escapeIndexOrTriangleIndex = (0 << (31 - MAX_NUM_PARTS_IN_BITS)) | triangle;
        const btVector3 unpackedMin = unQuantize(leaf.node.m_quantizedAabbMin);
        const btVector3 unpackedMax = unQuantize(leaf.node.m_quantizedAabbMax);
        leaf.centre = btScalar(0.5) * (unpackedMax + unpackedMin);
        quantize(leaf.parentMin, unpackedMin, 0);
        quantize(leaf.parentMax, unpackedMax, 1);
    }

    // Builds the nodes of the leaves from start to end, in Bullet's order,
    // and gives the least and greatest of their boxes packed again. Bullet
    // widens a node's box, started inverted at the tree's own packed bounds,
    // by those of all the leaves under it, which are those of its two halves;
    // any leaf's box widens it past that start, so the start drops out.
    void BuildRange(int start, int end, unsigned short least[3], unsigned short most[3]) {
        const int count = end - start;
        const int self = m_curNodeIndex;
        if (count == 1) {
            const Leaf& leaf = leaves_[order_[start]];
            m_quantizedContiguousNodes[m_curNodeIndex++] = leaf.node;
            std::copy(leaf.parentMin, leaf.parentMin + 3, least);
            std::copy(leaf.parentMax, leaf.parentMax + 3, most);
            return;
        }
        // The axis of greatest spread of the centres (calcSplittingAxis).
        btVector3 means(btScalar(0.), btScalar(0.), btScalar(0.));
        for (int i = start; i < end; ++i) means += leaves_[order_[i]].centre;
        means *= (btScalar(1.) / (btScalar)count);
        btVector3 variance(btScalar(0.), btScalar(0.), btScalar(0.));
        for (int i = start; i < end; ++i) {
            btVector3 diff2 = leaves_[order_[i]].centre - means;
            diff2 = diff2 * diff2;
            variance += diff2;
        }
        variance *= (btScalar(1.) / ((btScalar)count - 1));
        const int axis = variance.maxAxis();
        // Those past the mean first, or halves when that is too uneven
        // (sortAndCalcSplittingIndex, whose mean is the one just found).
        const btScalar splitValue = means[axis];
        int split = start;
        for (int i = start; i < end; ++i)
            if (leaves_[order_[i]].centre[axis] > splitValue) {
                std::swap(order_[i], order_[split]);
                ++split;
            }
        const int balanced = count / 3;
        if (split <= start + balanced || split >= end - 1 - balanced) split = start + (count >> 1);

        ++m_curNodeIndex;
        const int left = m_curNodeIndex;
        unsigned short rightLeast[3], rightMost[3];
        BuildRange(start, split, least, most);
        const int right = m_curNodeIndex;
        BuildRange(split, end, rightLeast, rightMost);
        btQuantizedBvhNode& node = m_quantizedContiguousNodes[self];
        for (int a = 0; a < 3; ++a) {
            least[a] = std::min(least[a], rightLeast[a]);
            most[a] = std::max(most[a], rightMost[a]);
            node.m_quantizedAabbMin[a] = least[a];
            node.m_quantizedAabbMax[a] = most[a];
        }
        const int escape = m_curNodeIndex - self;
        if (escape * int(sizeof(btQuantizedBvhNode)) > MAX_SUBTREE_SIZE_IN_BYTES) updateSubtreeHeaders(left, right);
        node.m_escapeIndexOrTriangleIndex = -escape;
    }

    std::vector<int> order_;  // the leaves as Bullet's splits shuffle them
    std::vector<Leaf> leaves_;
};

}  // namespace

std::unique_ptr<btOptimizedBvh> BuildPackedMeshTree(const std::vector<btVector3>& corners,
                                                    const std::vector<int>& indices, const btVector3& lo,
                                                    const btVector3& hi) {
    auto tree = std::make_unique<PackedMeshTree>();
    tree->Build(corners, indices, lo, hi);
    return tree;
}

}  // namespace engine
