#include "fix.h"

#include "diff.h"
#include "oldpages.h"
#include "qmxc.h"
#include "walk.h"

#include "quillmere/mend.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace qmxc::fix {

using namespace quillmere;

namespace {
constexpr std::size_t kTextProbe = 8192;

struct Seen {
    bool ok = false;
    struct stat st {};
};

Seen Look(const std::string& path) {
    Seen seen;
    seen.ok = ::stat(path.c_str(), &seen.st) == 0;
    return seen;
}

// Whether the file is still the one that was read: a page someone saved meanwhile is not
// overwritten with a mend of its older text.
bool Unchanged(const Seen& before, const Seen& now) {
    return before.ok && now.ok && before.st.st_ino == now.st.st_ino &&
           before.st.st_size == now.st.st_size &&
           before.st.st_mtim.tv_sec == now.st.st_mtim.tv_sec &&
           before.st.st_mtim.tv_nsec == now.st.st_mtim.tv_nsec;
}

} // namespace

int Run(const Request& request, std::FILE* out, std::FILE* err) {
    walk::Progress progress(err);
    walk::Found found = walk::Collect(request.inputs, request.extensions);
    std::vector<std::string> faults = found.unreadable;
    std::size_t read = 0, coloured = 0, changed = 0, current = 0, rules = 0;
    bool outputFailed = false;
    for (std::size_t done = 0; done < found.files.size(); ++done) {
        const std::string& path = found.files[done];
        progress.Show(done, found.files.size());
        const Seen before = Look(path);
        std::string content;
        if (std::string fault = oldpages::ReadWhole(path, content); !fault.empty()) {
            faults.push_back(std::move(fault));
            continue;
        }
        if (!walk::LooksLikeText(std::string_view(content).substr(0, kTextProbe)))
            continue;
        ++read;
        const PageMend mend = MendOldPage(content, request.style, path);
        rules += mend.rules;
        coloured += mend.rules ? 1 : 0;
        switch (mend.status) {
        case MendStatus::NoColors:
            continue;
        case MendStatus::UpToDate:
            ++current;
            continue;
        case MendStatus::CannotEncode:
            faults.push_back("Cannot mend " + QuotedName(path) + ": " + mend.reason +
                             "; left as it was");
            continue;
        case MendStatus::Changed:
            break;
        }
        if (request.dryRun) {
            const std::string diff = UnifiedDiff(mend.before, mend.after, path, path);
            outputFailed =
                outputFailed || std::fwrite(diff.data(), 1, diff.size(), out) != diff.size();
            ++changed;
            continue;
        }
        if (!Unchanged(before, Look(path))) {
            faults.push_back("Cannot mend " + QuotedName(path) +
                             ": it changed while it was read; left as it was");
            continue;
        }
        if (const FileResult written = WriteFileReplacing(path, mend.bytes); !written) {
            faults.push_back(written.error);
            continue;
        }
        ++changed;
    }
    progress.Clear();
    if (std::fflush(out) != 0 || outputFailed) {
        std::fprintf(err, "qmxc: cannot write to standard output: %s\n", std::strerror(errno));
        return CannotWrite;
    }
    for (const std::string& fault : faults)
        std::fprintf(err, "qmxc: %s\n", fault.c_str());
    std::string summary = walk::Plural(read, "file", "files").append(" read, ");
    summary.append(walk::Plural(coloured, "file", "files")).append(" with scrollbar colours (");
    summary.append(walk::Plural(rules, "rule", "rules")).append("), ");
    summary.append(walk::Plural(changed, "file", "files"))
        .append(request.dryRun ? " to mend" : " mended");
    if (current)
        summary.append(", ")
            .append(walk::Plural(current, "file", "files"))
            .append(" already mended");
    if (!faults.empty())
        summary.append(", ")
            .append(walk::Plural(faults.size(), "file or folder", "files or folders"))
            .append(" could not be read or mended");
    std::fprintf(err, "qmxc: %s\n", summary.c_str());
    if (!faults.empty())
        return Unreadable;
    return rules ? Done : NoColors;
}

} // namespace qmxc::fix
