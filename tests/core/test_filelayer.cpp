#include "FileBytes.h"
#include "FileCallsGuard.h"
#include "Unprivileged.h"
#include "quillmere/core.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

extern char** environ;

using namespace quillmere;
namespace fs = std::filesystem;

namespace {
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

class FileLayer : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("quillmere-files-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }
    fs::path dir_;
    // A test may put its own system calls under the file layer; the real ones come back after it.
    FileCallsGuard fileCalls_;
};
} // namespace

TEST_F(FileLayer, WritesExactBytesAndReplacesAnOldFile) {
    const std::string path = Path("design.qmx");
    ASSERT_TRUE(WriteFileReplacing(path, std::string("a\0b\r\n", 5)));
    EXPECT_EQ(Slurp(path), std::string("a\0b\r\n", 5));
    ASSERT_TRUE(WriteFileReplacing(path, "second"));
    EXPECT_EQ(Slurp(path), "second");
    EXPECT_EQ(EntryCount(), 1u); // no temporary file left beside it
    EXPECT_TRUE(FileExists(path));
}

TEST_F(FileLayer, AFailedWriteLeavesTheOldFileAndReportsWhy) {
    const std::string path = Path("keep.qmx");
    ASSERT_TRUE(WriteFileReplacing(path, "old content"));
    if (::geteuid() != 0) {
        // Without write access to the folder no new file can be made beside the old one.
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
        const FileResult r = WriteFileReplacing(path, "new");
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find("keep.qmx"), std::string::npos);
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(Slurp(path), "old content");
    }
    // A directory in the way, and a folder that does not exist, fail the same way.
    fs::create_directory(Path("adir"));
    EXPECT_FALSE(WriteFileReplacing(Path("adir"), "x"));
    EXPECT_TRUE(fs::is_directory(Path("adir")));
    EXPECT_FALSE(WriteFileReplacing(Path("missing/file.htm"), "x"));
    EXPECT_FALSE(fs::exists(Path("missing")));
}

// The pipe and the device are made here: a fault must never replace one of the machine's own.
TEST_F(FileLayer, ReplacesTheFileALinkPointsToAndNeverAPipeOrADevice) {
    const std::string target = Path("real.qmx");
    ASSERT_TRUE(WriteFileReplacing(target, "old"));
    fs::create_symlink(target, Path("link.qmx"));
    ASSERT_TRUE(WriteFileReplacing(Path("link.qmx"), "new"));
    EXPECT_TRUE(fs::is_symlink(Path("link.qmx")));
    EXPECT_EQ(Slurp(target), "new");

    const std::string fifo = Path("pipe.qmx"), device = Path("null.qmx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // A reader on the pipe, so that only the kind of file can refuse the write.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::vector<std::string> others{fifo};
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) // only as root
        others.push_back(device);
    for (const std::string& path : others) {
        SCOPED_TRACE(path);
        fs::create_symlink(path, path + ".link");
        for (const std::string& name : {path, path + ".link"})
            EXPECT_EQ(WriteFileReplacing(name, "x").error,
                      "Cannot write \"" + name + "\": it is not a regular file");
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path)));
    }
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));
    if (others.size() > 1) {
        EXPECT_TRUE(fs::is_character_file(device));
    }
}

TEST_F(FileLayer, ReadsAtMostThePrefix) {
    const std::string path = Path("big.qmx");
    ASSERT_TRUE(WriteFileReplacing(path, std::string(10000, 'z')));
    std::string content;
    ASSERT_TRUE(ReadFilePrefix(path, 91, content));
    EXPECT_EQ(content, std::string(91, 'z'));
    ASSERT_TRUE(WriteFileReplacing(path, ""));
    ASSERT_TRUE(ReadFilePrefix(path, 91, content));
    EXPECT_EQ(content, "");

    EXPECT_FALSE(ReadFilePrefix(Path("none.qmx"), 91, content));
    EXPECT_FALSE(FileExists(Path("none.qmx"))); // reading never creates
    EXPECT_FALSE(ReadFilePrefix(dir_.string(), 91, content));
}

