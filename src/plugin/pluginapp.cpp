// The module's application object and its layer and colour table.
#include "plugin/pluginapp.h"

#include "annotation/preview/temppicture.h"

#include <cstring>

CLayerColorTable* g_pColorTable = nullptr;

namespace {

// Black, red, green, blue, light grey, yellow, violet, magenta, cyan, yellow again.
constexpr std::uint32_t kDefaultColors[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xC8C8C8,
                                            0x00FFFF, 0xFF007A, 0xFF00FF, 0xFFFF00, 0x00FFFF};

} // namespace

CLayerColorTable::CLayerColorTable() {
    for (std::uint32_t c : kDefaultColors)
        colors_[static_cast<std::size_t>(colorCount_++)] = c;
    Layer& first = layers_[0];
    std::strncpy(first.name, "Layer 0", sizeof first.name);
    first.value = 1;
    layerCount_ = 1;
}

std::uint32_t CLayerColorTable::GetColor(int index) const {
    if (index < 0 || index >= colorCount_)
        return 0;
    return colors_[static_cast<std::size_t>(index)];
}

CPluginApp::CPluginApp() {
    g_pColorTable = &colorTable_;
}

CPluginApp::~CPluginApp() {
    if (g_pColorTable == &colorTable_)
        g_pColorTable = nullptr;
}

std::uint32_t PreviewColour(int index) {
    return g_pColorTable != nullptr ? g_pColorTable->GetColor(index) : 0;
}
