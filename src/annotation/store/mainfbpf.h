// The annotation store g_MainFbpf: per continuous beam a collective annotation and a name record,
// per span an in-situ annotation, their lookups, the exchange of two beams' annotations, the
// writers of bar texts and the file ".//fbeam.gj" (saved at unload when annotations were made).
#pragma once

#include "annotation/editors/rebarspan.h"
#include "annotation/store/storerecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {
class ArchiveReader;
class ArchiveWriter;
} // namespace rt

namespace annotation {
struct StoreImage;
}

class CMain_Fbpf {
public:
    CMain_Fbpf();
    CMain_Fbpf(const CMain_Fbpf&) = delete;
    CMain_Fbpf& operator=(const CMain_Fbpf&) = delete;
    virtual ~CMain_Fbpf() = default;

    // ---- Records ----
    // The first record of the beam (and span), nullptr when there is none.
    CBz_Jz* FindJz(std::int32_t beam) const;
    CBz_Yw* FindYw(std::int32_t beam, std::int32_t span) const;
    void RemoveAll();
    // Names beam n prefix + n: its name record, appended when the beam has none.
    void AddWeizhi(std::int32_t n);
    // The first name record of the beam, nullptr when there is none.
    CBeam_weizhi* FindWeizhi(std::int32_t beam) const;
    // The beam of the first ungrouped collective record of that name, -1 when there is none.
    std::int32_t FindBeamByName(std::string_view name) const;
    // Exchanges the annotations of a beam and the beam it is grouped under (or that is grouped
    // under it); 1 when made, 0 when the two do not qualify.
    std::int32_t SwapBeams(std::int32_t a, std::int32_t b);
    // The same exchange between beam a and its leader; b the leader's beam (-1 when none).
    void SwapWithLeader(std::int32_t a, std::int32_t& b, std::int32_t& ok);
    // The most frequent span base elevation over the collective records' spans (at least twice),
    // else 0.
    float MostFrequentBaseElev() const;

    // ---- The file ----
    // Appends what ".//fbeam.gj" holds. A missing file changes nothing; an unreadable or damaged
    // one, or one of a version the module cannot read, changes nothing either: it is moved aside
    // to ".//fbeam.gj.bad" (or the next free number), and the message says why and where.
    void LoadFile();
    // Writes ".//fbeam.gj" whole (a temporary file renamed into place); a failure is reported
    // with the file's name and its cause and leaves an existing file as it was. A refused file
    // that could not be moved aside is never written over.
    void SaveFile() const;
    // At the module's unload, while the dialogs still exist: saves the store when the run made
    // annotations (GETJHGJINF_SGT not 0). The records stay until the store is destroyed.
    void SaveAtUnload();
    void Serialize(rt::ArchiveWriter& ar) const;
    // Takes over a file's records: appended (a name record only for a beam not yet named);
    // prefix and base elevation replaced (the older layout's base elevation computed from the
    // records).
    void Serialize(annotation::StoreImage&& image);

    // ---- Writing bar texts (grade letter of m_nGradeMain) ----
    std::string FormatSupportBars(const std::int32_t (&counts)[4],
                                  const std::int32_t (&diameters)[4],
                                  const std::int32_t (&through)[4]) const;
    std::string FormatTopBars(const std::int32_t (&counts)[4],
                              const std::int32_t (&diameters)[4]) const;
    // Parentheses removed and neighbouring groups of one diameter merged.
    static std::string NormaliseBars(std::string_view text);
    // The steel area (mm2) of a longitudinal text.
    static float BarArea(std::string_view text);

    // ---- Reading texts and ends ----
    // k: 0 name, 1 stirrups, 2 top, 3 bottom, 4 side bars, 5 ties, 6 flange main, 7 flange
    // distribution, 8 leader; out unchanged for an absent beam or another k.
    void GetJzText(std::int32_t beam, std::int32_t k, std::string& out) const;
    // Top, bottom left, bottom through, bottom right, stirrups, side bars, ties of the span.
    void GetYwTexts(std::int32_t beam, std::int32_t span, std::string (&out)[7]) const;
    void GetJzEnds(std::int32_t beam, std::int32_t& first, std::int32_t& last,
                   std::int32_t& n) const;
    void GetJzCoords(std::int32_t beam, std::int32_t& n, float& x1, float& y1, float& x2,
                     float& y2) const;

