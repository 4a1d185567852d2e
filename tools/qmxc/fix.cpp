#include "fix.h"

#include "diff.h"
#include "qmxc.h"
#include "walk.h"

#include "quillmere/mend.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

namespace qmxc::fix {

using namespace quillmere;

namespace {
constexpr std::size_t kTextProbe = 8192;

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
    summary.append(walk::Plural(n.changed, "file", "files")).append(dryRun ? " to mend" : " mended");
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

int Run(const Request& request, std::FILE* out, std::FILE* err) {
    walk::Progress progress(err);
    const walk::Found found = walk::Collect(request.inputs, request.extensions);
    walk::Opener opener(found);
    std::vector<std::string> faults = found.unreadable;
    std::vector<std::string> notes; // what was read but cannot be mended: no fault of the run
    Counts n;
    bool outputFailed = false;
    int outputError = 0;
    // A page named twice (a folder and a file in it, or two links to it) is mended once.
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    walk::Page page;
    for (std::size_t done = 0; done < found.files.size(); ++done) {
        const walk::Found::File& file = found.files[done];
        progress.Show(done, found.files.size());
        const int folder = opener.Open(file.folder);
        std::string fault;
        if (folder < 0) {
            faults.push_back(walk::ReadFault(file.path, std::strerror(errno)));
            continue;
        }
        if (!walk::ReadPage(folder, file.name, file.path, page, fault)) {
            faults.push_back(std::move(fault));
            continue;
        }
        if (!seen.emplace(page.stamp.device, page.stamp.inode).second)
            continue;
        // A file met in a walk that holds no text is an image or an archive with a page's name;
        // a file named on its own is read as asked.
        if (!file.named && !walk::LooksLikeText(std::string_view(page.bytes).substr(0, kTextProbe))) {
            ++n.skipped;
            continue;
        }
        ++n.read;
        const PageMend mend = MendOldPage(page.bytes, request.style, file.path);
        n.rules += mend.rules;
        n.leftOut += mend.leftOut.size();
        n.coloured += mend.rules || !mend.leftOut.empty() ? 1 : 0;
        for (const std::string& why : mend.leftOut)
            notes.push_back(QuotedName(file.path) + ": " + why + ", so it is not mended");
        switch (mend.status) {
        case MendStatus::NoColors:
            continue;
        case MendStatus::UpToDate:
            ++n.current;
            continue;
        case MendStatus::CannotEncode:
        case MendStatus::Edited:
            faults.push_back(Mending(file.path, mend.reason));
            continue;
        case MendStatus::Changed:
            break;
        }
        if (request.dryRun) {
            const std::string diff = UnifiedDiff(page.bytes, mend.edits, file.path);
            if (!outputFailed && std::fwrite(diff.data(), 1, diff.size(), out) != diff.size()) {
                outputFailed = true;
                outputError = errno;
            }
            ++n.changed;
            continue;
        }
        const FileResult written =
            ReplaceFileAt(folder, file.name, mend.bytes, file.path, &page.stamp);
        if (!written) {
            faults.push_back(Lowered(written.error) + (written.replaced ? "" : "; left as it was"));
            continue;
        }
        ++n.changed;
    }
    progress.Clear();
    if (std::fflush(out) != 0 && !outputFailed) {
        outputFailed = true;
        outputError = errno;
    }
    for (const std::string& note : notes)
        std::fprintf(err, "qmxc: %s\n", note.c_str());
    // Every fault is told, whatever became of the output.
    for (const std::string& fault : faults)
        std::fprintf(err, "qmxc: %s\n", fault.c_str());
    if (outputFailed) {
        std::fprintf(err, "qmxc: cannot write to standard output: %s\n",
                     std::strerror(outputError));
        return CannotWrite;
    }
    std::fprintf(err, "qmxc: %s\n", Summary(n, faults.size(), request.dryRun).c_str());
    if (!faults.empty())
        return Unreadable;
    return n.rules || n.leftOut ? Done : NoColors;
}

} // namespace qmxc::fix
