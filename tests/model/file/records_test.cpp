// The shared model records: sizes and the byte position of every placed field, and the names
// under which the module and the foundation main module export them.
#include "model/file/records.h"
#include "testpaths.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// One field's place as the compiler lays it out, next to the place it has to have. AT fills the
// members by position, so their order here must match the order inside that macro.
struct Field {
    const char* name;
    // Comes from offsetof, so it follows the record's declaration; adding, removing or retyping an
    // earlier member moves it.
    std::size_t offset;
    // Written by hand in the tables and kept independent of the declaration. Deriving it from the
    // type would make the comparison pass whatever the layout became.
    std::size_t expected;
    // Used only for the alignment check: for an array field the whole array's size would say
    // nothing about how its elements must be aligned.
    std::size_t width; // of one element
};

// The same pairing for a whole record, with its field list. LAYOUT fills it by position, so a
// member added here needs its counterpart in the macro at the same place.
struct Layout {
    const char* name;
    std::size_t size;
    // Pins the end of the record. Offsets alone would miss a last array that grew or shrank,
    // because no listed field follows it to be moved.
    std::size_t expectedSize;
    std::size_t alignment;
    // Holds only the fields named in the table. Bytes between two listed fields have no entry of
    // their own, but a change of their length shows up in the next offset or in the total size.
    std::vector<Field> fields;
};

// Strips the reference first, because remove_all_extents leaves a reference to an array untouched.
// A plain member gives its declared type, but a subscripted one such as realLists[1] is an lvalue
// expression, so decltype yields a reference.
template <class T> using Element = std::remove_all_extents_t<std::remove_reference_t<T>>;

// Builds a Field from one member designator. The text of f becomes the name shown on failure, so
// nested forms such as sheet.paperWidth or realLists[4] can be listed as they are. The declval
// expression stands only inside decltype, so no record is created to measure it.
#define AT(T, f, off)                                                                              \
    Field {                                                                                        \
#f, offsetof(T, f), off, sizeof(Element <decltype(std::declval <T&>().f)>)                 \
    }
// Takes the fields as variable arguments because the commas between the AT entries would otherwise
// split them into separate macro parameters. They land in the braces that initialise the vector.
// Size and alignment are taken from T itself; only the size argument is a hand-written
// expectation.
#define LAYOUT(T, size, ...)                                                                       \
    Layout {                                                                                       \
#T, sizeof(T), size, alignof(T), {                                                         \
            __VA_ARGS__                                                                            \
        }                                                                                          \
    }

using namespace model;
using namespace zqmain;

// The 4-byte word in which several record offsets and sizes are counted.
constexpr std::size_t kWord = 4;

