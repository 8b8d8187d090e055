// The module's bitmaps, icons and cursors, drawn here as pixel tables: one character a pixel,
// looked up in one palette. "." is the button-shadow grey that the image lists, icons and cursors
// take as their mask colour, so it never shows.
#include "resources/bitmaps.h"

#include "resources/dialogs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace res {

namespace {

// Turns a table character into a colour when rows become pixels, so a new character drawn in a
// table needs an entry here first. The grey of "." has to stay apart from the other six colours:
// in an icon or cursor a pixel of exactly that grey counts as see-through, whichever character it
// was drawn with.
const std::vector<std::pair<char, std::uint32_t>>& Palette() {
    // Filled on the first call and kept for the rest of the run, so the system's grey is read once
    // here. Being local to the function, the list is ready as soon as a picture is asked for, even
    // while namespace-scope objects of other files are still being constructed.
    static const std::vector<std::pair<char, std::uint32_t>> palette = {
        {'.', ui::GetSysColor(ui::COLOR_BTNSHADOW)},
        {'#', ui::RGB(0, 0, 0)},
        {'w', ui::RGB(255, 255, 255)},
        {'b', ui::RGB(0, 0, 160)},
        {'r', ui::RGB(200, 0, 0)},
        {'g', ui::RGB(0, 140, 0)},
        {'k', ui::RGB(64, 64, 64)},
    };
    return palette;
}

// One text row a pixel row, kept as drawn.
// clang-format off
// A collapsed group: a plus in a box.
constexpr std::string_view kCollapsed[] = {
    "................",
    "................",
    "................",
    "...bbbbbbbbbb...",
    "...bwwwwwwwwb...",
    "...bwww##wwwb...",
    "...bwww##wwwb...",
    "...bw######wb...",
    "...bw######wb...",
    "...bwww##wwwb...",
    "...bwww##wwwb...",
    "...bwwwwwwwwb...",
    "...bbbbbbbbbb...",
    "................",
    "................",
    "................",
};

// An expanded group: a minus in a box.
constexpr std::string_view kExpanded[] = {
    "................",
    "................",
    "................",
    "...bbbbbbbbbb...",
    "...bwwwwwwwwb...",
    "...bwwwwwwwwb...",
    "...bwwwwwwwwb...",
    "...bw######wb...",
    "...bw######wb...",
    "...bwwwwwwwwb...",
    "...bwwwwwwwwb...",
    "...bwwwwwwwwb...",
    "...bbbbbbbbbb...",
    "................",
    "................",
    "................",
};

// Editing options: a sheet of ticked boxes.
constexpr std::string_view kOptions[] = {
    "........................................",
    "........................................",
    "........########################........",
    "........#wwwwwwwwwgwwwwwwwwwwww#........",
    "........#ww######ggwwwwwwwwwwww#........",
    "........#ww#wwwwggwwwwwwwwwwwww#........",
    "........#ww#wgwgg#wwwwwwwwwwwww#........",
    "........#ww#wgggw#wwkkkkkkkkkww#........",
    "........#ww#wwgww#wwwwwwwwwwwww#........",
    "........#ww#wwwww#wwwwwwwwwwwww#........",
    "........#ww#######wwwwwwwwwwwww#........",
    "........#wwwwwwwwwgwwwwwwwwwwww#........",
    "........#ww######ggwwwwwwwwwwww#........",
    "........#ww#wwwwggwwwwwwwwwwwww#........",
    "........#ww#wgwgg#wwwwwwwwwwwww#........",
    "........#ww#wgggw#wwkkkkkkkkkww#........",
    "........#ww#wwgww#wwwwwwwwwwwww#........",
    "........#ww#wwwww#wwwwwwwwwwwww#........",
    "........#ww#######wwwwwwwwwwwww#........",
    "........#wwwwwwwwwwwwwwwwwwwwww#........",
    "........#ww#######wwwwwwwwwwwww#........",
    "........#ww#wwwww#wwwwwwwwwwwww#........",
    "........#ww#wwwww#wwwwwwwwwwwww#........",
    "........#ww#wwwww#wwkkkkkkkkkww#........",
    "........#ww#wwwww#wwwwwwwwwwwww#........",
    "........#ww#wwwww#wwwwwwwwwwwww#........",
    "........#ww#######wwwwwwwwwwwww#........",
    "........########################........",
    "........................................",
    "........................................",
};

// Copying bars: a sheet laid over another, the bars of a section on it.
constexpr std::string_view kCopy[] = {
    "........................................",
    "........................................",
    ".....##################.................",
    ".....#wwwwwwwwwwwwwwww#.................",
    ".....#wwwwwwwwwwwwwwww#.................",
    ".....#wwwwwwwwwwwwwwww#.................",
    ".....#wwkkkkkkkkkkkkww#.................",
    ".....#wwwwwwwwwwwwwwww#.................",
    ".....#wwwwwwwwwwwwwwww#.................",
    ".....#wwkkkkkkkk##################......",
    ".....#wwwwwwwwww#wwwwwwwwwwwwwwww#......",
    ".....#wwwwwwwwww#wwwwwwwwwwwwwwww#......",
    ".....#wwkkkkkkkk#wwwwwwwwwwwwwwww#......",
    ".....#wwwwwwwwww#wwrrrwwrrrwwrrrw#......",
    ".....#wwwwwwwwww#wwrrrwwrrrwwrrrw#......",
    ".....#wwkkkkkkkk#wwrrrwwrrrwwrrrw#......",
    ".....#wwwwwwwwww#wwwwwwwwwwwwwwww#......",
    ".....#wwwwwwwwww#wwwwwwwwwwwwwwww#......",
    ".....#wwwwwwwwww#wwwwwwwwwwwwwwww#......",
    ".....############wwwwwwwwwwwwwwww#......",
    "................#wwkkkkkkkkkkkkww#......",
    "................#wwwwwwwwwwwwwwww#......",
    "................#wwwwwwwwwwwwwwww#......",
    "................#wwkkkkkkkkkkkkww#......",
    "................#wwwwwwwwwwwwwwww#......",
    "................#wwwwwwwwwwwwwwww#......",
    "................#wwwwwwwwwwwwwwww#......",
    "................##################......",
    "........................................",
    "........................................",
};

// Wider columns: a table with arrows pointing out sideways.
constexpr std::string_view kWider[] = {
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "..............###k###k####..............",
    "..............#ggkgggkggg#..............",
    "..............#ggkgggkggg#..............",
    "......b.......#ggkgggkggg#.......b......",
    ".....bb.......kkkkkkkkkkkk.......bb.....",
    "....bbb.......#wwkwwwkwww#.......bbb....",
    "...bbbb.......#wwkwwwkwww#.......bbbb...",
    "..bbbbbbbbbb..#wwkwwwkwww#..bbbbbbbbbb..",
    "..bbbbbbbbbb..kkkkkkkkkkkk..bbbbbbbbbb..",
    "...bbbb.......#wwkwwwkwww#.......bbbb...",
    "....bbb.......#wwkwwwkwww#.......bbb....",
    ".....bb.......#wwkwwwkwww#.......bb.....",
    "......b.......kkkkkkkkkkkk.......b......",
    "..............#wwkwwwkwww#..............",
    "..............#wwkwwwkwww#..............",
    "..............###k###k####..............",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
};

// Narrower columns: arrows pointing in at the sides.
constexpr std::string_view kNarrower[] = {
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "..............###k###k####..............",
    "..............#ggkgggkggg#..............",
    "..............#ggkgggkggg#..............",
    ".......b......#ggkgggkggg#......b.......",
    ".......bb.....kkkkkkkkkkkk.....bb.......",
    ".......bbb....#wwkwwwkwww#....bbb.......",
    ".......bbbb...#wwkwwwkwww#...bbbb.......",
    "..bbbbbbbbbb..#wwkwwwkwww#..bbbbbbbbbb..",
    "..bbbbbbbbbb..kkkkkkkkkkkk..bbbbbbbbbb..",
    ".......bbbb...#wwkwwwkwww#...bbbb.......",
    ".......bbb....#wwkwwwkwww#....bbb.......",
    ".......bb.....#wwkwwwkwww#.....bb.......",
    ".......b......kkkkkkkkkkkk......b.......",
    "..............#wwkwwwkwww#..............",
    "..............#wwkwwwkwww#..............",
    "..............###k###k####..............",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
};

// Taller rows: a table with arrows pointing out up and down.
constexpr std::string_view kTaller[] = {
    "........................................",
    "...................bb...................",
    "..................bbbb..................",
    ".................bbbbbb.................",
    "................bbbbbbbb................",
    "...............bbbbbbbbbb...............",
    "...................bb...................",
    "...................bb...................",
    "...................bb...................",
    "........................................",
    "...........#####k#####k######...........",
    "...........#ggggkgggggkggggg#...........",
    "...........#ggggkgggggkggggg#...........",
    "...........#ggggkgggggkggggg#...........",
    "...........kkkkkkkkkkkkkkkkkk...........",
    "...........#wwwwkwwwwwkwwwww#...........",
    "...........#wwwwkwwwwwkwwwww#...........",
    "...........#wwwwkwwwwwkwwwww#...........",
    "...........kkkkkkkkkkkkkkkkkk...........",
    "...........#####k#####k######...........",
    "........................................",
    "...................bb...................",
    "...................bb...................",
    "...................bb...................",
    "...............bbbbbbbbbb...............",
    "................bbbbbbbb................",
    ".................bbbbbb.................",
    "..................bbbb..................",
    "...................bb...................",
    "........................................",
};

// Shorter rows: arrows pointing in from above and below.
constexpr std::string_view kShorter[] = {
    "........................................",
    "...................bb...................",
    "...................bb...................",
    "...................bb...................",
    "...............bbbbbbbbbb...............",
    "................bbbbbbbb................",
    ".................bbbbbb.................",
    "..................bbbb..................",
    "...................bb...................",
    "........................................",
    "...........#####k#####k######...........",
    "...........#ggggkgggggkggggg#...........",
    "...........#ggggkgggggkggggg#...........",
    "...........#ggggkgggggkggggg#...........",
    "...........kkkkkkkkkkkkkkkkkk...........",
    "...........#wwwwkwwwwwkwwwww#...........",
    "...........#wwwwkwwwwwkwwwww#...........",
    "...........#wwwwkwwwwwkwwwww#...........",
    "...........kkkkkkkkkkkkkkkkkk...........",
    "...........#####k#####k######...........",
    "........................................",
    "...................bb...................",
    "..................bbbb..................",
    ".................bbbbbb.................",
    "................bbbbbbbb................",
    "...............bbbbbbbbbb...............",
    "...................bb...................",
    "...................bb...................",
    "...................bb...................",
    "........................................",
};

// Icon 143, picking a point: cross hairs through a pick box round a red point.
constexpr std::string_view kPickPointIconRows[] = {
    "................................",
    "................................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...........bbbbbbbbb............",
    "...........b.......b............",
    "...........b.......b............",
    "...........b..rrr..b............",
    "..#########b..rrr..b##########..",
    "...........b..rrr..b............",
    "...........b.......b............",
    "...........b.......b............",
    "...........bbbbbbbbb............",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "...............#................",
    "................................",
    "................................",
};

// Icon 144, selecting entities: a dashed window round a line and a corner, the pointer at it.
constexpr std::string_view kSelectIconRows[] = {
    "................................",
    "................................",
    "................................",
    "....bb..bb..bb..bb..bb..bb......",
    "..b.......................b.....",
    "..b.......................b.....",
    "......................#.........",
    "......ggggggggg......#..........",
    "..b...g............##.....b.....",
    "..b...g...........#.......b.....",
    "......g..........#..............",
    "......g........##...............",
    "..b...g.......#...........b.....",
    "..b...g......#............b.....",
    "...........##...................",
    "..........#.......#.............",
    "..b......#........##......b.....",
    "..b....##.........#w#.....b.....",
    "......#...........#ww#..........",
    ".....#............#www#.........",
    "..b...............#wwww#..b.....",
    "..b...............#wwwww#.b.....",
    "....bb..bb..bb..bb#wwwwww#......",
    "..................#wwwww###.....",
    "..................#ww#ww#.......",
    "..................#w#.#ww#......",
    "..................##..#ww#......",
    "..................#....#ww#.....",
    ".......................#ww#.....",
    "........................##......",
    "................................",
    "................................",
};

// Cursor 133, a bar that moves up and down: a double bar across an arrow up and down.
constexpr std::string_view kRowCursorRows[] = {
    "................................",
    "................................",
    "................................",
    "...............ww...............",
    "..............w##w..............",
    ".............w####w.............",
    "............w######w............",
    "...........w########w...........",
    "..........w##########w..........",
    ".........w############w.........",
    "..............w##w..............",
    "..............w##w..............",
    "..............w##w..............",
    ".....wwwwwwwwww##wwwwwwwwww.....",
    ".....w####################w.....",
    ".....wwwwwwwwww##wwwwwwwwww.....",
    ".....wwwwwwwwww##wwwwwwwwww.....",
    ".....w####################w.....",
    ".....wwwwwwwwww##wwwwwwwwww.....",
    "..............w##w..............",
    "..............w##w..............",
    "..............w##w..............",
    ".........w############w.........",
    "..........w##########w..........",
    "...........w########w...........",
    "............w######w............",
    ".............w####w.............",
    "..............w##w..............",
    "...............ww...............",
    "................................",
    "................................",
    "................................",
};

// clang-format on

// Cursor 134, a bar that moves sideways: cursor 133 with its rows and columns swapped.
constexpr std::size_t kCursorSide = std::size(kRowCursorRows);
// The swap below reads kRowCursorRows[x][y] with both indices running to kCursorSide, so the
// number of rows and the length of each row must agree. Without this check a row that is too long
// would lose its tail unnoticed in the sideways cursor.
static_assert(std::ranges::all_of(kRowCursorRows,
                                  [](std::string_view row) { return row.size() == kCursorSide; }),
              "the cursor is square");
// Computed at compile time from the up-and-down cursor, so a change to that drawing carries over
// to the sideways one by itself. The characters need a named object of their own because
// kColumnCursorRows only views them; as a temporary inside that lambda they would be gone before
// the views were used.
constexpr auto kColumnCursorPixels = [] {
    std::array<std::array<char, kCursorSide>, kCursorSide> pixels{};
    // Row y of the result is column y of the source. The bar line in source row 14, "#" in columns
    // 6 to 25, becomes a vertical line in column 14, rows 6 to 25. The upper arrow's tip in source
    // row 3, columns 15 and 16, lands in column 3, rows 15 and 16, and so points left.
    for (std::size_t y = 0; y < kCursorSide; ++y)
        for (std::size_t x = 0; x < kCursorSide; ++x)
            pixels[y][x] = kRowCursorRows[x][y];
    return pixels;
}();
// Gives the swapped pixels the same form as the hand-drawn tables, a run of string views, so that
// MakeIcon takes both kinds alike. The views point into kColumnCursorPixels, which lives as long
// as the program does.
constexpr auto kColumnCursorRows = [] {
    std::array<std::string_view, kCursorSide> rows{};
    // The length is given explicitly because a pixel row is a plain array of 32 characters with no
    // terminating zero; a view built from the pointer alone would read on past the row's end.
    for (std::size_t y = 0; y < kCursorSide; ++y)
        rows[y] = {kColumnCursorPixels[y].data(), kCursorSide};
    return rows;
}();

// Picks the table for a bitmap id and converts it through the palette. LoadBitmap calls it once
// for each id it keeps, so a new bitmap needs both a case here and an entry in that list. The id
// is handed on to the bitmap because Find later recognises it by that member.
ui::CBitmap Make(int id) {
    namespace tb = rebartable;
    switch (id) {
    // Both group icons draw the same box, rows and columns 3 to 12, and differ only in rows 5, 6,
    // 9 and 10, where the plus has its upright. Replacing one by the other therefore leaves the
    // frame in place; keep that when redrawing either.
    case tb::kExpandedBitmap:
        return ui::CBitmap::FromRows(id, kExpanded, Palette());
    case tb::kCollapsedBitmap:
        return ui::CBitmap::FromRows(id, kCollapsed, Palette());
    // The strip is put together row by row: strip[y] collects pixel row y of the six images one
    // after another. Six images of 40 x 30 give 30 strings of 240 characters, and the image at
    // position n, counted from 0, starts at pixel column 40 * n. The third command, 32773, has n =
    // 2 and starts at column 80.
    case tb::kToolBarBitmap: {
        // The images side by side, in the order of the commands 32771..32776.
        std::vector<std::string> strip(std::size(kOptions));
        // The braces hold pointers to whole arrays, which must be of one type, so a table with a
        // row count other than that of kOptions does not compile. Row length is not part of the
        // type: a row that is not 40 characters long would shift the images to its right in that
        // pixel row. The order here decides which picture belongs to which command.
        for (const auto* image : {&kOptions, &kCopy, &kWider, &kNarrower, &kTaller, &kShorter})
            for (std::size_t y = 0; y < strip.size(); ++y)
                strip[y] += (*image)[y];
        // The views are taken after the last append, since a string that grows may move its
        // characters and leave earlier views dangling. Strip has to outlive rows for the same
        // reason.
        const std::vector<std::string_view> rows(strip.begin(), strip.end());
        return ui::CBitmap::FromRows(id, rows, Palette());
    }
    // An id without a table gives a bitmap with no pixels instead of an error. LoadBitmap asks for
    // the three ids above, so this is reached only when an id is added there and not here.
    default:
        return ui::CBitmap();
    }
}

// An icon or cursor from its table: "." is see-through.
ui::CIcon MakeIcon(int id, std::span<const std::string_view> rows, int hotX, int hotY) {
    // The mask colour has to be the very value that the palette gives ".", which is why both come
    // from COLOR_BTNSHADOW; with a different colour the background would show as a solid square.
    // The hot spot is counted in pixels from the top left corner.
    return ui::CIcon{id, ui::CBitmap::FromRows(id, rows, Palette()),
                     ui::GetSysColor(ui::COLOR_BTNSHADOW), hotX, hotY};
}

// The bitmap or icon of that id in the table, or an empty one.
template <typename T> const T& Find(std::span<const T> table, int id) {
    // Static because the function returns a reference, which must still be good after the call. As
    // Find is a template, there is one such empty object for bitmaps and another for icons and
    // cursors.
    static const T none;
    for (const T& item : table)
        if (item.id == id)
            return item;
    // An unknown id is no error here. The caller gets a reference in either case and has no null
    // to test for; it can tell a miss by the missing pixels.
    return none;
}

} // namespace

