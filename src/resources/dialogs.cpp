// The dialog templates of the module (Chinese language section), kept as data.
#include "resources/dialogs.h"

#include <cassert>
#include <map>

namespace res {

namespace {

using ui::ControlKind;
using ui::ControlTemplate;
using ui::DialogTemplate;

ControlTemplate Button(int id, const char* text, unsigned style = 0) {
    return {id, ControlKind::BUTTON, text, style};
}
ControlTemplate Label(const char* text, int id = -1) {
    return {id, ControlKind::STATIC, text};
}
ControlTemplate Group(const char* text, int id = -1) {
    return {id, ControlKind::GROUPBOX, text};
}
ControlTemplate Edit(int id) {
    return {id, ControlKind::EDIT, ""};
}
ControlTemplate Check(int id, const char* text, unsigned style = 0) {
    return {id, ControlKind::CHECKBOX, text, style};
}
ControlTemplate Radio(int id, const char* text, unsigned style = 0) {
    return {id, ControlKind::RADIO, text, style};
}
ControlTemplate DropList(int id, std::vector<std::string> items) {
    return {id, ControlKind::DROPLIST, "", 0, std::move(items)};
}

const std::vector<std::string> kRatioItems = {"0",   "0.125", "0.25", "0.375",
                                              "0.5", "0.625", "0.75", "0.875"};

std::map<int, DialogTemplate> BuildTemplates() {
    std::map<int, DialogTemplate> t;
    const char* song = "宋体";

    t[IDD_PARAMSHEET] = {IDD_PARAMSHEET,
                         "地基梁平法施工图参数设置",
                         song,
                         9,
                         0,
                         0,
                         0,
                         {Button(1, "确定", ui::CS_DEFAULT), Button(2, "取消"), Group("", 1023)}};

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
         Edit(1008),
         Label("梁翼缘纵向分布筋直径"),
         Edit(1009),
         Label("梁翼缘纵向分布筋间距"),
         Edit(1010),
         Label("腰筋拉结筋直径"),
         DropList(1011, {"6", "8", "10", "12", "14", "16", "18", "20", "22", "25", "28", "32"}),
         Label("梁箍筋放大系数"),
         Edit(1016),
         Label("梁跨中筋放大系数"),
         Edit(1014),
         Label("梁支座筋放大系数"),
         Edit(1015),
         Label("梁筋跨间归并系数"),
         Edit(1013),
         Group("平法梁钢筋表示"),
         Radio(1017, "间距符号用“-”表示", ui::CS_GROUP),
         Radio(1018, "间距符号用“@”表示"),
         Group("平法梁集中标注"),
         Check(1019, "梁的名称中间包含“-”字符", ui::CS_GROUP),
         Check(1020, "梁的名称后有跨数"),
         Check(1012, "截面尺寸标注翼缘"),
         Check(1021, "梁跨底部支座跨中钢筋相同时只标注跨中钢筋", ui::CS_HIDDEN | ui::CS_DISABLED),
         Label("地基梁名称"),
         Edit(1022),
         Check(1043, "根据允许裂缝宽度自动选筋"),
         Label("允许裂缝宽度", 1044),
         Edit(1045),
         Label("mm", 1046),
         Check(1047, "抗扭纵筋加到腰筋上")}};

    t[IDD_DRAWPARAM] = {
        IDD_DRAWPARAM,
        "绘图参数",
        song,
        9,
        0,
        0,
        0,
        {Check(1002, "柱"), Check(1003, "柱填充"), Check(1004, "承台"), Check(1005, "独基"),
         Check(1006, "弹性地基梁"), Check(1007, "拉梁"), Check(1008, "桩"), Check(1009, "筏板"),
         Check(1012, "条基"), Check(1013, "墙"), Check(1010, "筏板剖面涂黑", ui::CS_HIDDEN),
         Label("地基梁画法"),
         DropList(1011, {"单线表示", "双线表示（不画翼缘）", "四条线表示（画翼缘）"}),
         Label("预制地梁端头距柱边的距离"), Edit(1284), Label("平面图比例1:"), Edit(1276),
         Check(2001, "后浇带")}};

