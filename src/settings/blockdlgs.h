// The block dialogs of the drawing system: defining a block from picked entities (2005) and
// choosing a block and its placement for insertion (2014), each with a runner for the numeric
// code and a preview the host draws into a control.
#pragma once

#include "ui/dialog.h"

#include <array>
#include <string>
#include <vector>

namespace settings {

// The runners take at most this many block numbers; a longer list is refused.
inline constexpr int kMaxBlockNumbers = 2000;
// A block number is a whole number of at most nine digits.
inline constexpr std::size_t kMaxBlockDigits = 9;

// The number of selected entities the define dialog's preview shows (module-wide, as the caller
// keeps it between rounds).
int& SelectedEntityCount();

// "块定义:" (2005). Buttons that need the drawing end the dialog with OK and an action code: 1
// define, 2 pick the base point, 3 select entities.
class CBlockDefineDlg final : public ui::CDialog {
public:
    CBlockDefineDlg();
    std::vector<int> numbers; // the existing blocks
    int index = -1;           // of the current number in the list, -1 none
    std::string number;       // the block-number text
    int selected = 0;
    std::array<float, 3> base{};
    float width = 0.0F, height = 0.0F, left = 0.0F, bottom = 0.0F; // extent of the selection
    int action = 0;

    bool OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange& dx) override;
    void OnNotify(int id, const ui::Notification& n) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;

private:
    // Warns and empties the field when its text is not a whole number of digits; true when it is
    // one (an empty text passes).
    bool CheckNumber();
    void Warn(const char* text, int focus);
};

// "插入图块:" (2014). Action codes: 2 insert a drawing file, 3 define a new block, 4 delete the
// chosen block.
class CBlockInsertDlg final : public ui::CDialog {
public:
    CBlockInsertDlg();
    std::vector<int> numbers;
    int index = -1;
    int action = 0;
    int pointOnScreen = 0, angleOnScreen = 0, uniform = 0, explode = 0;
    float angle = 0.0F;
    std::array<float, 3> scale{1.0F, 1.0F, 1.0F};
    std::array<float, 3> point{};

    bool OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange& dx) override;
    void OnNotify(int id, const ui::Notification& n) override;
    void OnPaint() override;

private:
    void EnableFields();
};

} // namespace settings

// Block definition (2005). In: the first count numbers, the base point, the block number (9999
// none), the selected count, the extent. action 0 on Cancel (nothing written); on OK the
// dialog's action code, the base point and the block number (9999 for an empty text).
void RUNBLOCKDEFINEDLG(const int& count, const int* numbers, float* base, int& number,
                       const int& selected, const int& unused, const float& width,
                       const float& height, const float& left, const float& bottom, int& action);
// Block insertion (2014). In: the numbers, the chosen index, the scale factors, the angle and
// the four flags. action 0 on Cancel (nothing written); on OK 1 or the dialog's action code, the
// chosen number (-9999 none), the index, the point ((-9999, -9999, -9999) when it is picked on
// the screen), the scale factors (all x with the uniform flag), the angle and the flags.
void RUNBLOCKINSERTDLG(const int& count, const int* numbers, float* point, int& index, int& number,
                       float* scale, float& angle, int& action, int& pointOnScreen,
                       int& angleOnScreen, int& uniform, int& explode);
