#include "sitewalk.h"

#include "walk.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qmxc::walk {

namespace {
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC;
// Files are handed out a few at a time: one hand-over a page would cost more in locks and
// wake-ups than reading a small page does.
constexpr std::size_t kFilesATask = 16;

struct Node {
    Node* parent = nullptr;
    std::string name; // in the parent; for a named input, the path to open
    std::string path; // as shown
    bool folder = false;
    bool named = false;
    std::atomic<bool> ready{false}; // listed or read
    int fd = -1;                    // a folder's, open while a child still needs it
    std::atomic<int> users{0};
    std::vector<Node*> children;
    std::string fault;
    std::any given;
};

std::string Joined(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path.append(name);
}

// A folder to list (count 0), or a run of a folder's files to read.
struct Task {
    Node* node;
    std::size_t first = 0, count = 0;
};

class Site {
public:
    Site(const std::vector<std::string>& extensions, const Steps& steps)
        : extensions_(extensions), steps_(steps) {}

    void Start(const std::vector<std::string>& inputs) {
        for (const std::string& input : inputs)
            Input(input);
        for (auto root = roots_.rbegin(); root != roots_.rend(); ++root)
            if (!(*root)->ready)
                tasks_.push_back({*root});
        active_ = tasks_.size();
    }

    // A worker's loop: tasks until there are none and none is still running to make more.
    void Work() {
        std::vector<char> entries(64 * 1024);
        for (;;) {
            Task task{};
            {
                std::unique_lock lock(mutex_);
                work_.wait(lock, [&] { return !tasks_.empty() || active_ == 0; });
                if (tasks_.empty())
                    return;
                task = tasks_.back();
                tasks_.pop_back();
            }
            Run(task, entries);
        }
    }

    void Write() {
        std::vector<std::pair<const std::vector<Node*>*, std::size_t>> stack{{&roots_, 0}};
        std::size_t done = 0;
        while (!stack.empty()) {
            auto& [list, next] = stack.back();
            if (next == list->size()) {
                stack.pop_back();
                continue;
            }
            Node& node = *(*list)[next++];
            Await(node, done);
            if (!node.fault.empty())
                steps_.fault(node.fault);
            if (!node.folder && node.fault.empty())
                steps_.write(node.path, node.given);
            // Done with: what a node held goes back for the nodes still to come.
            node.given.reset();
            std::string().swap(node.name);
            std::string().swap(node.path);
            if (node.folder) {
                if (!node.children.empty())
                    stack.emplace_back(&node.children, 0);
                continue;
            }
            // Every so many files, how far the walk is (the clock is not asked for each).
            if (++done % 256 == 0)
                Tell(done);
        }
        steps_.progress(done, found_);
    }

private:
    Node& Make() { return nodes_.emplace_back(); }

