// The information record the common utility library keeps with each drawing (its title among
// others), by drawing id; it is saved in the drawing's file and read back when the file is
// opened.
#include "commonutil/commonutil.h"

#include "cadhost/cfghost.h"
#include "cadhost/headless.h"
#include "rt/strcat.h"

#include <charconv>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace {

constexpr int kQuery = 9999;
constexpr std::size_t kText = commonutil::kDrawingInfoTextLength;

struct DrawingInfo {
    int type = 0;
    char name[kText];
    int first = 0;
    int second = 0;
    char data[kText];
    DrawingInfo() {
        std::memset(name, ' ', kText);
        std::memset(data, ' ', kText);
    }
};

std::map<int, DrawingInfo>& Records() {
    static std::map<int, DrawingInfo> records;
    return records;
}

// 0 stands for the host's current drawing; without a host (or one that does not say) it stays 0.
int DrawingId(int last) {
    if (last != 0 || m_pCfg == nullptr)
        return last;
    int id = kQuery;
    m_pCfg->SetCurrentDrawing(id);
    return id == kQuery ? 0 : id;
}

// The record in the drawing's file: "TYPE FIRST SECOND " followed by the two fields.
std::string Pack(int id) {
    const auto it = Records().find(id);
    if (it == Records().end())
        return {};
    const DrawingInfo& info = it->second;
    std::string bytes = rt::StrCat(info.type, " ", info.first, " ", info.second, " ");
    bytes.append(info.name, kText);
    bytes.append(info.data, kText);
    return bytes;
}

bool ReadInt(std::string_view& bytes, int& value) {
    const auto r = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    if (r.ec != std::errc() || r.ptr == bytes.data() + bytes.size() || *r.ptr != ' ')
        return false;
    bytes.remove_prefix(static_cast<std::size_t>(r.ptr - bytes.data()) + 1);
    return true;
}

// A drawing opened from a file takes the file's record; one without (or with a record of
// another layout) has none.
void Unpack(int id, std::string_view bytes) {
    Records().erase(id);
    DrawingInfo info;
    if (!ReadInt(bytes, info.type) || !ReadInt(bytes, info.first) || !ReadInt(bytes, info.second) ||
        bytes.size() != 2 * kText)
        return;
    std::memcpy(info.name, bytes.data(), kText);
    std::memcpy(info.data, bytes.data() + kText, kText);
    Records()[id] = info;
}

[[maybe_unused]] const bool kAttached = [] {
    cadhost::SetDrawingAttachment({Pack, Unpack});
    return true;
}();

} // namespace

extern "C" {

void qeRead_DrawingInfo(int& type, char* name, int& first, int& second, char* data, int& last) {
    last = DrawingId(last);
    const auto it = Records().find(last);
    const DrawingInfo info = it == Records().end() ? DrawingInfo{} : it->second;
    type = info.type;
    first = info.first;
    second = info.second;
    if (name != nullptr)
        std::memcpy(name, info.name, kText);
    if (data != nullptr)
        std::memcpy(data, info.data, kText);
}

void qeWrite_DrawingInfo(const int& type, const char* name, const int& first, const int& second,
                         const char* data, const int& last) {
    DrawingInfo& info = Records()[DrawingId(last)];
    info.type = type;
    info.first = first;
    info.second = second;
    if (name != nullptr)
        std::memcpy(info.name, name, kText);
    if (data != nullptr)
        std::memcpy(info.data, data, kText);
}

} // extern "C"

namespace commonutil {

void ResetDrawingInfo() {
    Records().clear();
}

} // namespace commonutil
