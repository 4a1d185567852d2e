/*
 * Tells what kind of file a name is from its extension, matched without regard to case against one
 * table. Only the part after the last "/" counts. An extension marked as wrapping (a template or
 * server page) first looks at the extension before it, and a sheet or preprocessed sheet found
 * there wins. The same table, in its own order, also gives the comma list and the pattern list of
 * the extensions that can be read.
 */
#include "quillmere/filekinds.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quillmere {

namespace {
struct Entry {
    std::string_view extension;
    FileKindByName kind;
    bool wraps = false; // a template or server page, which may make a sheet
};

using K = FileKindByName;
// Table order is the order of both lists; "inc" is listed as readable but classed Unknown. The
// search is linear and takes the first match.
constexpr std::array kTable = {
    Entry{"css", K::Sheet},         Entry{"scss", K::Preprocessed},  Entry{"sass", K::Preprocessed},
    Entry{"less", K::Preprocessed}, Entry{"htm", K::Page},           Entry{"html", K::Page},
    Entry{"shtm", K::Page},         Entry{"shtml", K::Page},         Entry{"xhtml", K::Page},
    Entry{"xht", K::Page},          Entry{"hta", K::Page},           Entry{"php", K::Page, true},
    Entry{"php3", K::Page, true},   Entry{"php4", K::Page, true},    Entry{"php5", K::Page, true},
    Entry{"phtml", K::Page, true},  Entry{"inc", K::Unknown},        Entry{"jsp", K::Page, true},
    Entry{"jspf", K::Page},         Entry{"asp", K::Page, true},     Entry{"aspx", K::Page, true},
    Entry{"ascx", K::Page},         Entry{"master", K::Page},        Entry{"cfm", K::Page, true},
    Entry{"tpl", K::Page, true},    Entry{"tmpl", K::Page, true},    Entry{"tt", K::Page, true},
    Entry{"twig", K::Page, true},   Entry{"erb", K::Page, true},     Entry{"ejs", K::Page, true},
    Entry{"hbs", K::Page, true},    Entry{"handlebars", K::Page, true},
    Entry{"mustache", K::Page, true}, Entry{"njk", K::Page, true},   Entry{"liquid", K::Page, true},
    Entry{"j2", K::Page, true},     Entry{"jinja", K::Page, true},   Entry{"vue", K::Component},
    Entry{"svelte", K::Component},  Entry{"astro", K::Component},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Empty when there is no dot or the only dot leads the name: ".css" gives "", "a.b.css" gives
// "css", and "name." gives "".
std::string_view ExtensionOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot + 1);
}

const Entry* Find(std::string_view extension) {
    const auto at = std::find_if(kTable.begin(), kTable.end(),
                                 [&](const Entry& e) { return e.extension == extension; });
    return at == kTable.end() ? nullptr : &*at;
}
} // namespace

// A name given as "Site/Theme.CSS.PHP" becomes "theme.css.php"; php wraps, so the inner extension
// "css" makes it Sheet, while "index.html.php" stays Page.
FileKindByName KindOfFileName(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::string name =
        Lower(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
    const Entry* entry = Find(ExtensionOf(name));
    if (!entry)
        return K::Unknown;
    if (entry->wraps) {
        // Cuts the matched extension and its dot: 13 minus 3 minus 1 leaves "theme.css".
        const std::string_view inner = ExtensionOf(
            std::string_view(name).substr(0, name.size() - entry->extension.size() - 1));
        if (const Entry* made = Find(inner);
            made && (made->kind == K::Sheet || made->kind == K::Preprocessed))
            return made->kind;
    }
    return entry->kind;
}

// Gives "css,scss,sass,..." with no spaces.
std::string ReadableExtensions() {
    std::string out;
    for (const Entry& e : kTable)
        out.append(out.empty() ? "" : ",").append(e.extension);
    return out;
}

// Gives "*.css *.scss ..." separated by single spaces.
std::string ReadablePatterns() {
    std::string out;
    for (const Entry& e : kTable)
        out.append(out.empty() ? "*." : " *.").append(e.extension);
    return out;
}

} // namespace quillmere
