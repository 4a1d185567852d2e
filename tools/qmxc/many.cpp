#include "many.h"

#include "oldpages.h"
#include "qmxc.h"
#include "walk.h"

#include "quillmere/core.h"
#include "quillmere/oldrules.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace qmxc::many {

using namespace quillmere;

namespace {
constexpr std::size_t kTextProbe = 8192;

enum class Outcome { Pending, Read, Skipped, Unreadable };

struct Page {
    Outcome outcome = Outcome::Pending;
    std::string text;  // what goes to standard output
    std::string fault; // why it could not be read
    std::size_t rules = 0;
    std::size_t leftOut = 0; // rules with colours the reader left out
    std::uint64_t device = 0, inode = 0;
};

Page ReadPage(walk::Opener& opener, const walk::Found::File& file, walk::Page& read, bool json) {
    Page page;
    page.outcome = Outcome::Unreadable;
    const int folder = opener.Open(file.folder);
    if (folder < 0) {
        page.fault = walk::ReadFault(file.path, std::strerror(errno));
        return page;
    }
    if (!walk::ReadPage(folder, file.name, file.path, read, page.fault))
        return page;
    page.device = read.stamp.device;
    page.inode = read.stamp.inode;
    // A file met in a walk that holds no text is an image or an archive with a page's name; a
    // file named on its own is read as asked.
    if (!file.named && !walk::LooksLikeText(std::string_view(read.bytes).substr(0, kTextProbe))) {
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

// The pages, read by as many threads as there are cores; each is handed to write in file order
// as soon as it and every page before it are read.
class Reader {
public:
    Reader(const walk::Found& found, bool json) : found_(found), json_(json) {
        pages_.resize(found.files.size());
    }

    template <typename Write, typename Progress> void Run(Write write, Progress progress) {
        const std::size_t total = found_.files.size();
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < std::min<std::size_t>(cores, total); ++i)
            workers.emplace_back([this] { Work(); });
        std::size_t written = 0;
        while (written < total) {
            std::unique_lock lock(mutex_);
            ready_.wait_for(lock, std::chrono::milliseconds(100),
                            [&] { return pages_[written].outcome != Outcome::Pending; });
            while (written < total && pages_[written].outcome != Outcome::Pending) {
                Page page = std::move(pages_[written]);
                pages_[written].outcome = page.outcome; // keeps the slot marked as read
                lock.unlock();
                write(found_.files[written], page);
                lock.lock();
                ++written;
            }
            lock.unlock();
            progress(written, total);
        }
        for (std::thread& worker : workers)
            worker.join();
    }

private:
    void Work() {
        walk::Opener opener(found_);
        walk::Page read;
        for (std::size_t i; (i = next_.fetch_add(1)) < found_.files.size();) {
            Page page = ReadPage(opener, found_.files[i], read, json_);
            {
                const std::lock_guard lock(mutex_);
                pages_[i] = std::move(page);
            }
            ready_.notify_one();
        }
    }

    const walk::Found& found_;
    const bool json_;
    std::vector<Page> pages_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable ready_;
};

} // namespace

int Run(const Request& request, std::FILE* out, std::FILE* err) {
    walk::Progress progress(err);
    const walk::Found found = walk::Collect(request.inputs, request.extensions);
    std::size_t read = 0, coloured = 0, rules = 0, skipped = 0, leftOut = 0;
    bool outputFailed = false;
    int outputError = 0;
    std::vector<std::string> faults = found.unreadable;
    // A page named twice (a folder and a file in it, or two links to it) is listed once.
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;

    Reader reader(found, request.json);
    reader.Run(
        [&](const walk::Found::File&, const Page& page) {
            if (page.outcome == Outcome::Unreadable) {
                faults.push_back(page.fault);
                return;
            }
            if (!seen.emplace(page.device, page.inode).second)
                return;
            if (page.outcome == Outcome::Skipped) {
                ++skipped;
                return;
            }
            ++read;
            rules += page.rules;
            leftOut += page.leftOut;
            coloured += page.rules || page.leftOut ? 1 : 0;
            if (!page.text.empty() && !outputFailed &&
                std::fwrite(page.text.data(), 1, page.text.size(), out) != page.text.size()) {
                outputFailed = true;
                outputError = errno;
            }
        },
        [&](std::size_t done, std::size_t total) { progress.Show(done, total); });
    progress.Clear();
    if (std::fflush(out) != 0 && !outputFailed) {
        outputFailed = true;
        outputError = errno;
    }
    // Every fault is told, whatever became of the output.
    for (const std::string& fault : faults)
        std::fprintf(err, "qmxc: %s\n", fault.c_str());
    if (outputFailed) {
        std::fprintf(err, "qmxc: cannot write to standard output: %s\n",
                     std::strerror(outputError));
        return CannotWrite;
    }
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