// One table of the records' layouts, data rather than steps.
// NOLINTNEXTLINE(readability-function-size)
std::vector<Layout> ModuleLayouts() {
    // Positions are in bytes, and those written with kWord are word counts: kWord * 1280 puts
    // layerTable at byte 5120. A total can be checked from its parts: RaftsRecord has 4 bytes of
    // count and 20-byte Raft elements, so 1024 leaves room for 51 of them. A nested member is
    // given from the start of the outer record, which is why sheet and sheet.paperNumber both
    // stand at 321216. When a record changes on purpose, the later offsets and the total have to
    // change with it.
    return {
        LAYOUT(AxisLinesRecord, 84028, AT(AxisLinesRecord, nodeListLength, 0),
               AT(AxisLinesRecord, nodeList, 4), AT(AxisLinesRecord, lineStart, 64004),
               AT(AxisLinesRecord, lineCount, 84004), AT(AxisLinesRecord, unused84008, 84008),
               AT(AxisLinesRecord, currentSegment, 84012),
               AT(AxisLinesRecord, segmentCount, 84024)),
        LAYOUT(
            ProjectRecord, 626264, AT(ProjectRecord, header, 0), AT(ProjectRecord, folder, 20),
            AT(ProjectRecord, folderLength, 276), AT(ProjectRecord, tieSectionWords, 84416),
            AT(ProjectRecord, stripSectionNames, 116416),
            AT(ProjectRecord, footingTypeNames, 156416), AT(ProjectRecord, tieSectionNames, 162416),
            AT(ProjectRecord, ringSectionNames, 168416),
            AT(ProjectRecord, footingDetailValues, 174648), AT(ProjectRecord, flags300, 174656),
            AT(ProjectRecord, flags2000, 174956), AT(ProjectRecord, sketchMoving, 176960),
            AT(ProjectRecord, sketchNumbers, 176962), AT(ProjectRecord, sketchSizes, 176964),
            AT(ProjectRecord, sketchShown, 176966), AT(ProjectRecord, sketchCharSize1, 176980),
            AT(ProjectRecord, sketchCharSize2, 176984), AT(ProjectRecord, sketchScale, 176988),
            AT(ProjectRecord, sketchOriginX, 176992), AT(ProjectRecord, sketchOriginY, 176996),
            AT(ProjectRecord, sketchTitleX, 177000), AT(ProjectRecord, sketchTitleY, 177004),
            AT(ProjectRecord, sketchLayerWord, 177008),
            AT(ProjectRecord, labelPrefixLength, 177024), AT(ProjectRecord, labelPrefix, 177028),
            AT(ProjectRecord, columnNames, 177036), AT(ProjectRecord, textSizeNumber, 241056),
            AT(ProjectRecord, textWidths, 241060), AT(ProjectRecord, textHeights, 241092),
            AT(ProjectRecord, textAngle, 241124), AT(ProjectRecord, param1, 241152),
            AT(ProjectRecord, param2, 241156), AT(ProjectRecord, brickStepCode, 241160),
            AT(ProjectRecord, param4, 241164), AT(ProjectRecord, wallAddFlag, 241168),
            AT(ProjectRecord, param6, 241172), AT(ProjectRecord, param7, 241176),
            AT(ProjectRecord, stripFootingSections, 241180),
            AT(ProjectRecord, stripSectionTable, 249180),
            AT(ProjectRecord, stripSectionRows, 297180), AT(ProjectRecord, wallThicknesses, 297184),
            AT(ProjectRecord, sheet, 321216), AT(ProjectRecord, sheet.paperNumber, 321216),
            AT(ProjectRecord, sheet.paperWidth, 321220),
            AT(ProjectRecord, sheet.paperHeight, 321224),
            AT(ProjectRecord, sheet.bindingMargin, 321228), AT(ProjectRecord, sheet.margin, 321232),
            AT(ProjectRecord, sheet.turned, 321236), AT(ProjectRecord, sheet.widthFactor, 321240),
            AT(ProjectRecord, sheet.heightFactor, 321244),
            AT(ProjectRecord, sheet.lengtheningStep, 321248), AT(ProjectRecord, footings, 321300),
            AT(ProjectRecord, tieBeamCount, 481300), AT(ProjectRecord, ringBeamCount, 481304),
            AT(ProjectRecord, wallCount, 481308), AT(ProjectRecord, columnCount, 481312),
            AT(ProjectRecord, footingCount, 481316), AT(ProjectRecord, stripFootingCount, 481320),
            AT(ProjectRecord, columns, 481334), AT(ProjectRecord, columnTypeSizes, 561352),
            AT(ProjectRecord, footingTypes, 571916), AT(ProjectRecord, columnTypeShapes, 619936),
            AT(ProjectRecord, columnTypeCount, 626240), AT(ProjectRecord, tieSectionCount, 626244),
            AT(ProjectRecord, ringSectionCount, 626248),
            AT(ProjectRecord, wallSectionCount, 626252),
            AT(ProjectRecord, footingTypeCount, 626256),
            AT(ProjectRecord, stripSectionCount, 626260)),
        LAYOUT(ModelParamsRecord, 344 * kWord, AT(ModelParamsRecord, columnDrawValue2, kWord * 10),
               AT(ModelParamsRecord, modelItem7, kWord * 12),
               AT(ModelParamsRecord, param2, kWord * 14), AT(ModelParamsRecord, param1, kWord * 15),
               AT(ModelParamsRecord, brickStepCode, kWord * 17),
               AT(ModelParamsRecord, param4, kWord * 18),
               AT(ModelParamsRecord, wallAddFlag, kWord * 19),
               AT(ModelParamsRecord, axisNumbering1, kWord * 26),
               AT(ModelParamsRecord, axisNumbering2, kWord * 27),
               AT(ModelParamsRecord, planValue, kWord * 28),
               AT(ModelParamsRecord, paperWords, kWord * 29),
               AT(ModelParamsRecord, modelValue3, kWord * 32),
               AT(ModelParamsRecord, columnDrawValue1, kWord * 33),
               AT(ModelParamsRecord, param7, kWord * 34),
               AT(ModelParamsRecord, textPlaceP, kWord * 35),
               AT(ModelParamsRecord, textPlaceQ, kWord * 36),
               AT(ModelParamsRecord, modelValue5, kWord * 43),
               AT(ModelParamsRecord, barFirstX, kWord * 268),
               AT(ModelParamsRecord, barLastX, kWord * 269),
               AT(ModelParamsRecord, barTopY, kWord * 270),
               AT(ModelParamsRecord, flangeRightX, kWord * 271),
               AT(ModelParamsRecord, supportOffset, kWord * 273),
               AT(ModelParamsRecord, sectionScale, kWord * 276),
               AT(ModelParamsRecord, labelMode, kWord * 279),
               AT(ModelParamsRecord, arcLabelY, kWord * 282),
               AT(ModelParamsRecord, sectionScale3, kWord * 278)),
        LAYOUT(ColumnFormulasRecord, 24404, AT(ColumnFormulasRecord, formulas, 0),
               AT(ColumnFormulasRecord, formulaCount, 6400),
               AT(ColumnFormulasRecord, columnFormula, 6404)),
        LAYOUT(FoundationBeamSectionsRecord, 2502 * kWord,
               AT(FoundationBeamSectionsRecord, sectionCount, 0),
               AT(FoundationBeamSectionsRecord, sectionNames, 4)),
        LAYOUT(ComponentCountRecord, 4, AT(ComponentCountRecord, count, 0)),
        LAYOUT(ColumnsWallsRecord, 208024, AT(ColumnsWallsRecord, firstWord, 0),
               AT(ColumnsWallsRecord, nodeColumn, 8), AT(ColumnsWallsRecord, segmentWall, 32008),
               AT(ColumnsWallsRecord, columnColourFlag, 64008),
               AT(ColumnsWallsRecord, nodeFooting, 96008 + 4),
               AT(ColumnsWallsRecord, stripShort, 128022)),
        LAYOUT(
            DrawSizeRecord, 199232, AT(DrawSizeRecord, stepLength, 32),
            AT(DrawSizeRecord, stepWidth, 92), AT(DrawSizeRecord, stepTop, 152),
            AT(DrawSizeRecord, barCodeX, 216), AT(DrawSizeRecord, barCodeY, 220),
            AT(DrawSizeRecord, offsetX, 224), AT(DrawSizeRecord, offsetY, 228),
            AT(DrawSizeRecord, columnCount, 232), AT(DrawSizeRecord, cupDepth, 236),
            AT(DrawSizeRecord, stepCount, 240), AT(DrawSizeRecord, bottomElevation, 244),
            AT(DrawSizeRecord, footingKind, 248), AT(DrawSizeRecord, columnX, 252),
            AT(DrawSizeRecord, columnY, 292), AT(DrawSizeRecord, columnAngle, 332),
            AT(DrawSizeRecord, columnWidth, 372), AT(DrawSizeRecord, columnDepth, 412),
            AT(DrawSizeRecord, dimXCount, 452), AT(DrawSizeRecord, dimYCount, 456),
            AT(DrawSizeRecord, extentCount, 460), AT(DrawSizeRecord, dimX, 464),
            AT(DrawSizeRecord, dimY, 860), AT(DrawSizeRecord, extents, 1256),
            AT(DrawSizeRecord, columnOrder, 1656), AT(DrawSizeRecord, px, 1696),
            AT(DrawSizeRecord, py, 2096), AT(DrawSizeRecord, outlineMargin, 2896),
            AT(DrawSizeRecord, columnFormulas, 2900), AT(DrawSizeRecord, columnShapes, 3220),
            AT(DrawSizeRecord, seismicGrade, 3420), AT(DrawSizeRecord, concreteGrade, 3424),
            AT(DrawSizeRecord, modelValue3, 3432), AT(DrawSizeRecord, modelValue4, 3436),
            AT(DrawSizeRecord, modelValue5, 3440), AT(DrawSizeRecord, openingCount, 3444),
            AT(DrawSizeRecord, openingDistance, 3448), AT(DrawSizeRecord, openingWidth, 3848),
            AT(DrawSizeRecord, openingWall, 4248), AT(DrawSizeRecord, currentEntity, kWord * 1168),
            AT(DrawSizeRecord, chosenLayers, kWord * 1176),
            AT(DrawSizeRecord, layerTable, kWord * 1280),
            AT(DrawSizeRecord, layerTableCount, kWord * 3580), AT(DrawSizeRecord, axisEnds, 49184),
            AT(DrawSizeRecord, verticalPositions, 129184),
            AT(DrawSizeRecord, horizontalPositions, 134184),
            AT(DrawSizeRecord, verticalAxes, 139184), AT(DrawSizeRecord, horizontalAxes, 144184),
            AT(DrawSizeRecord, verticalCount, 149184), AT(DrawSizeRecord, horizontalCount, 149188),
            AT(DrawSizeRecord, planValue, 149192), AT(DrawSizeRecord, axisNames, 149216),
            AT(DrawSizeRecord, xAxisEndLabels, 174216), AT(DrawSizeRecord, yAxisEndLabels, 186716),
            AT(DrawSizeRecord, xBayCount, 199216), AT(DrawSizeRecord, yBayCount, 199220),
            AT(DrawSizeRecord, axisNumbering1, 199224), AT(DrawSizeRecord, axisNumbering2, 199228)),
        LAYOUT(Raft, 20, AT(Raft, thickness, 0), AT(Raft, bottomElevation, 4), AT(Raft, value3, 8),
               AT(Raft, value4, 12), AT(Raft, edgeThickness, 16)),
        LAYOUT(RaftsRecord, 1024, AT(RaftsRecord, raftCount, 0), AT(RaftsRecord, rafts, 4)),
        LAYOUT(RaftItem, 36016, AT(RaftItem, raft, 0), AT(RaftItem, entryCount, 4),
               AT(RaftItem, slopeFactor, 8), AT(RaftItem, link, 12), AT(RaftItem, entries, 16),
               AT(RaftItem, entryPairs, 12016)),
        LAYOUT(RaftItemsRecord, 4 + 100 * 36016, AT(RaftItemsRecord, itemCount, 0),
               AT(RaftItemsRecord, items, 4)),
        LAYOUT(RectSlabItem, 36, AT(RectSlabItem, sizeX, 0), AT(RectSlabItem, sizeY, 4),
               AT(RectSlabItem, depth, 8), AT(RectSlabItem, thickness, 12),
               AT(RectSlabItem, margin, 16), AT(RectSlabItem, slopeFactor, 20),
               AT(RectSlabItem, x, 24), AT(RectSlabItem, y, 28), AT(RectSlabItem, rotation, 32)),
        LAYOUT(RectSlabItemsRecord, 1804, AT(RectSlabItemsRecord, items, 0),
               AT(RectSlabItemsRecord, itemCount, 1800)),
        LAYOUT(CarriedRecord, 4, AT(CarriedRecord, word1, 0)),
    };
}

