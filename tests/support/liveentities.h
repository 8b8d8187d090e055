// The entities of a drawing that are not erased, of one kind.
#pragma once

#include "cadhost/drawing.h"

#include <vector>

inline std::vector<const cadhost::Entity*> LiveEntities(const cadhost::CDrawing& d,
                                                        cadhost::EntityKind kind) {
    std::vector<const cadhost::Entity*> out;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        if (!d.At(i).IsErased() && d.At(i).kind == kind)
            out.push_back(&d.At(i));
    }
    return out;
}
