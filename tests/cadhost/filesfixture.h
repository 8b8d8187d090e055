// A headless-host fixture with a scratch folder for drawing files, and a drawing that holds
// every entity kind with varied pens, coordinate systems, integers, reals and texts.
#pragma once

#include "headlessfixture.h"
#include "tempfolder.h"

#include <string>

class FilesTest : public HeadlessTest {
protected:
    // A path in the scratch folder.
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    static void WriteBytes(const std::string& path, const std::string& bytes);

    TempFolder folder_;
};

namespace files {

// Fills the drawing with one entity of every kind (and a few more), named layers and a sheet;
// one entity is erased, so that erased entities are seen to stay out of the file.
void FillEveryKind(cadhost::CDrawing& d);
// Expects the live entities, layers and sheets of the two drawings to be equal, entity by
// entity, reals bit for bit.
void ExpectSameDrawing(const cadhost::CDrawing& want, const cadhost::CDrawing& got);

} // namespace files
