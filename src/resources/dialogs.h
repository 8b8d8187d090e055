// The module's dialog templates: control ids, kinds and captions of each dialog resource.
#pragma once

#include "ui/template.h"

#include <vector>

namespace res {

enum DialogId : int {
    IDD_AUTOAXISDIM = 2002,
    IDD_AXISDIM = 2003,
    IDD_GRIDPARAM = 2006,
    IDD_DRAWPARAM = 2007,
    IDD_PAPERSIZE = 2008,
    IDD_RESULTSOURCE = 2009,
    IDD_TEXTSIZE = 2010,
    IDD_REBARITEM = 2011,
    IDD_ELEVSECTPARAM = 2012,
    IDD_REBARLABEL = 2015,
    IDD_LINEPATTERN = 2016,
    IDD_PARAMSHEET = 2017,
    IDD_LAYERCOPY = 2019,
    IDD_SINGLEBEAM = 2021,
    IDD_DRAWINGNAME = 2022,
    IDD_BEAMPICTURE = 2001,
    IDD_REBARCOPY = 2004,
    IDD_REBARTABLE = 2013,
    IDD_REBAROPTION = 2020,
    IDD_BLOCKDEFINE = 2005,
    IDD_BLOCKINSERT = 2014,
};

// Control ids of each dialog, named once here; the templates and the data exchange use the names.
// The numbers are those of the resource file: scripts and tests address controls by them.
namespace paramsheet {
enum Control : int { PAGE_FRAME = 1023 };
}
namespace rebarlabel {
enum Control : int {
    STIRRUP_SPACING = 1008,
    FLANGE_BAR_DIAMETER = 1009,
    FLANGE_BAR_SPACING = 1010,
    TIE_DIAMETER = 1011,
    SECTION_WITH_FLANGE = 1012,
    MERGE_FACTOR = 1013,
    MID_SPAN_FACTOR = 1014,
    SUPPORT_FACTOR = 1015,
    STIRRUP_FACTOR = 1016,
    SPACING_DASH = 1017,
    SPACING_AT = 1018,
    NAME_WITH_DASH = 1019,
    NAME_WITH_SPAN_COUNT = 1020,
    ONLY_MID_SPAN_BARS = 1021,
    BEAM_NAME = 1022,
    AUTO_BY_CRACK_WIDTH = 1043,
    CRACK_WIDTH_LABEL = 1044,
    CRACK_WIDTH = 1045,
    CRACK_WIDTH_UNIT = 1046,
    TORSION_TO_SIDE_BARS = 1047,
};
}
namespace drawparam {
enum Control : int {
    COLUMNS = 1002,
    COLUMN_FILL = 1003,
    PILE_CAPS = 1004,
    FOOTINGS = 1005,
    ELASTIC_BEAMS = 1006,
    TIE_BEAMS = 1007,
    PILES = 1008,
    RAFT = 1009,
    RAFT_FILL = 1010,
    BEAM_STYLE = 1011,
    STRIP_FOOTINGS = 1012,
    WALLS = 1013,
    PLAN_SCALE = 1276,
    PRECAST_GAP = 1284,
    POST_CAST_STRIPS = 2001,
};
}
namespace elevsectparam {
enum Control : int {
    ELEVATION_SCALE = 1025,
    SECTION_SCALE = 1026,
    SPLICE_SINGLE_LAP = 1002,
    SPLICE_DOUBLE_LAP = 1003,
    SPLICE_FLASH_BUTT = 1004,
    SPLICE_LAP_WELD = 1005,
    DRAW_BAR_TABLE = 1027,
    PAPER_NUMBER = 1028,
    WIDTH_RATIO = 1029,
    HEIGHT_RATIO = 1030,
    AUTO_JOIN = 2000,
};
}
namespace drawingname {
enum Control : int { NAME = 1006 };
}
namespace papersize {
enum Control : int {
    LENGTH_RATIO = 1019,
    WIDTH_RATIO = 1020,
    PAPER = 1021,
    TURNED = 1011,
    SIZE_A = 1050,
    SIZE_B = 1051,
    SIZE_C = 1052,
    SIZE_L = 1053,
};
}
namespace textsize {
enum Control : int { WIDTH = 1006, HEIGHT = 1007 };
}
namespace rebaritem {
enum Control : int {
    TEXT = 1006,
    COUNT = 1038,
    DIAMETER = 1039,
    SPACING = 1040,
    LEGS = 1041,
    CAPTION_LINE = 1042,
};
}
namespace singlebeam {
enum Control : int {
    TOP = 1031,
    BOTTOM_LEFT = 1032,
    BOTTOM_MIDDLE = 1033,
    BOTTOM_RIGHT = 1034,
    STIRRUPS = 1035,
    SIDE_BARS = 1011,
    TIES = 1012,
    FLANGE_MAIN = 1013,
    FLANGE_DIST = 1014,
    CUT_LEFT = 1016,
    CUT_RIGHT = 1017,
    // The "修改" button beside each edit, in the order of the edits above.
    APPLY_TOP = 1037,
    APPLY_BOTTOM_LEFT = 1038,
    APPLY_BOTTOM_MIDDLE = 1039,
    APPLY_BOTTOM_RIGHT = 1040,
    APPLY_STIRRUPS = 1041,
    APPLY_SIDE_BARS = 1042,
    APPLY_TIES = 1043,
    APPLY_FLANGE_MAIN = 1044,
    APPLY_FLANGE_DIST = 1045,
    APPLY_CUT_LEFT = 1046,
    APPLY_CUT_RIGHT = 1047,
    APPLY_ALL = 1000,
    CLOSE = 1036,
};
}
namespace rebartable {
enum Control : int {
    GRID_FRAME = 1001,
    PREVIEW_LEFT = 1016,
    PREVIEW_RIGHT = 1017,
    PREVIEW_MID = 1018,
    GRADE_COMBO = 1104,
    PICTURE_BUTTON = 1105,
    LIST_COMBO = 1106,
    CELL_EDIT = 1110,
    HELP_LINE = 1112,
    GRID = 2022,
};
// Menu 135 and the toolbar (bitmap 159, a strip of 40 x 30 images); the group icons are bitmaps
// 137 (collapsed) and 136 (expanded).
enum Command : int {
    OPTIONS = 32771,
    COPY = 32772,
    WIDER = 32773,
    NARROWER = 32774,
    TALLER = 32775,
    SHORTER = 32776,
};
inline constexpr int kMenu = 135;
inline constexpr int kExpandedBitmap = 136;
inline constexpr int kCollapsedBitmap = 137;
inline constexpr int kToolBarBitmap = 159;
} // namespace rebartable
namespace rebarcopy {
enum Control : int { SOURCE_SPAN = 1120, TARGET_SPANS = 1121 };
}
namespace rebaroption {
enum Control : int { SUPPORT_BARS_TOGETHER = 1119 };
}
namespace beampicture {
enum Control : int { PICTURE_BOX = 1016 };
}
namespace layercopy {
enum Control : int { LAYER_LIST = 1250 };
}
namespace gridparam {
enum Control : int { GRID_WIDTH = 1000, GRID_THICKNESS = 1001 };
}
namespace linepattern {
enum Control : int { PATTERN_NAME = 1003 };
}
namespace axisdim {
enum Control : int {
    BOTH_SIDES = 1001,
    NO_OVERALL = 1002,
    OVERALL = 1003,
    NO_AXIS_NUMBERS = 1004,
    AXIS_NUMBERS = 1005,
    GRID_LINES = 1043,
};
}
namespace autoaxisdim {
enum Control : int {
    BOTTOM = 1001,
    TOP = 1043,
    LEFT = 1019,
    RIGHT = 1020,
    GROUP_LABEL = 1103,
    GROUP_NUMBER = 1006,
};
}

namespace blockdefine {
enum Control : int {
    NUMBER = 1009,
    PICK_POINT = 1010,
    SELECT = 1011,
    BASE_X = 1012,
    BASE_Y = 1134,
    BASE_Z = 1135,
    PREVIEW = 1041,
};
// The icons of the two pick buttons.
inline constexpr int kPickPointIcon = 143;
inline constexpr int kSelectIcon = 144;
} // namespace blockdefine
namespace blockinsert {
enum Control : int {
    NUMBER = 1014,
    PREVIEW = 1164,
    POINT_ON_SCREEN = 1021,
    POINT_X = 1016,
    POINT_Y = 1017,
    POINT_Z = 1018,
    SCALE_X = 1013,
    SCALE_Y = 1136,
    SCALE_Z = 1137,
    UNIFORM = 1015,
    ANGLE_ON_SCREEN = 1019,
    ANGLE = 1020,
    EXPLODE = 1022,
    INSERT_FILE = 1165,
    DEFINE = 1042,
    DELETE = 1041,
};
} // namespace blockinsert
// The resize cursors of the splitter bar: horizontal bar (moves up and down), vertical bar.
inline constexpr int kSplitRowCursor = 133;
inline constexpr int kSplitColumnCursor = 134;

// A menu item: its command id and text (GBK).
struct MenuEntry {
    int id;
    const char* text;
};
// The items of the one popup "编辑(&F)" of menu 135, in order.
const std::vector<MenuEntry>& RebarTableMenu();
// A string resource (the tool tips 32771..32776); "" for an id the module does not hold.
const char* StringResource(int id);

// The template of a dialog resource; an id that the module does not hold is a fault of the
// caller (asserted).
const ui::DialogTemplate& DialogTemplateOf(int id);
// Whether the module holds a template of that id.
bool HasDialogTemplate(int id);

} // namespace res
