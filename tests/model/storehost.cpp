// The model-store test fixture: a fresh section table, polygonal store and component store.
#include "storehost.h"

#include "model/file/records.h"
#include "model/stores/components.h"
#include "model/stores/sectiontable.h"

void StoreTest::SetUp() {
    EmptyStores();
    CZQDAT.brickStepCode = 6060.0F;
    CZQDAT.wallAddFlag = 0;
}

void StoreTest::TearDown() {
    EmptyStores();
    CZQDAT.brickStepCode = 0.0F;
}

void StoreTest::EmptyStores() {
    g_SectionTable.Reset();
    g_TjPolySectionMap.RemoveAll();
    g_ComponentSet.RemoveAll();
}
