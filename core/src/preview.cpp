/*
 * Builds the preview page as text and writes it beside the program. The design's own HTML code
 * goes inside the head, after the title, and a fixed body of notes and an image follows it.
 * WritePreviewPage joins the path from PreviewPagePath with the page from GeneratePreviewPage.
 */
#include "lines.h"
#include "quillmere/core.h"

namespace quillmere {

std::string GeneratePreviewPage(const ScrollbarDesign& design) {
    detail::LineWriter out;
    out.Lines({"<html>", "", "<head>", " <title>", "  Quillmere Preview", " </title>"});
    out.Block(GenerateHTMLCode(design));
    out.Lines({
        "</head>",
        "",
        "<body>",
        " <p>",
        "  <b>",
        "   <font face=\"arial\" color=\"000080\" size=\"3\">",
        "    Check it, this is your new scrollbar<br>",
        "   </font>",
        "  </B>",
        "  <font face=\"arial\" size=\"1\" color=\"FF0000\">",
        "   Note: This preview can only be viewed<br>",
        "   with Internet Explorer 5.5 or later",
        "  </font>",
        " </p>",
        " <p>",
        "  <img border=\"0\" src=\"handanim.gif\" width=\"202\" height=\"48\">",
        " </P>",
    });
    // One space and then eighteen "<br>" tags, all written as a single line that pads the body
    // below the image.
    std::string breaks = " ";
    for (int i = 0; i < 18; ++i)
        breaks += "<br>";
    out.Line(breaks);
    out.Lines({"</body>", "", "</html>"});
    return out.Take();
}

std::string PreviewPagePath(std::string_view programDirectory) {
    return std::string(programDirectory).append("/Preview/qmx_preview.htm");
}

FileResult WritePreviewPage(const ScrollbarDesign& design, std::string_view programDirectory) {
    return WriteFileReplacing(PreviewPagePath(programDirectory), GeneratePreviewPage(design));
}

} // namespace quillmere
