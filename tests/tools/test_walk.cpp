// The walk of a site keeps to the folders it found: a folder or a page swapped for a link while
// the walk goes on leads nowhere, wherever the link points.
#include "FileBytes.h"
#include "sitewalk.h"
#include "walk.h"

#include <gtest/gtest.h>

#include <unistd.h>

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
        for (const char* page : {"site/a.css", "site/b/page.css", "site/c.css",
                                 "outside/b/page.css", "outside/c.css"})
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
        return page.bytes;
    };
    steps.write = [&](const std::string&, std::any& given) {
        read.push_back(std::any_cast<std::string>(given));
    };
    steps.fault = [&](const std::string& fault) { faults.push_back(fault); };
    steps.progress = [](std::size_t, std::size_t) {};
    const std::string site = (dir_ / "site").string();
    walk::WalkSite({site}, walk::ParseExtensions(walk::DefaultExtensions()), 1, steps);

    EXPECT_EQ(read, (std::vector<std::string>{
                        "site/a.css { scrollbar-face-color: red }",
                        "cannot read \"" + site + "/c.css\": it is now a link, which is not followed",
                    }));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind("cannot read \"" + site + "/b\": ", 0), 0u) << faults[0];
}
