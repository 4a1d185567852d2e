// Reading speed of old pages: a 10 MB page of many rules and much other markup, read by the
// reader of scrollbar rules, with and without scrollbar colours, beside a plain scan of the
// same bytes for "{" with memchr (the floor: no reader can touch every byte faster). With
// --write-page FILE BYTES it writes such a page instead, for timing qmxc from the command line,
// and with --write-tree FOLDER BYTES a whole site of such pages, a few of them with colours.
#include "quillmere/oldrules.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

namespace {
// A page as old sites made them: a head with a style block of many rules (a few setting
// scrollbar colours, in upper case, with comments and templates), then table after table of
// markup with attributes, some with style attributes.
// Without colours, the same page holds no scrollbar property at all, as most pages of a site.
std::string MakePage(std::size_t bytes, bool colours = true) {
    std::string page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
                       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                       "charset=iso-8859-1\">\n<title>Forum</title>\n";
    unsigned n = 0;
    while (page.size() < bytes) {
        page += "<style type=\"text/css\">\n<!--\n";
        for (int r = 0; r < 40; ++r, ++n) {
            page += ".row" + std::to_string(n) +
                    " td, A:hover { font-family: Verdana, Arial, sans-serif; font-size: 11px; "
                    "color: #006699; background-image: url(images/cellpic" +
                    std::to_string(n % 7) + ".gif); }\n";
            if (colours && r % 8 == 0)
                page += "BODY.s" + std::to_string(n) +
                        " {\n\tSCROLLBAR-FACE-COLOR: #DEE3E7; /* face */\n"
                        "\tSCROLLBAR-HIGHLIGHT-COLOR: #FFFFFF; SCROLLBAR-SHADOW-COLOR: #DEE3E7;\n"
                        "\tSCROLLBAR-3DLIGHT-COLOR: {T_TR_COLOR3}; SCROLLBAR-ARROW-COLOR: navy;\n"
                        "\tscrollbar-track-color: rgb(239, 239, 239)\n}\n";
        }
        page += "-->\n</style>\n";
        for (int t = 0; t < 30; ++t) {
            page += "<table width=\"100%\" cellpadding=\"4\" cellspacing=\"1\" border=\"0\" "
                    "class=\"forumline\">\n<tr><td class=\"row1\" align=\"center\" "
                    "valign=\"middle\" height=\"50\"><span class=\"gen\"><a href=\"viewforum."
                    "php?f=" +
                    std::to_string(t) +
                    "&amp;sid=4f2a\" class=\"forumlink\">General discussion</a></span><br />"
                    "<span class=\"gensmall\">Talk about anything at all here, within "
                    "reason.</span></td>\n";
            if (colours && t % 10 == 0)
                page += "<td style=\"scrollbar-base-color: #336699; width: 40px\">&nbsp;</td>";
            page += "</tr></table>\n";
        }
    }
    return page + "</body></html>\n";
}

const std::string& Page() {
    static const std::string page = MakePage(10u << 20);
    return page;
}

const std::string& PageWithoutColours() {
    static const std::string page = MakePage(10u << 20, false);
    return page;
}

void BM_ReadScrollbarRules(benchmark::State& state) {
    const std::string& page = state.range(0) ? Page() : PageWithoutColours();
    std::size_t rules = 0;
    for (auto _ : state) {
        const auto found = quillmere::ReadScrollbarRules(page);
        rules = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
    state.counters["rules"] = static_cast<double>(rules);
    state.counters["page_bytes"] = static_cast<double>(page.size());
}

void BM_MemchrFloor(benchmark::State& state) {
    const std::string& page = Page();
    for (auto _ : state) {
        std::size_t braces = 0;
        const char* p = page.data();
        const char* end = p + page.size();
        while ((p = static_cast<const char*>(std::memchr(p, '{', end - p)))) {
            ++braces;
            ++p;
        }
        benchmark::DoNotOptimize(braces);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
    state.counters["page_bytes"] = static_cast<double>(page.size());
}

// Argument 1: the page with colours; 0: the same markup without any.
BENCHMARK(BM_ReadScrollbarRules)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemchrFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
// A site as old ones grew: folders of pages, templates and style sheets from 2 to 60 KB (or
// from `smallest` to `largest` bytes), one page in thirty with scrollbar colours, and images
// between them, to about `bytes` in all.
int WriteTree(const std::filesystem::path& root, std::size_t bytes, std::size_t smallest = 2000,
              std::size_t largest = 60000) {
    namespace fs = std::filesystem;
    std::mt19937 random(20261213);
    const char* kinds[] = {".html", ".php", ".tpl", ".css", ".htm", ".jsp"};
    std::size_t written = 0;
    for (unsigned n = 0; written < bytes; ++n) {
        const fs::path folder = root / ("section" + std::to_string(n / 400)) /
                                ("part" + std::to_string(n / 40 % 10));
        fs::create_directories(folder);
        std::ofstream out;
        if (n % 50 == 49) {
            std::string image(static_cast<std::size_t>(2000 + random() % 30000), '\0');
            for (char& c : image)
                c = static_cast<char>(random());
            out.open(folder / ("picture" + std::to_string(n) + ".gif"), std::ios::binary);
            out << "GIF89a" << image;
            written += image.size() + 6;
        } else {
            const auto size =
                static_cast<std::size_t>(smallest + random() % (largest - smallest));
            // A page shorter than one style block of the generator is its start: the colours,
            // where it has them, come first.
            std::string page = MakePage(size, n % 30 == 7);
            if (largest < 8000)
                page.resize(size);
            out.open(folder / ("page" + std::to_string(n) + kinds[n % 6]), std::ios::binary);
            out << page;
            written += page.size();
        }
        if (!out)
            return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write-tree")
        return WriteTree(argv[2], std::stoul(argv[3]));
    if (argc == 6 && std::string(argv[1]) == "--write-tree")
        return WriteTree(argv[2], std::stoul(argv[3]), std::stoul(argv[4]), std::stoul(argv[5]));
    if (argc == 4 && std::string(argv[1]) == "--write-page") {
        std::ofstream out(argv[2], std::ios::binary);
        out << MakePage(std::stoul(argv[3]));
        return out ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
