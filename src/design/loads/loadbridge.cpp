// The load bridge: each entry reads its arguments and calls one operation of a store.
#include "design/loads/loadbridge.h"

#include "model/stores/colcapstore.h"
#include "model/stores/gridsegstore.h"
#include "results/loads/keyedrecords.h"
#include "results/loads/lineloads.h"
#include "results/loads/nodeloads.h"

#include "rt/text.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using results::LineLoadValues;
using results::NodeLoadValues;

// Copies as many floats as V holds and cannot check the target, so values needs room for five at a
// node and three on a line.
template <class V> void CopyOut(const V& v, float* values) {
    std::copy(std::begin(v.c), std::end(v.c), values);
}

// The text into a field of textLen bytes, cut to leave room for the terminating zero and never
// through a double-byte character ("QOL" and half of "基" would show garbage).
void CopyToField(const std::string& s, char* text, int textLen) {
    // A field without a single byte cannot even take the terminating zero, so it is left
    // untouched.
    if (textLen <= 0)
        return;
    // One byte is kept back for the zero. A field of 8 takes at most 7 bytes of text, and only 6
    // when the seventh would be the first half of a double-byte character.
    const std::size_t n = rt::FittingLength(s, static_cast<std::size_t>(textLen - 1));
    std::memcpy(text, s.data(), n);
    text[n] = '\0';
}

// Handed to the line-load store as a callback by IHAVENETLOADAROUNDNODE, so that store gets a
// segment's two end nodes without reaching into the grid store itself.
void SegmentEnds(int n, int& nodeI, int& nodeJ) {
    const model::GridSeg seg = g_GridSegmentStore.At(n);
    nodeI = seg.nodeI;
    nodeJ = seg.nodeJ;
}

} // namespace

// ---- Node loads

void UPDATALOADSDATA(const int& source, const int& kind, const float& q1, const float& q2,
                     const float& q3, const float& q4, const float& q5, const int& node) {
    g_NodeLoadData.UpdateLoad(source, kind, q1, q2, q3, q4, q5, node);
}

void ADDLOADSDATA(const int& source, const int& kind, const float& q1, const float& q2,
                  const float& q3, const float& q4, const float& q5, const int& node) {
    g_NodeLoadData.AddLoad(source, kind, q1, q2, q3, q4, q5, node);
}

void GETLOADNUMBYNODENUM(const int& node, int& first, int& count) {
    g_NodeLoadData.GetLoadRange(node, first, count);
}

void GETLOADDATABYNODENUMANDTYPE(const int& node, const int& key, float* values) {
    // The getters with a values argument share this pattern: the store fills a local struct, and
    // CopyOut then flattens it into the caller's plain array.
    NodeLoadValues v;
    g_NodeLoadData.GetLoadValues(node, key, v);
    CopyOut(v, values);
}

void GETLOADDATABYNUM(const int& index, int& key, float* values) {
    NodeLoadValues v;
    // The position counts from 0 here, while GETONETYPENODELOAD takes one that counts from 1;
    // passing one's counter to the other shifts the result by one load.
    g_NodeLoadData.GetLoadAt(index, key, v);
    CopyOut(v, values);
}

void DELLOADDATABYNODENUMANDTYPE(const int& source, const int& kind, const int& node) {
    g_NodeLoadData.DeleteLoad(source, kind, node);
}

void DELLOADDATABYNODENUM(const int& node) {
    g_NodeLoadData.DeleteNodeLoads(node);
}

int IFHAVEAPPNODELOAD() {
    return g_NodeLoadData.HasAdditionalLoads();
}

void SORTLOADDATA() {
    g_NodeLoadData.SortLoads();
}

void DELNODELOADDATA(const int& mode) {
    g_NodeLoadData.ClearLoads(mode);
}

int NUMBEROFTYPENODELOAD() {
    return g_NodeLoadData.GetLoadCount();
}

int IGETTYPENODELOADGROPNUM() {
    return g_NodeLoadData.GetKeyCount();
}

int IGETTYPENODELOADGROP(const int& i) {
    return g_NodeLoadData.GetKey(i);
}

void GETONETYPENODELOAD(const int& i, float* values, int& node, int& key) {
    NodeLoadValues v;
    // Besides the values, the store sets node and key, which tell the caller where the load stands
    // and what it is.
    g_NodeLoadData.GetOneLoad(i, v, node, key);
    CopyOut(v, values);
}

void EXCHANGEADDNODELOAD(const int* map, const int& n) {
    // The map is indexed by the old node number and must cover n entries. Only the additional
    // loads are renumbered by this call.
    g_NodeLoadData.RenumberAdditionalLoads(map, n);
}

void GETDESIGNLOADDATA(const int& node, const int& i, float* values) {
    NodeLoadValues v;
    g_NodeLoadData.GetDesignLoad(node, i, v);
    CopyOut(v, values);
}

void GETDHZ(const int& node, const int& i, float* values) {
    // Handled before the store is asked, so callers may pass 0 for no load case and still get five
    // defined values. From 1 on, i goes through unchanged to GETDESIGNLOADDATA.
    if (i <= 0)
        CopyOut(NodeLoadValues{}, values);
    else
        GETDESIGNLOADDATA(node, i, values);
}

