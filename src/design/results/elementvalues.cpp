// Element result values: the support-face moments and end shears of the A_5 blocks, the result
// segments of "BEAMEF.ZJ" matched to the elements, the stirrup factor and the beam groups.
#include "design/results/elementvalues.h"

#include "design/beams/parallel.h"
#include "design/results/records.h"
#include "design/results/resultchecks.h"
#include "rt/path.h"
#include "rt/strcat.h"
#include "rt/units.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace design {

namespace {

// Value r of column k of the element's A_5 block.
float A5(int r, int k) {
    // The block is stored column by column with 11 rows each, both indices from 1: row 3 of column
    // 2 is entry 2 + 11 = 13.
    return CFBDESIGN.A_5[(r - 1) + 11 * (k - 1)];
}

// The moment at the face of the support of half width b, walking from the end point `end` (3 at
// node i, 11 at node j) towards mid-span by `dir`: interpolated between the points next to the
// face, held to at least 0.6 of the end value, and carried on to the next point while the values
// rise.
template <class Value> float FaceMoment(const Value& A, float b, float length, int end, int dir) {
    // Points 3 to 11 cut the element into eight equal parts, and at most the four nearest the end
    // are walked. If the face lies at or beyond mid-span, every part is skipped and the result is
    // 0. A zero length is skipped in the same way, so the division below is not reached.
    float face = 0.0F;
    for (int j = 1; j <= 4; ++j) {
        if (static_cast<float>(j) * length / 8.0F <= b)
            continue;
        const int p0 = end + dir * (j - 1);
        const int p1 = end + dir * j;
        // The place of the face within its part, 0 to 1 in the first part not skipped. With length
        // 8000 and b = 1200, part 1 ends at 1000 and is skipped; part 2 gives (9600 - 8000) / 8000
        // = 0.2.
        const float t = (8.0F * b - static_cast<float>(j - 1) * length) / length;
        face = std::max(A(p0) + t * (A(p1) - A(p0)), 0.6F * A(end));
        if (A(p1) <= A(p0))
            break;
        face = A(p1);
    }
    return face;
}

} // namespace

float HalfSupportWidth(int n, float alpha) {
    const std::int32_t c = At(CFBDESIGN.LZ, n, 1);
    // A node without a valid column type has no width, so FaceMoment starts from the end point
    // itself.
    if (c < 1 || c > kMaxColumnTypes)
        return 0.0F;
    const float w = static_cast<float>(At(CFBDESIGN.NZ, c, 7)) / 2.0F;
    const float w2 = static_cast<float>(At(CFBDESIGN.NZ, c, 8)) / 2.0F;
    const float delta = std::abs(static_cast<float>(At(CFBDESIGN.LZ, n, 4)) - alpha);
    // True when the difference is more than 45 degrees away from 0, 180 and 360, so opposite
    // directions count as the same: 90 is across, 200 is not.
    const bool across =
        std::abs(360.0F - delta) > 45.0F && delta > 45.0F && std::abs(180.0F - delta) > 45.0F;
    // A second size of 0 means there is none to use, and the first then serves both directions.
    return w2 != 0.0F && across ? w2 : w;
}

void ElementValuesFromBlock(int e, int nhzs) {
    // The moments stand in the third column from the end of the nhzs columns. nhzs must be at
    // least 3, or the index would fall before the block.
    const int m = nhzs - 2;
    const auto A = [m](int r) { return A5(r, m); };
    // GL is taken to millimetres here to match the support widths, and the angle in IBEM1 is in
    // tenths of a degree: 900 is 90 degrees.
    const float length = 1000.0F * At(CFBSPAN.GL, e);
    const float alpha = static_cast<float>(At(CFBSPAN.IBEM1, e, 1)) / 10.0F;
    const float bi = HalfSupportWidth(At(CFBSPAN.IBEM1, e, 2), alpha);
    const float bj = HalfSupportWidth(At(CFBSPAN.IBEM1, e, 3), alpha);

    const float mi = FaceMoment(A, bi, length, 3, 1);
    const float mj = FaceMoment(A, bj, length, 11, -1);
    // Starting from 0 means an element without negative moments gets 0 here, not its smallest
    // positive value.
    float least = 0.0F;
    for (int r = 3; r <= 11; ++r)
        least = std::min(least, A(r));
    At(CFBSPAN.MEND, e, 1) = mi;
    At(CFBSPAN.MEND, e, 2) = least;
    At(CFBSPAN.MEND, e, 3) = mj;

    for (int row = 1; row <= 2; ++row) {
        // The end shear is the value of greatest magnitude over all columns, kept with its sign:
        // -120 wins over 100. On a tie the earlier column stays.
        float v = A5(row, 1);
        for (int k = 2; k <= nhzs; ++k) {
            if (std::abs(A5(row, k)) > std::abs(v))
                v = A5(row, k);
        }
        At(CFBDESIGN.VEND, e, row) = v;
    }
}

