// Node stars: for each component kind and plan node, the components of the kind that end at the
// node, ordered by their direction around it; the outlines take their neighbours from them.
#pragma once

#include "model/stores/components.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace model {

// A star: word 0 the member count c, words 1 to c the members (indices within the kind).
inline constexpr int kStarWords = 20;
inline constexpr int kMaxStarMembers = kStarWords - 1;
// Nodes joined into one junction by partner records.
inline constexpr int kMaxJunctionNodes = 18;

struct NodeStar {
    std::array<std::int32_t, kStarWords> words{};
    int Count() const { return words[0]; }
    int Member(int k) const { return words[static_cast<std::size_t>(k)]; } // k from 1
};

// The axis line's arc centre node, 0 for a straight line (or a key outside the plan lists).
int ArcCentreOfKey(int key);
// Coordinates of a plan node from the store's node table; false when there is none.
bool NodePoint(int node, double& x, double& y);
// The plan node count the stars are built over.
int PlanNodeCount();

} // namespace model

// The node stars of one component kind, keyed by plan node.
class CHzChainMap {
public:
    void RemoveAll() { stars_.clear(); }
    void Set(int node, const model::NodeStar& star) { stars_[node] = star; }
    const model::NodeStar* Find(int node) const;
    int Size() const { return static_cast<int>(stars_.size()); }

private:
    std::unordered_map<int, model::NodeStar> stars_;
};

namespace model {

// The chain map of kind 1 to 7 (nullptr for another kind).
CHzChainMap* ChainMap(int kind);
// Builds the star of the kind at the node; false (with a message on the prompt line) when more
// components meet there than a star holds. An empty star (count 0) means no member.
bool BuildNodeStar(int kind, int node, NodeStar& star);
// The star around one component's junction, built on the fly: members of positive width only,
// and of a stack of ring beams on the asking ring beam's segment only those at its level; a
// rotated three-member star has words 4 and 5 cleared.
bool BuildJunctionStar(int kind, const HzRecord& asking, int node, NodeStar& star);
// The star of the kind at the node as the outlines use it: the stored star, or the asking
// component alone when the node has none.
NodeStar FindChain(int kind, int index, int node);
// Empties every kind's map (the model is read afresh).
void ClearNodeStars();

} // namespace model

// Builds the node stars of the kind over every plan node.
void GENJWAL(const int& kind);
