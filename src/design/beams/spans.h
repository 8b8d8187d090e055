// Continuous beams and their spans: the analysis elements tied to the plan's foundation-beam
// components, the span table with its supports, and the lookups between elements, components,
// beams and spans. Every argument by reference, numbers from 1.
#pragma once

// Builds the node map, the plan copy of the elements, the beam and span codes of the components,
// the span table and one beam-name record per continuous beam.
void DUIWEI();
// Fills the span records and the span counts from the components' codes; n components.
void CREAT_CFBDATA(const int& n);
// The plan components lying on analysis element e: list has room for 50, count of them.
void BEAMNUM_DUIWEI(const int& e, int* list, int& count);
// The plan components between plan nodes n1 and n2 on grid line axis (list of 50, count).
void GETBEAMNUM(const int& n1, const int& n2, const int& axis, int* list, int& count);
// For an element on an arc (axis < 0): axis becomes the arc grid line through n1 and n2.
void GETARCAXIS(const int& n1, const int& n2, int& axis);
// The support at a plan node seen from an element of direction angle (radians) on grid line
// axis: kind 1 column, 2 wall, 3 crossing beam, 0 none, -1 plain joint of two beam ends.
void GETSUPPORTNEW(const int& node, const int& axis, const float& angle, int& kind, int& width,
                   int& offset);
// The support a span record stores at a plan node: flag 1 supported, 0 free, -1 plain joint.
void GETSUPPORT(const int& node, const float& angle, int& flag, int& width, int& offset);
// Foundation-beam component ends at the plan node (a component with both ends there counts twice).
int NJFBSHU(const int& node);
// The continuous beam of plan component c; 0 for none.
int NGETCFBNO(const int& c);
// The span of plan component c within its beam; 0 for none.
int NGETCFBSPANNO(const int& c);
// Rebuilds the continuous beams (a check entry).
void TESTLIANG();
// Ends the current command at once, without a message.
void STOP_COMMAND();

namespace design {
// The difference of two directions (radians) as lines: in 0..pi/2, so a line drawn the other way
// round is the same line.
float LineAngleDifference(float a, float b);
} // namespace design
