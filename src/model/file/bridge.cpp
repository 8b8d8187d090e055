// Entries of the numeric routines into the component store, the section table and the
// strip-footing sections; each forwards to one store operation.
#include "model/file/bridge.h"

#include "host/prompt.h"
#include "model/file/records.h"
#include "model/stores/components.h"
#include "model/stores/sectiontable.h"
#include "rt/strcat.h"

#include <algorithm>

using model::HzRecord;

namespace {

// Packs a record in the word order that the array entries share: section first, then node i, node
// j, key and extra. ADDHZCOMPONENTDATA takes the same values with the section last, so the two
// orders must not be mixed. The destination needs room for five words.
void ToWords(const HzRecord& r, int* record) {
    record[0] = r.section;
    record[1] = r.nodeI;
    record[2] = r.nodeJ;
    record[3] = r.key;
    record[4] = r.extra;
}

// Strip-footing lookup shared by the entries below. Its answer is null for a number that has no
// section, so a caller tests it before touching a field.
CTjSectionBase* Tj(int number) {
    return g_SectionTable.FindTjSection(number);
}

// A field of the strip-footing section, 0 when there is none.
template <class Get> int TjField(int number, Get get) {
    // The getter receives the section as const, so a query cannot alter it. The answer is an int,
    // which is why real-valued fields such as the bottom elevation do not go through here: their
    // fraction would be cut off.
    const CTjSectionBase* s = Tj(number);
    return s != nullptr ? get(*s) : 0;
}

// Setting a field of a number that has no section is dropped without a message, and no section is
// created for it. The section therefore has to be stored with SETTJSECDATA first.
template <class Set> void TjSet(int number, Set set) {
    if (CTjSectionBase* s = Tj(number))
        set(*s);
}

} // namespace

// ==== Plan tables and model arrays ============================================================

void TRANSJANDATA(const std::int16_t* shortList, const std::int32_t* longList,
                  const float* nodeXY) {
    // The tables stay the caller's own and have to outlive their use by the components.
    CHzComponent::SetNodeTables(shortList, longList, nodeXY);
}

void TRANSICOMDATA(const int* columns, const int* columnSizes, const int& columnCount,
                   const int& columnSizeCount, const int* footings, const int* footingTypes,
                   const int& footingCount, const int& footingTypeCount) {
    // The four counts go in as addresses of the caller's variables, not as values. Each must be a
    // lasting variable: a literal or an expression would bind to a temporary that is gone when the
    // call returns.
    g_SectionTable.SetModelArrays({columns, columnSizes, &columnCount, &columnSizeCount, footings,
                                   footingTypes, &footingCount, &footingTypeCount});
}

void TRANSCMPNTARRAY(const int* columnOfNode) {
    CHzComponent::SetColumnArray(columnOfNode);
}
void TRANSTJARRAY(const int* footingOfNode) {
    CHzComponent::SetFootingArray(footingOfNode);
}
void TRANSELVBDATA1(const float* slice) {
    CHzComponent::SetElevationSlice1(slice);
}
void TRANSELVBDATA2(const float* slice) {
    CHzComponent::SetElevationSlice2(slice);
}
void SET3DSTATE(const int& state) {
    CHzComponent::SetDisplayState(state);
}

