// The additional stirrups of a beam element where another beam crosses it at one of its end
// nodes: how many positions the crossing zone takes and which diameter they need, from the shear
// transferred at the node, the element's stirrup text and the design's required stirrup value.
#pragma once

#include <algorithm>

namespace annotation {

// The stirrups of an element's stirrup text.
struct StirrupBars {
    int dia = 0, spacing = 0, legs = 0;
};

// Which deduction of the existing stirrups: the current rule takes off only what they supply
// beyond the required stirrup value and counts a flagged element's shear five times; the earlier
// rule always takes off the difference and has no factor.
enum class ExistingStirrupRule { SURPLUS_ONLY, ALWAYS };

struct AdditionalStirrups {
    int dia = 0;   // 0 for an overhang, or stirrups without spacing or legs
    int count = 0; // positions over the zone
    // The area a leg needs (cm²) where no bar of the table holds it, the diameter then that of
    // the stirrups; 0 where a bar does.
    float unheld = 0.0F;
};

// The shear transferred at a support (kN) and the required stirrup value there (cm² per stirrup
// spacing of the design).
struct StirrupDemand {
    float V = 0.0F, A = 0.0F;
};

// The design strength of the stirrup steel in kN/mm²: the results' RG1_ (kN/m², the analysis's
// units) / 10⁶, or where the results give none the strength of the stirrup class IG1_ that the
// design's own stirrups are chosen with.
float StirrupStrength();

// Element e's own demand at its end j (1 start, 2 end).
StirrupDemand OwnDemand(int e, int j);
// Where element `before` ends and `after` starts: the two end shears added (the shear of a
// flagged element five times where only one of them is flagged, current rule), the larger
// required value.
StirrupDemand JoinedDemand(int before, int after, ExistingStirrupRule rule);

// The diameter of the first bar of the table whose area holds q (cm² per leg), never below the
// stirrups' own diameter d (also when q is 0 or beyond the largest bar): additional stirrups are
// not thinner than the stirrups they add to.
int AdditionalStirrupDiameter(float q, int d);

// The additional stirrups a demand needs over a zone of `zone` mm beside stirrups of the given
// text: the positions at the stirrups' spacing and the diameter of closed stirrups of two legs
// each (one round the section's outline at each position, as the plan draws them and the rebar
// table counts them), after what the existing stirrups' legs supply beyond their own required
// value (current rule; the earlier rule always deducts the difference).
AdditionalStirrups AdditionalStirrupsFor(const StirrupDemand& demand, float zone,
                                         const StirrupBars& stirrups, ExistingStirrupRule rule);

// At an inner support the additional stirrups are asked for both elements: the answer of the
// larger diameter holds (the first of equal ones), none where either has none; an area no bar
// holds for either is kept.
template <class Answer> Answer InnerSupportAnswer(const Answer& first, const Answer& second) {
    if (first.dia == 0 || second.dia == 0)
        return {};
    Answer a = second.dia > first.dia ? second : first;
    a.unheld = std::max(first.unheld, second.unheld);
    return a;
}

// Element e's additional stirrups beside its own stirrup text (1..NB_, not an overhang; the
// text's spacing and legs given back in `text`), as AdditionalStirrupsAt.
AdditionalStirrups AdditionalStirrupsOfText(int e, float zone, int node, int mode,
                                            ExistingStirrupRule rule, StirrupBars& text);

// The zone of additional stirrups on each side of a lower crossing beam, from the crossing's web
// face along the beam: the crossing's web width b and the difference h1 of the two beams'
// heights, so that both sides with the crossing's own width make 3 b + 2 h1.
int AdditionalStirrupZone(int crossingWebWidth, int height, int crossingHeight);
// The stirrup positions over a zone at the spacing of the beam's stirrups, the zone's two ends
// included: INT(zone / spacing + 1); 0 without a spacing.
int AdditionalStirrupCount(float zone, int spacing);

// The additional stirrups of element e (1..NB_) at plan node `node` over a zone of `zone` mm.
// mode 1 takes the element's own start shear at either end node, mode 2 its own end shear at its
// start node; any other mode adds the shear of the element that continues the beam through the
// node, or takes the element's own shear where none does. At a node that is neither end the
// diameter is that of the stirrups and the count 0.
AdditionalStirrups AdditionalStirrupsAt(int e, float zone, int node, int mode,
                                        const StirrupBars& stirrups, ExistingStirrupRule rule);

} // namespace annotation

// The additional stirrups of element e at plan node `node` over a zone of `zone` mm, with the
// element's stirrup text: dia (0: none needed or possible), that text's spacing and legs, and the
// count of positions; mode as AdditionalStirrupsAt says.
void GETFUJIAGUJIND(const int& e, const float& zone, const int& node, int& dia, int& spacing,
                    int& legs, int& count, const int& mode);
// The same with the earlier deduction of the existing stirrups and no factor for flagged
// elements; nothing calls it.
void GETFUJIAGUJIND20071203(const int& e, const float& zone, const int& node, int& dia,
                            int& spacing, int& legs, int& count, const int& mode);
