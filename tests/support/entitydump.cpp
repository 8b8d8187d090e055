// The entity dump of a drawing for golden files.
#include "entitydump.h"

#include "golden.h"

#include "rt/strcat.h"
#include "rt/text.h"

namespace golden {

// Entities come out in index order with their parts in a fixed order, so two dumps can be compared
// line by line.
std::string DumpEntities(const cadhost::CDrawing& drawing, int decimals) {
    std::string out;
    for (std::size_t k = 0; k < drawing.Size(); ++k) {
        const cadhost::Entity& e = drawing.At(k);
        const cadhost::EntityAttr& pen = drawing.Attr(e);
        // Erased entities still take up an index in the drawing, so they have to be skipped here.
        if (e.IsErased() || pen.xorDrawn != 0)
            continue;
        rt::StrAppend(out, cadhost::EntityKindName(e.kind), " [",
                      rt::GbkToUtf8(drawing.LayerName(pen.layer)), "] pen ", pen.lineType, " ",
                      pen.width, " ", pen.colour, " ", pen.tag);
        if (pen.ucs != 0)
            rt::StrAppend(out, " ucs ", pen.ucs);
        rt::StrAppend(out, " i ", e.i0, " ", e.i1, " :");
        // Rounding keeps tiny float differences out of the golden files.
        for (float v : drawing.Values(e))
            rt::StrAppend(out, " ", Real(v, decimals));
        if (e.textLen != 0)
            rt::StrAppend(out, " \"", rt::GbkToUtf8(drawing.Text(e)), "\"");
        out += '\n';
    }
    // Where each user coordinate system puts what is drawn in it.
    const std::vector<cadhost::Ucs>& systems = drawing.UcsTable();
    // Index 0 is the world system, which the entity lines leave out too, so the table starts at 1
    // and its numbers match the "ucs" of those lines.
    for (std::size_t u = 1; u < systems.size(); ++u) {
        rt::StrAppend(out, "ucs ", u, " :");
        for (float v : systems[u].v)
            rt::StrAppend(out, " ", Real(v, decimals));
        out += '\n';
    }
    return out;
}

} // namespace golden