// Builds the shapes from the size list registered through TRANSICOMDATA, so that call has to come
// first. Without a registered list it returns and leaves the shapes as they are.
void MAKESECSHAPES() {
    const model::ModelArrayRefs& refs = g_SectionTable.ModelArrays();
    if (refs.columnSizeCount == nullptr || refs.columnSizes == nullptr)
        return;
    // A local copy, so that the limit applied below does not alter the model's own count, which
    // the reference points to.
    int n = *refs.columnSizeCount;
    // Sizes beyond the shape table are left out after a message, and the loop still serves the
    // first kMaxColumnShapes of them.
    if (n > model::kMaxColumnShapes) {
        host::ShowPrompt(
            rt::StrCat("柱截面数", n, "超过", model::kMaxColumnShapes, "，其后的柱截面无形状"));
        n = model::kMaxColumnShapes;
    }
    for (int k = 1; k <= n; ++k) {
        // The sizes lie as pairs in a flat array and shapes count from 1: shape 3 takes its values
        // from elements 4 and 5.
        const auto at = 2 * static_cast<std::size_t>(k - 1);
        int b = refs.columnSizes[at];
        int h = refs.columnSizes[at + 1];
        CHzComponent::ColumnShape& shape = *CHzComponent::ColumnShapeAt(k);
        // The second size selects the form. The pair {500, 600} gives {2, 4, 500, 600}, while
        // {800, 0} gives {1, 72, 800}; a negative second size also takes the short form. Values
        // are written from element 1 on, and element 4 is not written in the short form.
        if (h > 0) {
            shape[1] = 2.0F;
            shape[2] = 4.0F;
            shape[3] = static_cast<float>(b);
            shape[4] = static_cast<float>(h);
        } else {
            shape[1] = 1.0F;
            shape[2] = 72.0F;
            shape[3] = static_cast<float>(b);
        }
    }
}

// ==== Components ==============================================================================

void ADDHZCOMPONENTDATA(const int& kind, const int& nodeI, const int& nodeJ, const int& key,
                        const int& extra, const int& section, int& index, int& count) {
    // The index and the count are outputs, passed through by reference. The block reader hands in
    // the model's own count field here for some kinds.
    g_ComponentSet.AddComponent(kind, nodeI, nodeJ, key, extra, section, index, count);
}

// Takes the words in the order that ToWords writes, section first. The ring-beam branch of
// ReadComponents arranges its five words to match.
int ADDQLCMPNTDATA(const int* record) {
    return g_ComponentSet.AddQBeam({record[0], record[1], record[2], record[3], record[4]});
}

void VIEWITJDATA() {}

// The kind is tested before the store is asked. Since a wrong kind leaves the caller's words
// alone, a caller that needs a defined answer clears them first, as GetComponent does.
void GETENTITYDATA(const int& kind, const int& i, int* record) {
    if (!model::IsComponentKind(kind))
        return;
    ToWords(g_ComponentSet.GetRecord(kind, i), record);
}

// This entry and those down to GETFWAENTITYDATA fix the kind and leave the rest to GETENTITYDATA,
// so a change of the record layout has to be made only there and in ToWords.
void GETTJENTITYDATA(const int& i, int* record) {
    GETENTITYDATA(model::KindNumber(model::ComponentKind::STRIP_FOOTING), i, record);
}
void GETWAENTITYDATA(const int& i, int* record) {
    GETENTITYDATA(model::KindNumber(model::ComponentKind::WALL), i, record);
}
void GETDLENTITYDATA(const int& i, int* record) {
    GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), i, record);
}
void GETLLENTITYDATA(const int& i, int* record) {
    GETENTITYDATA(model::KindNumber(model::ComponentKind::TIE_BEAM), i, record);
}
void GETBANDENTITYDATA(const int& i, int* record) {
    GETENTITYDATA(model::KindNumber(model::ComponentKind::SLAB_BAND), i, record);
}
void GETQLENTITYDATA(const int& i, int* record) {
    GETENTITYDATA(model::KindNumber(model::ComponentKind::RING_BEAM), i, record);
}
void GETFWAENTITYDATA(const int& i, int* record) {
    GETENTITYDATA(model::KindNumber(model::ComponentKind::FULL_WALL), i, record);
}

int GETHZCMPNTCOUNT(const int& kind) {
    return g_ComponentSet.Count(kind);
}

void GETHZCOMPONENTNUM(const int& kind, const int& nodeI, const int& nodeJ, const int& key,
                       int& index) {
    index = g_ComponentSet.FindIndex(kind, nodeI, nodeJ, key);
}

// The count is overwritten with the store's answer, whatever the caller had in it.
void DELHZCOMPONENTDATABYLX(const int& kind, const int& section, int& count) {
    count = g_ComponentSet.DeleteBySection(kind, section);
}

void SORTHZCOMPONENT(const int& kind) {
    g_ComponentSet.SortKind(kind);
}

