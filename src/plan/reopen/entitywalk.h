// The host's entity walk with the current-entity record of CDRAWSIZE kept up to date, for the
// routines that read the walked entity's layer, tag and state from that record.
#pragma once

namespace plan {

// Steps the walk of the drawing as cfgNextEntity does (type 0: from the first entity; type comes
// back 0 after the last) and fills the record's layer (word 1169), tag code (word 1173) and state
// (word 1176, negative for an entity the walks pass over) from the host's data of the entity
// reached. After the last entity the record is left as it was.
void NextWalkedEntity(const int& drawing, int& type);

} // namespace plan
