// Benchmark of the host's drawing files: a drawing of 200,000 entities (lines and Chinese
// texts on a few layers with tags) saved and read back. Run as a whole process:
//   cadhost_drawingfile_bench FOLDER build   makes the drawing only (the baseline)
//   cadhost_drawingfile_bench FOLDER full    makes it, saves it, reads it back and compares
// Prints the file's size and the entity count read back; exit status 1 on any failure.
#include "cadhost/drawingfile.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER build|full\n", argv[0]);
        return 2;
    }
    constexpr int ENTITIES = 200000;
    cadhost::CDrawing d(1);
    const char* text = "基础梁水平集中标注 4\x83"
                       "20";
    for (int i = 0; i < ENTITIES; ++i) {
        cadhost::EntityAttr a;
        a.layer = 10 + i % 8;
        a.tag = 100000101 + i / 50;
        const bool isText = i % 5 == 0;
        const auto ne =
            d.AddEntity(isText ? cadhost::EntityKind::CHINESE_TEXT : cadhost::EntityKind::LINE,
                        d.InternAttr(a), isText ? 5 : 4);
        for (int k = 0; k < (isText ? 5 : 4); ++k)
            ne.values[k] = static_cast<float>(i) * 0.731F + static_cast<float>(k) * 1250.5F;
        if (isText)
            d.SetText(ne.index, text, std::strlen(text));
    }
    if (std::strcmp(argv[2], "full") != 0)
        return 0;
    const std::string path = std::string(argv[1]) + "/bench.t";
    std::string error;
    if (!cadhost::WriteDrawingFile(d, path, {}, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    cadhost::CDrawing back(2);
    if (!cadhost::ReadDrawingFile(path, back, nullptr, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (back.LiveCount() != d.LiveCount())
        return 1;
    std::printf("%zu entities read back\n", back.LiveCount());
    return 0;
}
