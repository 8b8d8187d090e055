// The design driver's hand-over of its style values to the annotation store. The annotation
// subsystem, which owns the store, defines it (annotation/store/queries.cpp); the design only calls
// it.
#pragma once

// The design's grade indices, stirrup spacing and flange distribution bar for the builders.
void SETFBPFSTYLE(const int& gradeMain, const int& gradeStirrup, const int& gradeFlange,
                  const int& styleFlag, const int& stirrupSpacing, const int& flangeDistDia,
                  const int& flangeDistSpacing);
