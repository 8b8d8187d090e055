// The information record the common utility library keeps with each drawing (its title among
// others). Records are kept in the library by drawing id for the life of the process; they do not
// yet travel with the host's drawing files.
#include "commonutil/commonutil.h"

#include "cadhost/cfghost.h"

#include <cstring>
#include <map>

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