TEST_F(FileLayer, PreviewPageGoesIntoAnExistingPreviewFolderOnly) {
    ScrollbarDesign d;
    EXPECT_FALSE(WritePreviewPage(d, dir_.string()));
    EXPECT_FALSE(fs::exists(dir_ / "Preview"));

    fs::create_directory(dir_ / "Preview");
    ASSERT_TRUE(WritePreviewPage(d, dir_.string()));
    d.SetBaseMode(true);
    ASSERT_TRUE(WritePreviewPage(d, dir_.string()));
    EXPECT_EQ(Slurp(PreviewPagePath(dir_.string())), GeneratePreviewPage(d));
}

// The order that makes a save survive a power cut: the file's data is synced before the rename,
// and the folder that holds the new name after it.
TEST_F(FileLayer, SyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
    const std::string path = Path("design.qmx");
    ASSERT_TRUE(WriteFileReplacing(path, "old"));
    std::vector<std::string> log;
    FileCalls& calls = CurrentFileCalls();
    calls.fsync = [&log](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        log.push_back(S_ISDIR(st.st_mode) ? "fsync folder" : "fsync file");
        return ::fsync(fd);
    };
    calls.rename = [&log](int folder, const char* from, const char* to) {
        log.push_back("rename");
        return ::renameat(folder, from, folder, to);
    };
    ASSERT_TRUE(WriteFileReplacing(path, "new"));
    EXPECT_EQ(log, (std::vector<std::string>{"fsync file", "rename", "fsync folder"}));
    EXPECT_EQ(Slurp(path), "new");
}

// Network and FUSE mounts answer a folder's sync with EINVAL: the save has still succeeded.
// Any other failure of that sync is reported, with the new content already in place.
TEST_F(FileLayer, AFolderThatCannotBeSyncedStillSaves) {
    const std::string path = Path("design.qmx");
    ASSERT_TRUE(WriteFileReplacing(path, "old"));
    for (const int error : {EINVAL, EIO}) {
        SCOPED_TRACE(error);
        CurrentFileCalls().fsync = [error](int fd) {
            struct stat st {};
            ::fstat(fd, &st);
            if (!S_ISDIR(st.st_mode))
                return ::fsync(fd);
            errno = error;
            return -1;
        };
        const FileResult r = WriteFileReplacing(path, std::to_string(error));
        if (error == EINVAL)
            EXPECT_TRUE(r) << r.error;
        else
            EXPECT_EQ(r.error, "Cannot finish saving \"" + path + "\": " + std::strerror(EIO));
        EXPECT_EQ(Slurp(path), std::to_string(error));
        EXPECT_EQ(Entries(), std::vector<std::string>{"design.qmx"});
    }
}

// Each failing call is reported with its own reason; the old file stays whole and no temporary
// is left behind.
TEST_F(FileLayer, EachFailureKeepsTheOldFileAndSaysWhy) {
    const std::string path = Path("keep.qmx");
    const auto fail = [](int error) {
        return [error](auto...) {
            errno = error;
            return -1;
        };
    };
    const struct {
        const char* name;
        std::function<void(FileCalls&)> inject;
        std::string expected;
    } cases[] = {
        {"disk full", [&](FileCalls& c) { c.write = fail(ENOSPC); },
         "Cannot write \"" + path + "\": " + std::strerror(ENOSPC)},
        {"sync fails", [&](FileCalls& c) { c.fsync = fail(EIO); },
         "Cannot write \"" + path + "\": " + std::strerror(EIO)},
        {"rename fails", [&](FileCalls& c) { c.rename = fail(EXDEV); },
         "Cannot replace \"" + path + "\": " + std::strerror(EXDEV)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentFileCalls() = RealFileCalls();
        ASSERT_TRUE(WriteFileReplacing(path, "old content"));
        c.inject(CurrentFileCalls());
        EXPECT_EQ(WriteFileReplacing(path, std::string(5000, 'n')).error, c.expected);
        EXPECT_EQ(Slurp(path), "old content");
        EXPECT_EQ(Entries(), std::vector<std::string>{"keep.qmx"});
    }
}

// A name at the system's limit leaves no room for a longer temporary name; the temporary's is
// cut to fit, on a character boundary, and still unique.
TEST_F(FileLayer, SavesOverNamesAtTheLengthLimit) {
    // Appended piece by piece: GCC 12 at -O3 takes a chain of + on temporaries for an
    // overlapping copy (a false -Wrestrict inside std::string).
    std::string accented = "c";
    for (int i = 0; i < 83; ++i)
        accented += "\xC3\xA9";              // é, two bytes each
    accented.append(84, 'd').append(".qmx"); // 255 bytes
    const std::string names[] = {std::string(242, 'a') + ".qmx", std::string(251, 'b') + ".qmx",
                                 accented};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const std::string path = Path(name.c_str());
        ASSERT_TRUE(WriteFileReplacing(path, "first"));
        const FileResult r = WriteFileReplacing(path, "second");
        EXPECT_TRUE(r) << r.error;
        EXPECT_EQ(Slurp(path), "second");
        EXPECT_EQ(Entries(), std::vector<std::string>{name});
        fs::remove(path);
    }
}