// ---- Formulas

void READCOMFORMULAFILE() {
    g_NodeLoadData.ReadFormulaFile();
}

void CHOICECOMFORMULA() {
    // The formulas are kept in the node-load store, but the choice is also given the line loads.
    // Both stores should therefore hold their current loads when this is called.
    g_NodeLoadData.ChooseFormulas(g_LineLoadData);
}

void GETSELECTEDCOMFORMULATOTALNUM(int& count) {
    count = g_NodeLoadData.GetApplicableCount();
}

int NLOAD() {
    // The same count as GETSELECTEDCOMFORMULATOTALNUM, as a function result, so the two cannot
    // differ.
    int count = 0;
    GETSELECTEDCOMFORMULATOTALNUM(count);
    return count;
}

void GETSELECTEDCOMFORMULA(const int& i, char* text, int textLen) {
    // The store answers with a string of its own length; CopyToField fits it to the caller's
    // field, so a long formula is shortened rather than written past textLen.
    CopyToField(g_NodeLoadData.GetApplicableText(i), text, textLen);
}

void GETBRIEFCOMFORMULA(const int& i, char* text, int textLen) {
    CopyToField(g_NodeLoadData.GetBriefText(i), text, textLen);
}

int IGETFORMULANUMINFACT(const int& i) {
    // Turns position i among the applicable formulas into the index the store gives for it; the
    // two numberings should not be mixed.
    return g_NodeLoadData.GetApplicableIndex(i);
}

void GETEFLOADLIST(int& count, int* positions) {
    // The positions are written before the count is known to the caller, so the array has to be
    // sized beforehand from GETSELECTEDCOMFORMULATOTALNUM.
    count = g_NodeLoadData.GetMarkedPositions(positions);
}

// ---- Line loads

void ADDLINELOADSDATA(const int& source, const int& kind, const float& q1, const float& q2,
                      const float& q3, const int& number) {
    g_LineLoadData.SetLoad(source, kind, q1, q2, q3, number);
}

void DELLINELOADDATA(const int& mode) {
    g_LineLoadData.ClearLoads(mode);
}

void DELLINELOADBYWAGNUMANDTYPE(const int& source, const int& kind, const int& number) {
    g_LineLoadData.DeleteLoad(source, kind, number);
}

int IFHAVEAPPLINELOAD() {
    return g_LineLoadData.HasAdditionalLoads();
}

void SORTLINELOADDATA() {
    g_LineLoadData.SortLoads();
}

void GETLINELOADNUMBYMESHNUM(const int& number, int& first, int& count) {
    g_LineLoadData.GetLoadRange(number, first, count);
}

void GETLINELOADDATABYNUM(const int& index, int& key, float* values) {
    LineLoadValues v;
    g_LineLoadData.GetLoadAt(index, key, v);
    CopyOut(v, values);
}

void GETLINELOADDATA(const int& number, const int& key, float* values) {
    LineLoadValues v;
    g_LineLoadData.GetLoadValues(number, key, v);
    CopyOut(v, values);
}

void GETDESIGNLINELOADDATA(const int& number, const int& i, float* values) {
    LineLoadValues v;
    // The node-load store goes along because the formulas live there: formula i has to mean the
    // same for line loads as in GETDESIGNLOADDATA.
    g_LineLoadData.GetDesignLoad(number, i, g_NodeLoadData, v);
    CopyOut(v, values);
}

int NUMBEROFTYPELINELOAD() {
    return g_LineLoadData.GetLoadCount();
}

void GETONETYPELINELOAD(const int& i, float* values, int& number, int& key) {
    LineLoadValues v;
    g_LineLoadData.GetOneLoad(i, v, number, key);
    CopyOut(v, values);
}

void EXCHANGEADDLINELOAD(const int* map, const int& n) {
    g_LineLoadData.RenumberAdditionalLoads(map, n);
}

void GETXHZ(const int& number, const int& i, float* values) {
    // The counterpart of GETDHZ for lines: i of 0 or less gives three zeros without a call to the
    // store.
    if (i <= 0)
        CopyOut(LineLoadValues{}, values);
    else
        GETDESIGNLINELOADDATA(number, i, values);
}

int IHAVENETLOADAROUNDNODE(const int& node) {
    // The line store gets the number of grid segments and SegmentEnds to look up their ends, so
    // the answer follows the grid as it stands at the call.
    return g_LineLoadData.HasGridLoadAtNode(node, g_GridSegmentStore.Count(), SegmentEnds);
}

// ---- Keyed records and column caps

void GETDJCS(const int& key, int* record) {
    // The caller's array must have room for the whole record of nine words, since no length is
    // passed.
    g_DjRecordStore.GetRecord(key, record);
}

void SETDJCS(const int& key, const int* record) {
    g_DjRecordStore.SetRecord(key, record);
}

void COUNTCOLCAPIPBYCOL(const int& mode, const int& n, int* idx) {
    // This entry reads no load store; it hands its arguments unchanged to the model's column cap
    // routine.
    COLCAPINDEXBYCOL(mode, n, idx);
}