// Two fields may share a position: shape and shapeCode of PileType both stand at byte 12, so
// writing one changes the bytes of the other. Offsets follow from element sizes, as in
// PileCapTypesRecord, where 4 + 128 * 1224 gives 156676 for typeNames. Totals written with
// kMaxPileTypes move with that constant, while the field offsets beside them are fixed numbers.
std::vector<Layout> MainModuleLayouts() {
    return {
        LAYOUT(PlanNodesRecord, 96012, AT(PlanNodesRecord, xy, 0),
               AT(PlanNodesRecord, nodeCount, 64008), AT(PlanNodesRecord, nodeSkip, 64012)),
        LAYOUT(CapPile, 16, AT(CapPile, pileType, 0), AT(CapPile, x, 4), AT(CapPile, y, 8),
               AT(CapPile, rotation, 12)),
        LAYOUT(PileCapType, 1224, AT(PileCapType, shape, 0), AT(PileCapType, kind, 4),
               AT(PileCapType, stepCount, 8), AT(PileCapType, bottomElevation, 12),
               AT(PileCapType, pileCount, 16), AT(PileCapType, stepHeights, 20),
               AT(PileCapType, piles, 32), AT(PileCapType, outlineX, 832),
               AT(PileCapType, outlineY, 1024), AT(PileCapType, stepShiftX, 1216),
               AT(PileCapType, stepShiftY, 1220)),
        LAYOUT(PileCapTypesRecord, 159236 + 128 * 8 * 4, AT(PileCapTypesRecord, typeCount, 0),
               AT(PileCapTypesRecord, types, 4), AT(PileCapTypesRecord, typeNames, 156676),
               AT(PileCapTypesRecord, codeTexts, 159236)),
        LAYOUT(PileCap, 20, AT(PileCap, capType, 0), AT(PileCap, node, 4), AT(PileCap, offsetX, 8),
               AT(PileCap, offsetY, 12), AT(PileCap, rotation, 16)),
        LAYOUT(PileCapsRecord, 24580, AT(PileCapsRecord, capCount, 0), AT(PileCapsRecord, caps, 4),
               AT(PileCapsRecord, capValues, 20484)),
        LAYOUT(PileType, 32, AT(PileType, size1, 0), AT(PileType, size2, 4),
               AT(PileType, value3, 8), AT(PileType, shape, 12), AT(PileType, shapeCode, 12),
               AT(PileType, size3, 16), AT(PileType, value6, 20), AT(PileType, value7, 24),
               AT(PileType, value8, 28)),
        LAYOUT(PileTypesRecord, 4 + 32 * kMaxPileTypes, AT(PileTypesRecord, typeCount, 0),
               AT(PileTypesRecord, types, 4)),
        LAYOUT(Pile, 16, AT(Pile, pileType, 0), AT(Pile, x, 4), AT(Pile, y, 8),
               AT(Pile, rotation, 12)),
        LAYOUT(PilesRecord, 204812 + 20 * kMaxPileTypes, AT(PilesRecord, pileCount, 0),
               AT(PilesRecord, piles, 4), AT(PilesRecord, pileValues, 163844),
               AT(PilesRecord, pileTypeNames, 204812)),
        LAYOUT(PaperRecord, 12, AT(PaperRecord, paperNumber, 0), AT(PaperRecord, planScale, 4),
               AT(PaperRecord, detailScale, 8)),
        LAYOUT(ColumnTypesRecord, 10420 + 300 * 20, AT(ColumnTypesRecord, sizes, 8004 + 8),
               AT(ColumnTypesRecord, typeCount, 10416), AT(ColumnTypesRecord, shapes, 10420)),
        LAYOUT(ColumnListRecord, 192032 + 11200 * 8, AT(ColumnListRecord, columns, 80010 + 10),
               AT(ColumnListRecord, wallCount, 192024), AT(ColumnListRecord, columnCount, 192028),
               AT(ColumnListRecord, columnNames, 192032)),
        LAYOUT(PostCastStripsRecord, 12004, AT(PostCastStripsRecord, stripCount, 0),
               AT(PostCastStripsRecord, intList, 4), AT(PostCastStripsRecord, realLists, 2004),
               AT(PostCastStripsRecord, realLists[1], 4004),
               AT(PostCastStripsRecord, realLists[4], 10004)),
        LAYOUT(TieRingCountsRecord, 8, AT(TieRingCountsRecord, tieBeamCount, 0),
               AT(TieRingCountsRecord, ringBeamCount, 4)),
        LAYOUT(TieRingNamesRecord, 8008, AT(TieRingNamesRecord, tieNames, 8),
               AT(TieRingNamesRecord, ringNames, 4008)),
        LAYOUT(FullWallRecord, 8, AT(FullWallRecord, fullWallCount, 4)),
        LAYOUT(PlanDrawSwitchesRecord, 48, AT(PlanDrawSwitchesRecord, switches, 0)),
    };
}