namespace {
// The modes a save keeps, in a folder of the saver's own. Root's writes leave the set-user-id
// and set-group-id bits alone and an ordinary user's clear them, so the cases run as both.
void ExpectReplacingKeepsTheMode(const fs::path& folder) {
    const std::string path = (folder / "private.qmx").string();
    ASSERT_TRUE(WriteFileReplacing(path, "old"));
    for (mode_t mode : {0600, 0640, 0755, 04755, 02750, 06755}) {
        SCOPED_TRACE(::testing::Message() << "mode 0" << std::oct << mode);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(WriteFileReplacing(path, std::string(5000, 'n')));
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(Slurp(path).size(), 5000u);
    }
    // A new file gets what a plain create gives it.
    const std::string fresh = (folder / "fresh.qmx").string();
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileReplacing(fresh, "x"));
    ::umask(mask);
    EXPECT_EQ(ModeOf(fresh), 0644u);
}
} // namespace

TEST_F(FileLayer, ReplacingKeepsTheModeAndTheOwner) {
    ExpectReplacingKeepsTheMode(dir_);

    const fs::path ordinary = dir_ / "ordinary";
    fs::create_directory(ordinary);
    if (RunningAsRoot()) {
        ASSERT_EQ(::chown(ordinary.c_str(), kNobody, kNobody), 0);
    }
    const int asOrdinaryUser = InChildAsOrdinaryUser([&] {
        ExpectReplacingKeepsTheMode(ordinary);
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(asOrdinaryUser, 0) << "as an ordinary user (the child's failures are above)";

    // Taking the owner clears the set-user-id and set-group-id bits, so the mode comes after.
    if (RunningAsRoot()) {
        const std::string path = Path("private.qmx");
        ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
        ASSERT_EQ(::chmod(path.c_str(), 06750), 0);
        ASSERT_TRUE(WriteFileReplacing(path, "again"));
        struct stat st {};
        ::stat(path.c_str(), &st);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 8765u);
        EXPECT_EQ(st.st_mode & 07777, 06750u);
    }
}

// A read-only file in a folder anyone may write: the folder would allow a rename over it, but a
// plain open for writing says no, and so does the writer. Run as an ordinary user.
TEST_F(FileLayer, AReadOnlyFileIsRefusedAsAnOpenForWritingWould) {
    const std::string path = Path("readonly.qmx");
    ASSERT_TRUE(WriteFileReplacing(path, "old"));
    ::chmod(path.c_str(), 0444);
    ::chmod(dir_.c_str(), 0777);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const FileResult r = WriteFileReplacing(path, "new");
        const bool refused = r.error == "Cannot write \"" + path + "\": " + std::strerror(EACCES);
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Slurp(path), "old");
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"readonly.qmx"});
}

