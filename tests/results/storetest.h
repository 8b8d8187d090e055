// A fixture for the result-store tests: a fresh temporary folder as the current folder, the call
// log as the host, the store's state reset, and helpers to call the store and look at its file.
#pragma once

#include "hostfixture.h"
#include "results/catalogue.h"
#include "results/efdata.h"
#include "tempfolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class StoreTest : public HostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The texts shown on the prompt line so far, in order.
    std::vector<std::string> Prompts() const;
    bool Shown(const std::string& text) const;

    // The store's calls with a name from a C string.
    static void Write(int row, const char* name, const void* data, int lead = 1);
    static void Read(int row, const char* name, void* data, int lead = 1);
    static void WriteInt(const char* name, std::int32_t value) { Write(1, name, &value); }
    static void WriteFloat(const char* name, float value) { Write(1, name, &value); }
    // Opens a new store ("OPEN", mode -1) with the suite's signature.
    static void Create();
    // Writes the last fixed region, so that the file is long enough to count as a store.
    static void Fill();
    static void OpenForReading(); // "OPEN" mode 0 through WRITE_EFDAT, as the readers do
    static void Close();

    // The file's 4-byte records (record n at [n - 1]).
    static std::vector<std::int32_t> Records(const std::string& file = "EF_DATA.ef");
    static void PatchRecord(std::int64_t record, std::int32_t value,
                            const std::string& file = "EF_DATA.ef");
    static std::int32_t IndexRecord(int region); // record I0 + 1 + region of the file

    TempFolder folder_{TempFolder::Cwd::ENTER};
};

inline constexpr char kSignature[21] = "EFDA1.EF            ";
