// The walk of a site keeps to the folders it found: a folder or a page swapped for a link while
// the walk goes on leads nowhere, wherever the link points.
#include "FileBytes.h"
#include "sitewalk.h"
#include "walk.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using namespace qmxc;

namespace {
class Walk : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("qmxc-walk-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "site/b");
        fs::create_directories(dir_ / "outside/b");
        for (const char* page :
             {"site/a.css", "site/b/page.css", "site/c.css", "outside/b/page.css", "outside/c.css"})
            Spit(dir_ / page, std::string(page) + " { scrollbar-face-color: red }");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};
} // namespace

// With one worker, as --fix walks, a folder's files are read before the folders after them are
// opened: the swap made while the first page is read comes before "b" is opened and while "c.css"
// waits to be read.
TEST_F(Walk, AFolderOrAPageSwappedForALinkIsNotFollowed) {
    std::vector<std::string> read, faults;
    walk::Steps steps;
    steps.read = [&](const walk::Visit& visit) -> std::any {
        if (visit.name == "a.css") {
            fs::rename(dir_ / "site/b", dir_ / "site/b.was");
            fs::create_directory_symlink(dir_ / "outside/b", dir_ / "site/b");
            fs::rename(dir_ / "site/c.css", dir_ / "site/c.was");
            fs::create_symlink(dir_ / "outside/c.css", dir_ / "site/c.css");
        }
        walk::Page page;
        std::string fault;
        if (!walk::ReadPage(visit.folder, visit.name, visit.path, page, fault))
            return fault;
        return std::string(page.bytes);
    };
    steps.write = [&](const std::string&, std::any& given) {
        read.push_back(std::any_cast<std::string>(given));
    };
    steps.fault = [&](const std::string& fault) { faults.push_back(fault); };
    steps.progress = [](std::size_t, std::size_t) {};
    const std::string site = (dir_ / "site").string();
    walk::WalkSite({site}, walk::ParseExtensions(walk::DefaultExtensions()), 1, steps);

    EXPECT_EQ(read,
              (std::vector<std::string>{
                  "site/a.css { scrollbar-face-color: red }",
                  "cannot read \"" + site + "/c.css\": it is now a link, which is not followed",
              }));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind("cannot read \"" + site + "/b\": ", 0), 0u) << faults[0];
}

namespace {
// The files in walk order as a plain recursive walk gives them: each folder's entries in name
// order, a folder's files where the folder stands among them, hidden folders passed over.
void Expected(const fs::path& folder, std::vector<std::string>& out) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder))
        entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    for (const fs::path& entry : entries) {
        if (fs::is_directory(entry)) {
            if (entry.filename().string()[0] != '.')
                Expected(entry, out);
        } else if (entry.extension() == ".css") {
            out.push_back(entry.string());
        }
    }
}

std::vector<std::string> WalkOrder(const std::vector<std::string>& inputs, unsigned threads) {
    std::vector<std::string> order;
    walk::Steps steps;
    steps.read = [](const walk::Visit& visit) -> std::any { return visit.path; };
    steps.write = [&](const std::string& path, std::any& given) {
        EXPECT_EQ(std::any_cast<std::string>(given), path);
        order.push_back(path);
    };
    steps.fault = [](const std::string& fault) { ADD_FAILURE() << fault; };
    steps.progress = [](std::size_t, std::size_t) {};
    walk::WalkSite(inputs, walk::ParseExtensions("css"), threads, steps);
    return order;
}
} // namespace

// Many threads list and read at once, yet the files come out in the one documented order.
TEST_F(Walk, TheOrderIsTheSameForAnyNumberOfThreads) {
    const fs::path site = dir_ / "tree";
    // Folders wide enough to be handed out in several runs, deep ones, a folder named as a file
    // beside it ("b" before "b.css"), hidden folders and other files.
    for (int f = 0; f < 6; ++f) {
        // Names appended piece by piece: GCC 12 at -O3 takes a chain of + for an overlapping
        // copy (a false -Wrestrict).
        const fs::path folder =
            site / std::string("f").append(std::to_string(f)) / (f % 2 ? "deep/er" : "");
        fs::create_directories(folder);
        for (int i = 0; i < 45; ++i)
            Spit(folder / std::string("p").append(std::to_string((i * 7) % 45)).append(".css"),
                 "x");
    }
    fs::create_directories(site / "b/c");
    fs::create_directories(site / ".git");
    for (const char* name : {"a.css", "b.css", "b/c/z.css", "b/y.css", ".git/h.css", "i.png"})
        Spit(site / name, "x");
    std::vector<std::string> expected;
    Expected(site, expected);
    expected.push_back((dir_ / "site/a.css").string()); // a named file after the folder
    ASSERT_EQ(expected.size(), 6u * 45 + 4 + 1);

    const std::vector<std::string> inputs{site.string(), (dir_ / "site/a.css").string()};
    EXPECT_EQ(WalkOrder(inputs, 1), expected);
    for (int round = 0; round < 5; ++round)
        EXPECT_EQ(WalkOrder(inputs, 8), expected) << "round " << round;
}

// A walk that takes a while tells how far it is as it goes, whether the writing thread reads
// the pages itself or waits for others, and ends by telling every file written.
TEST_F(Walk, ALongWalkTellsHowFarItIs) {
    const fs::path site = dir_ / "slow";
    fs::create_directories(site);
    for (int i = 0; i < 200; ++i)
        Spit(site / std::string("p").append(std::to_string(i)).append(".css"), "x");
    for (const unsigned threads : {1u, 2u}) {
        std::vector<std::pair<std::size_t, std::size_t>> told;
        walk::Steps steps;
        steps.read = [](const walk::Visit&) -> std::any {
            ::usleep(2000); // 0.4 s of reading on one thread
            return {};
        };
        steps.write = [](const std::string&, std::any&) {};
        steps.fault = [](const std::string& fault) { ADD_FAILURE() << fault; };
        steps.progress = [&](std::size_t done, std::size_t found) {
            told.emplace_back(done, found);
        };
        walk::WalkSite({site.string()}, walk::ParseExtensions("css"), threads, steps);
        SCOPED_TRACE(threads);
        ASSERT_GE(told.size(), 2u);
        EXPECT_LT(told.front().first, 200u);
        EXPECT_EQ(told.back(), std::make_pair(std::size_t(200), std::size_t(200)));
    }
}
