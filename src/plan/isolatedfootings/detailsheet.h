// The entries of the foundation detail sheet: one footing detail in a coordinate system of its
// own (an isolated-footing type, or a strip-footing section after the types), the title of an
// isolated-footing detail, and a check loop of the host's fence input and outline offset. Every
// argument by reference.
#pragma once

// Detail k at (x, y), at the footing-detail scale s of CPAPERPARA (coordinate factor 1/s), its
// entities tagged k x 1000: isolated-footing type k while k is not above the type count, else
// strip-footing section k minus the type count. A k outside them draws nothing.
void DRAWXT(const int& k, const float& x, const float& y);
// The detail of isolated-footing type k with its title.
void HDJDM(const int& k);
// The title of isolated-footing detail k under the footing (its bottom step's width in
// CDRAWSIZE): the footing name prefix and k, underlined, and the scale "1:s" beside it.
void DRAWING_NAME(const int& k);
// Draws each fence the user gives and 200 outlines around it, 100 apart, until the user ends.
void TEST_OLD();
