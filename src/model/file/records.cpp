// The module's shared model records, defined once and exported by name.
#include "model/file/records.h"

#include "zqpm/modelfields.h"

#include <cstddef>

// Gives the shared model records their single definition and pins their layout at compile time.
// The C linkage keeps the symbol names unmangled and the default visibility exports them, so
// another module can bind to a record by its plain name. The assertions then compare field offsets
// and list sizes with the positions in zqpm/modelfields.h, so a field moved on one side alone
// stops the build instead of making the plan module read wrong bytes.
#define MODEL_EXPORT __attribute__((visibility("default")))

extern "C" {
// The empty braces zero the records by constant initialization, so they are ready before any
// dynamic initializer runs.
MODEL_EXPORT model::AxisLinesRecord CJAN{};
MODEL_EXPORT model::ProjectRecord CPROJECT{};
MODEL_EXPORT model::ModelParamsRecord CZQDAT{};
MODEL_EXPORT model::ColumnFormulasRecord CS_KCL_STEL{};
MODEL_EXPORT model::FoundationBeamSectionsRecord CFBEAM{};
MODEL_EXPORT model::ComponentCountRecord CIFBEAM{};
MODEL_EXPORT model::ComponentCountRecord CISLABBAND{};
MODEL_EXPORT model::ColumnsWallsRecord CCOLWALLINEPOINT{};
MODEL_EXPORT model::DrawSizeRecord CDRAWSIZE{};
MODEL_EXPORT model::RaftsRecord CRAFT{};
MODEL_EXPORT model::RaftItemsRecord CIRAFT{};
MODEL_EXPORT model::CarriedRecord CRAFTLOAD{};
MODEL_EXPORT model::RectSlabItemsRecord CPLASH{};
MODEL_EXPORT model::CarriedRecord CIFBEAMINRAFT{};
}

// The suite's plan module reads these fields by position (zqpm/modelfields.h).
static_assert(offsetof(model::AxisLinesRecord, nodeListLength) ==
              offsetof(zqpm::AxisLines, nodeListLength));
// The offsets follow from the capacities: the list starts at 4, lineStart at 4 + 32000 * 2 =
// 64004, and lineCount at 64004 + 5000 * 4 = 84004.
static_assert(offsetof(model::AxisLinesRecord, nodeList) == offsetof(zqpm::AxisLines, nodeList));
static_assert(offsetof(model::AxisLinesRecord, lineStart) == offsetof(zqpm::AxisLines, lineStart));
static_assert(offsetof(model::AxisLinesRecord, lineCount) == offsetof(zqpm::AxisLines, lineCount));
static_assert(model::kMaxAxisNodeList == zqpm::kMaxAxisNodeList);
static_assert(model::kMaxAxisLines == zqpm::kMaxAxisLines);
// Here the other side is a plain byte position. The counts are consecutive words from 481300, so
// columnCount, the fourth, lies at 481312.
static_assert(offsetof(model::ProjectRecord, columnCount) == zqpm::kColumnCountAt);
static_assert(offsetof(model::ProjectRecord, columns) == zqpm::kColumnsAt);
static_assert(offsetof(model::ProjectRecord, columnTypeSizes) == zqpm::kColumnTypeSizesAt);
static_assert(offsetof(model::ProjectRecord, columnTypeCount) == zqpm::kColumnTypeCountAt);
static_assert(offsetof(model::ProjectRecord, columnNames) == zqpm::kColumnNamesAt);
static_assert(offsetof(model::ProjectRecord, columnTypeShapes) == zqpm::kColumnTypeShapesAt);
static_assert(offsetof(model::ProjectRecord, footings) == zqpm::kFootingsAt);
static_assert(offsetof(model::ProjectRecord, footingCount) == zqpm::kFootingCountAt);
static_assert(offsetof(model::ProjectRecord, footingTypes) == zqpm::kFootingTypesAt);
static_assert(offsetof(model::ProjectRecord, footingTypeNames) == zqpm::kFootingTypeNamesAt);
static_assert(offsetof(model::ProjectRecord, footingTypeCount) == zqpm::kFootingTypeCountAt);
static_assert(offsetof(model::ProjectRecord, tieBeamCount) == zqpm::kTieBeamCountAt);
static_assert(offsetof(model::ProjectRecord, ringBeamCount) == zqpm::kRingBeamCountAt);
static_assert(offsetof(model::ProjectRecord, wallCount) == zqpm::kWallCountAt);
static_assert(offsetof(model::ProjectRecord, stripFootingCount) == zqpm::kStripFootingCountAt);
static_assert(offsetof(model::ProjectRecord, stripSectionNames) == zqpm::kStripSectionNamesAt);
static_assert(offsetof(model::ProjectRecord, tieSectionNames) == zqpm::kTieSectionNamesAt);
static_assert(offsetof(model::ProjectRecord, ringSectionNames) == zqpm::kRingSectionNamesAt);
// A list's capacity also fixes where its successors lie: 2000 strip names of 20 bytes from 116416
// put the footing type names at 156416.
static_assert(model::kMaxStripSections == zqpm::kMaxStripSections);
static_assert(model::kMaxBeamSections == zqpm::kMaxBeamSections);
static_assert(model::kMaxColumns == zqpm::kMaxColumns);
static_assert(model::kMaxColumnTypes == zqpm::kMaxColumnTypes);
static_assert(offsetof(model::DrawSizeRecord, axisNames) == zqpm::kAxisNamesAt);
// The offset check pins only the first name; this one pins the row width, so axis 3 starts at
// 149216 + 2 * 5 = 149226.
static_assert(sizeof CDRAWSIZE.axisNames[0] == zqpm::kAxisNameLength);
// CIFBEAM and CISLABBAND share this type, so one check covers both.
static_assert(offsetof(model::ComponentCountRecord, count) == zqpm::kFoundationBeamCountAt);