// Uses EXPECT rather than ASSERT throughout, so a single run lists all the wrong sizes and offsets
// instead of stopping at the first. That helps when one inserted member shifts a long tail of
// fields.
void CheckLayouts(const std::vector<Layout>& layouts) {
    for (const Layout& r : layouts) {
        // Adds the record's name to failures raised in this pass of the loop. The size and
        // alignment checks carry no name of their own, and the helper's source line is the same
        // for all records.
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.size, r.expectedSize);
        // Exactly 4 is required. An 8-byte aligned member would raise this and could bring padding
        // with it, and a record made only of 2-byte members would lower it.
        EXPECT_EQ(r.alignment, 4U);
        for (const Field& f : r.fields) {
            // Catches a field that moved. The check after it catches an expected position that
            // does not suit the element type: columns at 481334 leaves remainder 2 when divided by
            // 4, so it passes with 2-byte elements and would fail with 4-byte ones. Widths above 4
            // are capped at 4, in line with the record alignment demanded above.
            EXPECT_EQ(f.offset, f.expected) << f.name;
            // Fields sit at a multiple of their own width, so references to them are aligned.
            EXPECT_EQ(f.offset % std::min<std::size_t>(f.width, 4), 0U) << f.name;
        }
    }
}

} // namespace

// The comparison happens while the test runs, not at compile time, so a changed record still
// builds and the mismatch appears here.
TEST(RecordLayout, ModuleRecordsPlaceEveryFieldAtItsByte) {
    CheckLayouts(ModuleLayouts());
}

