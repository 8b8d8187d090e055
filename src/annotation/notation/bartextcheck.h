// Whether a bar text typed by the user is one the rebar notation reads as written: the parsers
// read what they can and make zeros of the rest, so an editor checks a text before it keeps it.
#pragma once

#include <string>
#include <string_view>

namespace annotation {

enum class BarTextKind {
    LONGITUDINAL, // "4B20+2B18/2B16", "4B20+2B18,2/4", "10B20,4/6"
    SIDE_BARS,    // a longitudinal text, optionally marked "N" (torsion) or "G" (construction)
    SPACED,       // stirrups, ties, flange bars: "A8-100(4)", "B12-200", "A10-100/200(4)"
};

// The most bars one group or row may count, and the diameters (mm) a bar may have.
inline constexpr int kMaxGroupBars = 99;
inline constexpr int kMinBarDiameter = 6;
inline constexpr int kMaxBarDiameter = 50;

// Why the text is not a well-formed text of its kind, in a few words; empty when it is one (an
// empty text is one: it stands for the collective annotation's text).
std::string BarTextFault(std::string_view text, BarTextKind kind);

// What an editor says when it refuses a typed text for the fault BarTextFault gave.
std::string BarTextRefusal(std::string_view text, std::string_view fault);

// Tells the user that a typed text was refused and nothing changed (a message box), and the
// program running the module, which counts it as a failure of the session.
void TellRefusedText(const std::string& message);

} // namespace annotation
