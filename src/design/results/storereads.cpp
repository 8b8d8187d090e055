// The design's reads of the keyed result store, stopped at the first failure.
#include "design/results/storereads.h"

#include "results/efdata.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <cstring>
#include <string_view>

namespace design {

namespace {

// Keeps the caller's pointer, not a copy, so a name passed to a read must stay alive until the
// next OpenDesignStore.
const char* g_failedName = nullptr;

// The store's own text of a failure without its file name and trailing backslash.
std::string Reason(const std::string& text) {
    std::string_view core(text);
    if (core.starts_with("EF_DATA.ef "))
        core.remove_prefix(11);
    // Strips backslashes and spaces in any order, so "abc \" becomes "abc"; StoreFailureText
    // appends its own ending.
    while (!core.empty() && (core.back() == '\\' || core.back() == ' '))
        core.remove_suffix(1);
    return std::string(core);
}

} // namespace

void OpenDesignStore() {
    char signature[20];
    rt::CopyPadded(signature, sizeof signature, "EFDA1.EF");
    const int mode = 0;
    const int lead = 1;
    WRITE_EFDAT(mode, "OPEN ", 5, signature, lead);
    // Reset before the first read: a failure text left from earlier would be blamed on that read's
    // variable.
    g_failedName = nullptr;
    results::ClearTransferFailure();
    results::SetQuietTransferFailures(true);
}

// Clears the failure text, so StoreFailureText has to be called before this; FailedStoreRead keeps
// its answer until the next open.
void CloseDesignStore(int row) {
    results::SetQuietTransferFailures(false);
    results::ClearTransferFailure();
    const int lead = 1;
    WRITE_EFDAT(row, "CLOSE ", 6, nullptr, lead);
}

void ReadStoreRow(const char* name, int row, void* data, int lead) {
    // A skipped read leaves `data` as the caller had it, so check FailedStoreRead before using the
    // values.
    if (g_failedName != nullptr)
        return;
    READ_EFDAT(row, name, static_cast<int>(std::strlen(name)), data, lead);
    if (!results::FirstTransferFailure().empty())
        g_failedName = name;
}

void ReadStoreScalar(const char* name, void* cell) {
    ReadStoreRow(name, 1, cell, 1);
}

void ReadStoreArray(const char* name, void* data, int lead) {
    ReadStoreRow(name, 0, data, lead);
}

const char* FailedStoreRead() {
    return g_failedName;
}

std::string StoreFailureText(const char* name) {
    return rt::StrCat("读 EF_DATA.ef 的 ", name, " 失败,", Reason(results::FirstTransferFailure()),
                      " \\");
}

} // namespace design