    std::string GradeLetter(std::int32_t grade) const;

    // ---- Building the collective annotation (collective.cpp) ----
    // Builds or rebuilds the collective record of the beam from its spans 1..n and blanks the span
    // texts equal to it; with draw, the beam's annotations are drawn again.
    void BuildJz(std::int32_t beam, std::int32_t n, bool draw);
    // The through part of the bottom bars: the larger of the two support texts' leading groups
    // (the right one on equal areas).
    static std::string ThroughBars(std::string_view left, std::string_view right);
    std::string CollectStirrup(std::int32_t beam, std::int32_t n) const;
    std::string CollectTop(std::int32_t beam, std::int32_t n) const;
    std::string CollectBottom(std::int32_t beam, std::int32_t n) const;
    std::string CollectSideBars(std::int32_t beam, std::int32_t n) const;
    std::string CollectSideTies(std::int32_t beam, std::int32_t n) const;
    std::int32_t CollectSection(std::int32_t beam, std::int32_t n) const;
    // 2 both end spans cantilevers, 1 the first, -1 the last, 0 neither.
    std::int32_t CantileverCode(std::int32_t beam, std::int32_t n) const;

    // ---- Grouping and elevations (grouping.cpp) ----
    void GroupSameBeams();
    // Two spans show the same bars; a span's section 0 stands for its beam's section.
    static bool SameSpans(const CBz_Yw* a, std::int32_t sectionA, const CBz_Yw* b,
                          std::int32_t sectionB);
    void SetBaseElevations();
    void BeamBaseElev(std::int32_t beam, std::int32_t n);

    // ---- Edits (storeedits.cpp) ----
    void StoreRebarTable(const RebarSpanRecord* records, std::int32_t beam, std::int32_t n);
    // Copies the beam's span texts to the beams of its group with as many spans and rebuilds them
    // all; the beams of the group that took the texts, in number order.
    std::vector<std::int32_t> PropagateAndRebuild(std::int32_t beam, std::int32_t n, bool draw);
    // The span's empty texts from the collective record.
    void FillFromJz(std::int32_t beam, std::int32_t span);
    // One edited text of a span; kind as the in-situ group codes (1 stirrups, 2 top, 3 side bars
    // and ties, 4 bottom left, 5 bottom through, 6 bottom right). The length is not used.
    void SetYwText(const char* text, std::int32_t length, std::int32_t beam, std::int32_t span,
                   std::int32_t kind);

    std::int32_t m_nInit = 0;
    YwList m_arrYw;
    JzList m_arrJz;
    WeizhiList m_arrWeizhi;
    std::int32_t m_nStyleFlag = 0;
    std::int32_t m_nGradeMain = 0;
    std::int32_t m_nGradeStirrup = 0;
    std::int32_t m_nGradeFlange = 0;
    std::int32_t m_nStirrupSpacing = 0;
    std::int32_t m_nFlangeDistDia = 0;
    std::int32_t m_nFlangeDistSpacing = 0;
    std::string m_strGrade[4];
    std::string m_strPrefix;
    float m_fBaseElev = 0;
    // A refused ".//fbeam.gj" is still in its place: saving leaves it alone.
    bool m_bKeepFile = false;

private:
    // Moves a refused file aside (or marks it kept) and says why.
    void SetAside(const std::string& why);
    // The position of the first in-situ record of each (beam, span). Records appended to m_arrYw
    // are indexed at the next lookup; a list that shrank or was refilled is indexed again. A
    // record's beam and span are set before it is appended and changed only by SwapBeams, which
    // has the list indexed again.
    void IndexYw() const;
    mutable std::unordered_map<std::uint64_t, std::size_t> m_ywIndex;
    mutable std::size_t m_ywIndexed = 0;
    mutable const CBz_Yw* m_ywFirst = nullptr;
};

// Defined with the module's other static objects, in their order (plugin/moduleobjects.cpp).
extern CMain_Fbpf g_MainFbpf;