TEST_F(FileLayer, TemporariesLeftByAKilledSaveGoWithTheNextSave) {
    const std::string path = Path("design.qmx");
    ASSERT_TRUE(WriteFileReplacing(path, "old"));
    for (const char* stale : {".design.qmx.qmx-save-Ab12Cd", ".design.qmx.qmx-save-zzzzzz"})
        std::ofstream(Path(stale)) << "half";
    std::ofstream(Path(".other.qmx.qmx-save-Ab12Cd")) << "another file's";
    fs::create_directory(Path(".design.qmx.qmx-save-folder"));
    // The user's own files that merely look alike: one character more or fewer is not ours.
    for (const char* own : {".design.qmx.qmx-save-Ab12Cd.bak", ".design.qmx.qmx-save-Ab12Cd7",
                            ".design.qmx.qmx-save-Ab12C"})
        std::ofstream(Path(own)) << "not a temporary";
    // The temporary of a save still writing, which holds its lock.
    const std::string running = Path(".design.qmx.qmx-save-Runnin");
    std::ofstream(running) << "being written";
    const int lock = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    // A failed save leaves them be.
    CurrentFileCalls().rename = [](int, const char*, const char*) {
        errno = EIO;
        return -1;
    };
    EXPECT_FALSE(WriteFileReplacing(path, "new"));
    EXPECT_EQ(EntryCount(), 9u);
    CurrentFileCalls() = RealFileCalls();

    ASSERT_TRUE(WriteFileReplacing(path, "new"));
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{
                  ".design.qmx.qmx-save-Ab12C", ".design.qmx.qmx-save-Ab12Cd.bak",
                  ".design.qmx.qmx-save-Ab12Cd7", ".design.qmx.qmx-save-Runnin",
                  ".design.qmx.qmx-save-folder", ".other.qmx.qmx-save-Ab12Cd", "design.qmx"}));
    ::close(lock);
    ASSERT_TRUE(WriteFileReplacing(path, "newer"));
    EXPECT_FALSE(fs::exists(running));
}

// Saves of one file at the same moment, from processes of their own (two windows, a parallel
// build running qmxc): each one's clean-up leaves the others' temporaries alone, and each draws
// names of its own. The names are not left to the retries of a taken name to hide: every child
// tells the name it renamed, and no name comes twice.
TEST_F(FileLayer, SavesOfOneFileAtTheSameMomentAllSucceed) {
    const std::string path = Path("shared.qmx");
    // Saved here first, so the children start from a generator their parent has used, as the
    // helpers of a program that has saved before do.
    ASSERT_TRUE(WriteFileReplacing(path, "first"));
    int names[2];
    ASSERT_EQ(::pipe(names), 0);
    constexpr int kSaves = 40, kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kSaves; ++i) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(gate[1]);
                char c;
                (void)::read(gate[0], &c, 1); // everyone starts when the gate closes
                CurrentFileCalls().rename = [tell = names[1]](int folder, const char* from,
                                                              const char* to) {
                    const std::string line = fs::path(from).filename().string() + "\n";
                    (void)::write(tell, line.data(), line.size()); // one write: never interleaved
                    return ::renameat(folder, from, folder, to);
                };
                const FileResult r =
                    WriteFileReplacing(path, std::string(20000, char('a' + i % 26)));
                if (!r)
                    (void)::write(2, (r.error + "\n").data(), r.error.size() + 1);
                ::_exit(r ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        int failed = 0;
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(failed, 0) << "round " << round;
        EXPECT_EQ(Slurp(path).size(), 20000u);
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"shared.qmx"});

    ::close(names[1]);
    std::string told;
    char buffer[4096];
    for (long n; (n = ::read(names[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(n));
    ::close(names[0]);
    std::vector<std::string> renamed;
    for (std::size_t at = 0, end; (end = told.find('\n', at)) != std::string::npos; at = end + 1)
        renamed.push_back(told.substr(at, end - at));
    EXPECT_EQ(renamed.size(), std::size_t{kSaves * kRounds});
    std::sort(renamed.begin(), renamed.end());
    const auto twice = std::adjacent_find(renamed.begin(), renamed.end());
    EXPECT_EQ(twice, renamed.end()) << "two saves drew the temporary name " << *twice;
}

TEST(QuotedName, ControlCharactersNeverReachTheMessage) {
    EXPECT_EQ(QuotedName("plain name.qmx"), "\"plain name.qmx\"");
    EXPECT_EQ(QuotedName("a\nb\x1B[31m\x7F\t.qmx"), "\"a?b?[31m??.qmx\"");
    EXPECT_EQ(QuotedName("\xC2\x9B"
                         "2J \xC3\xA9t\xC3\xA9"),
              "\"?2J \xC3\xA9t\xC3\xA9\"");
    const std::string name = "/no/such\nfolder/\x1B]0;x\x07.qmx";
    const FileResult r = WriteFileReplacing(name, "x");
    EXPECT_EQ(r.error.find_first_of("\n\x1B\x07"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("\"/no/such?folder/?]0;x?.qmx\""), std::string::npos) << r.error;
}

TEST_F(FileLayer, ALinkThatLeadsNowhereIsNeverReplaced) {
    fs::create_symlink(Path("gone.qmx"), Path("dangling.qmx"));
    fs::create_symlink(Path("loop-b.qmx"), Path("loop-a.qmx"));
    fs::create_symlink(Path("loop-a.qmx"), Path("loop-b.qmx"));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"dangling.qmx", "it is a link to a file that does not exist"},
        {"loop-a.qmx", "it is a link that leads round in a loop of links"},
    };
    for (const auto& c : cases) {
        const FileResult r = WriteFileReplacing(Path(c.name), "x");
        EXPECT_EQ(r.error, "Cannot write \"" + Path(c.name) + "\": " + c.reason);
        EXPECT_TRUE(fs::is_symlink(Path(c.name)));
    }
    EXPECT_EQ(EntryCount(), 3u);
}

// Reading a pipe would wait for a writer that never comes; a device is no design file either.
TEST_F(FileLayer, ReadingRefusesWhatIsNotARegularFileWithoutOpeningIt) {
    const std::string fifo = Path("pipe.qmx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto read = std::async(std::launch::async, [&] {
        std::string content;
        return ReadFilePrefix(fifo, 91, content);
    });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)); // let the stuck reader go
        FAIL() << "reading a pipe blocked";
    }
    EXPECT_EQ(read.get().error, "Cannot read \"" + fifo + "\": it is not a regular file");
    EXPECT_EQ(KindOfFile(fifo), FileKind::Other);

    // A device of the test's own (making one needs root, as CI has).
    const std::string zero = Path("zero.qmx");
    if (::mknod(zero.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0) {
        std::string content;
        EXPECT_EQ(ReadFilePrefix(zero, 91, content).error,
                  "Cannot read \"" + zero + "\": it is not a regular file");
        EXPECT_EQ(content, "");
        EXPECT_EQ(KindOfFile(zero), FileKind::Other);
    }
    EXPECT_EQ(KindOfFile(dir_.string()), FileKind::Directory);
    EXPECT_EQ(KindOfFile(Path("none")), FileKind::Missing);
}

