// The node-load store: the characteristic loads at plan nodes, one record per node and load key,
// with the list of load-combination formulas, the formulas that apply to the loads present and
// the combination factors. One process-wide store, g_NodeLoadData, empty from module load to
// unload unless the numeric routines fill it through the load bridge.
#pragma once

#include "results/loads/loadstore.h"
#include "results/loads/loadvalues.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One load at a plan node. Keys are 100 x source + kind; 101 and 102 are the additional dead and
// live loads.
class CNodeLoad {
public:
    CNodeLoad(const results::NodeLoadValues& v, int n, int k) : values(v), node(n), key(k) {}
    virtual ~CNodeLoad() = default;
    CNodeLoad(const CNodeLoad&) = delete;
    CNodeLoad& operator=(const CNodeLoad&) = delete;

    results::NodeLoadValues values;
    std::int32_t node;
    std::int32_t key;
};

// One load-combination formula, as the formula file holds it (GBK text), with whether the last
// choice found it applicable and whether it is marked.
class CComFormula {
public:
    virtual ~CComFormula() = default;

    std::string formulaText;
    std::int32_t applicable = 0;
    std::int32_t marked = 0;
};

class CLineLoadData;

namespace results {
// Room of the applicable list.
inline constexpr int kMaxApplicable = 1000;
} // namespace results

// The loads (the shared operations take the node as the place) and the formulas.
class CNodeLoadData : public results::LoadStore<CNodeLoad, &CNodeLoad::node> {
public:
    CNodeLoadData() = default;
    virtual ~CNodeLoadData() = default;
    CNodeLoadData(const CNodeLoadData&) = delete;
    CNodeLoadData& operator=(const CNodeLoadData&) = delete;

    // ---- Loads. q1..q5 are stored as c0 = q3, c1 = q1, c2 = q2, c3 = q4, c4 = q5.
    // Replaces the load; all five zero removes it.
    void UpdateLoad(int source, int kind, float q1, float q2, float q3, float q4, float q5,
                    int node);
    // Adds onto the load, making it when there is none; all five zero changes nothing.
    void AddLoad(int source, int kind, float q1, float q2, float q3, float q4, float q5, int node);
    // The index of the load with the key at the node, its values copied out; -1 and the values
    // untouched when there is none.
    int FindLoad(int key, int node, results::NodeLoadValues& values) const;
    // The keys and labels (zero-terminated, a slot of results::kLoadLabelSlot bytes each) of the
    // node's loads in list order; keys and labels have room for every load of the node.
    void ListNodeLoadKeys(int node, int& count, int* keys, char* labels) const {
        ListKeys(node, count, keys, labels);
    }
    void DeleteNodeLoads(int node);
    // Mode 1 keeps the additional loads (keys 101, 102), any other mode none. Every formula
    // from the second on (mode 1) or every formula (other modes) is no longer applicable.
    void ClearLoads(int mode);
    // map[j - 1] is the new number of old node j (0: the node goes). Keeps only the additional
    // loads (keys 101, 102) of surviving nodes, renumbered; the list is not sorted again.
    void RenumberAdditionalLoads(const int* map, int n);

    // ---- The keys present (rebuilt by the choice of formulas)
    // The distinct keys of the node loads and then of the line loads, ascending.
    void RebuildKeyList(const CLineLoadData& lines);
    int GetKeyCount() const { return static_cast<int>(keys_.size()); }
    // Key i (from 1); 0 outside the list.
    int GetKey(int i) const;

    // ---- Formulas
    void AppendFormula(std::unique_ptr<CComFormula> formula);
    void ClearFormulas() {
        formulas_.clear();
        parsed_.clear();
    }
    int GetFormulaCount() const { return static_cast<int>(formulas_.size()); }
    // Formula index (from 0); nullptr outside the list.
    CComFormula* Formula(int index) const;
    // The list indexes of the applicable formulas, in list order, at most kMaxApplicable.
    void RebuildApplicableList();
    int GetApplicableCount() const { return applicableCount_; }
    // Entry i (from 1) of the applicable list; 0 outside 1 to the count.
    int GetApplicableIndex(int i) const;
    // The text of the i-th applicable formula; empty outside 1 to the count.
    std::string GetApplicableText(int i) const;
    // The positions (from 1) in the applicable list of the applicable, marked formulas, into
    // positions (room for the applicable count); answers how many.
    int GetMarkedPositions(int* positions) const;
    // The design load of the i-th applicable formula (from 1) at the node; zeros when i lies
    // outside 1 to the applicable count or the store holds no load.
    void GetDesignLoad(int node, int i, results::NodeLoadValues& values) const;

