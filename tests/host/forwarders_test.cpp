// The forwarder layer: results and outputs without a host, arguments passed unchanged with one.
#include "host/cfg.h"
#include "hostfixture.h"

TEST_F(NoHostTest, ResultsAreZeroAndOutputsUntouched) {
    EXPECT_EQ(cfgIsCancelled(), 0);
    EXPECT_EQ(cfgTrimmedLength("FBEDITGJ  ", 10), 0);
    EXPECT_EQ(cfgDistance(0.0F, 0.0F, 3.0F, 4.0F), 0.0F);
    int layer = 9999, type = 0, width = 0, colour = 0, tag = 0;
    cfgSetPen(layer, type, width, colour, tag);
    EXPECT_EQ(layer, 9999);
}