namespace {
// Runs a program of the acl package (setfacl, getfacl) and gives what it printed, its errors
// included; `ok` says whether it succeeded.
std::string AclTool(std::vector<std::string> args, bool& ok) {
    int out[2];
    ok = false;
    if (::pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string printed;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    if (spawned != 0)
        return args[0] + " cannot be run (the acl package): " + std::strerror(spawned);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return printed;
}

std::string Acl(const std::string& path) {
    bool ok = false;
    const std::string acl = AclTool({"getfacl", "-n", "--omit-header", path}, ok);
    EXPECT_TRUE(ok) << acl;
    return acl;
}

void SetAcl(const std::string& option, const std::string& entries, const std::string& path) {
    bool ok = false;
    const std::string printed = AclTool({"setfacl", option, entries, path}, ok);
    EXPECT_TRUE(ok) << printed;
}

// Every extended attribute of a file, by name.
std::map<std::string, std::string> Attributes(const std::string& path) {
    std::map<std::string, std::string> attributes;
    std::string names(65536, '\0'), value(65536, '\0');
    const ssize_t size = ::listxattr(path.c_str(), names.data(), names.size());
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(&names[at])) + 1) {
        const ssize_t got = ::getxattr(path.c_str(), &names[at], value.data(), value.size());
        attributes[&names[at]] = value.substr(0, got < 0 ? 0 : static_cast<std::size_t>(got));
    }
    return attributes;
}