    // ---- The formula file (results/loads/formulafile.cpp)
    // Fills the formula list from the project file "ComFml.zq" of the current folder, else from
    // "ComFml.txt" of the folder of module key "ZQ", else (no such file, or an empty one) from
    // GenerateFormulas(1). Every line is a formula; leading tabs, then blanks go, and leading
    // "*" mark it. The applicable list is left as it was.
    void ReadFormulaFile();
    // Writes the list, a line per formula ("*" before a marked one), GBK with CR LF: mode 1 to
    // "ComFml.txt" of the "ZQ" folder, any other mode to the project file. A file that cannot be
    // written is said in a message box; the list stays.
    void SaveFormulaFile(int mode);
    // The project file: the current folder's "ComFml.zq" ("ComFml.zq" alone, said in a message
    // box, when the current folder cannot be told).
    static std::string ProjectFormulaFile();
    // The program-folder file: "ComFml.txt" in the folder of module key "ZQ" (a folder of 2
    // bytes or less is said in a message box, and the name formed with it all the same).
    static std::string ProgramFormulaFile();

    // ---- The choice and the evaluation (results/loads/formulachoice.cpp)
    // Rebuilds the key list, finds which formulas apply to the keys present (marking an
    // additional-load formula when only additional loads lie at nodes) and rebuilds the
    // applicable list; more than kMaxApplicable applicable formulas are said in a message box
    // and the later ones left out.
    void ChooseFormulas(const CLineLoadData& lines);
    // The flags (dead, live, additional, wind, crane, earthquake) of the keys of the source:
    // each set to 1 when found, otherwise left as passed. Wind, crane and earthquake count only
    // through kinds 3, 8 and 5; any key of source 1 sets `additional` alone.
    void GetKindsPresent(int source, int& dead, int& live, int& additional, int& wind, int& crane,
                         int& quake) const;
    // present[0..6] for the sources 1, 2, 3, 4, 5, 6, 8: set to 1 when a node load has that
    // source, otherwise left as passed.
    void GetSourcesPresent(int* present) const;
    // The brief form of the i-th applicable formula; empty outside 1 to the count.
    std::string GetBriefText(int i) const;
    // The formula with that list index evaluated over the loads of the node; zeros for an index
    // outside the list or a formula without a source.
    results::NodeLoadValues EvaluateFormula(int formula, int node) const;
    // The load the kind name stands for at the node for a formula of the source.
    results::NodeLoadValues LookupLoad(std::string_view kindName, int node, int source) const;
    // The formula with that list index read for evaluation, read again when its text changed;
    // nullptr outside the list.
    const results::ParsedFormula* Parsed(int index) const;

    // ---- The default formulas (results/loads/formulagenerator.cpp)
    // Replaces the list with the 824 formulas made from CombFactors, then SaveFormulaFile(mode).
    void GenerateFormulas(int mode);
    // The store's entry without arguments: the default formulas written as the project's file.
    void GenerateProjectFormulas() { GenerateFormulas(2); }

private:
    std::vector<std::unique_ptr<CComFormula>> formulas_;
    std::int32_t applicable_[results::kMaxApplicable] = {};
    std::int32_t applicableCount_ = 0;
    std::vector<std::int32_t> keys_;
    // The formulas read for evaluation, by list index.
    mutable std::vector<results::ParsedFormula> parsed_;
};

// The load-combination factors 1 to 15 in stored order: fourteen floats and an integer.
struct CombFactorsRecord {
    float factor[14];
    std::int32_t factor15;
};

extern CNodeLoadData g_NodeLoadData;
extern CombFactorsRecord CombFactors;

namespace results {

// The defaults of CombFactors, which it holds from module load.
inline constexpr CombFactorsRecord kDefaultCombFactors = {
    {1.35F, 1.2F, 1.0F, 1.4F, 0.7F, 0.5F, 0.6F, 0.7F, 0.0F, 0.5F, 1.3F, 0.5F, 0.2F, 1.0F}, 1};
// The factors in the exchange order: positions 1-7, 10-13, 8, 9, 14, then 15 as a float.
void GetCombFactors(const CombFactorsRecord& from, float* out);
// From the exchange order. Factor 15 is truncated to an integer; a value that is not finite or
// lies outside the integer range is refused (the factor keeps its value) and the answer is
// false.
bool SetCombFactors(const float* in, CombFactorsRecord& to);

} // namespace results
