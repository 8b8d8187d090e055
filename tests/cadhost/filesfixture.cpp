// The drawing-file fixture and the drawing of every entity kind.
#include "filesfixture.h"

#include <cstring>
#include <fstream>
#include <limits>

using cadhost::CDrawing;
using cadhost::EntityAttr;
using cadhost::EntityKind;

// Binary mode writes line ends and control bytes as given; the stream closes on return, so the
// file can be read straight after.
void FilesTest::WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

namespace files {

void FillEveryKind(CDrawing& d) {
    // The repeated kinds take further texts, picked by k % 6: CHINESE_TEXT gets the empty one at k
    // = 6, then texts 1 and 3 at 25 and 27; TEXT gets 1 and 2 at 7 and 26.
    static constexpr EntityKind KINDS[] = {
        EntityKind::LINE,         EntityKind::POLYLINE,      EntityKind::POLYGON,
        EntityKind::RECT,         EntityKind::ARC,           EntityKind::CIRCLE,
        EntityKind::CHINESE_TEXT, EntityKind::TEXT,          EntityKind::FILLED_CIRCLE,
        EntityKind::HATCH_RECT,   EntityKind::OUTLINE,       EntityKind::FRAMED_TEXT,
        EntityKind::DIMENSION,    EntityKind::ARC_DIMENSION, EntityKind::REBAR_MARK,
        EntityKind::SYMBOL,       EntityKind::AXIS_BUBBLE,   EntityKind::AXIS_LABEL,
        EntityKind::CYLINDER_3D,  EntityKind::PRISM_3D,      EntityKind::FACE_3D,
        EntityKind::BARS_3D,      EntityKind::SLAB_3D,       EntityKind::SLAB_EDGE_3D,
        EntityKind::SLAB_HOLE_3D, EntityKind::CHINESE_TEXT,  EntityKind::TEXT,
        EntityKind::CHINESE_TEXT,
    };
    // Texts: Chinese, a bar text with a grade code, the bytes the format escapes, a GBK pair
    // whose trail byte is a backslash, the longest entity text.
    const std::string texts[] = {
        "",
        "基础梁水平集中标注",
        std::string("4\x83") + "20",
        "a\\b\"c\nd\te\r\x01\x7F end",
        "\xD5\x5C\xB1\x5C\"",
        std::string(8192, '\xB5'),
    };
    // Reals that show any loss on the way through a file: the sign of zero, very small and very
    // large values, and fractions with no exact binary form.
    const float specials[] = {-0.0F, 1e-30F, 3.4e38F, -123456.789F, 0.1F, 1.0F / 3.0F};
    cadhost::Ucs rotated;
    rotated.v = {1000.0F, -250.5F, 3.0F, 0.5F, 0.5F, 1.0F, 0.0F, 0.0F, 33.3F};
    cadhost::Ucs shifted;
    shifted.v = {12.0F, 34.0F, 0.0F, 2.0F, 2.0F, 2.0F, 0.0F, 0.0F, 0.0F};
    const std::uint32_t systems[] = {0, d.InternUcs(rotated), d.InternUcs(shifted)};

    int k = 0;
    for (const EntityKind kind : KINDS) {
        EntityAttr a;
        a.layer = 12 + k % 6; // layers the suite's table does not name
        a.lineType = 1 + k % 7;
        a.width = k * 13;
        a.colour = k * 9 % 256;
        a.tag = 100000101 + k * 1000;
        a.hostLayer = k % 4;
        a.ucs = systems[k % 3];
        // Lengths run 3, 8, 13 up to 138: the first entity takes only three of the specials, the
        // later ones all six before the computed values.
        const std::size_t n = 3 + static_cast<std::size_t>(k) * 5;
        const auto ne = d.AddEntity(kind, d.InternAttr(a), n, k, -k * 7);
        for (std::size_t j = 0; j < n; ++j) {
            ne.values[j] = j < std::size(specials)
                               ? specials[j]
                               : static_cast<float>(k) * 1.1F + static_cast<float>(j) * 0.37F;
        }
        if (kind == EntityKind::SLAB_EDGE_3D || kind == EntityKind::SLAB_HOLE_3D) {
            // A ring of no points (-0.0), its level, then a second ring as long as the values
            // allow: point counts must fit the values.
            const std::size_t points = (n - 4) / 2;
            // SLAB_EDGE_3D has k = 23 and n = 118, so 57 points: two counts, two levels and 114
            // coordinates fill it exactly. Otherwise 3.4e38 would stand here as a count.
            ne.values[2] = static_cast<float>(points);
        }
        const std::string& t = texts[static_cast<std::size_t>(k) % std::size(texts)];
        d.SetText(ne.index, t.data(), t.size());
        ++k;
    }
    // In a drawing that starts empty this is the RECT of k = 3, which leaves 27 of the 28 entities
    // live.
    d.Erase(3);
    d.Layer(12).name = "基础梁水平集中标注";
    d.Layer(13).name = "layer \"eleven\" \\";
    d.Layer(14).visible = false;
    d.Layer(15).state = 5;
    // The entities above use layers 12 to 17, so this layer is there by its name alone.
    d.Layer(40).name = "图层只有名字";
    d.SetSheet({841.0F, 594.0F, 1, 100.0F});
}

// Live entities are paired by their order, not their index, as an erased one may leave a gap on
// one side only. A failed ASSERT ends this function but not its caller.
void ExpectSameDrawing(const CDrawing& want, const CDrawing& got) {
    std::vector<std::size_t> a, b;
    for (std::size_t i = 0; i < want.Size(); ++i) {
        if (!want.At(i).IsErased())
            a.push_back(i);
    }
    for (std::size_t i = 0; i < got.Size(); ++i) {
        if (!got.At(i).IsErased())
            b.push_back(i);
    }
    // Must stop here on a mismatch: the loop below indexes b by positions of a.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t n = 0; n < a.size(); ++n) {
        SCOPED_TRACE("entity " + std::to_string(n));
        const auto& e = want.At(a[n]);
        const auto& f = got.At(b[n]);
        EXPECT_EQ(e.kind, f.kind);
        EXPECT_EQ(want.Attr(e), got.Attr(f));
        EXPECT_EQ(want.UcsOf(e), got.UcsOf(f));
        EXPECT_EQ(e.i0, f.i0);
        EXPECT_EQ(e.i1, f.i1);
        EXPECT_EQ(want.Text(e), got.Text(f));
        const auto v = want.Values(e);
        const auto w = got.Values(f);
        // Fatal too, because memcmp reads v.size() reals from both sides.
        ASSERT_EQ(v.size(), w.size());
        // Comparing bytes tells -0.0 from 0.0, which == takes as equal.
        EXPECT_EQ(std::memcmp(v.data(), w.data(), v.size() * sizeof(float)), 0);
    }
    // With equal sizes, finding each wanted number in got also proves that got has no extra layer.
    ASSERT_EQ(want.Layers().size(), got.Layers().size());
    for (const auto& [number, layer] : want.Layers()) {
        SCOPED_TRACE("layer " + std::to_string(number));
        const auto it = got.Layers().find(number);
        ASSERT_NE(it, got.Layers().end());
        EXPECT_EQ(layer.name, it->second.name);
        EXPECT_EQ(layer.colour, it->second.colour);
        EXPECT_EQ(layer.lineType, it->second.lineType);
        EXPECT_EQ(layer.visible, it->second.visible);
        EXPECT_EQ(layer.state, it->second.state);
    }
    EXPECT_EQ(want.Sheet(), got.Sheet());
}

} // namespace files
