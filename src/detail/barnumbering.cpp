// The numbering that follows the bar detailing: bar marks with the beams' bar lists, and the
// sections of the detail drawings. Not built yet: the pieces keep mark 0 and no section is
// numbered.
#include "detail/bardetailing.h"

namespace detail {

void NumberBarMarks() {}

void NumberSections() {}

} // namespace detail