// The section is the last argument but the first field of the record. All the values are integers,
// so the compiler would not notice a swapped pair.
void SETHZCMPNTRECORD(const int& kind, const int& i, const int& nodeI, const int& nodeJ,
                      const int& key, const int& extra, const int& section) {
    g_ComponentSet.SetRecord(kind, i, {section, nodeI, nodeJ, key, extra});
}

void DELQLCMPNT(const int& nodeI, const int& nodeJ, const int& key) {
    g_ComponentSet.DeleteQBeams(nodeI, nodeJ, key);
}

void DELSAMEHZCMPNT() {
    g_ComponentSet.RemoveDuplicateQBeams();
}

int COUNTQLCMPNT(const int& nodeI, const int& nodeJ, const int& key) {
    return g_ComponentSet.CountQBeams(nodeI, nodeJ, key);
}

void DELALLHZCMPNT(const int& kind, int& count) {
    count = g_ComponentSet.DeleteKind(kind);
}

// The local variable only gives DELALLHZCMPNT a place for its answer. The caller learns nothing
// about the count, so a count kept elsewhere has to be updated separately.
void DELALLWALLCMPNT() {
    int count = 0;
    DELALLHZCMPNT(model::KindNumber(model::ComponentKind::WALL), count);
}

void SETHZCMPNTSECZERO() {}

void GETTJMAXLENGTH(const int& /*kind*/, const int& /*i*/, const int& /*type*/, float& value) {
    value = 0.0F;
}

void GETENTITYWORH(const int& kind, const int& i, int& value) {
    // Set before the kind is tested, so a kind outside the range answers 0 and not an old value of
    // the caller.
    value = 0;
    if (!model::IsComponentKind(kind))
        return;
    // Two lookups are needed: the component's record gives its section number, and the section
    // table gives the size for that number and kind.
    int section = g_ComponentSet.GetRecord(kind, i).section;
    switch (model::ToComponentKind(kind)) {
    case model::ComponentKind::STRIP_FOOTING:
    case model::ComponentKind::WALL:
    case model::ComponentKind::SLAB_BAND:
    case model::ComponentKind::FULL_WALL:
        value = g_SectionTable.GetSectionWidth(kind, section);
        break;
    // Takes the three beam kinds: foundation, tie and ring beams. A kind added later would also be
    // answered with its height unless it gets a case above.
    default:
        value = g_SectionTable.GetSectionHeight(kind, section);
        break;
    }
}

void SETHZCMPNTPAIR1(const int& key, const int& first, const int& second) {
    g_ComponentSet.SetPairA(key, first, second);
}

void GETHZCMPNTPAIR1(const int& key, int& first, int& second) {
    // Assigns both outputs from one answer of the store, so the two values belong to the same
    // lookup.
    std::tie(first, second) = g_ComponentSet.GetPairA(key);
}

void SETHZCMPNTPAIR2(const int& key, const int& first, const int& second) {
    g_ComponentSet.SetPairB(key, first, second);
}

void GETHZCMPNTPAIR2(const int& key, int& first, int& second) {
    std::tie(first, second) = g_ComponentSet.GetPairB(key);
}

// ==== Strip-footing sections ==================================================================

void SETTJSECDATA(const int& number, const int& bwall, const int& kind, const int& b, const int& h,
                  const int& h1, const int& b1, const float& bottomElevation, const int& ec,
                  const int& zj, const int& gj, const int& wlzj, const int& wlgj,
                  const float& /*ignored*/, const int& hendl, const int& hendr) {
    // The list follows the field order of the stored section, with the real bottom elevation
    // between b1 and ec. The unnamed argument between wlgj and hendl is left out, so the two last
    // values move up by one place.
    g_SectionTable.SetTjSection(
        number, {bwall, kind, b, h, h1, b1, bottomElevation, ec, zj, gj, wlzj, wlgj, hendl, hendr});
}

