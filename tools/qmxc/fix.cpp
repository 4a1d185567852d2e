#include "fix.h"

#include "diff.h"
#include "qmxc.h"
#include "sitewalk.h"
#include "walk.h"

#include "quillmere/mend.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

namespace qmxc::fix {

using namespace quillmere;

namespace {
std::string Mending(const std::string& path, const std::string& why) {
    return "cannot mend " + QuotedName(path) + ": " + why + "; left as it was";
}

// The file layer's message ("Cannot write ...") as one of qmxc's faults.
std::string Lowered(std::string message) {
    if (!message.empty())
        message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
    return message;
}

struct Counts {
    std::size_t read = 0, coloured = 0, changed = 0, current = 0, rules = 0, skipped = 0;
    std::size_t leftOut = 0;
};

std::string Summary(const Counts& n, std::size_t faults, bool dryRun) {
    std::string summary = walk::Plural(n.read, "file", "files").append(" read, ");
    summary.append(walk::Plural(n.coloured, "file", "files")).append(" with scrollbar colours (");
    summary.append(walk::Plural(n.rules, "rule", "rules"));
    if (n.leftOut)
        summary.append(", ").append(walk::Plural(n.leftOut, "rule", "rules")).append(" left out");
    summary.append("), ");
    summary.append(walk::Plural(n.changed, "file", "files"))
        .append(dryRun ? " to mend" : " mended");
    if (n.current)
        summary.append(", ")
            .append(walk::Plural(n.current, "file", "files"))
            .append(" already mended");
    if (n.skipped)
        summary.append(", ")
            .append(walk::Plural(n.skipped, "file", "files"))
            .append(" not text, skipped");
    if (faults)
        summary.append(", ")
            .append(walk::Plural(faults, "file or folder", "files or folders"))
            .append(" could not be read or mended");
    return summary;
}
} // namespace

namespace {
// What one file came to, for the counts and the output in walk order.
struct Outcome {
    bool read = false, skipped = false, changed = false, current = false;
    std::size_t rules = 0, leftOut = 0;
    std::string diff;
    std::vector<std::string> notes, faults;
};

// Reads, mends and (unless it is a dry run) replaces one file, in the folder the walk opened.
Outcome Mend(const walk::Visit& file, const Request& request, walk::Page& page,
             std::set<std::pair<std::uint64_t, std::uint64_t>>& seen) {
    Outcome o;
    std::string fault;
    if (!walk::ReadPage(file.folder, file.name, file.path, page, fault)) {
        o.faults.push_back(std::move(fault));
        return o;
    }
    // A page named twice (a folder and a file in it, or two links to it) is mended once.
    if (!seen.emplace(page.stamp.device, page.stamp.inode).second)
        return o;
    // A file met in a walk that holds no text is an image or an archive with a page's name; a
    // file named on its own is read as asked.
    if (!file.named && !walk::LooksLikeText(page.bytes)) {
        o.skipped = true;
        return o;
    }
    o.read = true;
    // A change to write is made twice, the second time straight into the replacement: the
    // mended page of a long file is never held whole beside it.
    const PageMend mend = MendOldPage(page.bytes, request.style, file.path,
                                      request.dryRun ? MendForm::Edits : MendForm::Check);
    o.rules = mend.rules;
    o.leftOut = mend.leftOut.size();
    for (const std::string& why : mend.leftOut)
        o.notes.push_back(QuotedName(file.path) + ": " + why + ", so it is not mended");
    switch (mend.status) {
    case MendStatus::NoColors:
        return o;
    case MendStatus::UpToDate:
        o.current = true;
        return o;
    case MendStatus::CannotEncode:
    case MendStatus::Edited:
        o.faults.push_back(Mending(file.path, mend.reason));
        return o;
    case MendStatus::Changed:
        break;
    }
    if (request.dryRun) {
        o.diff = UnifiedDiff(page.bytes, mend.edits, file.path);
        o.changed = true;
        return o;
    }
    PageMend made;
    const FileResult written = ReplaceFileAt(
        file.folder, file.name,
        [&](const ContentSink& write) {
            made = MendOldPageTo(page.bytes, request.style, file.path, write);
            return made.status == MendStatus::Changed;
        },
        file.path, &page.stamp);
    if (!written && made.status == MendStatus::CannotEncode)
        o.faults.push_back(Mending(file.path, made.reason));
    else if (!written)
        o.faults.push_back(Lowered(written.error) + (written.replaced ? "" : "; left as it was"));
    else
        o.changed = true;
    // The mended page is a new file under the old name: a later name of it must find it seen.
    if (struct stat st{}; written.ok() || written.replaced) {
        seen.erase({page.stamp.device, page.stamp.inode});
        if (::fstatat(file.folder, file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            seen.emplace(st.st_dev, st.st_ino);
    }
    return o;
}
} // namespace

int Run(const Request& request, std::FILE* out, std::FILE* err) {
    walk::Progress progress(err);
    std::vector<std::string> faults, notes;
    Counts n;
    walk::Output output(out);
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    walk::Page page;
    walk::Steps steps;
    // One worker: files are mended one at a time, in walk order, so that of two names of one
    // file the first is always the one mended.
    steps.read = [&](const walk::Visit& file) -> std::any {
        return Mend(file, request, page, seen);
    };
    steps.write = [&](const std::string&, std::any& given) {
        Outcome& o = std::any_cast<Outcome&>(given);
        n.read += o.read;
        n.skipped += o.skipped;
        n.changed += o.changed;
        n.current += o.current;
        n.rules += o.rules;
        n.leftOut += o.leftOut;
        n.coloured += o.rules || o.leftOut ? 1 : 0;
        notes.insert(notes.end(), o.notes.begin(), o.notes.end());
        faults.insert(faults.end(), o.faults.begin(), o.faults.end());
        output.Write(o.diff);
    };
    steps.fault = [&](const std::string& fault) { faults.push_back(fault); };
    steps.progress = [&](std::size_t done, std::size_t found) { progress.Show(done, found); };
    walk::WalkSite(request.inputs, request.extensions, 1, steps);
    progress.Clear();
    notes.insert(notes.end(), faults.begin(), faults.end());
    if (!output.Finish(err, notes))
        return CannotWrite;
    std::fprintf(err, "qmxc: %s\n", Summary(n, faults.size(), request.dryRun).c_str());
    if (!faults.empty())
        return Unreadable;
    return n.rules || n.leftOut ? Done : NoColors;
}

} // namespace qmxc::fix
