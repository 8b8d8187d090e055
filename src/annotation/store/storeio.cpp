// The annotation store's file: saving the whole store through a temporary file (at unload too),
// and loading a file, read whole and checked, onto the records already present; a refused file
// is moved aside, never saved over.
#include "annotation/build/beamprefix.h"
#include "annotation/store/mainfbpf.h"
#include "annotation/store/statefiles.h"
#include "annotation/store/storeentries.h"
#include "annotation/store/storelayout.h"

#include "design/driver/driver.h"
#include "design/results/getters.h"
#include "host/prompt.h"
#include "ui/driver.h"

#include "rt/archive.h"
#include "rt/atomicfile.h"
#include "rt/path.h"
#include "rt/strcat.h"

#include <iterator>
#include <string>
#include <utility>

namespace {

template <class List> void Append(List& to, List& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// The cause of a file error in words, with its number.
std::string Cause(rt::IoStatus status) {
    return rt::StrCat(rt::IoStatusMessage(status), "，错误号", static_cast<int>(status));
}

// On the prompt line and in a message box.
void Tell(const std::string& text) {
    host::ShowPrompt(rt::StrCat(text, "\\"));
    ui::MessageBox(text, ui::MB_OK | ui::MB_ICONEXCLAMATION);
}

// Why the bytes of the file cannot be taken; empty when they can (image then holds them).
std::string Refusal(const std::string& bytes, annotation::StoreImage& image) {
    std::string error;
    switch (annotation::ReadStoreImage(bytes, image, error)) {
    case annotation::StoreImageStatus::LOADED:
        return {};
    case annotation::StoreImageStatus::TOO_OLD:
        return rt::StrCat("的版本号", image.version, "不是本模块能读的版本(能读",
                          annotation::kOldStoreFileVersion, "到", annotation::kStoreFileVersion,
                          "的版本)");
    case annotation::StoreImageStatus::MALFORMED:
        break;
    }
    return rt::StrCat("不完整或已损坏(", error, ")");
}

} // namespace

void CMain_Fbpf::LoadFile() {
    if (!rt::FileExists(annotation::kStoreFileName))
        return;
    std::string bytes;
    const rt::IoStatus status =
        rt::ReadWholeFile(annotation::kStoreFileName, bytes, annotation::kMaxStoreFile);
    annotation::StoreImage image;
    const std::string why =
        rt::IsOk(status) ? Refusal(bytes, image) : rt::StrCat("不能读取(", Cause(status), ")");
    if (why.empty()) {
        Serialize(std::move(image));
        return;
    }
    SetAside(why);
}

void CMain_Fbpf::SetAside(const std::string& why) {
    // The refused file is kept under a free name, so that this session's store can be saved
    // without losing what the user had; when it cannot be moved, it is never saved over.
    const std::string head = rt::StrCat("标注文件\"", annotation::kStoreFileName, "\"", why);
    rt::IoStatus status = rt::IoStatus::EXISTS;
    std::string aside;
    for (int n = 1; n <= annotation::kMaxAsideNames && status == rt::IoStatus::EXISTS; ++n) {
        aside =
            rt::StrCat(annotation::kStoreFileName, ".bad", n == 1 ? std::string() : rt::StrCat(n));
        status = rt::RenameFile(annotation::kStoreFileName, aside);
    }
    if (rt::IsOk(status)) {
        Tell(rt::StrCat(head, "，未读入；原文件已改名为\"", aside, "\"留存"));
        return;
    }
    m_bKeepFile = true;
    Tell(rt::StrCat(head, "，未读入；原文件不能改名(", Cause(status),
                    ")，保留在原处，本次的标注不保存到这个文件"));
}

namespace {
// How the last save of the store went, for the leave that reports it.
annotation::SaveOutcome g_storeSave = annotation::SaveOutcome::NONE;
} // namespace

annotation::SaveOutcome annotation::LastStoreSave() {
    return g_storeSave;
}

void CMain_Fbpf::SaveFile() const {
    g_storeSave = annotation::SaveOutcome::KEPT;
    if (m_bKeepFile) {
        Tell(rt::StrCat("标注文件\"", annotation::kStoreFileName,
                        "\"在读入时被拒绝，保留原样，本次的标注没有保存"));
        return;
    }
    // Records built on results the design refused name the beams without the prefix and hold no
    // bars: the store the user had stays as it was.
    if (design::LastDesignRefused()) {
        Tell(rt::StrCat("基础梁的计算结果没有读入，标注文件\"", annotation::kStoreFileName,
                        "\"保留原样，本次的标注没有保存"));
        return;
    }
    rt::AtomicFile file;
    rt::IoStatus status = file.Open(annotation::kStoreFileName);
    if (rt::IsOk(status)) {
        rt::ArchiveWriter ar(file);
        Serialize(ar);
        status = file.Commit();
    }
    g_storeSave =
        rt::IsOk(status) ? annotation::SaveOutcome::SAVED : annotation::SaveOutcome::FAILED;
    if (!rt::IsOk(status))
        Tell(rt::StrCat("标注文件\"", annotation::kStoreFileName, "\"不能写入(", Cause(status),
                        ")，本次的标注没有保存"));
}

void CMain_Fbpf::SaveAtUnload() {
    float done = 0;
    GETJHGJINF_SGT(done);
    if (done != 0)
        SaveFile();
}

void CMain_Fbpf::Serialize(rt::ArchiveWriter& ar) const {
    annotation::WriteStore(ar, m_arrJz, m_arrYw, m_arrWeizhi, m_strPrefix, m_fBaseElev);
}

void CMain_Fbpf::Serialize(annotation::StoreImage&& image) {
    Append(m_arrJz, image.jz);
    Append(m_arrYw, image.yw);
    // One name record a beam: the store's own come first, so that loading the file again (each
    // reopening) adds none and an unchanged plan leaves the same bytes.
    for (auto& w : image.weizhi)
        if (FindWeizhi(w->m_nBeam) == nullptr)
            m_arrWeizhi.push_back(std::move(w));
    m_strPrefix = annotation::BoundedBeamPrefix(image.prefix);
    m_fBaseElev =
        image.version >= annotation::kStoreFileVersion ? image.baseElev : MostFrequentBaseElev();
}

extern "C" void STORESAVE() {
    g_MainFbpf.SaveFile();
}
