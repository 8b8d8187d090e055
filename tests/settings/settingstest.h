// A fixture for the settings tests: a fresh current folder (the parameter files are written
// there), an empty scripted dialog driver and a call-log host for the prompt line.
#pragma once

#include "hostfixture.h"
#include "tempfolder.h"
#include "ui/driver.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// Clears the shared scripted driver before and after each test, so no queued answer or logged
// dialog leaks into the next one. A test queues its answers first, then calls a runner, and
// afterwards looks at the recorded controls, the prompt calls and the bytes on disk. The byte
// builder supplies the expected contents for that last comparison.
class SettingsTest : public HostTest {
protected:
    void SetUp() override { ResetDriver(); }
    void TearDown() override { ResetDriver(); }
    static void ResetDriver() {
        ui::SetCurrentDriver(nullptr);
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
    }
    static ui::CScriptedDriver& driver() { return ui::ScriptedDriver(); }
    static void Answer(int id, std::string action,
                       std::vector<std::pair<std::string, std::string>> values = {}) {
        driver().QueueDialog(ui::DialogAnswer{id, std::move(action), std::move(values)});
    }
    // Needs at least one recorded dialog, because back() on an empty list is undefined.
    static const ui::DialogRecord& LastDialog() { return driver().Records().back(); }
    static std::string Shown(std::string_view key) {
        const ui::ControlState* s = LastDialog().Shown(key);
        // The marker keeps a missing control apart from one whose value is empty.
        return s == nullptr ? "<none>" : s->value;
    }
    static std::string Closed(std::string_view key) {
        const ui::ControlState* s = LastDialog().Closed(key);
        return s == nullptr ? "<none>" : s->value;
    }
    std::vector<std::string> Prompts() const { return log_.CallsOf("ShowPrompt"); }

    // A file that cannot be opened gives an empty string, not an error.
    static std::string ReadBytes(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteBytes(const char* name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }

    TempFolder folder_{TempFolder::Cwd::ENTER};
};

// Builds archive bytes by hand: little-endian int32 and float32, short texts.
class Bytes {
public:
    Bytes& I32(std::int32_t v) { return Raw(&v, 4); }
    Bytes& F32(float v) { return Raw(&v, 4); }
    Bytes& Str(const std::string& s) {
        // The single length byte limits a text to 255 bytes, not characters: "KL" becomes 02 4B
        // 4C.
        const auto n = static_cast<unsigned char>(s.size());
        bytes_.push_back(static_cast<char>(n));
        bytes_ += s;
        return *this;
    }
    const std::string& str() const { return bytes_; }

private:
    Bytes& Raw(const void* p, std::size_t n) {
        // Copies in host byte order: on a little-endian machine I32(14) gives 0E 00 00 00.
        bytes_.append(static_cast<const char*>(p), n);
        return *this;
    }
    std::string bytes_;
};
