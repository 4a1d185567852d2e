// The files qmxc reads when it is given several inputs or a folder: each named file as it is,
// and below each named folder every file whose extension is a style sheet, page or template
// type. Hidden folders (.git, .svn, .cache...) are passed over and links are never followed, so a
// walk ends and stays inside the tree it was given.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qmxc::walk {

// The extensions read below a folder, without dots, separated by commas. The reader of old
// pages takes each as the sheet or page its name says (.inc aside, which may be either).
inline constexpr const char* kDefaultExtensions =
    "css,scss,sass,less,htm,html,shtml,xhtml,xht,hta,php,php3,php4,php5,phtml,inc,jsp,jspf,asp,"
    "aspx,ascx,master,cfm,tpl,tmpl,tt,twig,html.twig,erb,ejs,hbs,handlebars,mustache,njk,liquid,"
    "vue,svelte,astro";

// The extensions of a comma-separated list, each in lower case, without a leading dot; empty
// when the list names none.
std::vector<std::string> ParseExtensions(std::string_view list);

// Whether the file name ends with one of the extensions (compared without regard to case).
bool HasExtension(std::string_view name, const std::vector<std::string>& extensions);

struct Found {
    std::vector<std::string> files;      // in the order given, each folder's in name order
    std::vector<std::string> unreadable; // "PATH: why" for each folder or input that cannot be read
};

// The files to read for the inputs. A named file is taken whatever its name; a named folder is
// walked. A link named as an input is followed (the user named it); a link met below a folder
// is not.
Found Collect(const std::vector<std::string>& inputs, const std::vector<std::string>& extensions);

// Whether bytes read from the start of a file look like text: no NUL byte, unless the text
// starts with a UTF-16 byte-order mark.
bool LooksLikeText(std::string_view start);

// How far a walk over many files is, for a walk that takes a while: on `err` when it is a
// terminal, once the walk has taken a second, at most ten times a second; wiped by Clear.
class Progress {
public:
    explicit Progress(std::FILE* err);
    void Show(std::size_t done, std::size_t total);
    void Clear();

private:
    std::FILE* err_;
    bool terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point started_, last_;
};

// "1 file", "2 files": a count for the summaries.
std::string Plural(std::size_t n, const char* one, const char* more);

} // namespace qmxc::walk
