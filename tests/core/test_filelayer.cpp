#include "quillmere/core.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace quillmere;
namespace fs = std::filesystem;

namespace {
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
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }
    fs::path dir_;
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

TEST_F(FileLayer, ReplacesTheFileALinkPointsToAndNeverADevice) {
    const std::string target = Path("real.qmx");
    ASSERT_TRUE(WriteFileReplacing(target, "old"));
    fs::create_symlink(target, Path("link.qmx"));
    ASSERT_TRUE(WriteFileReplacing(Path("link.qmx"), "new"));
    EXPECT_TRUE(fs::is_symlink(Path("link.qmx")));
    EXPECT_EQ(Slurp(target), "new");

    EXPECT_FALSE(WriteFileReplacing("/dev/null", "x"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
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
