// Any bytes, any length: the reader must end cleanly and leave a design whose colours are
// still colours of a design.
#include "quillmere/core.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace quillmere;
    ScrollbarDesign design;
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const DesignReadResult result = ReadDesignFile(content, design);
    if (result.colorsApplied < 0 || result.colorsApplied > kPartCount)
        std::abort();
    for (ScrollbarPart part : kAllParts)
        if (design.PartColor(part) > 0xFFFFFF || design.PartText(part).size() != 6)
            std::abort();
    if (design.BaseColor() > 0xFFFFFF)
        std::abort();
    // What was read must survive a write and a second read unchanged.
    ScrollbarDesign again;
    const std::string written = WriteDesignFile(design);
    if (ReadDesignFile(written, again).status != DesignReadStatus::Complete)
        std::abort();
    if (WriteDesignFile(again) != written)
        std::abort();
    return 0;
}
