// The records of the annotation store: the collective annotation of a continuous beam (CBz_Jz),
// the in-situ annotation of a span (CBz_Yw) and the name record of a beam (CBeam_weizhi), each
// with its part of the store's file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class ArchiveReader;
class ArchiveWriter;
} // namespace rt

// Collective annotation of one continuous beam: the texts most of its spans share.
class CBz_Jz {
public:
    virtual ~CBz_Jz() = default;

    // The record's part of the file; stamped records lead with the file's version.
    void Serialize(rt::ArchiveWriter& ar) const;
    bool Serialize(rt::ArchiveReader& ar, bool stamped);
    // The seven collective texts from another record.
    void CopyTexts(const CBz_Jz& other);

    std::string m_strName; // prefix + beam number
    std::int32_t m_nSpanCount = 0;
    std::int32_t m_nBeam = 0; // the lookup key
    std::string m_strStirrup;
    std::string m_strTop;
    std::string m_strBottom;
    std::string m_strSideBars;
    std::int32_t m_nReserved1 = 0;
    std::int32_t m_nReserved2 = 0;
    std::string m_strSideTies;
    std::string m_strFlangeMain;
    std::string m_strFlangeDist;
    std::string m_strSpare1;
    std::string m_strSpare2;
    std::string m_strLeader; // name of the identical beam it is grouped under
    std::int32_t m_bGrouped = 0;
    std::int32_t m_nSection = 0;
    std::int32_t m_nCantilever = 0; // 2 both ends, 1 first, -1 last, 0 none
    std::int32_t m_nFirstElem = 0;
    std::int32_t m_nLastElem = 0;
    float m_fX1 = 0, m_fY1 = 0, m_fX2 = 0, m_fY2 = 0;
    float m_fReserved1 = 0, m_fReserved2 = 0;
    // The beam's base elevation relative to the store's. The file carries it in the place of the
    // first reserved real, which is otherwise always 0, so a reopened plan keeps its elevations.
    float m_fRelElev = 0;
};

// In-situ annotation of one span: where a text is empty, the collective one holds.
class CBz_Yw {
public:
    virtual ~CBz_Yw() = default;

    void Serialize(rt::ArchiveWriter& ar) const;
    // The older layout has no stamp and no base elevation.
    bool Serialize(rt::ArchiveReader& ar, bool stamped);
    // The nine texts and the span length that EqualTexts compares.
    bool EqualTexts(const CBz_Yw& other) const;
    void CopyTexts(const CBz_Yw& other);

    std::int32_t m_nSpanLength = 0;
    std::int32_t m_nSpan = 0;
    std::int32_t m_nBeam = 0;
    std::string m_strTop;
    std::string m_strBottomLeft;
    std::string m_strBottomRight;
    std::string m_strBottomThrough;
    std::string m_strStirrup;
    std::string m_strSideBars;
    std::string m_strSideTies;
    std::string m_strCutLeft1;
    std::string m_strCutRight1;
    std::string m_strCutLeft2;
    std::string m_strCutRight2;
    std::string m_strFlangeMain;
    std::string m_strFlangeDist;
    std::int32_t m_nTag = 0;
    std::int32_t m_nSection = 0; // 0: the collective section
    std::int32_t m_bCantilever = 0;
    std::int32_t m_nFirstElem = 0;
    std::int32_t m_nLastElem = 0;
    float m_fX1 = 0, m_fY1 = 0, m_fX2 = 0, m_fY2 = 0;
    float m_fReserved1 = 0, m_fReserved2 = 0;
    float m_fBaseElev = 0; // relative to the store's base elevation
};

// Name and number of one continuous beam.
class CBeam_weizhi {
public:
    virtual ~CBeam_weizhi() = default;

    void Serialize(rt::ArchiveWriter& ar) const;
    bool Serialize(rt::ArchiveReader& ar);

    std::string m_strName;
    std::int32_t m_nBeam = 0;
};

using JzList = std::vector<std::unique_ptr<CBz_Jz>>;
using YwList = std::vector<std::unique_ptr<CBz_Yw>>;
using WeizhiList = std::vector<std::unique_ptr<CBeam_weizhi>>;