void SETTJSECDATA(const int& number, const int& bwall, const int& kind, const int& b, const int& h,
                  const int& h1, const int& b1, const float& bottomElevation, const int& ec,
                  const int& zj, const int& gj, const int& wlzj, const int& wlgj,
                  const int& /*ignored*/, const int& hendl, const int& hendr) {
    // The literal has to be a real: 0.0F selects the overload above, whereas a plain 0 would
    // select this one again and recurse without end.
    SETTJSECDATA(number, bwall, kind, b, h, h1, b1, bottomElevation, ec, zj, gj, wlzj, wlgj, 0.0F,
                 hendl, hendr);
}

void GETTJSECDATA(const int& number, int& bwall, int& kind, int& b, int& h, int& h1, int& b1,
                  float& bottomElevation, int& ec, int& zj, int& gj, int& wlzj, int& wlgj,
                  int& hendl, int& hendr) {
    const CTjSectionBase* s = Tj(number);
    // An absent section sets each output to zero, so the caller never reads leftovers. A kind of 0
    // together with zero sizes is then the sign that nothing was found.
    if (s == nullptr) {
        bwall = kind = b = h = h1 = b1 = ec = zj = gj = wlzj = wlgj = hendl = hendr = 0;
        bottomElevation = 0.0F;
        return;
    }
    bwall = s->GetBWALL();
    kind = s->GetKind();
    b = s->GetB();
    h = s->GetH();
    h1 = s->GetH1();
    b1 = s->GetB1();
    bottomElevation = s->GetBottomElevation();
    ec = s->GetEC();
    zj = s->GetZJ();
    gj = s->GetGJ();
    wlzj = s->GetWLZJ();
    wlgj = s->GetWLGJ();
    hendl = s->GetHENDL();
    hendr = s->GetHENDR();
}

void SETTJSECEXTRA(const int& number, const int& value) {
    TjSet(number, [&](CTjSectionBase& s) { s.SetExtra(value); });
}

int IGETTJSECKIND(const int& number) {
    const CTjSectionBase* s = Tj(number);
    return s != nullptr ? s->GetKind() : 0;
}
// This query and the similar ones below answer 0 both for an absent section and for a field that
// holds 0; the answer alone does not tell the two apart.
int IGETTJSECBWALL(const int& n) {
    return TjField(n, [](auto& s) { return s.GetBWALL(); });
}
int IGETTJSECB(const int& n) {
    return TjField(n, [](auto& s) { return s.GetB(); });
}
int IGETTJSECH(const int& n) {
    return TjField(n, [](auto& s) { return s.GetH(); });
}
int IGETTJSECEC(const int& n) {
    return TjField(n, [](auto& s) { return s.GetEC(); });
}
int IGETTJSECHENDL(const int& n) {
    return TjField(n, [](auto& s) { return s.GetHENDL(); });
}
int IGETTJSECHENDR(const int& n) {
    return TjField(n, [](auto& s) { return s.GetHENDR(); });
}
// The entries with OR in their name ask one getter whichever meaning applies. They do not test the
// section kind themselves, so a caller that depends on the meaning reads the kind as well.
int IGETTJSECH1ORWLH(const int& n) {
    return TjField(n, [](auto& s) { return s.GetH1(); });
}
int IGETTJSECB1ORWLB(const int& n) {
    return TjField(n, [](auto& s) { return s.GetB1(); });
}
int IGETTJSECZJORBTOP4(const int& n) {
    return TjField(n, [](auto& s) { return s.GetZJ(); });
}
int IGETTJSECGJ(const int& n) {
    return TjField(n, [](auto& s) { return s.GetGJ(); });
}
int IGETTJSECWLZJORHALL(const int& n) {
    return TjField(n, [](auto& s) { return s.GetWLZJ(); });
}
int IGETTJSECWLGJORBTOP6(const int& n) {
    return TjField(n, [](auto& s) { return s.GetWLGJ(); });
}
int IGETTJSECEXTRA(const int& n) {
    return TjField(n, [](auto& s) { return s.GetExtra(); });
}

// Written out because TjField answers an int and would drop the fraction of this real value.
float GETTJSECVALUE8(const int& number) {
    const CTjSectionBase* s = Tj(number);
    return s != nullptr ? s->GetKind8Value() : 0.0F;
}

