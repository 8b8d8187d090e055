// The export records of the store's collective and in-situ annotations.
#include "annotation/store/exportrecords.h"

namespace {

constexpr float kNoElevation = 99.0F;

} // namespace

FbpfJzExport g_LibCombination{};
FbpfYwExport g_LibLocalSteel{};

void GETLIBCOMBINATION(const int& beam) {
    // A beam without a record is reset whole by GETFBPFJZ, preset included; a grouped beam keeps
    // 99.0, because that call returns before it copies the elevation.
    g_LibCombination = FbpfJzExport{};
    g_LibCombination.relElev = kNoElevation;
    GETFBPFJZ(beam, g_LibCombination);
}

void GETLIBLOCALSTEEL(const int& beam, const int& span, const char* text, int textLength) {
    g_LibLocalSteel = FbpfYwExport{};
    // Set before the call, since GETFBPFYW leaves the record untouched when the span has none.
    g_LibLocalSteel.baseElev = kNoElevation;
    GETFBPFYW(beam, span, text, g_LibLocalSteel, textLength);
}
