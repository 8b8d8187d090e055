// Node stars of the component kinds: the junction of a node (nodes joined by partner records),
// the components that end there, sorted by direction, with the T-junction rotation.
#include "model/queries/nodestar.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "model/stores/components.h"
#include "model/stores/sectiontable.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace model {

namespace {

std::array<CHzChainMap, kComponentKinds + 1> g_chainMaps; // [0] unused

} // namespace

int ArcCentreOfKey(int key) {
    const std::int16_t* shortList = CHzComponent::ShortList();
    const std::int32_t* longList = CHzComponent::LongList();
    if (shortList == nullptr || longList == nullptr || key < 1 || key > kMaxAxisLines)
        return 0;
    std::int32_t pos = longList[key - 1]; // position of the line's signed node count, from 1
    if (pos < 1 || pos + 1 > kMaxAxisNodeList)
        return 0;
    if (shortList[pos - 1] >= 0)
        return 0;
    return shortList[pos];
}

bool NodePoint(int node, double& x, double& y) {
    const float* xy = CHzComponent::NodeXY();
    if (xy == nullptr || node < 1 || node > zqmain::kMaxPlanNodes)
        return false;
    const std::size_t at = 2 * static_cast<std::size_t>(node - 1);
    x = xy[at];
    y = xy[at + 1];
    return true;
}

int PlanNodeCount() {
    return std::clamp(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
}

CHzChainMap* ChainMap(int kind) {
    return IsComponentKind(kind) ? &g_chainMaps[static_cast<std::size_t>(kind)] : nullptr;
}

void ClearNodeStars() {
    for (CHzChainMap& m : g_chainMaps)
        m.RemoveAll();
}

namespace {

float LineAngleDeg(double x1, double y1, double x2, double y2) {
    float a = 0.0F;
    cfgLineAngle(a, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                 static_cast<float>(y2));
    return a;
}

// The direction (degrees) in which component r leaves its near end e: along its chord, or
// along the tangent of its arc.
float DirectionAt(const HzRecord& r, int e) {
    int far = e == r.nodeJ ? r.nodeI : r.nodeJ;
    double ex = 0, ey = 0, fx = 0, fy = 0;
    NodePoint(e, ex, ey);
    NodePoint(far, fx, fy);
    int centre = ArcCentreOfKey(r.key);
    if (centre == 0)
        return LineAngleDeg(ex, ey, fx, fy);
    double cx = 0, cy = 0;
    NodePoint(centre, cx, cy);
    float a = LineAngleDeg(cx, cy, ex, ey);
    a += e == r.nodeI && e != r.nodeJ ? 90.001F : -90.001F;
    if (a > 360.0F)
        a -= 360.0F;
    if (a < 0.0F)
        a += 360.0F;
    return a;
}

// The records of one kind, read once: every record, the partner records, and for each node the
// components that end there.
struct KindIndex {
    int kind = 0;
    std::vector<HzRecord> recs; // index within the kind at [index - 1]
    std::vector<int> partners;
    std::unordered_map<int, std::vector<int>> atNode;

    explicit KindIndex(int k) : kind(k) {
        int n = g_ComponentSet.Count(k);
        recs.reserve(static_cast<std::size_t>(n));
        for (int c = 1; c <= n; ++c) {
            HzRecord r = g_ComponentSet.GetRecord(k, c);
            recs.push_back(r);
            if (r.section < 0)
                partners.push_back(c);
            atNode[r.nodeI].push_back(c);
            if (r.nodeJ != r.nodeI)
                atNode[r.nodeJ].push_back(c);
        }
    }
    const HzRecord& Rec(int c) const {
        static const HzRecord none{};
        return c >= 1 && c <= static_cast<int>(recs.size()) ? recs[static_cast<std::size_t>(c - 1)]
                                                            : none;
    }
};

// How a star is built: the stored stars take members of a width not below 0; the junction star
// of one component takes positive widths only and, for a stack of ring beams, the ring beams at
// the asking one's level.
struct StarRules {
    bool positiveWidth = false;
    const HzRecord* asking = nullptr;
};

// The elevation (mm) and height of a ring-beam section.
bool RingLevel(int section, float& top, float& height) {
    const CBeamSection* s = g_SectionTable.RingBeam(section);
    if (s == nullptr)
        return false;
    top = s->elevation * 1000.0F;
    height = static_cast<float>(s->h);
    return true;
}

// The junction of node: the node and the nodes that partner records join to it, added to
// `junction`; false (and said) when it grows past its room.
bool GrowJunction(const KindIndex& idx, int node, std::vector<int>& junction) {
    auto inJunction = [&](int v) {
        return std::find(junction.begin(), junction.end(), v) != junction.end();
    };
    for (bool grown = true; grown;) {
        grown = false;
        for (int c : idx.partners) {
            const HzRecord& rc = idx.Rec(c);
            const HzRecord& rr = idx.Rec(-rc.section);
            int m = 0;
            for (int v : junction)
                if (v == rr.nodeI || v == rr.nodeJ || v == rc.nodeI || v == rc.nodeJ) {
                    m = v;
                    break;
                }
            if (m == 0)
                continue;
            int x = rr.nodeI == m   ? rc.nodeI
                    : rc.nodeI == m ? rr.nodeI
                    : rr.nodeJ == m ? rc.nodeJ
                                    : rr.nodeJ;
            if (inJunction(x))
                continue;
            if (static_cast<int>(junction.size()) >= kMaxJunctionNodes) {
                host::ShowPrompt(rt::StrCat("节点", node, "处相连的节点超过", kMaxJunctionNodes,
                                            "个，未生成构件连接"));
                return false;
            }
            junction.push_back(x);
            grown = true;
        }
    }
    return true;
}

bool BuildStar(const KindIndex& idx, int node, NodeStar& star, const StarRules& rules = {}) {
    star = NodeStar{};
    const int kind = idx.kind;
    // The junction: the node and the nodes that partner records join to it.
    std::vector<int> junction{node};
    auto inJunction = [&](int v) {
        return std::find(junction.begin(), junction.end(), v) != junction.end();
    };
    if (!GrowJunction(idx, node, junction))
        return false;
    // The components ending at a node of the junction, in index order.
    std::vector<int> candidates;
    for (int v : junction)
        if (auto it = idx.atNode.find(v); it != idx.atNode.end())
            candidates.insert(candidates.end(), it->second.begin(), it->second.end());
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    struct Member {
        float angle;
        int index;
    };
    // A stack of ring beams on the asking one's segment: only those at its level take part.
    bool levelFilter = false;
    float askingLevel = 0.0F;
    if (rules.asking != nullptr && kind == model::KindNumber(model::ComponentKind::RING_BEAM)) {
        int stack = 0;
        for (const HzRecord& r : idx.recs)
            stack += r.nodeI == rules.asking->nodeI && r.nodeJ == rules.asking->nodeJ &&
                             r.key == rules.asking->key
                         ? 1
                         : 0;
        float h = 0.0F;
        levelFilter = stack >= 2 && RingLevel(rules.asking->section, askingLevel, h);
    }
    std::vector<Member> members;
    for (int c : candidates) {
        const HzRecord& r = idx.Rec(c);
        int width = r.section > 0 ? g_SectionTable.GetSectionWidth(kind, r.section) : 0;
        if (r.section <= 0 || width < 0 || (rules.positiveWidth && width == 0))
            continue;
        float top = 0.0F, h = 0.0F;
        if (levelFilter &&
            (!RingLevel(r.section, top, h) || askingLevel < top - h || askingLevel > top))
            continue;
        bool hasI = inJunction(r.nodeI);
        bool hasJ = inJunction(r.nodeJ);
        int e = 0;
        if (r.nodeI == r.nodeJ)
            e = hasJ ? r.nodeJ : 0;
        else if (hasI != hasJ)
            e = hasI ? r.nodeI : r.nodeJ;
        if (e == 0)
            continue;
        if (static_cast<int>(members.size()) >= kMaxStarMembers) {
            host::ShowPrompt(rt::StrCat("节点", node, "处相交的构件超过", kMaxStarMembers,
                                        "个，未生成构件连接"));
            return false;
        }
        members.push_back({DirectionAt(r, e), c});
    }
    for (Member& m : members)
        if (m.angle < 0.0F)
            m.angle += 360.0F;
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.angle < b.angle; });
    bool rotated = false;
    if (members.size() == 3) {
        // A T-junction lists the two members that continue each other first.
        for (int q = 1; q <= 3; ++q) {
            int a = members[static_cast<std::size_t>(q - 1)].index;
            int b = members[static_cast<std::size_t>(q % 3)].index;
            if (idx.Rec(a).key != idx.Rec(b).key)
                continue;
            std::rotate(members.begin(), members.begin() + (q - 1), members.end());
            rotated = q > 1;
            break;
        }
    }
    star.words[0] = static_cast<std::int32_t>(members.size());
    for (std::size_t k = 0; k < members.size(); ++k)
        star.words[k + 1] = members[k].index;
    if (rotated && rules.asking != nullptr) {
        star.words[4] = 0;
        star.words[5] = 0;
    }
    return true;
}

} // namespace

