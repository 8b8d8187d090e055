// The seven component kinds, and their numbers as the model file, the component records, the store
// and the numeric routines use them.
#pragma once

namespace model {

enum class ComponentKind : int {
    STRIP_FOOTING = 1,
    WALL = 2,
    FOUNDATION_BEAM = 3,
    TIE_BEAM = 4,
    SLAB_BAND = 5,
    RING_BEAM = 6,
    FULL_WALL = 7,
};
inline constexpr int kComponentKinds = 7;

// The kind's number, for a record field or a routine of the numeric calling convention.
constexpr int KindNumber(ComponentKind kind) {
    return static_cast<int>(kind);
}
constexpr bool IsComponentKind(int number) {
    return number >= 1 && number <= kComponentKinds;
}
// The kind of a stored number. A number outside 1 to 7 keeps its value and matches no kind, so
// a switch over the result still reaches its default.
constexpr ComponentKind ToComponentKind(int number) {
    return static_cast<ComponentKind>(number);
}

} // namespace model