// The single-field setters change one value and leave the others of the section as they were,
// unlike SETTJSECDATA, which hands over the full set.
void SETTJSECH(const int& n, const int& v) {
    TjSet(n, [&](auto& s) { s.SetH(v); });
}
void SETTJSECHENDL(const int& n, const int& v) {
    TjSet(n, [&](auto& s) { s.SetHENDL(v); });
}
void SETTJSECHENDR(const int& n, const int& v) {
    TjSet(n, [&](auto& s) { s.SetHENDR(v); });
}
void SETTJSECEC(const int& n, const int& v) {
    TjSet(n, [&](auto& s) { s.SetEC(v); });
}
void SETTJSECBWALL(const int& n, const int& v) {
    TjSet(n, [&](auto& s) { s.SetBWALL(v); });
}

// Needs room for 15 reals. Both an absent section and one without these values leave the array
// untouched, so the caller has to fill it beforehand if it reads it afterwards.
void GETTJSECWA(const int& number, float* values) {
    const CTjSectionBase* s = Tj(number);
    const float* wa = s != nullptr ? s->GetWA() : nullptr;
    if (wa != nullptr)
        std::copy(wa, wa + 15, values);
}

void SETTJSECDATAEQUAL(const int& i, const int& j) {
    g_SectionTable.CopyTjSection(i, j);
}

void TJSECDATAEQUALORNOT(const int& i, const int& j, int& result) {
    result = g_SectionTable.TjSectionsEqual(i, j);
}

float GETTJSECBOTELV(const int& number) {
    const CTjSectionBase* s = Tj(number);
    return s != nullptr ? s->GetBottomElevation() : 0.0F;
}

float TJWIDTH(const int& i) {
    // Goes from the component to its section number and from there to the B value of that section.
    // A component whose section is absent gets width 0.
    int section =
        g_ComponentSet.GetRecord(model::KindNumber(model::ComponentKind::STRIP_FOOTING), i).section;
    return static_cast<float>(IGETTJSECB(section));
}

// ==== Walls and beam sections =================================================================

void SETWALSECDATA(const int& i, const float& t) {
    g_SectionTable.SetWallThickness(i, t);
}
float WALL(const int& i) {
    return g_SectionTable.GetWallThickness(i);
}
void SETFWALSECDATA(const int& i, const float& t) {
    g_SectionTable.SetFullWallThickness(i, t);
}
void GETFWALSECDATA(const int& i, float& t) {
    t = g_SectionTable.GetFullWallThickness(i);
}
float FWA(const int& i) {
    return g_SectionTable.GetFullWallThickness(i);
}
void SETFWALLSECDATAEQUAL(const int& i, const int& j) {
    g_SectionTable.CopyFullWallThickness(i, j);
}

namespace {

// The beam-table entries share their forms: a record by number, zero, copy, compare.
template <class Section> void CopySection(Section* to, const Section* from) {
    // Both sides are tested: if the source or the target is absent, the target keeps what it had.
    if (to != nullptr && from != nullptr)
        to->CopyFrom(*from);
}

// An absent section equals nothing, so comparing two absent numbers also answers 0.
template <class Section> int SameSection(const Section* a, const Section* b) {
    return a != nullptr && b != nullptr && a->IsEqual(*b) ? 1 : 0;
}

// Shared by the tie-beam and ring-beam queries. An absent section is replaced by a default
// CBeamSection, so all five outputs are written in either case.
void PutBeam(const CBeamSection* s, int& b, int& h, int& bar1, int& bar2, float& elevation) {
    CBeamSection v = s != nullptr ? *s : CBeamSection{};
    b = v.b;
    h = v.h;
    bar1 = v.bar1;
    bar2 = v.bar2;
    elevation = v.elevation;
}

} // namespace

void SETFBEAMDATA(const int& i, const int& b, const int& h, const int& bottomWidth,
                  const int& flange1, const int& flange2, const float& bottomElevation,
                  const int& value7) {
    // Assigns the whole record at once in its field order; there is no partial update. Where the
    // table gives no place for the number, the values are dropped.
    if (CFBeamSection* s = g_SectionTable.FBeamForWrite(i))
        *s = {b, h, bottomWidth, flange1, flange2, bottomElevation, value7};
}

