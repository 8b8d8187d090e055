// The fields of the store's records in their file order, each with its name, for the writer,
// the reader and the dump of ".//fbeam.gj".
#pragma once

namespace annotation {

// The fields of a collective record after its stamp, in file order. The first reserved real's
// place carries the relative base elevation.
template <class R, class F> void JzFields(R& r, F& f) {
    f("m_bGrouped", r.m_bGrouped);
    f("m_nCantilever", r.m_nCantilever);
    f("m_strSpare1", r.m_strSpare1);
    f("m_strSpare2", r.m_strSpare2);
    f("m_nSection", r.m_nSection);
    f("m_strName", r.m_strName);
    f("m_strLeader", r.m_strLeader);
    f("m_nReserved2", r.m_nReserved2);
    f("m_nBeam", r.m_nBeam);
    f("m_nReserved1", r.m_nReserved1);
    f("m_nSpanCount", r.m_nSpanCount);
    f("m_strBottom", r.m_strBottom);
    f("m_strStirrup", r.m_strStirrup);
    f("m_strSideTies", r.m_strSideTies);
    f("m_strSideBars", r.m_strSideBars);
    f("m_strTop", r.m_strTop);
    f("m_strFlangeMain", r.m_strFlangeMain);
    f("m_strFlangeDist", r.m_strFlangeDist);
    f("m_nFirstElem", r.m_nFirstElem);
    f("m_nLastElem", r.m_nLastElem);
    f("m_fX1", r.m_fX1);
    f("m_fY1", r.m_fY1);
    f("m_fX2", r.m_fX2);
    f("m_fY2", r.m_fY2);
    f("m_fRelElev", r.m_fRelElev);
    f("m_fReserved2", r.m_fReserved2);
}

// The fields of an in-situ record after its stamp, up to the second reserved real; the current
// layout adds the base elevation.
template <class R, class F> void YwFields(R& r, F& f) {
    f("m_nBeam", r.m_nBeam);
    f("m_strBottomThrough", r.m_strBottomThrough);
    f("m_strBottomLeft", r.m_strBottomLeft);
    f("m_strCutLeft1", r.m_strCutLeft1);
    f("m_strCutLeft2", r.m_strCutLeft2);
    f("m_strBottomRight", r.m_strBottomRight);
    f("m_strCutRight1", r.m_strCutRight1);
    f("m_strCutRight2", r.m_strCutRight2);
    f("m_bCantilever", r.m_bCantilever);
    f("m_nSpanLength", r.m_nSpanLength);
    f("m_nSection", r.m_nSection);
    f("m_strSideTies", r.m_strSideTies);
    f("m_strSideBars", r.m_strSideBars);
    f("m_nSpan", r.m_nSpan);
    f("m_strStirrup", r.m_strStirrup);
    f("m_strFlangeMain", r.m_strFlangeMain);
    f("m_strFlangeDist", r.m_strFlangeDist);
    f("m_strTop", r.m_strTop);
    f("m_nTag", r.m_nTag);
    f("m_nFirstElem", r.m_nFirstElem);
    f("m_nLastElem", r.m_nLastElem);
    f("m_fX1", r.m_fX1);
    f("m_fY1", r.m_fY1);
    f("m_fX2", r.m_fX2);
    f("m_fY2", r.m_fY2);
    f("m_fReserved1", r.m_fReserved1);
    f("m_fReserved2", r.m_fReserved2);
}

template <class R, class F> void WeizhiFields(R& r, F& f) {
    f("m_strName", r.m_strName);
    f("m_nBeam", r.m_nBeam);
}

} // namespace annotation
