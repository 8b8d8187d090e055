// Small routines of the annotation editor that no command reaches.
#include "annotation/editors/editorroutines.h"

#include "annotation/plan/collectivelayout.h"
#include "host/constants.h"

#include "design/results/records.h"
#include "drawkit/dimvars.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// The static is built on the first call and starts zeroed, so a record that was never added reads
// as zeros and blank-free text.
std::array<annotation::SignRecord, annotation::kMaxSignRecords>& SignTable() {
    // Filled by the routine that lays the signs out, read by the editors' later calls.
    static std::array<annotation::SignRecord, annotation::kMaxSignRecords> table{};
    return table;
}

// All five rows are zeroed first, so rows past the count, or a null source, leave zeros instead of
// values from elsewhere. rows must lie in 0..kSignRows, which AddSign ensures by passing its
// clamped count.
void CopyRows(const float* from, std::array<float, annotation::kSignRows>& to, int rows) {
    to.fill(0.0F);
    if (from != nullptr)
        std::copy_n(from, rows, to.begin());
}

// The record of the next number, or none once the table is full: the count stops at the last
// record, so that it always names records that hold what was handed over.
void AddSign(const int* lead, int fifth, int code, int kindWord, int rows, float value,
             const float* first, const float* second, float further, const float* third,
             const float* fourth, const char* texts, int textsLen) {
    if (CBZEDIT.SignCount >= annotation::kMaxSignRecords)
        return;
    // The count is raised first and then serves as the 1-based number of the new record: with 0
    // records before, it becomes 1 and index 0 is filled.
    ++CBZEDIT.SignCount;
    annotation::SignRecord& r = SignTable()[static_cast<std::size_t>(CBZEDIT.SignCount - 1)];
    // A count outside the table's room is cut, not refused: 7 rows are kept as 5, and -1 as 0.
    const int kept = std::clamp(rows, 0, annotation::kSignRows);
    std::copy_n(lead, 4, r.lead.begin());
    r.fifth = fifth;
    r.code = code;
    r.kindWord = kindWord;
    r.editorWord = CBZEDIT.TextLayer;
    r.rows = kept;
    r.value = rt::Nint(static_cast<double>(value));
    CopyRows(first, r.first, kept);
    CopyRows(second, r.second, kept);
    r.further = further;
    CopyRows(third, r.third, kept);
    CopyRows(fourth, r.fourth, kept);
    // Texts are fixed fields of 80 characters without a terminator, so whatever the caller does
    // not supply must be blank.
    std::memset(r.text, ' ', sizeof r.text);
    for (int k = 0; k < kept && texts != nullptr; ++k) {
        const int at = k * 80;
        // The last row may be short. With textsLen 200, row index 2 starts at 160 and takes 40
        // characters; index 3 would start at 240, giving -40, which is clamped to 0 and copies
        // nothing.
        const int n = std::clamp(textsLen - at, 0, 80);
        std::memcpy(r.text[k], texts + at, static_cast<std::size_t>(n));
    }
}

} // namespace

void GETPARAMETER(int& longitudinal, int& concrete, int& stirrups, int& others) {
    longitudinal = CFBCTRL.IG0_;
    concrete = CFBCTRL.IR_;
    stirrups = CFBCTRL.IG1_;
    others = CFBCTRL.IG2_;
}

// SwitchLayers of the display commands compares these flags with exactly 1.0, so the next switch
// of either orientation sends state 0.
void XGBZ_BER() {
    CDIMVARS.HORBZVIS = 1.0F;
    CDIMVARS.VERBZVIS = 1.0F;
}

void MYUCS(const float& x, const float& y, const float& scale) {
    const float ucs[9] = {x, y, 0.0F, scale, scale, scale, 0.0F, 0.0F, 0.0F};
    cfgSetUcs(ucs);
}

