// The dialog templates of the module (Chinese language section), kept as data.
#include "resources/dialogs.h"

#include <cassert>
#include <map>
#include <utility>

namespace res {

namespace {

using ui::ControlKind;
using ui::ControlTemplate;
using ui::DialogTemplate;

// A control placed in its dialog (dialog units).
ControlTemplate At(ControlTemplate c, int x, int y, int cx, int cy) {
    // The template arrives by value, so this fills in a copy, and the call can wrap any of the
    // helpers below inside a control list. Controls listed without it keep the default position
    // and size of ControlTemplate; in this file the block definition dialog is the one that places
    // its controls.
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    return c;
}

// Ids 1 and 2 are the standard Windows ids of OK and Cancel, and the dialogs below use them so,
// apart from the result source dialog. Members not named in the braces keep their defaults, here
// and in the helpers that follow.
ControlTemplate Button(int id, const char* text, unsigned style = 0) {
    return {id, ControlKind::BUTTON, text, style};
}
// The text comes first and the id last, the reverse of Button, because most labels need no id.
// Many controls of one dialog share -1, so code cannot find a particular label by it; a label that
// must be hidden, greyed or rewritten at run time needs an id of its own.
ControlTemplate Label(const char* text, int id = -1) {
    return {id, ControlKind::STATIC, text};
}
// A group box is just a frame with a caption: the controls it surrounds are listed beside it in
// the same flat list, not inside it. It does not tie radio buttons together either; ui::CS_GROUP
// does that.
ControlTemplate Group(const char* text, int id = -1) {
    return {id, ControlKind::GROUPBOX, text};
}
// There is no style parameter, so a hidden edit box either has its style set afterwards, as in the
// rebar table, or is written out in braces, as in the rebar item dialog.
ControlTemplate Edit(int id) {
    return {id, ControlKind::EDIT, ""};
}
ControlTemplate Check(int id, const char* text, unsigned style = 0) {
    return {id, ControlKind::CHECKBOX, text, style};
}
// Radio buttons exclude one another within a run of controls. The first of a run carries
// ui::CS_GROUP, and the next control with that flag ends it, which is why a check box that follows
// radio buttons often has the flag too. List order therefore matters.
ControlTemplate Radio(int id, const char* text, unsigned style = 0) {
    return {id, ControlKind::RADIO, text, style};
}
// The entries are taken by value and moved into the template, so a literal list is not copied a
// second time. An empty list is allowed, for a box whose entries are not known here.
ControlTemplate DropList(int id, std::vector<std::string> items) {
    return {id, ControlKind::DROPLIST, "", 0, std::move(items)};
}
ControlTemplate Combo(int id) {
    return {id, ControlKind::COMBO, ""};
}

// The templates are data, one entry a dialog, not steps: held together rather than split.
// NOLINTNEXTLINE(readability-function-size)
std::map<int, DialogTemplate> BuildTemplates() {
    // Local, not a namespace-scope object: the module's dialog objects built at load (before
    // this file's own objects) already ask for their templates.
    const std::vector<std::string> kRatioItems = {"0",   "0.125", "0.25", "0.375",
                                                  "0.5", "0.625", "0.75", "0.875"};
    // The id is written twice in an entry, as the map's key and as the template's first member.
    // Lookups go by the key, so the two must agree. Assigning a second template to an id already
    // used would replace the first one without any message.
    std::map<int, DialogTemplate> t;
    const char* song = "宋体";

    // Has no input fields of its own. The empty group box is given an id, unlike an ordinary
    // frame, so that code can find it and its rectangle.
    t[IDD_PARAMSHEET] = {
        IDD_PARAMSHEET,
        "地基梁平法施工图参数设置",
        song,
        9,
        0,
        0,
        0,
        {Button(1, "确定", ui::CS_DEFAULT), Button(2, "取消"), Group("", paramsheet::PAGE_FRAME)}};

    // The ranges in brackets, such as 50 to 500 for the stirrup spacing, are mere label text;
    // nothing in this table enforces them, so they must be kept in step with the code that checks
    // the values. The tie diameters are unevenly spaced (25 is at position 9), so a diameter
    // cannot be calculated from the position. The hidden, disabled check box keeps its id, so code
    // that addresses it still finds a control. The beam name's limit is in bytes, and a Chinese
    // character takes more than one.
    t[IDD_REBARLABEL] = {
        IDD_REBARLABEL,
        "钢筋标注",
        song,
        9,
        0,
        0,
        0,
        {Group("钢筋数据(mm)"),
         Label("地基梁箍筋间距"),
         Edit(rebarlabel::STIRRUP_SPACING),
         Label("(50到500)"),
         Label("梁翼缘纵向分布筋直径"),
         Edit(rebarlabel::FLANGE_BAR_DIAMETER),
         Label("(6到36)"),
         Label("梁翼缘纵向分布筋间距"),
         Edit(rebarlabel::FLANGE_BAR_SPACING),
         Label("(50到300)"),
         Label("腰筋拉结筋直径"),
         DropList(rebarlabel::TIE_DIAMETER,
                  {"6", "8", "10", "12", "14", "16", "18", "20", "22", "25", "28", "32"}),
         Label("梁箍筋放大系数"),
         Edit(rebarlabel::STIRRUP_FACTOR),
         Label("(1到2)"),
         Label("梁跨中筋放大系数"),
         Edit(rebarlabel::MID_SPAN_FACTOR),
         Label("(1到2)"),
         Label("梁支座筋放大系数"),
         Edit(rebarlabel::SUPPORT_FACTOR),
         Label("(1到2)"),
         Label("梁筋跨间归并系数"),
         Edit(rebarlabel::MERGE_FACTOR),
         Label("(0.05到0.5)"),
         Group("平法梁钢筋表示"),
         Radio(rebarlabel::SPACING_DASH, "间距符号用“-”表示", ui::CS_GROUP),
         Radio(rebarlabel::SPACING_AT, "间距符号用“@”表示"),
         Group("平法梁集中标注"),
         Check(rebarlabel::NAME_WITH_DASH, "梁的名称中间包含“-”字符", ui::CS_GROUP),
         Check(rebarlabel::NAME_WITH_SPAN_COUNT, "梁的名称后有跨数"),
         Check(rebarlabel::SECTION_WITH_FLANGE, "截面尺寸标注翼缘"),
         Check(rebarlabel::ONLY_MID_SPAN_BARS, "梁跨底部支座跨中钢筋相同时只标注跨中钢筋",
               ui::CS_HIDDEN | ui::CS_DISABLED),
         Label("地基梁名称"),
         Edit(rebarlabel::BEAM_NAME),
         Label("(最多4个字节)"),
         Check(rebarlabel::AUTO_BY_CRACK_WIDTH, "根据允许裂缝宽度自动选筋"),
         Label("允许裂缝宽度", rebarlabel::CRACK_WIDTH_LABEL),
         Edit(rebarlabel::CRACK_WIDTH),
         Label("mm", rebarlabel::CRACK_WIDTH_UNIT),
         Check(rebarlabel::TORSION_TO_SIDE_BARS, "抗扭纵筋加到腰筋上")}};

    // The scale label already shows "1:", so the edit box holds the second number alone: 100 for a
    // scale of 1:100. The beam styles run from position 0, a single line, through 1, two lines
    // without the flange, to 2, four lines with it; changing their order changes what a stored
    // position means.
    t[IDD_DRAWPARAM] = {
        IDD_DRAWPARAM,
        "绘图参数",
        song,
        9,
        0,
        0,
        0,
        {Check(drawparam::COLUMNS, "柱"), Check(drawparam::COLUMN_FILL, "柱填充"),
         Check(drawparam::PILE_CAPS, "承台"), Check(drawparam::FOOTINGS, "独基"),
         Check(drawparam::ELASTIC_BEAMS, "弹性地基梁"), Check(drawparam::TIE_BEAMS, "拉梁"),
         Check(drawparam::PILES, "桩"), Check(drawparam::RAFT, "筏板"),
         Check(drawparam::STRIP_FOOTINGS, "条基"), Check(drawparam::WALLS, "墙"),
         Check(drawparam::RAFT_FILL, "筏板剖面涂黑", ui::CS_HIDDEN), Label("地基梁画法"),
         DropList(drawparam::BEAM_STYLE,
                  {"单线表示", "双线表示（不画翼缘）", "四条线表示（画翼缘）"}),
         Label("预制地梁端头距柱边的距离"), Edit(drawparam::PRECAST_GAP), Label("平面图比例1:"),
         Edit(drawparam::PLAN_SCALE), Check(drawparam::POST_CAST_STRIPS, "后浇带")}};

    // The four splice radio buttons form one run: it starts at the single lap with ui::CS_GROUP
    // and ends at the bar table check box, which has the flag as well. A fifth kind of splice has
    // to be listed between these two.
    t[IDD_ELEVSECTPARAM] = {
        IDD_ELEVSECTPARAM,
        "立剖面参数",
        song,
        9,
        259,
        152,
        0,
        {Group("施工图比例"),
         Label("地基梁立面图比例 1:"),
         Edit(elevsectparam::ELEVATION_SCALE),
         Label("地基梁剖面图比例 1:"),
         Edit(elevsectparam::SECTION_SCALE),
         Group("柱子插筋连接方式"),
         Radio(elevsectparam::SPLICE_SINGLE_LAP, "一次搭接", ui::CS_GROUP),
         Radio(elevsectparam::SPLICE_DOUBLE_LAP, "二次搭接 "),
         Radio(elevsectparam::SPLICE_FLASH_BUTT, "闪光对接焊"),
         Radio(elevsectparam::SPLICE_LAP_WELD, "搭接焊接"),
         Check(elevsectparam::DRAW_BAR_TABLE, "地梁施工图中要画梁钢筋表", ui::CS_GROUP),
         Group("图框大小"),
         Label("图纸号"),
         Edit(elevsectparam::PAPER_NUMBER),
         Label("宽度加长比例"),
         Edit(elevsectparam::WIDTH_RATIO),
         Label("高度加长比例"),
         Edit(elevsectparam::HEIGHT_RATIO),
         Check(elevsectparam::AUTO_JOIN, "自动连接首尾相连的连续梁"),
         Button(1, "确定", ui::CS_DEFAULT),
         Button(2, "取消")}};

    t[IDD_DRAWINGNAME] = {IDD_DRAWINGNAME,
                          "输入名称",
                          song,
                          9,
                          0,
                          0,
                          0,
                          {Label("图名："), Edit(drawingname::NAME),
                           Button(1, "确定", ui::CS_DEFAULT), Button(2, "取消")}};

    // For the standard papers the list position equals the paper number: "#3" is at position 3.
    // Position 5 is the custom size. Both ratio lists share entries in steps of one eighth, so
    // position 3 stands for 3 * 0.125 = 0.375. Inserting an entry breaks either rule.
    t[IDD_PAPERSIZE] = {IDD_PAPERSIZE,
                        "输入图纸尺寸",
                        song,
                        9,
                        267,
                        199,
                        0,
                        {Label("图纸号:"),
                         DropList(papersize::PAPER, {"#0", "#1", "#2", "#3", "#4", "自定义"}),
                         Label("图纸加长比例:"),
                         DropList(papersize::LENGTH_RATIO, kRatioItems),
                         Label("图纸加宽比例"),
                         DropList(papersize::WIDTH_RATIO, kRatioItems),
                         Group("图纸尺寸(单位:mm):"),
                         Label("b"),
                         Edit(papersize::SIZE_B),
                         Label("l"),
                         Edit(papersize::SIZE_L),
                         Label("c"),
                         Edit(papersize::SIZE_C),
                         Label("a"),
                         Edit(papersize::SIZE_A),
                         {-1, ControlKind::PICTURE, ""},
                         Check(papersize::TURNED, "是否转90度"),
                         Button(1, "确认", ui::CS_DEFAULT),
                         Button(2, "放弃")}};

    // Here ids 1 and 2 are two real choices, the beam method's results and the raft finite element
    // results, not OK and Cancel. A Windows close box normally reports id 2, which would read as
    // the second choice, so ui::DS_NOCLOSEBOX matters in this dialog.
    t[IDD_RESULTSOURCE] = {IDD_RESULTSOURCE,
                           "",
                           song,
                           10,
                           0,
                           0,
                           ui::DS_NOCLOSEBOX,
                           {Button(1, "弹性地基梁元法计算出的梁施工图绘制", ui::CS_DEFAULT),
                            Button(2, "桩筏,筏板有限元计算出的梁施工图绘制")}};

    t[IDD_TEXTSIZE] = {IDD_TEXTSIZE,
                       "请输入字符高度",
                       song,
                       9,
                       0,
                       0,
                       0,
                       {Label("字符宽"), Edit(textsize::WIDTH), Label("字符高"),
                        Edit(textsize::HEIGHT), Button(1, "确定", ui::CS_DEFAULT),
                        Button(2, "取消")}};

    // The four numbers stay hidden with their labels: only the text and its caption line show.
    t[IDD_REBARITEM] = {IDD_REBARITEM,
                        "修改钢筋",
                        song,
                        9,
                        0,
                        0,
                        0,
                        {{-1, ControlKind::STATIC, "总根数", ui::CS_HIDDEN},
                         {rebaritem::COUNT, ControlKind::EDIT, "", ui::CS_HIDDEN},
                         {-1, ControlKind::STATIC, "直径", ui::CS_HIDDEN},
                         {rebaritem::DIAMETER, ControlKind::EDIT, "", ui::CS_HIDDEN},
                         {-1, ControlKind::STATIC, "间距", ui::CS_HIDDEN},
                         {rebaritem::SPACING, ControlKind::EDIT, "", ui::CS_HIDDEN},
                         {-1, ControlKind::STATIC, "肢数", ui::CS_HIDDEN},
                         {rebaritem::LEGS, ControlKind::EDIT, "", ui::CS_HIDDEN},
                         Label("", rebaritem::CAPTION_LINE),
                         Edit(rebaritem::TEXT),
                         Button(1, "确定", ui::CS_DEFAULT),
                         Button(2, "取消")}};

    // Modeless; no OK or Cancel button: Enter and Esc hide it, as "关闭" does.
    {
        namespace sb = singlebeam;
        // One line for each kind of bar or cut-off length: the label, then the edit box's id and
        // the id of the button that applies that one value. Pairing the ids here keeps a button
        // from ending up beside the wrong box.
        const std::pair<const char*, std::pair<int, int>> rows[] = {
            {"顶部钢筋", {sb::TOP, sb::APPLY_TOP}},
            {"左底部筋", {sb::BOTTOM_LEFT, sb::APPLY_BOTTOM_LEFT}},
            {"中底部筋", {sb::BOTTOM_MIDDLE, sb::APPLY_BOTTOM_MIDDLE}},
            {"右底部筋", {sb::BOTTOM_RIGHT, sb::APPLY_BOTTOM_RIGHT}},
            {"箍筋", {sb::STIRRUPS, sb::APPLY_STIRRUPS}},
            {"腰筋", {sb::SIDE_BARS, sb::APPLY_SIDE_BARS}},
            {"腰筋拉接筋", {sb::TIES, sb::APPLY_TIES}},
            {"翼缘受力筋", {sb::FLANGE_MAIN, sb::APPLY_FLANGE_MAIN}},
            {"翼缘分布筋", {sb::FLANGE_DIST, sb::APPLY_FLANGE_DIST}},
            {"左截断长度", {sb::CUT_LEFT, sb::APPLY_CUT_LEFT}},
            {"右截断长度", {sb::CUT_RIGHT, sb::APPLY_CUT_RIGHT}},
        };
        // Starts with an empty control list, which the loop fills. Eleven rows of three controls
        // and the two closing buttons make 35 controls.
        DialogTemplate d{IDD_SINGLEBEAM, "单梁钢筋修改", song, 9, 0, 0, 0, {}};
        for (const auto& [label, ids] : rows) {
            d.controls.push_back(Label(label));
            d.controls.push_back(Edit(ids.first));
            d.controls.push_back(Button(ids.second, "修改"));
        }
        d.controls.push_back(Button(sb::APPLY_ALL, "全部修改"));
        d.controls.push_back(Button(sb::CLOSE, "关闭"));
        // Moved, not copied, since d is not used again; the block around it also keeps the short
        // name sb from reaching the other dialogs.
        t[IDD_SINGLEBEAM] = std::move(d);
    }

    {
        namespace tb = rebartable;
        ControlTemplate gradeCombo =
            DropList(tb::GRADE_COMBO, {"HPB235", "HRB335", "HRB400", "RRB400"});
        ControlTemplate listCombo = DropList(tb::LIST_COMBO, {});
        // DropList takes no style, so the flag is set on the finished templates. This must come
        // before the list below, which copies them as they are at that moment.
        gradeCombo.style = listCombo.style = ui::CS_HIDDEN;
        ControlTemplate cellEdit = Edit(tb::CELL_EDIT);
        cellEdit.style = ui::CS_HIDDEN;
        // The frame, both lists, the ">>" button and the cell's edit box start hidden, so what
        // shows at first is the three pictures and the help line. There is no OK or Cancel button,
        // and the help line has an id so that its text can be changed.
        t[IDD_REBARTABLE] = {IDD_REBARTABLE,
                             "",
                             song,
                             9,
                             0,
                             0,
                             0,
                             {{tb::GRID_FRAME, ControlKind::GROUPBOX, "", ui::CS_HIDDEN},
                              {tb::PREVIEW_LEFT, ControlKind::PICTURE, ""},
                              {tb::PREVIEW_MID, ControlKind::PICTURE, ""},
                              {tb::PREVIEW_RIGHT, ControlKind::PICTURE, ""},
                              gradeCombo,
                              Button(tb::PICTURE_BUTTON, ">>", ui::CS_HIDDEN),
                              listCombo,
                              cellEdit,
                              Label("", tb::HELP_LINE)}};
    }

    // The label offers the user two ways to name the target spans, a list such as 2,3,6 and a
    // range such as 2-6, so the code that reads the box has to understand both. The line breaks
    // are part of the label, which needs room for three lines.
    t[IDD_REBARCOPY] = {IDD_REBARCOPY,
                        "梁钢筋数据拷贝",
                        song,
                        9,
                        0,
                        0,
                        0,
                        {Label("被拷贝的原始数据跨号"), Edit(rebarcopy::SOURCE_SPAN),
                         Label("要拷贝数据的跨号\n输入要拷贝的跨号,\n如2,3,6 或2-6"),
                         Edit(rebarcopy::TARGET_SPANS), Button(1, "确认", ui::CS_DEFAULT),
                         Button(2, "取消")}};

    t[IDD_REBAROPTION] = {IDD_REBAROPTION,
                          "梁表钢筋修改设置",
                          song,
                          9,
                          0,
                          0,
                          0,
                          {Check(rebaroption::SUPPORT_BARS_TOGETHER, "支座左右钢筋同时修改"),
                           Button(1, "确定", ui::CS_DEFAULT), Button(2, "取消")}};

    t[IDD_BEAMPICTURE] = {IDD_BEAMPICTURE,
                          "梁",
                          song,
                          9,
                          178,
                          172,
                          0,
                          {{beampicture::PICTURE_BOX, ControlKind::PICTURE, ""}}};

    // The list view is written out in braces because no helper makes that kind. The template gives
    // it no rows or columns; those have to be added once the control exists.
    t[IDD_LAYERCOPY] = {IDD_LAYERCOPY,
                        "选择要复制的图层",
                        song,
                        9,
                        0,
                        0,
                        0,
                        {{layercopy::LAYER_LIST, ControlKind::LISTVIEW, ""},
                         Button(1, "确认", ui::CS_DEFAULT),
                         Button(2, "放弃")}};

    t[IDD_GRIDPARAM] = {IDD_GRIDPARAM,
                        "栅格参数设置对话框",
                        song,
                        9,
                        0,
                        0,
                        0,
                        {Label("栅格的宽度："), Edit(gridparam::GRID_WIDTH), Label("栅格的厚度："),
                         Edit(gridparam::GRID_THICKNESS), Button(1, "确定", ui::CS_DEFAULT),
                         Button(2, "取消")}};

    t[IDD_LINEPATTERN] = {IDD_LINEPATTERN,
                          "线图案名称指定对话框",
                          song,
                          9,
                          0,
                          0,
                          0,
                          {Label("线图案的名称: "), Edit(linepattern::PATTERN_NAME),
                           Button(1, "确定"), Button(2, "取消")}};

    // Two separate choices, overall dimension and axis numbers, each start with ui::CS_GROUP.
    // Without the flag on the second pair the four radio buttons would be one run, and choosing an
    // axis number setting would clear the overall dimension setting.
    t[IDD_AXISDIM] = {
        IDD_AXISDIM,
        "标注轴线参数",
        song,
        9,
        150,
        109,
        0,
        {Check(axisdim::BOTH_SIDES, "两侧标注尺寸"), Group("总尺寸"),
         Radio(axisdim::NO_OVERALL, "不标注", ui::CS_GROUP), Radio(axisdim::OVERALL, "标注"),
         Group("轴线号"), Radio(axisdim::NO_AXIS_NUMBERS, "不标注", ui::CS_GROUP),
         Radio(axisdim::AXIS_NUMBERS, "标注"), Check(axisdim::GRID_LINES, "标注网线", ui::CS_GROUP),
         Button(1, "确定", ui::CS_DEFAULT), Button(2, "取消")}};

    // The four sides are check boxes, not radio buttons, so dimensions can go on several sides at
    // once. The group number's label has an id so that it can be handled together with its edit
    // box.
    t[IDD_AUTOAXISDIM] = {
        IDD_AUTOAXISDIM,
        "自动标注轴线参数设置",
        song,
        9,
        99,
        119,
        0,
        {Check(autoaxisdim::BOTTOM, "横向标注在下侧"), Check(autoaxisdim::TOP, "横向标注在上侧"),
         Check(autoaxisdim::LEFT, "纵向标注在左侧"), Check(autoaxisdim::RIGHT, "纵向标注在右侧"),
         Label("标注的组号：", autoaxisdim::GROUP_LABEL), Edit(autoaxisdim::GROUP_NUMBER),
         Button(1, "确  定", ui::CS_DEFAULT), Button(2, "取  消")}};

    namespace bd = blockdefine;
    // Laid out so that a picture of the window shows the pick buttons' icons: the fields on the
    // left, the preview and the buttons on the right.
    t[IDD_BLOCKDEFINE] = {
        IDD_BLOCKDEFINE,
        "块定义:",
        song,
        9,
        192,
        133,
        0,
        {At(Label("块号:"), 7, 9, 26, 8), At(Combo(bd::NUMBER), 36, 7, 80, 12),
         At(Label("拾取点:"), 7, 30, 30, 8), At(Button(bd::PICK_POINT, ""), 40, 24, 24, 20),
         At(Label("缺省取块中心"), 68, 30, 56, 8), At(Group("基点:"), 7, 50, 116, 56),
         At(Label("X:"), 14, 63, 10, 8), At(Edit(bd::BASE_X), 26, 61, 90, 12),
         At(Label("Y:"), 14, 77, 10, 8), At(Edit(bd::BASE_Y), 26, 75, 90, 12),
         At(Label("Z:"), 14, 91, 10, 8), At(Edit(bd::BASE_Z), 26, 89, 90, 12),
         At(Label("选择图素:"), 7, 116, 36, 8), At(Button(bd::SELECT, ""), 46, 110, 24, 20),
         At({bd::PREVIEW, ControlKind::PICTURE, ""}, 128, 7, 58, 58),
         At(Button(1, "确定", ui::CS_DEFAULT), 132, 90, 54, 14),
         At(Button(2, "取消"), 132, 110, 54, 14)}};

    namespace bi = blockinsert;
    // The labels X, Y and Z appear twice with no id, so list order alone shows which box they
    // belong to: first the insertion point, then the scale. Two check boxes also share one caption
    // and differ by id, one for the point and one for the angle. The block list starts empty.
    t[IDD_BLOCKINSERT] = {IDD_BLOCKINSERT,
                          "插入图块:",
                          song,
                          9,
                          254,
                          184,
                          0,
                          {Label("图块号:"),
                           DropList(bi::NUMBER, {}),
                           {bi::PREVIEW, ControlKind::PICTURE, ""},
                           Group("插入点:"),
                           Check(bi::POINT_ON_SCREEN, "在屏幕上指定"),
                           Label("X:"),
                           Edit(bi::POINT_X),
                           Label("Y:"),
                           Edit(bi::POINT_Y),
                           Label("Z:"),
                           Edit(bi::POINT_Z),
                           Group("缩放比例:"),
                           Label("X:"),
                           Edit(bi::SCALE_X),
                           Label("Y:"),
                           Edit(bi::SCALE_Y),
                           Label("Z:"),
                           Edit(bi::SCALE_Z),
                           Check(bi::UNIFORM, "统一比例"),
                           Group("旋转:"),
                           Check(bi::ANGLE_ON_SCREEN, "在屏幕上指定"),
                           Label("角度(度):"),
                           Edit(bi::ANGLE),
                           Check(bi::EXPLODE, "分解图块", ui::CS_HIDDEN),
                           Button(bi::INSERT_FILE, "插入T文件..."),
                           Button(bi::DEFINE, "定义新块"),
                           Button(bi::DELETE, "删除图块"),
                           Button(1, "确定", ui::CS_DEFAULT),
                           Button(2, "取消")}};
    return t;
}

// Every lookup in this file goes through here. The map is built on the first call and is constant
// afterwards, so references to its templates stay valid until the program's static objects are
// destroyed.
const std::map<int, DialogTemplate>& Templates() {
    static const std::map<int, DialogTemplate> templates = BuildTemplates();
    return templates;
}

} // namespace

const std::vector<MenuEntry>& RebarTableMenu() {
    namespace tb = rebartable;
    // The function keys are just part of the text; putting F5 in a caption binds no key. They are
    // pushed right with spaces, not a tab, so a changed caption needs its spaces adjusted by eye.
    // The order matches the images of the toolbar strip.
    static const std::vector<MenuEntry> items = {
        {tb::OPTIONS, "钢筋修改选项(S)        F2"}, {tb::COPY, "钢筋复制(C)                F3"},
        {tb::WIDER, "放大表格宽(+10%)    F5"},      {tb::NARROWER, "缩小表格宽(-10%)     F6"},
        {tb::TALLER, "放大表格高(+10%)    F7"},     {tb::SHORTER, "缩小表格高(-10%)     F8"}};
    return items;
}

// Longer descriptions of the same six commands that the menu lists; a new command needs an entry
// in both. The results are string literals, so the caller may keep the pointer and must not free
// it.
const char* StringResource(int id) {
    switch (id) {
    case rebartable::OPTIONS:
        return "设置钢筋修改项";
    case rebartable::COPY:
        return "钢筋复制";
    case rebartable::WIDER:
        return "增大表格宽";
    case rebartable::NARROWER:
        return "缩小表格宽";
    case rebartable::TALLER:
        return "增大表格高度";
    case rebartable::SHORTER:
        return "缩小表格高度";
    // An unknown id gives an empty text, not a null pointer, so the result can be used as a string
    // without a test.
    default:
        return "";
    }
}

// Lets a caller ask about an id that may have no template, since DialogTemplateOf treats such an
// id as a programming error and asserts.
bool HasDialogTemplate(int id) {
    return Templates().count(id) != 0;
}

const ui::DialogTemplate& DialogTemplateOf(int id) {
    const auto& all = Templates();
    // Uses find because the map is constant: operator[] would have to insert an entry for a
    // missing id and does not compile here.
    auto it = all.find(id);
    assert(it != all.end() && "no dialog template of this id");
    static const DialogTemplate empty;
    // In a build with assertions off a missing id gets here and yields the empty template. That
    // object is static because a reference to it leaves the function.
    return it != all.end() ? it->second : empty;
}

} // namespace res