    t[IDD_ELEVSECTPARAM] = {IDD_ELEVSECTPARAM,
                            "立剖面参数",
                            song,
                            9,
                            259,
                            152,
                            0,
                            {Group("施工图比例"),
                             Label("地基梁立面图比例 1:"),
                             Edit(1025),
                             Label("地基梁剖面图比例 1:"),
                             Edit(1026),
                             Group("柱子插筋连接方式"),
                             Radio(1002, "一次搭接", ui::CS_GROUP),
                             Radio(1003, "二次搭接 "),
                             Radio(1004, "闪光对接焊"),
                             Radio(1005, "搭接焊接"),
                             Check(1027, "地梁施工图中要画梁钢筋表", ui::CS_GROUP),
                             Group("图框大小"),
                             Label("图纸号"),
                             Edit(1028),
                             Label("宽度加长比例"),
                             Edit(1029),
                             Label("高度加长比例"),
                             Edit(1030),
                             Check(2000, "自动连接首尾相连的连续梁"),
                             Button(1, "确定", ui::CS_DEFAULT),
                             Button(2, "取消")}};

    t[IDD_DRAWINGNAME] = {
        IDD_DRAWINGNAME,
        "输入名称",
        song,
        9,
        0,
        0,
        0,
        {Label("图名："), Edit(1006), Button(1, "确定", ui::CS_DEFAULT), Button(2, "取消")}};

    t[IDD_PAPERSIZE] = {IDD_PAPERSIZE,
                        "输入图纸尺寸",
                        song,
                        9,
                        267,
                        199,
                        0,
                        {Label("图纸号:"),
                         DropList(1021, {"#0", "#1", "#2", "#3", "#4", "自定义"}),
                         Label("图纸加长比例:"),
                         DropList(1019, kRatioItems),
                         Label("图纸加宽比例"),
                         DropList(1020, kRatioItems),
                         Group("图纸尺寸(单位:mm):"),
                         Label("b"),
                         Edit(1051),
                         Label("l"),
                         Edit(1053),
                         Label("c"),
                         Edit(1052),
                         Label("a"),
                         Edit(1050),
                         {-1, ControlKind::PICTURE, ""},
                         Check(1011, "是否转90度"),
                         Button(1, "确认", ui::CS_DEFAULT),
                         Button(2, "放弃")}};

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
                       {Label("字符宽"), Edit(1006), Label("字符高"), Edit(1007),
                        Button(1, "确定", ui::CS_DEFAULT), Button(2, "取消")}};

    t[IDD_LAYERCOPY] = {
        IDD_LAYERCOPY,
        "选择要复制的图层",
        song,
        9,
        0,
        0,
        0,
        {{1250, ControlKind::LISTVIEW, ""}, Button(1, "确认", ui::CS_DEFAULT), Button(2, "放弃")}};

    t[IDD_GRIDPARAM] = {IDD_GRIDPARAM,
                        "栅格参数设置对话框",
                        song,
                        9,
                        0,
                        0,
                        0,
                        {Label("栅格的宽度："), Edit(1000), Label("栅格的厚度："), Edit(1001),
                         Button(1, "确定", ui::CS_DEFAULT), Button(2, "取消")}};

    t[IDD_LINEPATTERN] = {
        IDD_LINEPATTERN,
        "线图案名称指定对话框",
        song,
        9,
        0,
        0,
        0,
        {Label("线图案的名称: "), Edit(1003), Button(1, "确定"), Button(2, "取消")}};

    t[IDD_AXISDIM] = {IDD_AXISDIM,
                      "标注轴线参数",
                      song,
                      9,
                      150,
                      109,
                      0,
                      {Check(1001, "两侧标注尺寸"), Group("总尺寸"),
                       Radio(1002, "不标注", ui::CS_GROUP), Radio(1003, "标注"), Group("轴线号"),
                       Radio(1004, "不标注", ui::CS_GROUP), Radio(1005, "标注"),
                       Check(1043, "标注网线", ui::CS_GROUP), Button(1, "确定", ui::CS_DEFAULT),
                       Button(2, "取消")}};

    t[IDD_AUTOAXISDIM] = {IDD_AUTOAXISDIM,
                          "自动标注轴线参数设置",
                          song,
                          9,
                          99,
                          119,
                          0,
                          {Check(1001, "横向标注在下侧"), Check(1043, "横向标注在上侧"),
                           Check(1019, "纵向标注在左侧"), Check(1020, "纵向标注在右侧"),
                           Label("标注的组号：", 1103), Edit(1006),
                           Button(1, "确  定", ui::CS_DEFAULT), Button(2, "取  消")}};
    return t;
}

const std::map<int, DialogTemplate>& Templates() {
    static const std::map<int, DialogTemplate> templates = BuildTemplates();
    return templates;
}

} // namespace

bool HasDialogTemplate(int id) {
    return Templates().count(id) != 0;
}

const ui::DialogTemplate& DialogTemplateOf(int id) {
    const auto& all = Templates();
    auto it = all.find(id);
    assert(it != all.end() && "no dialog template of this id");
    static const DialogTemplate empty;
    return it != all.end() ? it->second : empty;
}

} // namespace res
