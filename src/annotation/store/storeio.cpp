// The annotation store's file: saving the whole store through a temporary file, and loading a
// file, read whole and checked, onto the records already present.
#include "annotation/store/mainfbpf.h"
#include "annotation/store/storeentries.h"
#include "annotation/store/storelayout.h"

#include "ui/driver.h"

#include "rt/archive.h"
#include "rt/atomicfile.h"
#include "rt/path.h"
#include "rt/strcat.h"

#include <iterator>
#include <utility>

namespace {

// A file error of the platform: its numeric cause, as the suite's programs show it.
void ShowCause(rt::IoStatus status) {
    ui::MessageBox(rt::StrCat(static_cast<int>(status)), ui::MB_OK);
}

template <class List> void Append(List& to, List& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

} // namespace

void CMain_Fbpf::LoadFile() {
    if (!rt::FileExists(annotation::kStoreFileName))
        return;
    std::string bytes;
    const rt::IoStatus status =
        rt::ReadWholeFile(annotation::kStoreFileName, bytes, annotation::kMaxStoreFile);
    if (!rt::IsOk(status)) {
        ShowCause(status);
        return;
    }
    annotation::StoreImage image;
    std::string error;
    switch (annotation::ReadStoreImage(bytes, image, error)) {
    case annotation::StoreImageStatus::LOADED:
        Serialize(std::move(image));
        break;
    case annotation::StoreImageStatus::TOO_OLD:
        break;
    case annotation::StoreImageStatus::MALFORMED:
        ui::MessageBox(rt::StrCat("标注文件\"", annotation::kStoreFileName,
                                  "\"不完整或已损坏，未读入(", error, ")"),
                       ui::MB_OK | ui::MB_ICONEXCLAMATION);
        break;
    }
}

void CMain_Fbpf::SaveFile() const {
    rt::AtomicFile file;
    if (!rt::IsOk(file.Open(annotation::kStoreFileName)))
        return; // a file that cannot be created is not written
    rt::ArchiveWriter ar(file);
    Serialize(ar);
    const rt::IoStatus status = file.Commit();
    if (!rt::IsOk(status))
        ShowCause(status);
}

void CMain_Fbpf::Serialize(rt::ArchiveWriter& ar) const {
    annotation::WriteStore(ar, m_arrJz, m_arrYw, m_arrWeizhi, m_strPrefix, m_fBaseElev);
}

void CMain_Fbpf::Serialize(annotation::StoreImage&& image) {
    Append(m_arrJz, image.jz);
    Append(m_arrYw, image.yw);
    Append(m_arrWeizhi, image.weizhi);
    m_strPrefix = std::move(image.prefix);
    m_fBaseElev =
        image.version >= annotation::kStoreFileVersion ? image.baseElev : MostFrequentBaseElev();
}

extern "C" void STORESAVE() {
    g_MainFbpf.SaveFile();
}