// A replacement in a folder of the writer's own keeps each extended attribute (a value with a
// NUL byte, an ACL, a security label where the writer may set one), and takes away the ACL that
// the folder's default ACL gives a new file, which would open the content to more users.
void ExpectReplacingKeepsAttributes(const fs::path& folder) {
    const std::string path = (folder / "page.css").string();
    ASSERT_TRUE(WriteFileReplacing(path, "old"));
    ASSERT_EQ(::setxattr(path.c_str(), "user.quillmere.origin", "site\0copy", 9, 0), 0)
        << std::strerror(errno);
    SetAcl("-m", "u:12345:r--,g:23456:rw-", path);
    if (RunningAsRoot()) {
        ASSERT_EQ(::setxattr(path.c_str(), "security.quillmere", "label", 5, 0), 0)
            << std::strerror(errno);
    }
    const auto attributes = Attributes(path);
    const std::string acl = Acl(path);
    const mode_t mode = ModeOf(path);
    EXPECT_EQ(attributes.count("system.posix_acl_access"), 1u);
    ASSERT_TRUE(WriteFileReplacing(path, "new"));
    EXPECT_EQ(Slurp(path), "new");
    EXPECT_EQ(Attributes(path), attributes);
    EXPECT_EQ(Acl(path), acl);
    EXPECT_EQ(ModeOf(path), mode);

    const fs::path inheriting = folder / "inheriting";
    fs::create_directory(inheriting);
    const std::string plain = (inheriting / "plain.css").string();
    const std::string own = (inheriting / "own.css").string();
    ASSERT_TRUE(WriteFileReplacing(plain, "old"));
    ASSERT_TRUE(WriteFileReplacing(own, "old"));
    ASSERT_EQ(::chmod(plain.c_str(), 0640), 0);
    SetAcl("-m", "u:12345:r--", own);
    const std::string ownAcl = Acl(own);
    SetAcl("-m", "d:u:12345:rwx,d:o::rw-", inheriting.string());
    ASSERT_TRUE(WriteFileReplacing(plain, "new"));
    ASSERT_TRUE(WriteFileReplacing(own, "new"));
    EXPECT_EQ(Attributes(plain).count("system.posix_acl_access"), 0u) << Acl(plain);
    EXPECT_EQ(ModeOf(plain), 0640u);
    EXPECT_EQ(Acl(own), ownAcl);
}
} // namespace

TEST_F(FileLayer, ReplacingKeepsExtendedAttributesAndTheAcl) {
    const std::string probe = Path("probe");
    ASSERT_TRUE(Spit(probe, ""));
    if (::setxattr(probe.c_str(), "user.probe", "x", 1, 0) != 0 && errno == ENOTSUP)
        GTEST_SKIP() << "the file system of " << dir_ << " keeps no user extended attributes";
    bool ok = false;
    const std::string printed = AclTool({"setfacl", "-m", "u:12345:r--", probe}, ok);
    if (!ok && printed.find(std::strerror(ENOTSUP)) != std::string::npos)
        GTEST_SKIP() << "the file system of " << dir_ << " keeps no ACLs";
    ASSERT_TRUE(ok) << printed;
    fs::remove(probe);

    ExpectReplacingKeepsAttributes(dir_);
    const fs::path ordinary = dir_ / "ordinary";
    fs::create_directory(ordinary);
    if (RunningAsRoot()) {
        ASSERT_EQ(::chown(ordinary.c_str(), kNobody, kNobody), 0);
    }
    const int asOrdinaryUser = InChildAsOrdinaryUser([&] {
        ExpectReplacingKeepsAttributes(ordinary);
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(asOrdinaryUser, 0) << "as an ordinary user (the child's failures are above)";
}

// An ordinary user may replace a world-writable page in a folder of their own, but the new file
// would be theirs: the page stays root's, or stays in a group they are not in, by staying as it
// was.
TEST_F(FileLayer, AnOwnerOrGroupThatCannotBeKeptIsRefused) {
    if (!RunningAsRoot())
        GTEST_SKIP() << "only root can give a page an owner other than the one testing";
    const fs::path home = dir_ / "home";
    fs::create_directory(home);
    ASSERT_EQ(::chown(home.c_str(), kNobody, kNobody), 0);
    const std::string path = (home / "page.css").string();
    for (const auto& [uid, gid] : {std::pair<uid_t, gid_t>{0, 0}, {kNobody, 0}}) {
        SCOPED_TRACE(std::to_string(uid) + ":" + std::to_string(gid));
        ASSERT_TRUE(WriteFileReplacing(path, "old"));
        ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        const std::string expected = "Cannot write \"" + path + "\": its owner and group (" +
                                     std::to_string(uid) + ":" + std::to_string(gid) +
                                     ") cannot be kept: " + std::strerror(EPERM);
        const int refused = InChildAsOrdinaryUser([&] {
            const FileResult r = WriteFileReplacing(path, "new");
            EXPECT_EQ(r.error, expected);
            return ::testing::Test::HasFailure() ? 1 : 0;
        });
        EXPECT_EQ(refused, 0) << "as an ordinary user (the child's failures are above)";
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, uid);
        EXPECT_EQ(st.st_gid, gid);
        EXPECT_EQ(Slurp(path), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(home), {}), 1);
    }
}

