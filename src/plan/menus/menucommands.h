// The dimension and label commands the old plan menus start. Every argument by reference; node
// coordinates are x, y per node (xy[node - 1]), the form of CXY_PM_FDT; "scale" is the plan
// scale n of 1:n.
#pragma once

#include "plan/dims/beamdims.h"
#include "plan/dims/haunches.h"
#include "plan/dims/memberdims.h"
#include "plan/dims/openings.h"
#include "plan/dims/piledims.h"
#include "plan/labels/beamlabels.h"
#include "plan/labels/namelabels.h"
