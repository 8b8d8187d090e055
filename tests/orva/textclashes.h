// Texts over texts in a saved drawing, for the checks of the demo's plan drawings.
#pragma once

#include "textboxes.h"

#include "cadhost/drawingfile.h"
#include "rt/text.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace textclashes {

// The texts of a drawing file whose boxes (as the host lays them out) overlap by more than a
// hair (boxes that touch, or meet by less than 1 % of a character, are apart).
inline std::vector<std::string> TextsOverTexts(const std::filesystem::path& file) {
    cadhost::CDrawing drawing;
    std::string error;
    if (!cadhost::ReadDrawingFile(file.string(), drawing, nullptr, error))
        return {error};
    std::vector<std::pair<std::string, textboxes::Quad>> texts;
    for (std::size_t i = 0; i < drawing.Size(); ++i) {
        const cadhost::Entity& e = drawing.At(i);
        if (!e.IsErased() && cadhost::IsTextKind(e.kind) && !drawing.Text(e).empty())
            texts.emplace_back(rt::GbkToUtf8(drawing.Text(e)), textboxes::BoxOf(drawing, e));
    }
    if (texts.size() < 20)
        return {"too few texts"};
    constexpr double kHair = 3.0;
    std::vector<std::string> clashes;
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b)
            if (textboxes::Penetration(texts[a].second, texts[b].second) > kHair)
                clashes.push_back("\"" + texts[a].first + "\" over \"" + texts[b].first + "\" at " +
                                  std::to_string(texts[a].second[0]) + " " +
                                  std::to_string(texts[a].second[1]));
    return clashes;
}

} // namespace textclashes