bool BuildNodeStar(int kind, int node, NodeStar& star) {
    return BuildStar(KindIndex(kind), node, star);
}

bool BuildJunctionStar(int kind, const HzRecord& asking, int node, NodeStar& star) {
    StarRules rules;
    rules.positiveWidth = true;
    rules.asking = &asking;
    return BuildStar(KindIndex(kind), node, star, rules);
}

NodeStar FindChain(int kind, int index, int node) {
    if (const CHzChainMap* map = ChainMap(kind))
        if (const NodeStar* s = map->Find(node))
            return *s;
    NodeStar alone;
    alone.words[0] = 1;
    alone.words[1] = index;
    return alone;
}

} // namespace model

const model::NodeStar* CHzChainMap::Find(int node) const {
    auto it = stars_.find(node);
    return it == stars_.end() ? nullptr : &it->second;
}

void GENJWAL(const int& kind) {
    CHzChainMap* map = model::ChainMap(kind);
    if (map == nullptr)
        return;
    map->RemoveAll();
    // Only nodes at which a component of the kind ends can have a star; the others are
    // skipped without the scan of every component.
    int count = model::PlanNodeCount();
    std::vector<char> ends(static_cast<std::size_t>(count) + 1, 0);
    for (int c = 1; c <= g_ComponentSet.Count(kind); ++c) {
        model::HzRecord r = g_ComponentSet.GetRecord(kind, c);
        for (int v : {r.nodeI, r.nodeJ})
            if (v >= 1 && v <= count)
                ends[static_cast<std::size_t>(v)] = 1;
    }
    const model::KindIndex index(kind);
    for (int node = 1; node <= count; ++node) {
        if (ends[static_cast<std::size_t>(node)] == 0)
            continue;
        model::NodeStar star;
        if (!model::BuildStar(index, node, star))
            continue;
        if (star.Count() > 0)
            map->Set(node, star);
    }
}