// A replacement would give one name the new content and leave the old under the others.
TEST_F(FileLayer, AFileWithASecondNameIsLeftWhole) {
    const std::string path = Path("page.css"), second = Path("copy.css");
    ASSERT_TRUE(WriteFileReplacing(path, "old"));
    fs::create_hard_link(path, second);
    EXPECT_EQ(WriteFileReplacing(path, "new").error,
              "Cannot write \"" + path +
                  "\": it has 2 names (hard links), which replacing it would split");
    EXPECT_EQ(Slurp(path), "old");
    EXPECT_TRUE(fs::equivalent(path, second));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"copy.css", "page.css"}));
}

// A page saved again after it was read, before or while its replacement is written, keeps what
// was saved: the replacement, made from what was read, is given up.
TEST_F(FileLayer, AChangeSinceTheReadIsNeverOverwritten) {
    const std::string path = Path("page.css");
    const int folder = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const auto stampOfPath = [&] {
        FileStamp stamp;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_TRUE(StampOfFile(fd, stamp));
        ::close(fd);
        return stamp;
    };
    ASSERT_TRUE(Spit(path, "read"));
    FileStamp read = stampOfPath();
    ASSERT_TRUE(ReplaceFileAt(folder, "page.css", "mended", path, &read));
    EXPECT_EQ(Slurp(path), "mended");

    const auto append = [&] { std::ofstream(path, std::ios::app) << " and typed"; };
    const auto sameSize = [&] {
        Spit(path, "READ");
        // A later time, as a save a second later gives it, whatever the clock's grain.
        const struct timespec times[2] = {
            {0, UTIME_OMIT}, {static_cast<time_t>(read.modified / 1000000000) + 1, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    };
    const auto renamedOver = [&] {
        Spit(Path("saved.tmp"), "saved by an editor");
        fs::rename(Path("saved.tmp"), path);
    };
    const struct {
        const char* name;
        std::function<void()> change;
        bool whileWriting;
    } cases[] = {
        {"saved before the replacement began", append, false},
        {"appended to while it was written", append, true},
        {"rewritten at the same size while it was written", sameSize, true},
        {"replaced by an editor's new file while it was written", renamedOver, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentFileCalls() = RealFileCalls();
        ASSERT_TRUE(Spit(path, "read"));
        read = stampOfPath();
        int fileSyncs = 0;
        CurrentFileCalls().fsync = [&](int fd) {
            struct stat st {};
            ::fstat(fd, &st);
            if (S_ISREG(st.st_mode) && fileSyncs++ == 0 && c.whileWriting)
                c.change();
            return ::fsync(fd);
        };
        if (!c.whileWriting)
            c.change();
        const std::string saved = c.whileWriting ? "" : Slurp(path);
        const FileResult r = ReplaceFileAt(folder, "page.css", "mended", path, &read);
        EXPECT_EQ(r.error, "Cannot write \"" + path + "\": it changed while it was being written");
        EXPECT_NE(Slurp(path), "mended");
        EXPECT_NE(Slurp(path), "read");
        if (!c.whileWriting) {
            EXPECT_EQ(Slurp(path), saved);
            EXPECT_EQ(fileSyncs, 0) << "a replacement was written for a page known to be changed";
        }
        EXPECT_EQ(Entries(), std::vector<std::string>{"page.css"});
    }
    ::close(folder);
}