void GETFBEAMDATA(const int& i, int& b, int& h, int& bottomWidth, int& flange1, int& flange2,
                  float& bottomElevation, int& value7) {
    // The cast selects the const form of FBeam, so this query works on a read-only section. The
    // local copy supplies the defaults when the number has none.
    const CFBeamSection* s = static_cast<const CHzSectionTable&>(g_SectionTable).FBeam(i);
    CFBeamSection v = s != nullptr ? *s : CFBeamSection{};
    b = v.b;
    h = v.h;
    bottomWidth = v.bottomWidth;
    flange1 = v.flange1;
    flange2 = v.flange2;
    bottomElevation = v.bottomElevation;
    value7 = v.value7;
}

// Clears a section that is already there; a number without one is passed over.
void SETFBEAMSECDATAZERO(const int& i) {
    if (CFBeamSection* s = g_SectionTable.FBeam(i))
        s->Clear();
}
// The first number is the target and the second the source. The tie-beam and ring-beam forms below
// keep the same direction.
void SETFBEAMSECDATAEQUAL(const int& i, const int& j) {
    CopySection(g_SectionTable.FBeamForWrite(i), g_SectionTable.FBeam(j));
}
void FBEAMSECDATAEQUALORNOT(const int& i, const int& j, int& result) {
    result = SameSection(g_SectionTable.FBeam(i), g_SectionTable.FBeam(j));
}

// Tie beams and ring beams share the CBeamSection layout but live in separate tables, so number 1
// here and number 1 in SETQBEAMDATA are different sections.
void SETLBEAMDATA(const int& i, const int& b, const int& h, const int& bar1, const int& bar2,
                  const float& elevation) {
    if (CBeamSection* s = g_SectionTable.TieBeamForWrite(i))
        *s = {b, h, bar1, bar2, elevation};
}
void GETLBEAMDATA(const int& i, int& b, int& h, int& bar1, int& bar2, float& elevation) {
    PutBeam(g_SectionTable.TieBeam(i), b, h, bar1, bar2, elevation);
}
void SETLBEAMSECDATAZERO(const int& i) {
    if (CBeamSection* s = g_SectionTable.TieBeam(i))
        s->Clear();
}
void SETLBEAMSECDATAEQUAL(const int& i, const int& j) {
    CopySection(g_SectionTable.TieBeamForWrite(i), g_SectionTable.TieBeam(j));
}
void LBEAMSECDATAEQUALORNOT(const int& i, const int& j, int& result) {
    result = SameSection(g_SectionTable.TieBeam(i), g_SectionTable.TieBeam(j));
}

void SETQBEAMDATA(const int& i, const int& b, const int& h, const int& bar1, const int& bar2,
                  const float& elevation) {
    if (CBeamSection* s = g_SectionTable.RingBeamForWrite(i))
        *s = {b, h, bar1, bar2, elevation};
}
void GETQBEAMDATA(const int& i, int& b, int& h, int& bar1, int& bar2, float& elevation) {
    PutBeam(g_SectionTable.RingBeam(i), b, h, bar1, bar2, elevation);
}
void SETQBEAMSECDATAZERO(const int& i) {
    if (CBeamSection* s = g_SectionTable.RingBeam(i))
        s->Clear();
}
void SETQBEAMSECDATAEQUAL(const int& i, const int& j) {
    CopySection(g_SectionTable.RingBeamForWrite(i), g_SectionTable.RingBeam(j));
}
void QBEAMSECDATAEQUALORNOT(const int& i, const int& j, int& result) {
    result = SameSection(g_SectionTable.RingBeam(i), g_SectionTable.RingBeam(j));
}

float GETCMPNTTOPELV(const int& kind, const int& section) {
    return g_SectionTable.GetTopElevation(kind, section);
}

void GETWALLADD(int& value) {
    value = CZQDAT.wallAddFlag;
}
