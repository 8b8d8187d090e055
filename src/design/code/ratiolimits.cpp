// Reinforcement ratio limits of beams, columns and walls.
#include "design/code/ratiolimits.h"

#include <algorithm>

namespace {

// λv by the first threshold of μ that μ does not exceed; the last value is for μ above them all.
struct RamdvRow {
    // Bounds the walk in GET_RAMDV, so it must match the list of values: a larger count would
    // return the array's unset zeros as λv.
    int count;
    float values[9];
};
// Ascending, since the walk stops at the first threshold that μ does not exceed. Grade 1 uses only
// the first six, so a μ above 0.8 already gives 0.23.
constexpr float kRamdvLimits[8] = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
constexpr RamdvRow kRamdvGrade1 = {7, {0.10f, 0.11f, 0.13f, 0.15f, 0.17f, 0.20f, 0.23f}};
constexpr RamdvRow kRamdvGrade2 = {9,
                                   {0.08f, 0.09f, 0.11f, 0.13f, 0.15f, 0.17f, 0.19f, 0.22f, 0.24f}};
constexpr RamdvRow kRamdvGrade3 = {9,
                                   {0.06f, 0.07f, 0.09f, 0.11f, 0.13f, 0.15f, 0.17f, 0.20f, 0.22f}};

void BeamDesignRatios(int kind, float ft, float fy, float fyv, int sg, float& rhoMax, float& rhoMin,
                      float& rhoS) {
    // 1 for kind 1 and 0 for kind 2, which raises both terms of rhoMin for kind 1. At sg 1 with ft
    // 1.43 and fy 360, kind 1 gets max(0.004, 0.00318) = 0.004 and kind 2 max(0.003, 0.00258) =
    // 0.003.
    const float c = static_cast<float>(2 - kind);
    // Stays in force at sg 5 for kinds other than 10; the other grades up to 4 overwrite it below.
    rhoS = 0.24f * ft / fyv;
    rhoMax = kind == 2 ? 0.04f : 0.025f;
    if (sg <= 1) {
        rhoMin = std::max(0.003f + 0.001f * c, (65.0f + 15.0f * c) * ft / fy / 100.0f);
        rhoS = 0.3f * ft / fyv;
        if (kind == 1 && sg == 0)
            rhoS = rhoS * 1.1f;
        if (kind == 10 && sg == 1) {
            rhoS = 1.2f * ft / fyv;
            rhoMin = 0.005f;
        } else if (kind == 10 && sg == 0) {
            rhoS = 1.3f * ft / fyv;
            rhoMin = 0.006f;
        }
    } else if (sg == 2) {
        rhoMin = std::max(0.0025f + 0.0005f * c, (55.0f + 10.0f * c) * ft / fy / 100.0f);
        rhoS = 0.28f * ft / fyv;
        if (kind == 10) {
            rhoS = 1.1f * ft / fyv;
            rhoMin = 0.004f;
        }
    } else if (sg == 3 || sg == 4) {
        rhoMin = std::max(0.002f + 0.0005f * c, (45.0f + 10.0f * c) * ft / fy / 100.0f);
        rhoS = 0.26f * ft / fyv;
        if (kind == 10) {
            rhoS = 1.0f * ft / fyv;
            rhoMin = 0.0035f;
        }
    } else if (sg == 5) {
        rhoMax = 0.04f;
        rhoMin = std::max(0.002f, 45.0f * ft / fy / 100.0f);
        if (kind == 10) {
            rhoS = 0.9f * ft / fyv;
            rhoMin = 0.003f;
        }
    }
}

void ColumnRatios(int kind, int designCase, int givenGrade, int grade, bool raisedRules, float fc,
                  float fy, float fyv, int sg, float mu, float& rhoMax, float& rhoMin,
                  float& rhoS) {
    rhoMax = 0.05f;
    // The surcharges add up: sg 0, case 3, fc 27.5 and μ 0.7 without the raised rules give 0.17 +
    // 0.02 + 0.01 + 0.02 + 0.02 + 0.01 = 0.25.
    float lv = 0.0f;
    GET_RAMDV(sg, mu, lv);
    if (fc > 27.4f) {
        lv += 0.02f;
        if (mu > 0.6f)
            lv += 0.01f;
    }
    if (designCase == 3)
        lv += 0.02f;
    if (sg == 0)
        lv += 0.02f;
    if (designCase == 3 && sg == 0)
        lv += 0.01f;
    if (raisedRules && fc > 23.0f) {
        lv += 0.02f;
        if (mu > 0.5f)
            lv += 0.01f;
    }
    // An fc below 16.7 counts as 16.7, so lv 0.17 with fyv 270 gives at least 0.0105. The sg
    // branches below hold this result to a floor for sg 0 to 3 and replace it otherwise.
    rhoS = lv * std::max(fc, 16.7f) / fyv;
    if (designCase == 3)
        rhoS = std::max(rhoS, 0.015f);
    // givenGrade still carries the 1000 of the raised rules, so 0.007 needs those rules and
    // concrete grade 50 or more. It lasts only where the sg branches assign no rhoMin, as at sg 4.
    rhoMin = givenGrade > 1049 ? 0.007f : 0.006f;
    if (sg == 0) {
        rhoMin = 0.014f;
        rhoS = std::max(rhoS, designCase == 3 ? 0.016f : 0.008f);
    } else if (sg == 1) {
        rhoMin = 0.01f;
        rhoS = std::max(rhoS, 0.008f);
    } else if (sg == 2) {
        rhoMin = 0.008f;
        rhoS = std::max(rhoS, 0.006f);
    } else if (sg == 3) {
        rhoMin = 0.007f;
        rhoS = std::max(rhoS, 0.004f);
    } else if (sg == 4) {
        rhoS = 0.004f;
    } else {
        rhoS = 0.0f;
    }
    // These corrections must follow the sg branches, which assign rhoMin afresh. Kind 7 at sg 1
    // with grade 60 and fy 360 gets 0.01 + 0.002 + 0.001 - 0.001 = 0.012.
    if (kind == 7 && sg < 5)
        rhoMin += 0.002f;
    if (grade > 59)
        rhoMin += 0.001f;
    if (fy > 359.0f)
        rhoMin -= 0.001f;
}

void WallRatios(int designCase, bool raisedRules, float fc, float fyv, int sg, float mu,
                float& rhoMax, float& rhoMin, float& rhoS, float& rhoW) {
    float t = raisedRules && fc > 25.2f && sg <= 2 ? 0.22f : 0.2f;
    if (sg == 0)
        t = t * 1.2f;
    rhoW = t * fc / fyv;
    rhoMax = 0.08f;
    const bool case3 = designCase == 3;
    // In case 3 a high μ lifts rhoMin: at sg 1, μ 0.25 gives 0.012 and μ 0.15 gives 0.01.
    const bool raised =
        case3 && ((sg <= 0 && mu >= 0.1f) || (sg == 1 && mu >= 0.2f) || (sg == 2 && mu >= 0.3f));
    if (sg <= 1) {
        rhoMin = raised ? 0.012f : (case3 ? 0.01f : 0.008f);
        if (sg == 0)
            rhoMin = raised ? 0.014f : 0.012f;
        rhoS = sg == 0 ? 0.0035f : (sg == -1 ? 0.004f : 0.0025f);
    } else if (sg == 2) {
        rhoMin = raised ? 0.01f : (case3 ? 0.008f : 0.006f);
        rhoS = 0.0025f;
    } else if (sg == 3 || sg == 4) {
        rhoMin = case3 ? 0.005f : 0.004f;
        rhoS = sg == 3 ? 0.0025f : 0.002f;
    } else if (sg == 5) {
        rhoMin = 0.004f;
        rhoS = 0.002f;
    }
}

} // namespace

