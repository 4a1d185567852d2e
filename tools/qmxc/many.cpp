#include "many.h"

#include "oldpages.h"
#include "qmxc.h"
#include "walk.h"

#include "quillmere/core.h"
#include "quillmere/oldrules.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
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
};

Page ReadPage(const std::string& path, bool json) {
    Page page;
    std::string content;
    if (std::string fault = oldpages::ReadWhole(path, content); !fault.empty()) {
        page.outcome = Outcome::Unreadable;
        page.fault = std::move(fault);
        return page;
    }
    if (!walk::LooksLikeText(std::string_view(content).substr(0, kTextProbe))) {
        page.outcome = Outcome::Skipped;
        return page;
    }
    const std::vector<ScrollbarRule> rules = ReadScrollbarRules(content, path);
    page.outcome = Outcome::Read;
    page.rules = rules.size();
    if (json)
        page.text = oldpages::JsonLine(path, rules);
    else if (!rules.empty())
        page.text = oldpages::ListWithFile(path, rules);
    return page;
}

// The pages, read by as many threads as there are cores; each is handed to write in file order
// as soon as it and every page before it are read.
class Reader {
public:
    Reader(const std::vector<std::string>& files, bool json) : files_(files), json_(json) {
        pages_.resize(files.size());
    }

    template <typename Write, typename Progress> void Run(Write write, Progress progress) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < std::min<std::size_t>(cores, files_.size()); ++i)
            workers.emplace_back([this] { Work(); });
        std::size_t written = 0;
        while (written < files_.size()) {
            std::unique_lock lock(mutex_);
            ready_.wait_for(lock, std::chrono::milliseconds(100),
                            [&] { return pages_[written].outcome != Outcome::Pending; });
            while (written < files_.size() && pages_[written].outcome != Outcome::Pending) {
                Page page = std::move(pages_[written]);
                pages_[written].outcome = page.outcome; // keeps the slot marked as read
                lock.unlock();
                write(files_[written], page);
                lock.lock();
                ++written;
            }
            lock.unlock();
            progress(written, files_.size());
        }
        for (std::thread& worker : workers)
            worker.join();
    }

private:
    void Work() {
        for (std::size_t i; (i = next_.fetch_add(1)) < files_.size();) {
            Page page = ReadPage(files_[i], json_);
            {
                const std::lock_guard lock(mutex_);
                pages_[i] = std::move(page);
            }
            ready_.notify_one();
        }
    }

    const std::vector<std::string>& files_;
    const bool json_;
    std::vector<Page> pages_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable ready_;
};

} // namespace

int Run(const Request& request, std::FILE* out, std::FILE* err) {
    walk::Progress progress(err);
    walk::Found found = walk::Collect(request.inputs, request.extensions);
    std::size_t read = 0, coloured = 0, rules = 0, skipped = 0;
    bool outputFailed = false;
    std::vector<std::string> faults = found.unreadable;

    Reader reader(found.files, request.json);
    reader.Run(
        [&](const std::string& path, const Page& page) {
            if (page.outcome == Outcome::Unreadable) {
                faults.push_back(std::string(path).append(": ").append(page.fault));
                return;
            }
            if (page.outcome == Outcome::Skipped) {
                ++skipped;
                return;
            }
            ++read;
            rules += page.rules;
            coloured += page.rules ? 1 : 0;
            if (!page.text.empty() && !outputFailed)
                outputFailed =
                    std::fwrite(page.text.data(), 1, page.text.size(), out) != page.text.size();
        },
        [&](std::size_t done, std::size_t total) { progress.Show(done, total); });
    progress.Clear();
    if (std::fflush(out) != 0 || outputFailed) {
        std::fputs("qmxc: cannot write to standard output\n", err);
        return CannotWrite;
    }
    for (const std::string& fault : faults)
        std::fprintf(err, "qmxc: cannot read %s\n", fault.c_str());
    std::string summary = walk::Plural(read, "file", "files").append(" read, ");
    summary.append(walk::Plural(coloured, "file", "files")).append(" with scrollbar colours, ");
    summary.append(walk::Plural(rules, "rule", "rules"));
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
    return rules ? Done : NoColors;
}

} // namespace qmxc::many
