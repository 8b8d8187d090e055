// The labels of the load keys of the sources that have them.
#include "results/loads/loadlabels.h"

#include <algorithm>
#include <iterator>

namespace results {

namespace {

// Turns a load key into the text that a load list shows for it. The labels sit in one constant
// table, and GetLoadLabel finds an entry by binary search, so the table has to stay in ascending
// key order when entries are added. The returned pointer refers to a string literal, so callers
// neither free it nor lose it later.
struct Label {
    int key;
    const char* text;
};

// Ascending by key.
constexpr Label kLabels[] = {
    {101, "  附加恒标准荷载"},        {102, "  附加活标准荷载"},        {201, "  WY恒标准荷载"},
    {202, "  WY活标准荷载"},          {301, "  砖混恒标准荷载"},        {302, "  砖混活标准荷载"},
    {401, "  QOL恒标准荷载"},         {402, "  QOL活标准荷载"},         {403, "  QOL风X标准荷载"},
    {404, "  QOL风Y标准荷载"},        {405, "  QOL地X标准荷载"},        {406, "  QOL地Y标准荷载"},
    {407, "  QOL竖向地震标准荷载"},   {501, "  QX恒标准荷载"},          {502, "  QX活标准荷载"},
    {503, "  QX左风标准荷载"},        {504, "  QX右风标准荷载"},        {505, "  QX左地标准荷载"},
    {506, "  QX右地标准荷载"},        {507, "  QX竖向地震标准荷载"},    {508, "  QX吊车标准荷载1"},
    {509, "  QX吊车标准荷载2"},       {510, "  QX吊车标准荷载3"},       {511, "  QX吊车标准荷载4"},
    {601, "  MIREN恒标准荷载"},       {602, "  MIREN活标准荷载"},       {603, "  MIREN风X标准荷载"},
    {604, "  MIREN风Y标准荷载"},      {605, "  MIREN地X标准荷载"},      {606, "  MIREN地Y标准荷载"},
    {607, "  MIREN竖向地震标准荷载"}, {801, "  TRELO恒标准荷载"},       {802, "  TRELO活标准荷载"},
    {803, "  TRELO风X标准荷载"},      {804, "  TRELO风Y标准荷载"},      {805, "  TRELO地X标准荷载"},
    {806, "  TRELO地Y标准荷载"},      {807, "  TRELO竖向地震标准荷载"},
};

} // namespace

const char* GetLoadLabel(int key) {
    // The search gives the first entry not below the key, which need not be the key itself: 408
    // lands on 501, and 900 on the end, which must be tested before it is read.
    const auto it = std::lower_bound(std::begin(kLabels), std::end(kLabels), key,
                                     [](const Label& l, int k) { return l.key < k; });
    return it != std::end(kLabels) && it->key == key ? it->text : "";
}

} // namespace results