namespace {

// Calls f with each segment of the table that lies along element e (parallel, overlapping, less
// than 500 mm away); answers how many did.
template <class F> int ForSegmentsAlong(int e, const BeamTable& table, F f) {
    // The node numbers index JXY directly, so IBEM1 must already hold valid nodes.
    const int ni = At(CFBSPAN.IBEM1, e, 2);
    const int nj = At(CFBSPAN.IBEM1, e, 3);
    const auto xa1 = static_cast<float>(At(CFBSPAN.JXY, ni, 1));
    const auto ya1 = static_cast<float>(At(CFBSPAN.JXY, ni, 2));
    const auto xa2 = static_cast<float>(At(CFBSPAN.JXY, nj, 1));
    const auto ya2 = static_cast<float>(At(CFBSPAN.JXY, nj, 2));
    const int mode = -2;
    const float tol = 1.0F;
    int along = 0;
    for (const BeamTableRecord& rec : table.records) {
        float ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0, d = 0;
        int flag = 0;
        ZIFPARAL(mode, xa1, ya1, xa2, ya2, rec.x1, rec.y1, rec.x2, rec.y2, tol, ox1, oy1, ox2, oy2,
                 d, flag);
        // Written as a negated comparison so that a distance that is not a number is rejected too.
        if (flag != 1 || !(std::abs(d) < 500.0F))
            continue;
        ++along;
        f(rec);
    }
    return along;
}

} // namespace

int SegmentsAlong(int e, const BeamTable& table) {
    // Counts by the same test that ElementValuesFromTable uses, with nothing done per segment, so
    // a count of 0 means that function would store only zeros.
    return ForSegmentsAlong(e, table, [](const BeamTableRecord&) {});
}

void ElementValuesFromTable(int e, const BeamTable& table) {
    float vi = 0.0F, vj = 0.0F;
    // Entry 0 is unused, so indices equal the columns of AG. Columns 12 and 13 are never gathered
    // and go out as 0; the flange bar row that FBEAMYIYUAN reads in column 12 must therefore be
    // stored after this call.
    float ag[23] = {};
    for (int k = 1; k <= 3; ++k)
        At(CFBSPAN.MEND, e, k) = 0.0F;

    ForSegmentsAlong(e, table, [&](const BeamTableRecord& rec) {
        // The second group of areas may not fall below the first, so f5 and f6 are lower bounds
        // for f7 and f8.
        const float f7 = std::max(rec.f7, rec.f5);
        const float f8 = std::max(rec.f8, rec.f6);
        // Shears are compared by magnitude but stored with their sign; the areas below take a
        // plain maximum from 0, so a negative one is ignored.
        if (std::abs(rec.f9) > std::abs(vi))
            vi = rec.f9;
        if (std::abs(rec.f11) > std::abs(vj))
            vj = rec.f11;
        ag[1] = std::max(ag[1], rec.f10);
        ag[2] = std::max(ag[2], rec.f12);
        for (int p = 1; p <= 9; ++p) {
            // The fifth of the nine stations is mid-span, columns 7 and 18, filled separately
            // below from f6 and f8.
            if (p == 5)
                continue;
            ag[2 + p] = std::max(ag[2 + p], rec.f5);
            ag[13 + p] = std::max(ag[13 + p], f7);
        }
        // The mid-span value is stored with its sign turned, and the greatest magnitude among the
        // segments wins: f6 of 9 and then 12 leaves -12.
        if (std::abs(rec.f6) > std::abs(ag[7]))
            ag[7] = -rec.f6;
        if (std::abs(f8) > std::abs(ag[18]))
            ag[18] = -f8;
    });
    At(CFBDESIGN.VEND, e, 1) = vi;
    At(CFBDESIGN.VEND, e, 2) = vj;
    for (int c = 1; c <= 22; ++c)
        At(CFBDESIGN.AG, e, c) = ag[c];
}

void ScaleAndRaiseEnds(int e, float stirrupFactor) {
    // Multiplies in place, so a second call for the same element would apply the factor twice.
    At(CFBDESIGN.AG, e, 1) *= stirrupFactor;
    At(CFBDESIGN.AG, e, 2) *= stirrupFactor;
    struct Group {
        int first, mid, last;
    };
    for (const Group g : {Group{3, 7, 11}, Group{14, 18, 22}}) {
        // Each group is a first end, the middle and a last end. An end that is positive but below
        // the middle is raised to it: 8 with a middle of 12 becomes 12. An end of 0 or less stays
        // as it is.
        const float mid = At(CFBDESIGN.AG, e, g.mid);
        for (int c : {g.first, g.last}) {
            float& end = At(CFBDESIGN.AG, e, c);
            if (end > 0.0F && end < mid)
                end = mid;
        }
    }
}

