// The module's shared model records, defined once and exported by name.
#include "model/file/records.h"

#define MODEL_EXPORT __attribute__((visibility("default")))

extern "C" {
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
