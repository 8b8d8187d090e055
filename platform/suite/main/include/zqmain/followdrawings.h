// The suite's main module follows the headless host's open drawings, as it follows the CAD
// host's: its table answers which drawing of a name is open and which numbers are free.
#pragma once

#include "cadhost/headless.h"
#include "zqmain/functions.h"

#include <string_view>

namespace zqmain {

// Empties the main module's table and keeps it in step with the host's drawings from now on.
inline void FollowDrawings(cadhost::CHeadlessHost& host) {
    ResetDrawings();
    host.SetDrawingObserver([](cadhost::DrawingEvent event, int id, std::string_view name) {
        switch (event) {
        case cadhost::DrawingEvent::OPENED:
            NoteDrawingOpened(id, name);
            break;
        case cadhost::DrawingEvent::CLOSED:
            NoteDrawingClosed(id);
            break;
        case cadhost::DrawingEvent::CURRENT:
            NoteCurrentDrawing(id);
            break;
        }
    });
}

} // namespace zqmain