// The first call draws all three bitmaps, whichever id it asks for; later calls just search the
// list. The reference stays valid until the program ends its static objects, so callers may keep
// it and must not free it.
const ui::CBitmap& LoadBitmap(int id) {
    static const ui::CBitmap bitmaps[] = {Make(rebartable::kExpandedBitmap),
                                          Make(rebartable::kCollapsedBitmap),
                                          Make(rebartable::kToolBarBitmap)};
    // The type is spelled out because a template parameter cannot be deduced through the
    // conversion from an array to a span.
    return Find<ui::CBitmap>(bitmaps, id);
}

// Works as LoadBitmap does, with a list of its own. Icons and cursors share the type ui::CIcon but
// not the list, so a cursor's id asked for here gives the empty icon.
const ui::CIcon& LoadIcon(int id) {
    // These two are pictures for buttons and are not used as pointers, so their hot spot stays at
    // 0, 0.
    static const ui::CIcon icons[] = {
        MakeIcon(blockdefine::kPickPointIcon, kPickPointIconRows, 0, 0),
        MakeIcon(blockdefine::kSelectIcon, kSelectIconRows, 0, 0)};
    return Find<ui::CIcon>(icons, id);
}

// One hot spot serves both cursors: swapping rows and columns leaves pixel 15, 15 where it is. The
// drawing is 32 pixels wide and has no single middle pixel, so 15 is the upper left of the four
// central ones. If the bar is redrawn off centre, the two hot spots have to be set separately.
const ui::CIcon& LoadCursor(int id) {
    // The hot spot is the middle of the bar.
    static const ui::CIcon cursors[] = {MakeIcon(kSplitRowCursor, kRowCursorRows, 15, 15),
                                        MakeIcon(kSplitColumnCursor, kColumnCursorRows, 15, 15)};
    // The std::array of the sideways cursor and the plain array of the other were both accepted as
    // spans by MakeIcon, so from here on the two differ in nothing but id and pixels.
    return Find<ui::CIcon>(cursors, id);
}

} // namespace res
