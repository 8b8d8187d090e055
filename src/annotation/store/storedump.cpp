// The readable dump of an annotation store file: the header, then every record's fields in file
// order, one "name value" line each.
#include "annotation/store/storefields.h"
#include "annotation/store/storelayout.h"

#include "rt/strcat.h"

namespace annotation {

namespace {

// Handed to the field lists in storefields.h as their visitor; the type of each field picks the
// overload. Since out is a reference, the fields land in the same string as the caller's heading
// lines, in call order.
struct FieldDumper {
    std::string& out;
    void operator()(const char* name, const std::int32_t& v) const {
        rt::StrAppend(out, "  ", name, " ", v, "\n");
    }
    void operator()(const char* name, const float& v) const {
        rt::StrAppend(out, "  ", name, " ", v, "\n");
    }
    // The quotes make an empty text show as "" instead of a bare name.
    void operator()(const char* name, const std::string& v) const {
        rt::StrAppend(out, "  ", name, " \"", v, "\"\n");
    }
};

} // namespace

std::string DumpStoreImage(const StoreImage& image) {
    // The same test as in ReadStoreImage, so the dump shows a base elevation only where the layout
    // read from the file holds one.
    const bool stamped = image.version >= kStoreFileVersion;
    std::string out = rt::StrCat("version ", image.version, "\n");
    FieldDumper f{out};
    rt::StrAppend(out, "collective annotations ", image.jz.size(), "\n");
    for (std::size_t i = 0; i < image.jz.size(); ++i) {
        // Records are numbered from 1, so jz[0] appears as "CBz_Jz 1".
        rt::StrAppend(out, "CBz_Jz ", i + 1, "\n");
        JzFields(*image.jz[i], f);
    }
    rt::StrAppend(out, "in-situ annotations ", image.yw.size(), "\n");
    for (std::size_t i = 0; i < image.yw.size(); ++i) {
        rt::StrAppend(out, "CBz_Yw ", i + 1, "\n");
        YwFields(*image.yw[i], f);
        // YwFields stops before this field. For the older layout the member still has its default
        // 0, which would look like a value from the file.
        if (stamped)
            f("m_fBaseElev", image.yw[i]->m_fBaseElev);
    }
    rt::StrAppend(out, "name records ", image.weizhi.size(), "\n");
    for (std::size_t i = 0; i < image.weizhi.size(); ++i) {
        rt::StrAppend(out, "CBeam_weizhi ", i + 1, "\n");
        WeizhiFields(*image.weizhi[i], f);
    }
    rt::StrAppend(out, "m_strPrefix \"", image.prefix, "\"\n");
    if (stamped)
        rt::StrAppend(out, "m_fBaseElev ", image.baseElev, "\n");
    else
        rt::StrAppend(out, "m_fBaseElev (not in the older layout)\n");
    return out;
}

} // namespace annotation
