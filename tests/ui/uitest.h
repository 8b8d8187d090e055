// A small test dialog and a fixture that starts every test with an empty scripted driver.
#pragma once

#include "ui/dialog.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace uitest {

// Edit 100 integer, edit 101 real in 0..1, edit 102 text, check 103, radio group 104..106,
// drop list 107, a disabled check 108, a hidden edit 109.
const ui::DialogTemplate& TestTemplate();

// The colour (0x00BBGGRR) of pixel (x, y) of a saved PNG picture; 0xFFFFFFFF when the file does
// not read as one or the pixel is outside it.
std::uint32_t PngPixel(const std::string& path, int x, int y);

class CTestDlg : public ui::CDialog {
public:
    CTestDlg() : CDialog(TestTemplate()) {}
    int number = 7;
    float real = 0.5F;
    std::string text = "abc";
    int check = 0;
    int radio = 1;
    int choice = 0;
    int changes = 0; // notifications received
    void DoDataExchange(ui::CDataExchange& dx) override {
        ui::DDX_Text(dx, 100, number);
        ui::DDX_Text(dx, 101, real);
        ui::DDV_MinMaxFloat(dx, real, 0.0F, 1.0F);
        ui::DDX_Text(dx, 102, text);
        ui::DDX_Check(dx, 103, check);
        ui::DDX_Radio(dx, 104, radio);
        ui::DDX_CBIndex(dx, 107, choice);
    }
    void OnNotify(int, const ui::Notification&) override { ++changes; }
};

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::SetCurrentDriver(nullptr);
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
    }
    void TearDown() override { SetUp(); }
    ui::CScriptedDriver& driver() { return ui::ScriptedDriver(); }
    // Whether a log line contains the text.
    bool Logged(std::string_view text) const {
        for (const std::string& l : ui::ScriptedDriver().Log()) {
            if (l.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

} // namespace uitest
