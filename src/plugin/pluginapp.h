// The module's application object and its layer and colour table, which the dialog previews
// read through g_pColorTable.
#pragma once

#include <array>
#include <cstdint>

class CLayerColorTable {
public:
    static constexpr int kCapacity = 100;
    struct Layer {
        char name[24];
        std::int32_t value;
    };

    // Ten colours (0x00BBGGRR) and the one layer "Layer 0" with the value 1.
    CLayerColorTable();

    int ColorCount() const { return colorCount_; }
    int LayerCount() const { return layerCount_; }
    // The colour at the index; black for an index outside the table.
    std::uint32_t GetColor(int index) const;
    const Layer& LayerAt(int index) const { return layers_.at(static_cast<std::size_t>(index)); }

private:
    int colorCount_ = 0;
    int layerCount_ = 0;
    std::array<std::uint32_t, kCapacity> colors_{};
    std::array<Layer, kCapacity> layers_{};
};

class CPluginApp {
public:
    // Points g_pColorTable at the table; the pointer stays valid until the object goes.
    CPluginApp();
    ~CPluginApp();
    CPluginApp(const CPluginApp&) = delete;
    CPluginApp& operator=(const CPluginApp&) = delete;

    CLayerColorTable& ColorTable() { return colorTable_; }

private:
    CLayerColorTable colorTable_;
};

// Defined with the module's other static objects, in their order (plugin/moduleobjects.cpp).
extern CPluginApp g_PluginApp;
extern CLayerColorTable* g_pColorTable;
