#include "many.h"

#include "oldpages.h"
#include "qmxc.h"
#include "sitewalk.h"
#include "walk.h"

#include "quillmere/core.h"
#include "quillmere/oldrules.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

namespace qmxc::many {

using namespace quillmere;

namespace {
enum class Outcome { Read, Skipped, Unreadable };

struct Page {
    Outcome outcome = Outcome::Unreadable;
    std::string text;  // what goes to standard output
    std::string fault; // why it could not be read
    std::size_t rules = 0;
    std::size_t leftOut = 0; // rules with colours the reader left out
    std::uint64_t device = 0, inode = 0;
    bool linked = false; // the file has other names
};

Page ReadPage(const walk::Visit& file, bool json) {
    // Each worker reads into a buffer of its own, kept from page to page.
    thread_local walk::Page read;
    Page page;
    if (!walk::ReadPage(file.folder, file.name, file.path, read, page.fault))
        return page;
    page.device = read.stamp.device;
    page.inode = read.stamp.inode;
    page.linked = read.names > 1;
    // Most pages of a site hold no scrollbar property and no NUL byte: one pass tells, and they
    // are text without rules.
    if (!MayHoldScrollbarRules(read.bytes)) {
        page.outcome = Outcome::Read;
        if (json)
            page.text = oldpages::JsonLine(file.path, {}, {});
        return page;
    }
    // A file met in a walk that holds no text is an image or an archive with a page's name; a
    // file named on its own is read as asked.
    if (!file.named && !walk::LooksLikeText(read.bytes)) {
        page.outcome = Outcome::Skipped;
        return page;
    }
    std::vector<std::string> leftOut;
    const std::vector<ScrollbarRule> rules = ReadScrollbarRules(read.bytes, file.path, &leftOut);
    page.outcome = Outcome::Read;
    page.rules = rules.size();
    page.leftOut = leftOut.size();
    if (json)
        page.text = oldpages::JsonLine(file.path, rules, leftOut);
    else if (!rules.empty() || !leftOut.empty())
        page.text = oldpages::ListWithFile(file.path, rules, leftOut);
    return page;
}

} // namespace

int Run(const Request& request, std::FILE* out, std::FILE* err) {
    walk::Progress progress(err);
    std::size_t read = 0, coloured = 0, rules = 0, skipped = 0, leftOut = 0;
    walk::Output output(out);
    std::vector<std::string> faults;
    // A page named twice (a folder and a file in it, or two links to it) is listed once. One
    // folder walked meets a file twice only by its other names: only those are looked up, as
    // a lookup for every page would cost more than the rest of a small page's bookkeeping.
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    const bool several = request.inputs.size() > 1;

    walk::Steps steps;
    steps.read = [&](const walk::Visit& file) -> std::any { return ReadPage(file, request.json); };
    steps.write = [&](const std::string&, std::any& given) {
        Page& page = std::any_cast<Page&>(given);
        if (page.outcome == Outcome::Unreadable) {
            faults.push_back(std::move(page.fault));
            return;
        }
        if ((several || page.linked) && !seen.emplace(page.device, page.inode).second)
            return;
        if (page.outcome == Outcome::Skipped) {
            ++skipped;
            return;
        }
        ++read;
        rules += page.rules;
        leftOut += page.leftOut;
        coloured += page.rules || page.leftOut ? 1 : 0;
        output.Write(page.text);
    };
    steps.fault = [&](const std::string& fault) { faults.push_back(fault); };
    steps.progress = [&](std::size_t done, std::size_t found) { progress.Show(done, found); };
    walk::WalkSite(request.inputs, request.extensions, request.threads, steps);
    progress.Clear();
    if (!output.Finish(err, faults))
        return CannotWrite;
    std::string summary = walk::Plural(read, "file", "files").append(" read, ");
    summary.append(walk::Plural(coloured, "file", "files")).append(" with scrollbar colours, ");
    summary.append(walk::Plural(rules, "rule", "rules"));
    if (leftOut)
        summary.append(" (").append(walk::Plural(leftOut, "rule", "rules")).append(" left out)");
    if (skipped)
        summary.append(", ")
            .append(walk::Plural(skipped, "file", "files"))
            .append(" not text, skipped");
    if (!faults.empty())
        summary.append(", ")
            .append(walk::Plural(faults.size(), "file or folder", "files or folders"))
            .append(" could not be read");
    std::fprintf(err, "qmxc: %s\n", summary.c_str());
    if (!faults.empty())
        return Unreadable;
    return rules || leftOut ? Done : NoColors;
}

} // namespace qmxc::many
