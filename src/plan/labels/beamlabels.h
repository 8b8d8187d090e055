// Texts along the members of the foundation-beam design model: every beam group's name beside
// the group's middle, and one typed text placed on picked beams.
#pragma once

// Writes each beam group's name beside the middle of the group, along its first member, on the
// layer "基础写字符"; scale: n of 1:n.
void AUTOLIAG(const float& scale);
// Asks for a text once, then for each picked member drags it, turned along the member, until the
// user clicks; count: the members to search.
void LIAGZF(const int& count, const float& scale);
