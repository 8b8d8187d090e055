// The DXF writer's text buffer and the shared pieces of the DXF export: the document's handles,
// the text styles by kind, and module text as DXF text.
#pragma once

#include "cadhost/export.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

// dxflib's ASCII writer flushes its file after every value; this one collects the text in
// memory (in one of several buffers, so that blocks and entities can be written in one pass).
// The file dxflib's base class opens is /dev/null. Every entity dxflib writes gets the owner
// handle (330) of the block it is written into; vertices and their end that of their polyline.
class CBufferedWriter final : public DL_WriterA {
public:
    CBufferedWriter() : DL_WriterA("/dev/null", DL_VERSION_2000) {}

    void Into(std::string& out) { out_ = &out; }
    // The block record that owns the entities written from now on.
    void SetOwner(unsigned long owner) { owner_ = owner; }
    unsigned long NextHandle() const { return m_handle; }
    // A handle for a record written by hand.
    unsigned long Allocate() const { return m_handle++; }

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;
    void Handle(int gc, unsigned long h) const;

private:
    void Code(int gc) const;
    void Value(int gc, std::string_view value) const;

    std::string* out_ = nullptr;
    unsigned long owner_ = 0;
    mutable std::string type_;             // the entity being written
    mutable unsigned long lastHandle_ = 0; // its handle
    mutable unsigned long polyline_ = 0;   // the handle of the open polyline
};

// The handles the tables, blocks and objects hold, allocated before anything is written so
// that records can name each other.
struct DxfHandles {
    unsigned long modelRecord = 0, paperRecord = 0;
    unsigned long modelLayout = 0, paperLayout = 0;
    unsigned long rootDictionary = 0, groupDictionary = 0, layoutDictionary = 0;
    unsigned long blockRecordTable = 0;
    unsigned long textStyles[kTextKindCount] = {};
};

// What the tables say about the drawing.
struct DxfDocument {
    const CDrawing* drawing = nullptr;
    const RenderStyle* style = nullptr;
    Extents extents;
    std::vector<int> lineTypes;        // line types with a pattern, besides CONTINUOUS
    std::vector<TextStyle> textStyles; // by TextKind
    DxfHandles handles;
    std::map<int, std::string> layerNames; // by layer number (DxfLayerNames)
};

// Allocates the handles of DxfHandles.
void AllocateDxfHandles(CBufferedWriter& w, DxfHandles& h);
// HEADER (its $HANDSEED is patched when every handle is given).
void WriteDxfHeader(CBufferedWriter& w, const DxfDocument& doc);
// TABLES up to the open BLOCK_RECORD table with the model and paper space records; the caller
// adds the records of its blocks (WriteDxfBlockRecord) and ends the section (EndDxfTables).
void WriteDxfTables(CBufferedWriter& w, const DxfDocument& doc, int blockRecords);
unsigned long WriteDxfBlockRecord(CBufferedWriter& w, const DxfDocument& doc,
                                  const std::string& name, unsigned long layout = 0);
void EndDxfTables(CBufferedWriter& w);
// The BLOCK and ENDBLK records of a block.
void WriteDxfBlockBegin(CBufferedWriter& w, const std::string& name, int flags,
                        unsigned long record, bool paperSpace = false);
void WriteDxfBlockEnd(CBufferedWriter& w, unsigned long record, bool paperSpace = false);
// OBJECTS: the root dictionary, groups, and the layouts of model and paper space.
void WriteDxfObjects(CBufferedWriter& w, const DxfDocument& doc);

// Module text in DXF: GBK bytes as they are (the file declares ANSI_936); grade codes as
// %%130..%%133 (see gbktext.h); a byte that is no character as "?".
std::string DxfText(std::string_view gbk);
// The DXF name of each layer of the drawing, by number. DXF readers drop a name's trailing
// blanks and take names without regard to case, so a trailing blank is written as "_" and a
// name that would still match an earlier one gets "$2", "$3", ...: two layers stay two.
std::map<int, std::string> DxfLayerNames(const CDrawing& drawing);
// The kind of a text: bar notation when it holds a grade code, Chinese when it holds a
// double-byte character or is a Chinese text entity, else Western.
TextKind TextKindOf(std::string_view gbk, bool chineseEntity);
// The DXF line weight (1/100 mm) nearest a pen width.
int DxfLineWeight(int width);

} // namespace cadhost
