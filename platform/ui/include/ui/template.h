// Dialog templates as data: the controls of a dialog resource (ids, kinds, captions, list items),
// from which a dialog builds its controls when it is constructed.
#pragma once

#include <string>
#include <vector>

namespace ui {

enum class ControlKind {
    BUTTON,   // push button; ids 1 and 2 are OK and Cancel
    STATIC,   // label text
    GROUPBOX, // frame with a caption
    EDIT,     // edit field: its value is its text
    CHECKBOX, // check box: 0 clear, 1 checked
    RADIO,    // radio button; a group runs from a button marked GROUP to the next such mark
    DROPLIST, // drop-down list with fixed items: its value is the selected index (-1 none)
    COMBO,    // drop-down list with an edit field: its value is the field's text
    LISTVIEW, // report-style list with check boxes in front of the rows
    PICTURE,  // picture frame
};

// Style bits of a control template.
enum ControlStyle : unsigned {
    CS_GROUP = 1U,    // first control of a group (radio groups)
    CS_HIDDEN = 2U,   // created invisible
    CS_DISABLED = 4U, // created disabled
    CS_DEFAULT = 8U,  // default push button
};

// Style bits of a dialog template.
enum DialogStyle : unsigned {
    DS_NOCLOSEBOX = 1U, // no close box in the caption bar
};

struct ControlTemplate {
    int id = -1; // -1 for labels and frames that the code never addresses
    ControlKind kind = ControlKind::STATIC;
    std::string text; // caption (GBK)
    unsigned style = 0;
    std::vector<std::string> items = {}; // items of a drop-down list, in order (GBK)
    // The place in the dialog, in dialog units: left, top, width, height (width 0: none given,
    // the control has no place until the dialog moves it).
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
    int id = 0;
    std::string caption; // GBK; empty for a dialog without caption
    std::string font;    // GBK face name
    int fontSize = 9;
    int width = 0; // dialog units
    int height = 0;
    unsigned style = 0;
    std::vector<ControlTemplate> controls;
};

} // namespace ui
