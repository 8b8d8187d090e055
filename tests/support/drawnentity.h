// One entity as drawn into a headless drawing, copied out for the checks of a test.
#pragma once

#include "cadhost/drawing.h"

#include <string>
#include <vector>

namespace drawn {

// Its kind, reals, integers, text and pen.
struct Ent {
    cadhost::EntityKind kind{};
    std::vector<float> v;
    int i0 = 0, i1 = 0;
    std::string text;
    cadhost::EntityAttr pen;
};

// Every entity of the drawing that is neither erased nor temporary (xor), in order.
inline std::vector<Ent> LiveEnts(const cadhost::CDrawing& d) {
    std::vector<Ent> out;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const cadhost::Entity& e = d.At(i);
        if (e.IsErased() || d.Attr(e).xorDrawn != 0)
            continue;
        const auto v = d.Values(e);
        out.push_back(Ent{e.kind, std::vector<float>(v.begin(), v.end()), e.i0, e.i1,
                          std::string(d.Text(e)), d.Attr(e)});
    }
    return out;
}

} // namespace drawn
