// The headless-host fixture.
#include "headlessfixture.h"

#include <algorithm>

// The pointers lead into the drawing, so it must outlive them.
std::vector<const cadhost::Entity*> HeadlessTest::Live(const cadhost::CDrawing& d) {
    std::vector<const cadhost::Entity*> out;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        if (!d.At(i).IsErased())
            out.push_back(&d.At(i));
    }
    return out;
}

// Text beyond 80 bytes is cut; no terminating zero is added.
Field80::Field80(std::string_view text) {
    std::fill(std::begin(bytes), std::end(bytes), ' ');
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), sizeof bytes), bytes);
}

// The text's own trailing blanks count as padding; an all-blank field gives 0.
int Field80::Significant() const {
    int n = static_cast<int>(sizeof bytes);
    while (n > 0 && bytes[n - 1] == ' ')
        --n;
    return n;
}