void RebuildBeamGroups(int nb) {
    auto& groups = CFBSPAN.IGROP;
    // A new group is complete as a group of one element, so a last element that starts its own
    // group needs no closing.
    auto open = [&](int g, int e) {
        At(groups, g, 1) = e;
        At(groups, g, 2) = e;
        At(groups, g, 3) = 1;
        At(groups, g, 4) = 0;
        At(groups, g, 5) = g;
    };
    auto close = [&](int g, int last) {
        At(groups, g, 2) = last;
        At(groups, g, 3) = last - At(groups, g, 1) + 1;
    };
    // Set before the early return, so a model without elements leaves no groups from an earlier
    // run counted.
    CFBSPAN.IZH_ = 0;
    if (nb < 1)
        return;
    CFBSPAN.IZH_ = 1;
    open(1, 1);
    for (int e = 2; e <= nb; ++e) {
        const int g = CFBSPAN.IZH_;
        // Only neighbours are joined, by comparing with the code of the group's first element.
        // Codes 7, 7, 9 give elements 1 to 2 and 3; codes 7, 9, 7 give three groups.
        const int code = At(CFBSPAN.IBEM1, At(groups, g, 1), 5);
        if (At(CFBSPAN.IBEM1, e, 5) == code) {
            if (e == nb)
                close(g, e);
            continue;
        }
        close(g, e - 1);
        CFBSPAN.IZH_ = g + 1;
        open(g + 1, e);
    }
}

bool ReadBeamTableCount(std::int32_t& count) {
    if (!rt::IsOk(rt::OpenDirect(kBeamTableUnit, kBeamTableFile, kBeamTableRecordBytes,
                                 rt::OpenStatus::OLD, rt::Action::READ)))
        return false;
    std::int32_t n = 0;
    // The first record starts with the number of records that follow. count is changed only after
    // a good read, and the unit is closed either way.
    const bool ok = rt::IsOk(rt::ReadDirect(kBeamTableUnit, 1, &n, sizeof n));
    rt::Close(kBeamTableUnit);
    if (ok)
        count = n;
    return ok;
}

bool ReadBeamTable(BeamTable& table, std::string& error) {
    // Emptied first, so a file that cannot be opened does not leave the records of an earlier
    // read.
    table.records.clear();
    if (!rt::IsOk(rt::OpenDirect(kBeamTableUnit, kBeamTableFile, kBeamTableRecordBytes,
                                 rt::OpenStatus::OLD, rt::Action::READ))) {
        error = rt::StrCat(kBeamTableFile, " 不能打开");
        return false;
    }
    std::int32_t n = 0;
    bool ok = rt::IsOk(rt::ReadDirect(kBeamTableUnit, 1, &n, sizeof n));
    table.count = n;
    if (!ok)
        error = rt::StrCat(kBeamTableFile, " 没有第一个记录");
    // Every record the count names must be in the file before any is kept.
    const std::int64_t size = rt::FileSize(kBeamTableFile);
    // The count's own record comes on top, hence n + 1, worked out in 64 bits so that a huge count
    // cannot overflow. If the file has room for 10 records and n is 12, the message reports 9.
    if (ok && n > 0 && (std::int64_t{n} + 1) * kBeamTableRecordBytes > size) {
        error = rt::StrCat(kBeamTableFile, " 记录数 ", n, " 多于文件中的 ",
                           std::max<std::int64_t>(size / kBeamTableRecordBytes - 1, 0));
        ok = false;
    }
    if (ok && n > 0) {
        table.records.resize(static_cast<std::size_t>(n));
        unsigned char raw[kBeamTableRecordBytes];
        for (std::int32_t r = 0; r < n && ok; ++r) {
            // Records count from 1 and the first holds the count, so entry r is record r + 2.
            ok = rt::IsOk(rt::ReadDirect(kBeamTableUnit, r + 2, raw, sizeof raw));
            // The first 4 bytes of each record are skipped; BeamTableRecord must match the layout
            // that follows them and fit in the rest.
            std::memcpy(&table.records[static_cast<std::size_t>(r)], raw + 4,
                        sizeof(BeamTableRecord));
        }
        if (!ok)
            error = rt::StrCat(kBeamTableFile, " 记录不完整");
    }
    // Every value the design reads is a finite number of a foundation's size.
    ok = ok && BeamTableSound(table, error);
    // Reached on every path once the file is open. The value check runs only while ok holds, so it
    // cannot replace an earlier message, and a failure at any step drops all records instead of
    // leaving some.
    rt::Close(kBeamTableUnit);
    if (!ok)
        table.records.clear();
    return ok;
}

} // namespace design
