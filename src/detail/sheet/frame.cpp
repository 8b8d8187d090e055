// The drawing frame of the detail sheets with its title and countersign blocks.
#include "detail/sheet/frame.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "rt/path.h"
#include "rt/strcat.h"

#include <string>

namespace {

// The detail sheets' frame layer ("基础详图图框").
constexpr int kFrameLayer = 310;
constexpr int kBorderWidth = 700;
constexpr int kEdgeWidth = 180;
constexpr int kTitleBlock = 998;
constexpr int kCountersignBlock = 997;
// The symbol folder is asked for in a field this long, so a deep folder is not cut short.
constexpr int kFolderField = 1024;

void ClosedPolyline(float x1, float y1, float x2, float y2) {
    const float xs[5] = {x1, x2, x2, x1, x1};
    const float ys[5] = {y1, y1, y2, y2, y1};
    cfgDrawPolyline(5, xs, ys);
}

// The symbol drawing's file: the bare name when it exists, else the same name in the host's
// symbol folder; empty when neither exists.
std::string SymbolPath(const std::string& name) {
    if (rt::FileExists(name))
        return name;
    int length = 0;
    char spare[10] = {};
    std::string folder(kFolderField, ' ');
    cfgLoadSymbolFile(length, spare, static_cast<int>(sizeof spare), folder.data(), kFolderField);
    if (length <= 0 || length > kFolderField)
        return {};
    std::string path = folder.substr(0, static_cast<std::size_t>(length)) + name;
    return rt::FileExists(path) ? path : std::string();
}

int Insert(const std::string& file, int block, float x, float y, int sx, int sy, int orient) {
    std::string name = file;
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0'))
        name.pop_back();
    // The sheet is saved all the same; the user learns that its block is missing.
    const char* what = block == kTitleBlock         ? "图签"
                       : block == kCountersignBlock ? "会签栏"
                                                    : "图块";
    const std::string path = SymbolPath(name);
    if (path.empty()) {
        host::ShowMessage(
            rt::StrCat(what, "文件 ", name, " 找不到(当前目录和符号目录中都没有), 图中没有", what));
        return 0;
    }
    float extent[6] = {};
    int status = 1;
    cfgInsertSymbolFile(path.data(), static_cast<int>(path.size()), block, extent, status);
    if (status != 0) {
        host::ShowMessage(rt::StrCat(what, "文件 ", path, " 不能读入, 图中没有", what));
        return 0;
    }
    const float dx = sx == 1 ? extent[3] : extent[0];
    const float dy = sy == -1 ? extent[1] : extent[4];
    const bool upright = orient == 0;
    const float placement[9] = {
        upright ? x - dx : x - dy,  upright ? y - dy : y + dx, 0.0F, 1.0F, 1.0F, 1.0F, 0.0F, 0.0F,
        orient == 1 ? -90.0F : 0.0F};
    cfgDrawSymbol(block, 1, 9999.0F, 9999.0F, 9999.0F, placement);
    return 0;
}

} // namespace

int DRAWPAPERFRAME(const float& x0, const float& y0, const float& L, const float& B, const float& m,
                   const float& g, const int& orient, const int& blocks) {
    return DrawPaperFrameOnLayer(kFrameLayer, x0, y0, L, B, m, g, orient, blocks);
}

int DrawPaperFrameOnLayer(int frameLayer, const float& x0, const float& y0, const float& L,
                          const float& B, const float& m, const float& g, const int& orient,
                          const int& blocks) {
    const bool portrait = orient == 1;
    const float a = portrait ? B : L;
    const float c = portrait ? L : B;
    int layer = 9999, lineType = 0, width = 0, colour = 0, flag = 0;
    cfgSetPen(layer, lineType, width, colour, flag);

    cfgSetPen(frameLayer, 1, kBorderWidth, 7, flag);
    ClosedPolyline(x0, y0, x0 + a, y0 + c);

    // The sheet edge, its binding side moved out to g.
    const float left = portrait ? x0 - m : x0 - g;
    const float right = x0 + a + m;
    const float bottom = y0 - m;
    const float top = portrait ? y0 + c + g : y0 + c + m;
    cfgSetPen(frameLayer, 1, kEdgeWidth, 7, flag);
    ClosedPolyline(left, bottom, right, top);
    cfgSetPen(frameLayer, 1, kEdgeWidth, 7, flag);

    // Centring marks from the middle of each side to their reach inside the border.
    const float mx = (left + right) / 2;
    const float my = (bottom + top) / 2;
    const float reach = detail::kCentringMarkReach;
    cfgDrawLine(mx, bottom, mx, y0 + reach);
    cfgDrawLine(mx, top, mx, top - ((portrait ? g : m) + reach));
    cfgDrawLine(left, my, left + ((portrait ? m : g) + reach), my);
    cfgDrawLine(right, my, right - (m + reach), my);

    if (blocks == 1) {
        if (orient == 0) {
            Insert("BTL.T", kTitleBlock, x0 + a, y0, 1, -1, 0);
            Insert("HQL.T", kCountersignBlock, x0, y0 + c, 1, 1, 0);
        } else {
            Insert("BTL.T", kTitleBlock, x0, y0, 1, -1, orient);
            Insert("HQL.T", kCountersignBlock, x0 + a, y0 + c, 1, 1, orient);
        }
    }
    cfgSetPen(layer, lineType, width, colour, flag);
    return 0;
}

int INSERTTITLEBLOCK(const char* name, int nameLen, const int& block, const float& x,
                     const float& y, const int& sx, const int& sy, const int& orient) {
    if (name == nullptr || nameLen <= 0)
        return 0;
    return Insert(std::string(name, static_cast<std::size_t>(nameLen)), block, x, y, sx, sy,
                  orient);
}

int PUTTITLEBLOCK(const float& x, const float& y) {
    return Insert("BTL.T", kTitleBlock, x, y, 1, -1, 0);
}

void HTUKG(const float& L, const float& B, const float& m) {
    cfgSetLayer(107);
    ClosedPolyline(-25.0F, -m, L + m, B + m);
    ClosedPolyline(0.0F, 0.0F, L, B);
    PUTTITLEBLOCK(L, 0.0F);
}

void RECCC(const float& x1, const float& y1, const float& x2, const float& y2, const int& layer) {
    cfgSetLayer(layer);
    ClosedPolyline(x1, y1, x2, y2);
}
