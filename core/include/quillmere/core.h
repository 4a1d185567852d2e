// The design core of Quillmere: the scrollbar design record, colour conversions, the code
// generators, the design-file format, the export contents and the preview page.
// Standard library only: nothing here may include a Qt header.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "quillmere/style.h"

struct stat;

namespace quillmere {

// A colour laid out as 0x00BBGGRR: red in the low byte.
using ColorValue = std::uint32_t;

// Six upper-case hexadecimal digits, red first, no leading "#".
using HtmlColor = std::string;

enum class ScrollbarPart : int {
    Face = 0,
    Arrow = 1,
    Highlight = 2,
    ThreeDLight = 3,
    Shadow = 4,
    DarkShadow = 5,
    Track = 6,
};

inline constexpr int kPartCount = 7;

inline constexpr std::array<ScrollbarPart, kPartCount> kAllParts = {
    ScrollbarPart::Face,        ScrollbarPart::Arrow,  ScrollbarPart::Highlight,
    ScrollbarPart::ThreeDLight, ScrollbarPart::Shadow, ScrollbarPart::DarkShadow,
    ScrollbarPart::Track,
};

constexpr int PartIndex(ScrollbarPart part) {
    return static_cast<int>(part);
}

// The word between "scrollbar-" and "-color" in the style property of a part.
std::string_view CssWord(ScrollbarPart part);
// The caption of the part's label in the designer window.
std::string_view LabelCaption(ScrollbarPart part);
// The colour a part has in a new design.
ColorValue StartingColor(ScrollbarPart part);

// modGlobal: conversions between the colour forms.
HtmlColor ColorToHtml(ColorValue value);
std::string ColorToHex(ColorValue value);
// Empty when a character is not a hexadecimal digit (or the text is empty or too long to be
// a colour).
std::optional<ColorValue> HexToColor(std::string_view text);
// Six hexadecimal digits red first, as HtmlColor writes them (either case); empty for any other
// text.
std::optional<ColorValue> HtmlToColor(std::string_view text);

class ScrollbarDesign {
public:
    // The starting design: the classic grey scrollbar, per-part mode, a white base colour.
    ScrollbarDesign();

    const std::string& PartText(ScrollbarPart part) const { return partText_[PartIndex(part)]; }
    ColorValue PartColor(ScrollbarPart part) const { return partColor_[PartIndex(part)]; }
    bool BaseMode() const { return baseMode_; }
    const std::string& BaseText() const { return baseText_; }
    ColorValue BaseColor() const { return baseColor_; }
    // How the modern style sheet draws the colours; the classic code does not use it.
    const ModernStyle& Style() const { return style_; }

    void SetPartColor(ScrollbarPart part, ColorValue value);
    void SetPartText(ScrollbarPart part, std::string text);
    void SetBaseColor(ColorValue value);
    void SetBaseText(std::string text);
    void SetBaseMode(bool on);
    void SetPart(ScrollbarPart part, ColorValue value, std::string text);
    void SetBase(ColorValue value, std::string text);
    void SetStyle(const ModernStyle& style) { style_ = style; }

    bool operator==(const ScrollbarDesign&) const = default;

private:
    std::array<std::string, kPartCount> partText_;
    std::array<ColorValue, kPartCount> partColor_{};
    bool baseMode_ = false;
    std::string baseText_;
    ColorValue baseColor_ = 0;
    ModernStyle style_;
};

namespace modModified {
// True when the design has been edited since the window loaded, since New, or since a design
// file was last loaded or saved.
extern bool DesignChanged;
} // namespace modModified

// The maker's web address: written into generated code and opened by the web-site command.
inline constexpr std::string_view kMakerAddress = "https://www.quillmere.example/";

// Lines are joined with CR LF; the last line has no line end.
std::string GenerateCSSCode(const ScrollbarDesign& design);
std::string GenerateHTMLCode(const ScrollbarDesign& design);

// ---- Design files (.qmx) ----

inline constexpr std::size_t kPerPartFileSize = 91;
inline constexpr std::size_t kBaseFileSize = 19;
// How much of a file a design-file reader takes: the fields and the style's trailer, with room
// to spare for keys a later version adds.
inline constexpr std::size_t kDesignFileReadLimit = 4096;

// The file content for a design: 91 bytes per-part, 19 bytes in base mode, followed by the
// style's trailer when the style is not the default one.
std::string WriteDesignFile(const ScrollbarDesign& design);

enum class DesignReadStatus {
    Complete,      // the whole design was applied
    Empty,         // no content at all: nothing applied, nothing to tell the user
    NotDesignFile, // the first three characters are not "qmx"
    EndedEarly,    // the content ended before every field was read
    BadColorField, // a colour field holds a character that is not a hexadecimal digit
};

struct DesignReadResult {
    DesignReadStatus status = DesignReadStatus::Empty;
    bool modeSet = false;  // SetBaseMode was applied
    int colorsApplied = 0; // colour fields applied before the read ended

