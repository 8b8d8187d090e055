// The integers of the results that the design takes as numbers, kinds and links checked against
// their ranges before it uses them: a value out of range would silently change the bars.
#pragma once

namespace design {

// The element, node and column-type tables read by RD_EFDATA and the driver ("IBEM1", "LTYPE",
// "JBEM", "LZ", "NZ", "JXY", "IGROP"). False, with one message naming the array, the element,
// node or row and the value, at the first value out of range.
bool ResultIntegersInRange();

// The elements' offsets from their axis lines ("LWT"), read last; as above.
bool ElementOffsetsInRange();

} // namespace design
