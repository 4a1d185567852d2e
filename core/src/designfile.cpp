#include "quillmere/core.h"

#include <vector>

namespace quillmere {

namespace {
constexpr std::size_t kFieldWidth = 6;
constexpr std::string_view kMarker = "qmx";
constexpr std::string_view kPerPartWord = "none";
constexpr std::string_view kBaseWord = "base";

// Splits UTF-8 text into characters, each reduced to the one byte the file keeps for it: ASCII
// stays as it is; anything else, and a byte that is not valid UTF-8, becomes "?". Control
// characters become "?" as well, so a design file never holds a line break.
std::vector<char> FileCharacters(std::string_view text) {
    std::vector<char> chars;
    chars.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        bool valid = i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid)
            length = 1;
        const bool plain = length == 1 && lead >= 0x20 && lead < 0x7F;
        chars.push_back(plain ? static_cast<char>(lead) : '?');
        i += length;
    }
    return chars;
}

// The last six characters of a text. A shorter text is right-aligned behind blanks: the reader
// skips this field, so only its width matters to the format, and blanks keep what the user
// typed readable in the file without passing for a colour.
std::string TextField(std::string_view text) {
    const std::vector<char> chars = FileCharacters(text);
    std::string field(kFieldWidth, ' ');
    const std::size_t take = std::min(chars.size(), kFieldWidth);
    std::copy(chars.end() - static_cast<std::ptrdiff_t>(take), chars.end(),
              field.end() - static_cast<std::ptrdiff_t>(take));
    return field;
}

// The writer keeps every colour field six digits wide even for a value with stray top bits,
// so the reader's fixed offsets always hold.
std::string ColorField(ColorValue value) {
    return ColorToHex(value & 0xFFFFFF);
}

// Hands out fixed-width fields of the content in order and never reads past its end.
class FieldReader {
public:
    explicit FieldReader(std::string_view content) : content_(content) {}
    std::optional<std::string_view> Take(std::size_t width) {
        if (content_.size() - pos_ < width)
            return std::nullopt;
        std::string_view field = content_.substr(pos_, width);
        pos_ += width;
        return field;
    }
    std::string_view Rest() const { return content_.substr(pos_); }

private:
    std::string_view content_;
    std::size_t pos_ = 0;
};
} // namespace

std::string WriteDesignFile(const ScrollbarDesign& design) {
    std::string out;
    out.append(kMarker);
    if (design.BaseMode()) {
        out.append(kBaseWord);
        out.append(TextField(design.BaseText()));
        out.append(ColorField(design.BaseColor()));
        return out.append(StyleTrailer(design.Style()));
    }
    out.append(kPerPartWord);
    for (ScrollbarPart part : kAllParts) {
        out.append(TextField(design.PartText(part)));
        out.append(ColorField(design.PartColor(part)));
    }
    return out.append(StyleTrailer(design.Style()));
}

DesignReadResult ReadDesignFile(std::string_view content, ScrollbarDesign& design) {
    DesignReadResult result;
    if (content.empty())
        return result; // Empty
    FieldReader reader(content);
    const auto marker = reader.Take(kMarker.size());
    if (!marker || *marker != kMarker) {
        result.status = DesignReadStatus::NotDesignFile;
        return result;
    }
    result.status = DesignReadStatus::EndedEarly;
    const auto mode = reader.Take(4);
    if (!mode)
        return result;
    const bool baseMode = *mode == kBaseWord;
    design.SetBaseMode(baseMode);
    result.modeSet = true;

    // Reads one text field (dropped) and one colour field; false ends the read.
    auto readColor = [&](auto apply) {
        if (!reader.Take(kFieldWidth))
            return false;
        const auto field = reader.Take(kFieldWidth);
        if (!field)
            return false;
        const auto value = HexToColor(*field);
        if (!value) {
            result.status = DesignReadStatus::BadColorField;
            return false;
        }
        apply(*value);
        ++result.colorsApplied;
        return true;
    };

    if (baseMode) {
        if (!readColor([&](ColorValue v) { design.SetBaseColor(v); }))
            return result;
    } else {
        for (ScrollbarPart part : kAllParts)
            if (!readColor([&](ColorValue v) { design.SetPartColor(part, v); }))
                return result;
    }
    // The style follows the fields, where readers of the classic format have stopped reading.
    design.SetStyle(ReadStyleTrailer(reader.Rest()));
    result.status = DesignReadStatus::Complete;
    return result;
}

} // namespace quillmere