    // True when the read altered the design in any way.
    bool Touched() const { return modeSet || colorsApplied > 0; }
};

// Applies a design file to the design field by field, as the Load command does: the mode is
// switched as soon as the mode word has been read, and each colour as soon as its field has
// been read, so a faulty file leaves the fields before the fault applied. A complete read also
// sets the style: from the trailer after the fields, or the default style when there is none.
DesignReadResult ReadDesignFile(std::string_view content, ScrollbarDesign& design);

// ---- Export ----

enum class ExportType : int {
    StyleSheet = 0,
    HtmlPage = 1,
    ModernStyleSheet = 2,
    ModernVariablesSheet = 3, // the modern sheet on CSS custom properties
};
inline constexpr int kExportTypeCount = 4;

std::string_view ExportTypeEntry(ExportType type); // "Cascading Style Sheet (*.css)"
std::string_view ExportPattern(ExportType type);   // "*.css"
std::string_view ExportExtension(ExportType type); // ".css"
// The path Export writes to: the chosen name with the type's extension always appended.
std::string ExportPath(std::string_view chosenName, ExportType type);
// The minimal HTML page around the generated style block.
std::string GenerateHtmlPage(const ScrollbarDesign& design);
std::string ExportContent(const ScrollbarDesign& design, ExportType type);

// ---- Preview page ----

std::string GeneratePreviewPage(const ScrollbarDesign& design);
// programDirectory + "/Preview/qmx_preview.htm"
std::string PreviewPagePath(std::string_view programDirectory);

// ---- Files ----

// The outcome of a file operation: empty error means success.
struct FileResult {
    std::string error;
    bool replaced = false; // a replacement failed only after it was in place (its folder sync)
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

bool FileExists(const std::string& path);

// A file name as messages show it: in double quotes, each control character as "?", so that a
// message stays one line and writes nothing but text to a terminal.
std::string QuotedName(std::string_view name);

enum class FileKind { Missing, Regular, Directory, Other };
// What the path names, following links; Other is a pipe, a device or a socket.
FileKind KindOfFile(const std::string& path);

// Writes the content to a new file beside the path, syncs it, gives it the old file's mode and
// owner, renames it into place and syncs the folder, so a failed or interrupted write never
// destroys or half-writes a file that was there before. A link is followed and stays a link;
// a link that leads nowhere, a read-only file, a folder or a device is refused. The temporary
// is ".NAME.qmx-save-XXXXXX" (NAME cut to fit the folder's name limit); ones that a killed
// process left behind are removed by the next successful save of the same file.
FileResult WriteFileReplacing(const std::string& path, std::string_view content);

// What says that a file is still as it was read: a replacement never overwrites a change saved
// meanwhile. Times in nanoseconds.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified = 0, changed = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of an open file; false when it cannot be taken.
bool StampOfFile(int fd, FileStamp& stamp);
// The stamp of what a stat call gave.
FileStamp StampOf(const struct ::stat& st);

// WriteFileReplacing for the file `name` in the open folder `folder`, never following a link
// (a link in its place is refused), the temporary made and renamed in that same folder. An
// existing file keeps its mode, owner, group and extended attributes (its ACL and security
// label among them), or is left as it is and the reason given: an owner or an attribute that
// cannot be set on the replacement, more than one name (hard links, which a replacement would
// split), or, with `readAs`, a file that is no longer the one read (checked once more right
// before the rename). `shown` is the path the messages name.
FileResult ReplaceFileAt(int folder, const std::string& name, std::string_view content,
                         const std::string& shown, const FileStamp* readAs = nullptr);
// Takes the content in pieces, in order; false once one could not be written.
using ContentSink = std::function<bool(std::string_view piece)>;
// Makes the content through the sink, never holding it whole; false gives the replacement up
// and leaves the file as it was.
using ContentMaker = std::function<bool(const ContentSink& write)>;
FileResult ReplaceFileAt(int folder, const std::string& name, const ContentMaker& make,
                         const std::string& shown, const FileStamp* readAs = nullptr);
// Reads at most maxBytes from the start of a regular file; anything else is refused unopened.
FileResult ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::string& content);

// The system calls the writer makes where a disk can fail it. Tests put failing ones in place
// to see each failure reported; the program never changes them.
struct FileCalls {
    std::function<long(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int folder, const char* from, const char* to)> rename; // within a folder
};
// The calls in use; assigning RealFileCalls() to it puts the system's own back.
FileCalls RealFileCalls();
FileCalls& CurrentFileCalls();

FileResult WritePreviewPage(const ScrollbarDesign& design, std::string_view programDirectory);

} // namespace quillmere
