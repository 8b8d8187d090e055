// The result-store test fixture.
#include "storetest.h"

#include "rt/units.h"

#include <cstddef>
#include <cstring>
#include <fstream>

// Units and EFDataIndex are global and outlive the fixture. The units are closed before the record
// is cleared, and the store name is set last, because clearing the record would wipe it.
void StoreTest::SetUp() {
    rt::CloseAllUnits();
    EFDataIndex = EFDataIndexRecord{};
    const int zero = 0;
    SETEF_DATAFILENAME("", 0, zero);
}

void StoreTest::TearDown() {
    rt::CloseAllUnits();
    EFDataIndex = EFDataIndexRecord{};
}

// Takes the text between the first and the last quote of a logged call, so quotes inside the text
// survive. A call without two quotes gives an empty string, which keeps one entry per call.
std::vector<std::string> StoreTest::Prompts() const {
    std::vector<std::string> out;
    for (const std::string& call : log_.CallsOf("ShowPrompt")) {
        const auto first = call.find('"');
        const auto last = call.rfind('"');
        out.push_back(first < last ? call.substr(first + 1, last - first - 1) : std::string());
    }
    return out;
}

bool StoreTest::Shown(const std::string& text) const {
    for (const std::string& p : Prompts()) {
        if (p == text)
            return true;
    }
    return false;
}

// The name's length includes trailing blanks, so "OPEN " is passed with length 5.
void StoreTest::Write(int row, const char* name, const void* data, int lead) {
    WRITE_EFDAT(row, name, static_cast<int>(std::strlen(name)), data, lead);
}

void StoreTest::Read(int row, const char* name, void* data, int lead) {
    READ_EFDAT(row, name, static_cast<int>(std::strlen(name)), data, lead);
}

void StoreTest::Create() {
    Write(-1, "OPEN ", kSignature, 8);
}
void StoreTest::Fill() {
    // The store gets a bare pointer without a size, so this buffer must not be smaller than what
    // SAFE takes.
    const std::vector<std::int32_t> safe(1000, 0);
    Write(0, "SAFE", safe.data());
}

void StoreTest::OpenForReading() {
    Write(0, "OPEN ", kSignature, 8);
}
void StoreTest::Close() {
    Write(-1, "CLOSE ", nullptr, 1);
}

// Works on whole records: a file of 10 bytes gives 2, and the last 2 bytes are dropped.
std::vector<std::int32_t> StoreTest::Records(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int32_t> records(bytes.size() / 4);
    std::memcpy(records.data(), bytes.data(), records.size() * 4);
    return records;
}

// Opening with both in and out keeps the other bytes of the file. Record 11 is written at byte (11
// - 1) * 4 = 40. Call it after Close, so that the store does not hold the file meanwhile.
void StoreTest::PatchRecord(std::int64_t record, std::int32_t value, const std::string& file) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp((record - 1) * 4);
    f.write(reinterpret_cast<const char*>(&value), 4);
}

// With I0 = 12, region 57 is element 69, which is record 70. A file too short for this makes at()
// throw.
std::int32_t StoreTest::IndexRecord(int region) {
    const auto r = Records();
    const std::int32_t i0 = r.at(10);
    return r.at(static_cast<std::size_t>(i0) +
                static_cast<std::size_t>(region)); // record I0 + 1 + region
}
