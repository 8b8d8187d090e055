// Support-bar continuity of the foundation beams: the extension lengths of the third and fourth
// bar groups and the groups made to run through an element.
#pragma once

namespace design {

// EXTEND(e), e = 0..NB_: the extension length (mm) at the end support of each element that the
// last support-bar continuity run treated; 0 for an element it did not treat.
int& Extend(int e);

} // namespace design
