// What a file's name says it is: one table for the reader of old pages, qmxc's walk of a site
// and the designer's Import filter, so that none of them takes a file the others pass over.
#pragma once

#include <string>
#include <string_view>

namespace quillmere {

enum class FileKindByName {
    Unknown,      // the name says nothing: the text decides
    Sheet,        // a style sheet (.css)
    Preprocessed, // a sheet written for SCSS or Less, which take "//" comments
    Page,         // a page, server page or template
    Component,    // a single-file component (.vue, .svelte, .astro)
};

// The kind a file name gives, by its extension in any case. A template's or server page's
// extension stands after the type it makes: "skin.css.erb" and "style.css.php" are sheets.
FileKindByName KindOfFileName(std::string_view fileName);

// Every extension the reader knows a kind for (and .inc, which may be either), without dots,
// separated by commas: what a walk over a site reads by default.
std::string ReadableExtensions();

// The same as the patterns of a file dialog's filter: "*.css *.scss ...".
std::string ReadablePatterns();

} // namespace quillmere
