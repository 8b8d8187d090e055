// The module's dialog templates: control ids, kinds and captions of each dialog resource.
#pragma once

#include "ui/template.h"

namespace res {

enum DialogId : int {
    IDD_AUTOAXISDIM = 2002,
    IDD_AXISDIM = 2003,
    IDD_GRIDPARAM = 2006,
    IDD_DRAWPARAM = 2007,
    IDD_PAPERSIZE = 2008,
    IDD_RESULTSOURCE = 2009,
    IDD_TEXTSIZE = 2010,
    IDD_ELEVSECTPARAM = 2012,
    IDD_REBARLABEL = 2015,
    IDD_LINEPATTERN = 2016,
    IDD_PARAMSHEET = 2017,
    IDD_LAYERCOPY = 2019,
    IDD_DRAWINGNAME = 2022,
};

// The template of a dialog resource; an id that the module does not hold is a fault of the
// caller (asserted).
const ui::DialogTemplate& DialogTemplateOf(int id);
// Whether the module holds a template of that id.
bool HasDialogTemplate(int id);

} // namespace res
