// The store records' parts of ".//fbeam.gj": each record's fields in their file order, written
// and read through one list per record.
#include "annotation/store/storerecords.h"

#include "annotation/store/storefields.h"
#include "annotation/store/storelayout.h"

#include "rt/archive.h"

namespace {

// Writes the fields a record's list hands it.
struct FieldWriter {
    rt::ArchiveWriter& ar;
    void operator()(const char*, const std::int32_t& v) const { ar.PutI32(v); }
    void operator()(const char*, const float& v) const { ar.PutF32(v); }
    void operator()(const char*, const std::string& v) const { ar.PutString(v); }
};

// Reads the fields a record's list hands it; after the first failure it reads nothing more.
struct FieldReader {
    rt::ArchiveReader& ar;
    const char* what;
    bool ok = true;
    void operator()(const char*, std::int32_t& v) { ok = ok && ar.GetI32(v, what); }
    void operator()(const char*, float& v) { ok = ok && ar.GetF32(v, what); }
    void operator()(const char*, std::string& v) { ok = ok && ar.GetString(v, what); }
};

bool ReadStamp(FieldReader& f, bool stamped) {
    std::int32_t stamp = 0;
    if (stamped)
        f("stamp", stamp);
    return f.ok;
}

} // namespace

void CBz_Jz::Serialize(rt::ArchiveWriter& ar) const {
    FieldWriter f{ar};
    f("stamp", annotation::kStoreFileVersion);
    annotation::JzFields(*this, f);
}

bool CBz_Jz::Serialize(rt::ArchiveReader& ar, bool stamped) {
    FieldReader f{ar, "集中标注"};
    if (ReadStamp(f, stamped))
        annotation::JzFields(*this, f);
    return f.ok;
}

void CBz_Jz::CopyTexts(const CBz_Jz& other) {
    m_strStirrup = other.m_strStirrup;
    m_strTop = other.m_strTop;
    m_strBottom = other.m_strBottom;
    m_strSideBars = other.m_strSideBars;
    m_strSideTies = other.m_strSideTies;
    m_strFlangeMain = other.m_strFlangeMain;
    m_strFlangeDist = other.m_strFlangeDist;
}

void CBz_Yw::Serialize(rt::ArchiveWriter& ar) const {
    FieldWriter f{ar};
    f("stamp", annotation::kStoreFileVersion);
    annotation::YwFields(*this, f);
    f("m_fBaseElev", m_fBaseElev);
}

bool CBz_Yw::Serialize(rt::ArchiveReader& ar, bool stamped) {
    FieldReader f{ar, "原位标注"};
    if (ReadStamp(f, stamped))
        annotation::YwFields(*this, f);
    if (stamped)
        f("m_fBaseElev", m_fBaseElev);
    return f.ok;
}

// The texts of a span that two spans must share to be drawn alike, and the span length.
template <class A, class B, class F> void YwCompared(A& a, B& b, F&& f) {
    f(a.m_strBottomThrough, b.m_strBottomThrough);
    f(a.m_strBottomLeft, b.m_strBottomLeft);
    f(a.m_strCutLeft1, b.m_strCutLeft1);
    f(a.m_strBottomRight, b.m_strBottomRight);
    f(a.m_strCutRight1, b.m_strCutRight1);
    f(a.m_strSideTies, b.m_strSideTies);
    f(a.m_strSideBars, b.m_strSideBars);
    f(a.m_strStirrup, b.m_strStirrup);
    f(a.m_strTop, b.m_strTop);
    f(a.m_nSpanLength, b.m_nSpanLength);
}

bool CBz_Yw::EqualTexts(const CBz_Yw& other) const {
    bool equal = true;
    YwCompared(*this, other, [&](const auto& a, const auto& b) { equal = equal && a == b; });
    return equal;
}

void CBz_Yw::CopyTexts(const CBz_Yw& other) {
    YwCompared(*this, other, [](auto& a, const auto& b) { a = b; });
}

void CBeam_weizhi::Serialize(rt::ArchiveWriter& ar) const {
    FieldWriter f{ar};
    annotation::WeizhiFields(*this, f);
}

bool CBeam_weizhi::Serialize(rt::ArchiveReader& ar) {
    FieldReader f{ar, "梁名称记录"};
    annotation::WeizhiFields(*this, f);
    return f.ok;
}
