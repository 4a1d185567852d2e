#include "many.h"

#include "oldpages.h"
#include "qmxc.h"
#include "sitewalk.h"
#include "walk.h"

#include "quillmere/core.h"
#include "quillmere/oldrules.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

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
};

Page ReadPage(const walk::Visit& file, bool json) {
    // Each worker reads into a buffer of its own, kept from page to page.
    thread_local walk::Page read;
    Page page;
    if (!walk::ReadPage(file.folder, file.name, file.path, read, page.fault))
        return page;
    page.device = read.stamp.device;
    page.inode = read.stamp.inode;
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

// The files met so far, by device and inode, in one open table: a node allocated for each page,
// as a tree or a list of buckets keeps it, would cost more than the rest of a small page's
// bookkeeping.
class FilesMet {
public:
    // False when the file was met before.
    bool Add(std::uint64_t device, std::uint64_t inode) {
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        Slot& slot = Find(slots_, device, inode);
        if (slot.used)
            return false;
        slot = {device, inode, true};
        ++count_;
        return true;
    }

private:
    struct Slot {
        std::uint64_t device = 0, inode = 0;
        bool used = false;
    };

    static Slot& Find(std::vector<Slot>& slots, std::uint64_t device, std::uint64_t inode) {
        std::uint64_t h = (inode ^ (device * 0x9E3779B97F4A7C15u)) * 0xBF58476D1CE4E5B9u;
        h ^= h >> 31;
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask)
            if (!slots[i].used || (slots[i].device == device && slots[i].inode == inode))
                return slots[i];
    }

    void Grow() {
        std::vector<Slot> larger(std::max<std::size_t>(1024, slots_.size() * 2));
        for (const Slot& slot : slots_)
            if (slot.used)
                Find(larger, slot.device, slot.inode) = slot;
        slots_.swap(larger);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace

int Run(const Request& request, std::FILE* out, std::FILE* err) {
    walk::Progress progress(err);
    std::size_t read = 0, coloured = 0, rules = 0, skipped = 0, leftOut = 0;
    walk::Output output(out);
    std::vector<std::string> faults;
    // A page named twice (a folder and a file in it, or two links to it) is listed once.
    FilesMet seen;

    walk::Steps steps;
    steps.read = [&](const walk::Visit& file) -> std::any { return ReadPage(file, request.json); };
    steps.write = [&](const std::string&, std::any& given) {
        Page& page = std::any_cast<Page&>(given);
        if (page.outcome == Outcome::Unreadable) {
            faults.push_back(std::move(page.fault));
            return;
        }
        if (!seen.Add(page.device, page.inode))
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
