// The default load-combination formulas, made from the combination factors: characteristic,
// quasi-permanent and basic combinations, seismic ones included, for every load source.
#include "results/loads/nodeloads.h"
#include "rt/strcat.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

// A factor as the formulas print it: two decimals ("%.2f").
std::string Two(float v) {
    char buf[48];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed, 2);
    return {buf, r.ptr};
}

// Factor k (from 1) of CombFactors.
float Factor(int k) {
    return CombFactors.factor[k - 1];
}

// The printed factors of one set of formulas of a source.
struct FactorSet {
    std::string_view title;
    std::string g1, g0, q, eh, ev;
    bool basic;
};

struct Signed {
    std::string_view sign;
    std::string_view dir;
};

class Generator {
public:
    explicit Generator(CNodeLoadData& store) : store_(store) {}

    void Add(std::string text, bool marked) {
        if (leaveOutMinus_ && text.find('-') != std::string::npos)
            return;
        auto f = std::make_unique<CComFormula>();
        f->formulaText = std::move(text);
        f->marked = marked ? 1 : 0;
        store_.AppendFormula(std::move(f));
    }

    // Additional loads, WY and masonry: four formulas each.
    void Simple(std::string_view s, const FactorSet& basic) {
        const bool marked = s == "WY";
        Add(rt::StrCat(s, "标准组合:1.00*恒+1.00*活"), marked);
        Add(rt::StrCat(s, "准永久组合:1.00*恒+", qL_, "*活"), marked);
        Add(rt::StrCat(s, "基本组合:", basic.g1, "*恒+", basic.q, "*活"), marked);
        Add(rt::StrCat(s, "基本组合:", basic.g0, "*恒+", cL_, "*", basic.q, "*活"), marked);
    }

    // One set of a source of the structural programs; QX leaves out every formula with a "-".
    void Set(std::string_view s, const FactorSet& f) {
        leaveOutMinus_ = s == "QX";
        const std::string head = rt::StrCat(s, f.title, f.g1, "*");
        const std::string& q = f.q;
        Add(rt::StrCat(head, "恒+", q, "*活"), true);
        if (f.basic)
            Add(rt::StrCat(s, f.title, f.g0, "*恒+", cL_, "*", q, "*活"), true);
        // Dead load and one wind or crane load.
        for (std::string_view x : {"+", "-"})
            for (std::string_view d : {"x", "y"})
                Add(rt::StrCat(head, "恒", x, q, "*风", d), false);
        for (int n = 1; n <= 4; ++n)
            Add(rt::StrCat(head, "恒+", q, "*吊", n), false);
        // Dead, live and wind load: the live load leading, then the wind.
        const Signed signedDirs[] = {{"+", "x"}, {"-", "x"}, {"+", "y"}, {"-", "y"}};
        for (const Signed& sd : signedDirs)
            Add(rt::StrCat(head, "恒+", q, "*活", sd.sign, cW_, "*", q, "*风", sd.dir), true);
        for (const Signed& sd : signedDirs)
            Add(rt::StrCat(head, "恒", sd.sign, q, "*风", sd.dir, "+", cL_, "*", q, "*活"), false);
        // Dead, live and crane load.
        for (int n = 1; n <= 4; ++n)
            Add(rt::StrCat(head, "恒+", q, "*活+", cC_, "*", q, "*吊", n), false);
        for (int n = 1; n <= 4; ++n)
            Add(rt::StrCat(head, "恒+", q, "*吊", n, "+", cL_, "*", q, "*活"), false);
        // Dead, live, wind and crane load.
        for (int g = 0; g < 48; ++g) {
            const int n = g % 4 + 1;
            const std::string_view d = g % 8 < 4 ? "x" : "y";
            const std::string wind = rt::StrCat("*", q, "*风", d);
            const std::string crane = rt::StrCat("*", q, "*吊", n);
            const std::string live = rt::StrCat(cL_, "*", q, "*活");
            if (g < 16)
                Add(rt::StrCat(head, "恒+", q, "*活", g < 8 ? "+" : "-", cW_, wind, "+", cC_,
                               crane),
                    false);
            else if (g < 32)
                Add(rt::StrCat(head, "恒", g < 24 ? "+" : "-", q, "*风", d, "+", live, "+", cC_,
                               crane),
                    false);
            else
                Add(rt::StrCat(head, "恒+", q, "*吊", n, "+", live, g < 40 ? "+" : "-", cW_, wind),
                    false);
        }
        // Seismic, alone and with wind; wind and earthquake share the sign and the direction.
        const std::string gravity = rt::StrCat(head, "(恒+", gL_, "*活)");
        const auto quake = [&f](std::string_view sign, std::string_view d) {
            return rt::StrCat(sign, f.eh, "*地", d, "+", f.ev, "*竖地");
        };
        const auto wind = [this, &q](std::string_view sign, std::string_view d) {
            return rt::StrCat(sign, sW_, "*", q, "*风", d);
        };
        for (const Signed& sd : signedDirs)
            Add(gravity + quake(sd.sign, sd.dir), true);
        for (const Signed& sd :
             {Signed{"+", "x"}, Signed{"+", "y"}, Signed{"-", "x"}, Signed{"-", "y"}})
            Add(gravity + wind(sd.sign, sd.dir) + quake(sd.sign, sd.dir), false);
        // Seismic with a crane load, alone and with wind.
        for (bool withWind : {false, true}) {
            for (int g = 0; g < 16; ++g) {
                const std::string_view sign = g < 8 ? "+" : "-";
                const std::string_view d = g % 8 < 4 ? "x" : "y";
                Add(rt::StrCat(head, "(恒+", gL_, "*活+", gL_, "*吊", g % 4 + 1, ")",
                               withWind ? wind(sign, d) : std::string(), quake(sign, d)),
                    false);
            }
        }
        if (!f.basic)
            Add(rt::StrCat(s, "准永久组合:1.00*恒+", qL_, "*活"), true);
        leaveOutMinus_ = false;
    }

private:
    CNodeLoadData& store_;
    bool leaveOutMinus_ = false;
    const std::string cL_ = Two(Factor(5));
    const std::string qL_ = Two(Factor(6));
    const std::string cW_ = Two(Factor(7));
    const std::string cC_ = Two(Factor(8));
    const std::string gL_ = Two(Factor(10));
    const std::string sW_ = Two(Factor(13));
};

} // namespace

void CNodeLoadData::GenerateFormulas(int mode) {
    ClearFormulas();
    const FactorSet characteristic{
        "标准组合:", "1.00", "", "1.00", "1.00", Two(Factor(12) / Factor(11)), false};
    const FactorSet basic{"基本组合:",
                          Two(Factor(2)),
                          Two(Factor(1)),
                          Two(Factor(4)),
                          Two(Factor(11)),
                          Two(Factor(12)),
                          true};
    Generator gen(*this);
    for (std::string_view s : {"附加", "WY", "砖混"})
        gen.Simple(s, basic);
    for (std::string_view s : {"QOL", "QX", "MIREN", "TRELO"}) {
        gen.Set(s, characteristic);
        gen.Set(s, basic);
    }
    SaveFormulaFile(mode);
}