void GET_RAMDV(const int& seismic, const float& mu, float& ramdv) {
    const RamdvRow* row = nullptr;
    if (seismic <= 1)
        row = &kRamdvGrade1;
    else if (seismic == 2)
        row = &kRamdvGrade2;
    else if (seismic == 3)
        row = &kRamdvGrade3;
    if (row == nullptr) {
        ramdv = 0.0f;
        return;
    }
    int k = 0;
    // Steps without interpolation: grade 2 with μ 0.45 passes 0.3 and 0.4 and stops at k = 2,
    // giving 0.11.
    while (k < row->count - 1 && mu > kRamdvLimits[k])
        ++k;
    ramdv = row->values[k];
}

void GET_RMIN_RMAX_GBJ10(const int& kind, const int& designCase, const int& grade, const float& fc,
                         const float& ft, const float& fy, const float& fyv, const int& seismic,
                         const float& mu, float& rhoMax, float& rhoMin, float& rhoS, float& rhoW) {
    const bool raisedRules = grade > 1000;
    const int concrete = raisedRules ? grade - 1000 : grade;
    const bool beam = kind <= 2 || kind == 10;
    // A beam in case 2 or 3 matches no branch of this chain, so all four results stay as the
    // caller set them.
    if (beam && designCase == 1) {
        BeamDesignRatios(kind, ft, fy, fyv, seismic, rhoMax, rhoMin, rhoS);
    } else if (beam && designCase == 4) {
        rhoMax = 0.04f;
        rhoMin = (raisedRules ? 0.5f : 0.6f) * ft / fy;
        rhoS = kind == 10 ? 0.005f : 0.28f * ft / fyv;
    } else if ((kind == 3 || kind == 7) && designCase >= 2) {
        ColumnRatios(kind, designCase, grade, concrete, raisedRules, fc, fy, fyv, seismic, mu,
                     rhoMax, rhoMin, rhoS);
    } else if (kind == 4 && designCase >= 2) {
        WallRatios(designCase, raisedRules, fc, fyv, seismic, mu, rhoMax, rhoMin, rhoS, rhoW);
    } else if (kind == 6 && designCase == 2) {
        rhoMax = 0.08f;
        rhoMin = 0.01f;
        // With fc 14.3 at seismic 1, fyv 270 gives 0.00636, while fyv 360 gives 0.00477 and is
        // lifted to 0.006.
        if (seismic <= 1)
            rhoS = std::max(0.12f * fc / fyv, 0.006f);
        else if (seismic == 2)
            rhoS = std::max(0.10f * fc / fyv, 0.005f);
        else
            rhoS = std::max(0.08f * fc / fyv, 0.004f);
    }
}
