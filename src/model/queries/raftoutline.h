// Raft outlines and raft queries: the outline of a raft item on either side from its bounding grid
// segments, the rectangle of a rectangular slab item and its conversion into a raft item, the part
// outline and elevation of an item inside another, and which raft covers a node, which beam lies
// on a segment, the top elevation at a node, piles in a raft and the beams along a raft's edges.
#pragma once

#include "model/file/records.h"

#include <string>

// Every argument by reference; arrays from 1 (element k at [k - 1]); lengths in mm, the
// elevations of CRAFT in m. Outline lists (X, Y, A, B) need room for model::kMaxRaftOutline
// vertices: A is the signed radius of the arc edge that starts at the vertex (0.0 straight), B
// the plan node at the vertex.

namespace model {

// Most vertices of one raft outline: the room of the callers' lists and of the host's join.
inline constexpr int kMaxRaftOutline = 3000;

// The raft type of raft item i, or nullptr (with a message naming the item) when the item or its
// type lies outside the tables. Items beyond the item count are rectangular slab items made raft
// items; their types lie beyond the type count.
const Raft* RaftTypeOf(int item);

// The raft item that item i lies in (its negative link), 0 when it lies in none or its link
// cannot stand: an item outside the items, the item itself, or a ring of items each lying in the
// next. For those the fault in words goes to *fault ("的所属筏板是它自己"); the item is then
// drawn, in plan and section alike, as a raft of its own.
int RaftParent(int i, std::string* fault = nullptr);

} // namespace model

// Outline of raft item i on side m (1 or 2); f >= 1 joins it through the host; sigma < 0 takes
// the offsets from the foundation beams on the edges (|sigma| where none). An item beyond the
// item count is the rectangular slab item (i - count). An item naming a segment or node outside
// its table, or whose outline does not fit, gives n = 0 with a message.
void RAFTPOLY_J(const int& i, const int& m, int& n, float* x, float* y, float* a, int* b,
                const int& f, const float& sigma);
// RAFTPOLY_J with side 1, 2 or m and a node list of its own (overwritten by each call).
void RAFTPOLY(const int& i, int& n, float* x, float* y, float* a, const int& f, const float& sigma);
void RAFTPOLY_B(const int& i, int& n, float* x, float* y, float* a, const int& f,
                const float& sigma);
void RAFTPOLY_TB(const int& i, const int& m, int& n, float* x, float* y, float* a, const int& f,
                 const float& sigma);
// The edge of entry j of raft item i: its grid segment's nodes and their coordinates, the axis
// line's centre node (0 straight) and the edge's offset on side m.
void GETRAFTCOORD(const int& i, const int& m, const int& j, int& na, int& nb, float& x1, float& y1,
                  float& x2, float& y2, int& centre, float& offset, const float& sigma);
// The offset point at the end (code mod 10: 1 first, 2 second) of an edge.
void QXPYN(const int& code, const float& x1, const float& y1, const float& x2, const float& y2,
           const int& centre, const float& offset, float& x, float& y);
// The rectangle of rectangular slab item k (mode 1 its size, else widened by its margin).
void PLASHPOLY(const int& k, const int& mode, int& n, float* x, float* y);
// Makes rectangular slab item k the raft item r (with the raft type count + k); refused with a
// message when r or its type lies beyond the room of the tables.
void PLASHTORAFT(const int& k, const int& r);
// Part outline of raft item i (mode 1 top, 2 bottom, 3 widened by its slope to the bottom of the
// item around it) and its elevation (mm).
void SUBRAFTSHAPE(const int& i, const int& mode, int& n, float* x, float* y, float& elevation);
// The raft item covering each node (a later item wins) and the foundation beam on each grid
// segment (the lowest beam wins).
void HAVERAFTNJWG(int* nodeRafts, int* segmentBeams);
// The beam on the first grid segment touching the node that carries one, 0 when none.
int JHAVEFBEAM(const int& node, const int* segmentBeams);
// Top elevation (m) of the raft under the node, contained items first; 0.0 for none.
void RAFTUPELEVATBYNODE(const int& node, float& elevation);
// 1 when a pile stands strictly inside raft item i.
int IRAFTWITHPILE(const int& i);
// Foundation beams (positive) and slab bands (negative) along the edges of raft item i, with the
// offsets of their edges; status 2 when both kinds are mixed, 1 when every offset is set, 0
// otherwise. list and offsets need room for model::kMaxRaftItemEntries.
void RAFTSIDEFBEAM(const int& i, int* list, float* offsets, int& count, int& status);