TEST(RecordLayout, MainModuleRecordsPlaceEveryFieldAtItsByte) {
    CheckLayouts(MainModuleLayouts());
}

// Nth counts from one where the plain array counts from zero, and it must return a reference to
// the element itself. Each half writes through Nth and reads through the subscript, so an index
// off by one or a returned copy would both fail.
TEST(RecordLayout, ListsAreNumberedFromOne) {
    // Number 3 has to reach index 2, the third row; the [0] after it is an ordinary zero-based
    // subscript into that row.
    Nth(CPROJECT.columns, 3)[0] = 17;
    EXPECT_EQ(CPROJECT.columns[2][0], 17);
    // Covers the lower end: number 1 is index 0. The value 2.5 is exact in binary floating point,
    // so plain equality is enough.
    Nth(CXY_PM_FDT.xy, 1)[1] = 2.5F;
    EXPECT_EQ(CXY_PM_FDT.xy[0][1], 2.5F);
    // The records are global objects shared by all code in the process, so the written values are
    // cleared to keep them from reaching tests that run later.
    CPROJECT.columns[2][0] = 0;
    CXY_PM_FDT.xy[0][1] = 0.0F;
}

namespace {

// Returns a handle only when the library is already in the process, and null otherwise.
// RTLD_NOLOAD keeps the test from loading a library itself and then inspecting that. A successful
// call still adds a reference, so the caller has to pair it with dlclose.
void* Loaded(const char* file) {
    return dlopen((testpaths::BinDir() / file).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
}

} // namespace

// Checks three things in turn: both libraries are loaded, a process-wide lookup of each listed
// name gives the object this program uses, and the names are found through the expected library
// handle.
TEST(RecordExports, EachRecordIsFoundByNameInItsLibrary) {
    // Pairs the symbol's text with the address seen by the test program. The records have
    // different types, so the addresses are kept as const void pointers. dlsym matches the text
    // exactly, so a name mangled by the compiler would not be found. A newly exported record needs
    // an entry in the list of the library that defines it.
    const std::vector<std::pair<const char*, const void*>> module = {
        {"CJAN", &CJAN},
        {"CPROJECT", &CPROJECT},
        {"CZQDAT", &CZQDAT},
        {"CS_KCL_STEL", &CS_KCL_STEL},
        {"CFBEAM", &CFBEAM},
        {"CIFBEAM", &CIFBEAM},
        {"CISLABBAND", &CISLABBAND},
        {"CCOLWALLINEPOINT", &CCOLWALLINEPOINT},
        {"CDRAWSIZE", &CDRAWSIZE},
        {"CRAFT", &CRAFT},
        {"CIRAFT", &CIRAFT},
        {"CRAFTLOAD", &CRAFTLOAD},
        {"CPLASH", &CPLASH},
        {"CIFBEAMINRAFT", &CIFBEAMINRAFT},
    };
    // Kept apart from the first list because the ownership checks differ: these names are looked
    // up through the main module's handle only.
    const std::vector<std::pair<const char*, const void*>> mainModule = {
        {"CXY_PM_FDT", &CXY_PM_FDT},
        {"CDAIS", &CDAIS},
        {"CIDAIS", &CIDAIS},
        {"CTYPEPILE", &CTYPEPILE},
        {"CPILE", &CPILE},
        {"CPAPERPARA", &CPAPERPARA},
        {"CPMGJ", &CPMGJ},
        {"CPMGJBZ", &CPMGJBZ},
        {"CPOSTCASTJOINT", &CPOSTCASTJOINT},
        {"CIDJQL", &CIDJQL},
        {"CDLQL", &CDLQL},
        {"CFULLWALL", &CFULLWALL},
        {"NEF_ZQPMSGT_PARA", &NEF_ZQPMSGT_PARA},
        {"NEF_DRAWTP", &NEF_DRAWTP},
    };
    // The test program links the module, which links the main module: both are loaded.
    void* sorvel = Loaded("libSorvel.so");
    void* zqmain = Loaded("libZqMain.so");
    // ASSERT is needed for both handles. With glibc a null handle equals RTLD_DEFAULT, so
    // continuing would search the whole process and the lookups below would no longer say anything
    // about one library.
    ASSERT_NE(sorvel, nullptr) << dlerror();
    ASSERT_NE(zqmain, nullptr) << dlerror();

    // The process resolves every name to the one instance the code uses.
    for (const auto& list : {module, mainModule}) {
        for (const auto& [name, address] : list) {
            // A second definition of a record, in the program or in either library, could make the
            // lookup and the code settle on different objects; data written through one would then
            // be missing from the other. A name that is not exported gives null, which also
            // differs from the address.
            EXPECT_EQ(dlsym(RTLD_DEFAULT, name), address) << name;
        }
    }
    // The module's records are the module's own; the main module's come from libZqMain.so.
    for (const auto& entry : module) {
        // A lookup through a handle also searches the libraries that one depends on. Success here
        // shows the name can be reached from libSorvel.so, but not yet that the main module is not
        // its source.
        EXPECT_NE(dlsym(sorvel, entry.first), nullptr) << entry.first;
        // Supplies the other half: the name must be absent when the search starts at libZqMain.so,
        // which rules out a definition there.
        EXPECT_EQ(dlsym(zqmain, entry.first), nullptr) << entry.first;
    }
    // No opposite check is made for these names. The module links the main module, so a search
    // from the module's handle would reach them through that dependency, and expecting null would
    // fail.
    for (const auto& entry : mainModule) {
        EXPECT_NE(dlsym(zqmain, entry.first), nullptr) << entry.first;
    }

    // Gives back the references taken by Loaded. The program's own link to the libraries keeps
    // them in memory, so the records stay usable after both calls.
    dlclose(zqmain);
    dlclose(sorvel);
}