void OPNWFL_SAVENOW(const int& id, const char* fileName, const int& n, int fileNameLen) {
    cfgSaveDrawing();
    int unsaved = 0;
    // A drawing still marked as modified after the save was not stored; returning here, before the
    // open, keeps its changes in the editor.
    cfgIsDrawingModified(unsaved);
    if (unsaved != 0) {
        // The name is passed by length, so the count is held to the buffer, and a null name
        // becomes an empty view.
        const int len = fileName == nullptr ? 0 : std::clamp(n, 0, fileNameLen);
        host::ShowPrompt(rt::StrCat("当前图形未能存盘, 不打开 ",
                                    std::string_view(fileName, static_cast<std::size_t>(len))));
        return;
    }
    cfgOpenDrawing(id, fileName, fileNameLen, n);
}

void POLAR(const float& x, const float& y, const float& angle, const float& distance, float& px,
           float& py) {
    // Widening first lets the product and the sum run in double, with one rounding to float at the
    // end.
    const double a = angle, d = distance;
    px = static_cast<float>(x + d * std::cos(a));
    py = static_cast<float>(y + d * std::sin(a));
}

void GETANG(const float& dx, const float& dy, float& angle) {
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len < 0.0001F) {
        angle = 0.0F;
        return;
    }
    // Rounding can push the ratio slightly past 1, where asin has no value, hence the clamp. asin
    // covers only -90 to 90, so the next steps find the quadrant: (-1, -1) gives -45, mirrored to
    // 225, while (1, -1) gives -45, raised to 315.
    angle = std::asin(std::clamp(dy / len, -1.0F, 1.0F)) * 180.0F / host::kPi;
    if (dx < 0.0F)
        angle = 180.0F - angle;
    if (angle < -0.000001F)
        angle += 360.0F;
    // A direction a hair below the x axis comes to 360 in single precision: it is 0.
    if (angle >= 360.0F)
        angle = 0.0F;
}

// Changes the point in place. With the origin at (100, 50), (130, 70) becomes (30, 20), and
// XYOUTIN brings it back as long as the origin has not been changed in between.
void XYINOUT_M(float& x, float& y) {
    x -= annotation::Origin().x;
    y -= annotation::Origin().y;
}

void XYOUTIN(float& x, float& y) {
    x += annotation::Origin().x;
    y += annotation::Origin().y;
}

void SIGN_BH(const int& lead1, const int& lead2, const int& lead3, const int& lead4,
             const int& fifth, const int& rows, const float& value, const float* first,
             const float* second, const float& further, const float* third, const float* fourth,
             const char* texts, int textsLen) {
    const int lead[4] = {lead1, lead2, lead3, lead4};
    AddSign(lead, fifth, CBZEDIT.SignCodeBase + annotation::kCollectiveBase, 200, rows, value,
            first, second, further, third, fourth, texts, textsLen);
}

void SIGN_BH_NEW(const int& lead1, const int& lead2, const int& lead3, const int& lead4,
                 const int& fifth, const int& rows, const float& value, const float* first,
                 const float* second, const float& further, const float* third, const float* fourth,
                 const int& offset, const int& kindWord, const char* texts, int textsLen) {
    const int lead[4] = {lead1, lead2, lead3, lead4};
    AddSign(lead, fifth, CBZEDIT.SignCodeBase + offset, kindWord, rows, value, first, second,
            further, third, fourth, texts, textsLen);
}

// Numbers out of range are clamped, so the reference is valid for any i: 0 answers record 1, and
// 6000 answers record 5000.
const annotation::SignRecord& annotation::SignRecordAt(int i) {
    return SignTable()[static_cast<std::size_t>(std::clamp(i, 1, kMaxSignRecords) - 1)];
}

// Hands out the one shared object by reference, so assigning to it shifts all later conversions of
// XYINOUT_M and XYOUTIN.
annotation::EditorOrigin& annotation::Origin() {
    static EditorOrigin origin; // the load's origin, set by one command for the next ones
    return origin;
}