    // A named input: a folder to walk, or a file in a folder of its own, opened by the path
    // named (a link named is followed: the user named it).
    void Input(const std::string& input) {
        struct stat st {};
        Node& root = Make();
        root.folder = true;
        root.named = true;
        root.name = root.path = input;
        roots_.push_back(&root);
        if (::stat(input.c_str(), &st) != 0) {
            root.fault = ReadFault(input, std::strerror(errno));
            root.ready = true;
            return;
        }
        if (S_ISDIR(st.st_mode))
            return;
        std::string target = input;
        if (char* real = ::realpath(input.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
        // The folder holds this one file: a mend writes the file a link leads to, and the
        // link stays a link.
        const std::size_t slash = target.rfind('/');
        root.name = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
        Node& file = Make();
        file.parent = &root;
        file.name = slash == std::string::npos ? target : target.substr(slash + 1);
        file.path = input;
        file.named = true;
        root.named = false; // stands for the file: opened, never listed
        root.children.push_back(&file);
        ++found_;
    }

    void Release(Node* folder) {
        if (folder && folder->users.fetch_sub(1) == 1)
            ::close(folder->fd);
    }

    // Marks the node done; the writer waiting for it is woken at the end of the task.
    static void Ready(Node& node) { node.ready.store(true); }

    // Opens and lists a folder; the tasks its entries make, the first to be taken first.
    std::vector<Task> List(Node& node, std::vector<char>& buffer) {
        const bool listed = node.named || node.parent; // not the folder of a named file
        node.fd = node.parent
                      ? ::openat(node.parent->fd, node.name.c_str(), kFolderFlags | O_NOFOLLOW)
                      : ::open(node.name.c_str(), kFolderFlags);
        const int error = errno;
        Release(node.parent);
        if (node.fd < 0) {
            node.fault =
                ReadFault(listed ? node.path : node.children.front()->path, std::strerror(error));
            node.children.clear();
            Ready(node);
            return {};
        }
        if (listed)
            node.children = Entries(node, buffer);
        node.users = static_cast<int>(node.children.size());
        if (node.children.empty())
            ::close(node.fd);
        std::vector<Task> tasks;
        for (std::size_t i = 0; i < node.children.size();) {
            if (node.children[i]->folder) {
                tasks.push_back({node.children[i++]});
                continue;
            }
            Task run{&node, i, 0};
            while (i < node.children.size() && !node.children[i]->folder && run.count < kFilesATask)
                ++i, ++run.count;
            tasks.push_back(run);
        }
        Ready(node);
        return tasks;
    }

    // The folder's files and folders to walk, in name order.
    std::vector<Node*> Entries(Node& node, std::vector<char>& buffer) {
        struct Entry {
            std::string name;
            bool folder;
        };
        std::vector<Entry> entries;
        for (;;) {
            const ssize_t got = ::getdents64(node.fd, buffer.data(), buffer.size());
            if (got < 0)
                node.fault = ReadFault(node.path, std::strerror(errno));
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                    continue;
                unsigned char type = entry->d_type;
                if (type == DT_UNKNOWN) {
                    // Some file systems leave the type to a stat of the entry itself, never its
                    // target.
                    struct stat st {};
                    if (::fstatat(node.fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                        continue;
                    type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
                }
                // Hidden folders hold version control, caches and editors' files, never pages.
                if (type == DT_DIR && name[0] != '.')
                    entries.push_back({name, true});
                else if (type == DT_REG && HasExtension(name, extensions_))
                    entries.push_back({name, false});
            }
        }
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.name < b.name; });
        std::vector<Node*> children;
        children.reserve(entries.size());
        std::lock_guard lock(mutex_);
        for (Entry& entry : entries) {
            Node& child = Make();
            child.parent = &node;
            child.folder = entry.folder;
            child.path = Joined(node.path, entry.name);
            child.name = std::move(entry.name);
            found_ += entry.folder ? 0 : 1;
            children.push_back(&child);
        }
        return children;
    }

    void Read(Node& node) {
        node.given = steps_.read(Visit{node.parent->fd, node.name, node.path, node.named});
        Release(node.parent);
        Ready(node);
    }

    // Lists or reads what the task names, and hands on the tasks that makes.
    void Run(const Task& task, std::vector<char>& entries) {
        std::vector<Task> more;
        if (task.count == 0)
            more = List(*task.node, entries);
        else
            for (std::size_t i = task.first; i < task.first + task.count; ++i)
                Read(*task.node->children[i]);
        std::lock_guard lock(mutex_);
        tasks_.insert(tasks_.end(), more.rbegin(), more.rend());
        active_ += more.size();
        if (--active_ == 0 || !more.empty())
            work_.notify_all();
        // The writer is woken once a task, not once a file: a wake-up costs more than a
        // small page.
        if (const Node* awaited = awaited_.load(); awaited && awaited->ready.load())
            done_.notify_one();
    }

    // How far the walk is, at most every tenth of a second.
    void Tell(std::size_t done) {
        if (const auto now = std::chrono::steady_clock::now(); now - told_ >= kTenth) {
            told_ = now;
            steps_.progress(done, found_.load());
        }
    }

    // Until the node is done, the writer takes tasks itself rather than sleep: on one core it
    // is the only thread, and no page waits for a switch between threads. It tells how far the
    // walk is meanwhile.
    void Await(Node& node, std::size_t done) {
        while (!node.ready.load()) {
            Task task{};
            {
                std::unique_lock lock(mutex_);
                if (tasks_.empty()) {
                    // Others are at the tasks still to finish: wait for theirs.
                    awaited_.store(&node);
                    const bool ready =
                        done_.wait_for(lock, kTenth, [&] { return node.ready.load(); });
                    awaited_.store(nullptr);
                    if (ready)
                        return;
                } else {
                    task = tasks_.back();
                    tasks_.pop_back();
                }
            }
            if (task.node)
                Run(task, entries_);
            Tell(done);
        }
    }

    const std::vector<std::string>& extensions_;
    const Steps& steps_;
    std::deque<Node> nodes_; // grown under mutex_ once workers run
    std::vector<Node*> roots_;
    std::vector<Task> tasks_; // taken from the back
    std::size_t active_ = 0;  // handed out and not yet finished
    std::atomic<std::size_t> found_{0};
    static constexpr std::chrono::milliseconds kTenth{100};
    std::chrono::steady_clock::time_point told_{}; // the writer's last word on how far it is
    std::vector<char> entries_ = std::vector<char>(64 * 1024); // the writer's, for its listings
    std::atomic<Node*> awaited_{nullptr};                      // set by the writer under mutex_
    std::mutex mutex_;
    std::condition_variable work_, done_;
};
} // namespace

unsigned Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

void WalkSite(const std::vector<std::string>& inputs, const std::vector<std::string>& extensions,
              unsigned threads, const Steps& steps) {
    Site site(extensions, steps);
    site.Start(inputs);
    // The calling thread writes, and lists and reads as well while it waits: one thread less.
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < threads; ++i)
        workers.emplace_back([&site] { site.Work(); });
    site.Write();
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace qmxc::walk
