// qmxc run as a real program, and the programs a test checks it against (diff, patch): each in a
// process of its own, in a folder of the test's own, its output and errors caught in files there.
#pragma once

#include "FileBytes.h"
#include "quillmere/core.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

// Equal texts, or where they part: a few lines of each from there. Google Test's own message
// for unequal strings lays out every line of both, which for a long text takes longer than any
// test may.
inline ::testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const std::size_t from = at > 200 ? at - 200 : 0;
    return ::testing::AssertionFailure()
           << "the texts part at byte " << at << " (of " << actual.size() << " and "
           << expected.size() << ")\n--- is:\n" << actual.substr(from, 600)
           << "\n--- should be:\n" << expected.substr(from, 600);
}

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Where a program's standard streams go and where it starts.
struct Streams {
    std::string in;            // a file read as standard input; the test's own when empty
    std::string out;           // a file for standard output; caught in Outcome::out when empty
    bool outReadOnly = false;  // `out` opened for reading only: every write to it fails
    std::string folder;        // the working folder; the test's own when empty
    bool plainLocale = false;  // LC_ALL=C: GNU tools' output the same on every machine
    std::size_t addressSpace = 0; // the most memory the program may map; no limit when 0
};

class Qmxc : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qmxc-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

    std::filesystem::path DesignFile(const std::string& name,
                                     const quillmere::ScrollbarDesign& design) const {
        Spit(Path(name), quillmere::WriteDesignFile(design));
        return Path(name);
    }

    // Starts the real qmxc with an argument list; stdout goes to stdoutPath when given.
    Outcome Run(std::vector<std::string> args, const std::string& stdoutPath = {},
                bool stdoutReadOnly = false) const {
        Streams streams;
        streams.out = stdoutPath;
        streams.outReadOnly = stdoutReadOnly;
        return Start(QMXC_PATH, std::move(args), streams);
    }

    // qmxc started in a folder, so that the names it is given are relative ones.
    Outcome RunIn(const std::filesystem::path& folder, std::vector<std::string> args) const {
        Streams streams;
        streams.folder = folder.string();
        return Start(QMXC_PATH, std::move(args), streams);
    }

    // Any program, found on the PATH unless it is given with a slash.
    Outcome Start(const std::string& program, std::vector<std::string> args,
                  const Streams& streams) const {
        const std::string outPath = streams.out.empty() ? Path(".out").string() : streams.out;
        const std::string errPath = Path(".err").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!streams.in.empty())
            posix_spawn_file_actions_addopen(&actions, 0, streams.in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(),
                                         streams.outReadOnly ? O_RDONLY
                                                             : O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // After the opens, whose paths are absolute: only the program sees the folder.
        if (!streams.folder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, streams.folder.c_str());
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (!streams.plainLocale || std::string_view(*e).rfind("LC_ALL=", 0) != 0)
                env.emplace_back(*e);
        if (streams.plainLocale)
            env.emplace_back("LC_ALL=C");
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        Outcome outcome;
        // The child takes the limit with it; the test's own is put back as soon as it is made.
        struct rlimit own {};
        const bool limited = streams.addressSpace && getrlimit(RLIMIT_AS, &own) == 0;
        if (limited) {
            struct rlimit lower = own;
            lower.rlim_cur = std::min<rlim_t>(own.rlim_max, streams.addressSpace);
            setrlimit(RLIMIT_AS, &lower);
        }
        const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(),
                                         envp.data());
        if (limited)
            setrlimit(RLIMIT_AS, &own);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return outcome;
        int status = 0;
        waitpid(pid, &status, 0);
        outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (streams.out.empty())
            outcome.out = Slurp(outPath);
        outcome.err = Slurp(errPath);
        return outcome;
    }

    // What GNU diff -u prints for the file `name` (relative to `folder`) against `changed`, told
    // as a diff of the file with itself: both headers name `name` as diff quotes it, without
    // the times after the tab. For a file diff takes for binary, its one line with `name` twice.
    std::string GnuDiff(const std::filesystem::path& folder, const std::string& name,
                        const std::filesystem::path& changed) const {
        Streams streams;
        streams.folder = folder.string();
        streams.plainLocale = true;
        const Outcome o = Start("diff", {"-u", name, changed.string()}, streams);
        EXPECT_TRUE(o.code == 0 || o.code == 1) << "diff -u " << name << ": " << o.err;
        if (o.code != 1)
            return {};
        constexpr std::string_view kBinary = "Binary files ";
        if (o.out.rfind(kBinary, 0) == 0) {
            const std::string shown =
                o.out.substr(kBinary.size(), o.out.rfind(" and ") - kBinary.size());
            return std::string(kBinary) + shown + " and " + shown + " differ\n";
        }
        const std::size_t tab = o.out.find('\t'), second = o.out.find('\n') + 1;
        const std::string shown = o.out.substr(4, tab - 4);
        return "--- " + shown + "\n+++ " + shown + "\n" +
               o.out.substr(o.out.find('\n', second) + 1);
    }

    struct Mended {
        std::string name;                // relative to the folder, as qmxc was given it
        std::filesystem::path mendedAs;  // what --fix makes of it
    };

    // The output of --dry-run for the files (in the order it names them) is what GNU diff -u
    // prints between each and its mended form, and patch -p0 applies it to a copy of them to
    // give each mended form byte for byte; a file diff takes for binary is left as it was.
    void ExpectDiffOfMend(const std::filesystem::path& folder, const std::vector<Mended>& files,
                          const std::string& dryRun) const {
        namespace fs = std::filesystem;
        std::string expected;
        std::vector<bool> binary;
        for (const Mended& file : files) {
            const std::string diff = GnuDiff(folder, file.name, file.mendedAs);
            binary.push_back(diff.rfind("Binary files ", 0) == 0);
            expected += diff;
        }
        EXPECT_TRUE(SameText(dryRun, expected));

        const fs::path copy = Path(".patched");
        fs::remove_all(copy);
        for (const Mended& file : files) {
            fs::create_directories((copy / file.name).parent_path());
            fs::copy_file(folder / file.name, copy / file.name);
        }
        Spit(Path(".dry-run.diff"), dryRun);
        Streams streams;
        streams.in = Path(".dry-run.diff").string();
        streams.out = Path(".patch.out").string();
        streams.folder = copy.string();
        streams.plainLocale = true;
        const Outcome patched = Start("patch", {"-p0", "--batch"}, streams);
        EXPECT_EQ(patched.code, 0) << Slurp(streams.out) << patched.err;
        for (std::size_t i = 0; i < files.size(); ++i)
            EXPECT_TRUE(SameText(Slurp(copy / files[i].name),
                                 Slurp(binary[i] ? folder / files[i].name : files[i].mendedAs)))
                << "patch -p0 made of " << files[i].name;
        fs::remove_all(copy);
    }

    std::filesystem::path dir_;
};
