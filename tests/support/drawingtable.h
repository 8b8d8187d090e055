// The suite's main module follows the host's open drawings, as under orva: its table answers
// which drawing of a name is open and which numbers are free.
#pragma once

#include "cadhost/headless.h"
#include "zqmain/functions.h"

#include <string_view>

inline void FollowDrawingsInMainModule(cadhost::CHeadlessHost& host) {
    zqmain::ResetDrawings();
    host.SetDrawingObserver([](cadhost::DrawingEvent event, int id, std::string_view name) {
        switch (event) {
        case cadhost::DrawingEvent::OPENED:
            zqmain::NoteDrawingOpened(id, name);
            break;
        case cadhost::DrawingEvent::CLOSED:
            zqmain::NoteDrawingClosed(id);
            break;
        case cadhost::DrawingEvent::CURRENT:
            zqmain::NoteCurrentDrawing(id);
            break;
        }
    });
}
