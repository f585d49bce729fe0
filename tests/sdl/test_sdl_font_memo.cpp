// The font files remembered from one start to the next.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/bounded_file.h"
#include "platform/sdl/font_memo.h"
#include "platform/sdl/sdl_platform.h"

namespace pondlet {
namespace {

namespace fs = std::filesystem;

// A directory of the test's own, removed afterwards.
struct TempDir {
    fs::path Path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "pondlet-memo.XXXXXX").string();
        Path = mkdtemp(t.data());
    }
    ~TempDir() { fs::remove_all(Path); }
};

void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST(FontMemo, LinesReadBackAsWrittenAndMalformedOnesAreLeftOut) {
    const FontMemo memo = {
        {{"Liberation Sans", false, false}, {"/fonts/LiberationSans-Regular.ttf", 80, 410000, 1700000000123456789}},
        {{"Script", true, true}, {"/fonts/DancingScript-Bold.ttf", 200, 130000, 5}},
    };
    EXPECT_EQ(ParseFontMemo(FormatFontMemo(memo)), memo);

    const std::string good = "Liberation Sans\troman\tregular\t/f.ttf\t80\t10\t20\n";
    EXPECT_EQ(ParseFontMemo(good).size(), 1u);
    const char* bad[] = {
        "Liberation Sans\troman\tregular\tf.ttf\t80\t10\t20",     // a relative path
        "Liberation Sans\titalic\tregular\t/f.ttf\t80\t10\t20",   // not roman or script
        "Liberation Sans\troman\theavy\t/f.ttf\t80\t10\t20",      // not regular or bold
        "Liberation Sans\troman\tregular\t/f.ttf\t80\t10",        // a field short
        "Liberation Sans\troman\tregular\t/f.ttf\t80\t10\t20\tx", // a field over
        "Liberation Sans\troman\tregular\t/f.ttf\t8o\t10\t20",    // not a number
        "Liberation Sans\troman\tregular\t/f.ttf\t80\t-10\t20",   // a negative size
        "Liberation Sans\troman\tregular\t/f.ttf\t80\t10\t",      // an empty number
        "",
    };
    for (const char* line : bad) EXPECT_TRUE(ParseFontMemo(std::string(line) + "\n" ).empty()) << line;
    // One bad line costs only itself.
    EXPECT_EQ(ParseFontMemo(std::string(bad[0]) + "\n" + good).size(), 1u);
    // A face or file that would split its line is not written.
    EXPECT_EQ(FormatFontMemo({{{"Bad\tFace", false, false}, {"/f.ttf", 80, 1, 2}}}), "");
    EXPECT_EQ(FormatFontMemo({{{"Face", false, false}, {"/f\n.ttf", 80, 1, 2}}}), "");
}

TEST(FontMemo, ARememberedFileCountsOnlyWhileUnchanged) {
    TempDir dir;
    const fs::path file = dir.Path / "font.ttf";
    WriteFile(file, "twelve bytes");
    const std::optional<RememberedFont> chosen = DescribeFontFile(file.string(), 80);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Bytes, 12u);
    EXPECT_TRUE(StillThere(*chosen));

    WriteFile(file, "thirteen byte");  // another size
    EXPECT_FALSE(StillThere(*chosen));
    WriteFile(file, "twelve bytes");  // the size again, a later time of change
    const timespec times[2] = {{0, UTIME_OMIT}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_FALSE(StillThere(*chosen));
    fs::remove(file);
    EXPECT_FALSE(StillThere(*chosen));

    EXPECT_FALSE(DescribeFontFile(dir.Path.string(), 80)) << "a directory";
    EXPECT_FALSE(DescribeFontFile("font.ttf", 80)) << "a relative path";
}

TEST(FontMemo, WrittenWholeWithItsDirectories) {
    TempDir dir;
    const std::string path = (dir.Path / "cache" / "purlas-pondlet" / "font-files").string();
    const FontMemo memo = {{{"Liberation Sans", false, false}, {"/f.ttf", 80, 1, 2}}};
    ASSERT_TRUE(WriteFontMemo(path, memo));
    EXPECT_EQ(ReadFontMemo(path), memo);
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()), 1)
        << "a file left beside it";
    // Under a regular file there is no directory to make.
    WriteFile(dir.Path / "plain", "x");
    EXPECT_FALSE(WriteFontMemo((dir.Path / "plain" / "font-files").string(), memo));
    EXPECT_TRUE(ReadFontMemo((dir.Path / "missing").string()).empty());
}

// The platform opens the file an earlier start chose, even where fontconfig
// would now choose another, and leaves fontconfig's choice for the next
// start; a remembered file that has changed is not used.
TEST(SdlFontMemo, AStartOpensTheRememberedFileAndLeavesFontconfigsChoiceForTheNext) {
    TempDir dir;
    const char* before = std::getenv("XDG_CACHE_HOME");
    const std::string kept = before ? before : "";
    setenv("XDG_CACHE_HOME", dir.Path.c_str(), 1);
    const std::string path = FontMemoPath();
    ASSERT_EQ(path, (dir.Path / "purlas-pondlet" / "font-files").string());

    const FontRequest sans{"Liberation Sans", 16, 400, FontFamily::Roman};
    const FontRequest serif{"Liberation Serif", 16, 400, FontFamily::Roman};
    const FontMemoKey sansKey{"Liberation Sans", false, false}, serifKey{"Liberation Serif", false, false};
    const char* text = "Purla 12 + 3";
    auto widthOf = [&](const FontRequest& r) {
        SdlPlatform p;
        const FontHandle f = p.CreateFontNow(r);
        return f < 0 ? -1 : p.MeasureText(f, text).Width;
    };

    // A first start finds both (by fontconfig, or as packaged) and remembers
    // fontconfig's choice.
    const int sansWidth = widthOf(sans), serifWidth = widthOf(serif);
    ASSERT_GT(sansWidth, 0);
    ASSERT_NE(sansWidth, serifWidth);
    const FontMemo found = ReadFontMemo(path);
    ASSERT_EQ(found.count(sansKey) + found.count(serifKey), 2u);
    ASSERT_NE(found.at(sansKey).File, found.at(serifKey).File);

    // Remembered wrongly: the sans face's file is the serif one.
    FontMemo wrong = found;
    wrong[sansKey] = found.at(serifKey);
    ASSERT_TRUE(WriteFontMemo(path, wrong));
    EXPECT_EQ(widthOf(sans), serifWidth) << "the remembered file was not used";
    EXPECT_EQ(ReadFontMemo(path), found) << "fontconfig's choice was not left for the next start";

    // Remembered wrongly again, but the file has changed since.
    wrong[sansKey].Bytes += 1;
    ASSERT_TRUE(WriteFontMemo(path, wrong));
    EXPECT_EQ(widthOf(sans), sansWidth);
    EXPECT_EQ(ReadFontMemo(path), found);

    if (before) setenv("XDG_CACHE_HOME", kept.c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
}

// A first start, with nothing remembered, opens the set-up dialog's font from
// the packaged file without waiting for fontconfig, and leaves fontconfig's
// answers for the next start.
TEST(SdlFontMemo, AFirstStartOpensThePackagedFilesAndLeavesFontconfigsAnswers) {
    const FontMemo packaged = PackagedFontFiles();
    if (packaged.empty()) GTEST_SKIP() << "the game's font packages are not installed";
    for (const auto& [key, font] : packaged) EXPECT_TRUE(StillThere(font)) << key.Face;
    TempDir dir;
    const char* before = std::getenv("XDG_CACHE_HOME");
    const std::string kept = before ? before : "";
    setenv("XDG_CACHE_HOME", dir.Path.c_str(), 1);
    {
        SdlPlatform p;
        EXPECT_FALSE(p.FontconfigBegun()) << "begun although the packaged files stand in";
        const FontHandle f = p.CreateFontNow(FontRequest{"Liberation Sans", 16, 400, FontFamily::Roman});
        ASSERT_GE(f, 0);
        EXPECT_GT(p.MeasureText(f, "Purla").Width, 0);
        EXPECT_FALSE(p.FontconfigBegun()) << "the dialog's font waited for fontconfig";
        p.DialogFrameShown();
        EXPECT_TRUE(p.FontconfigBegun());
    }
    const FontMemo memo = ReadFontMemo(FontMemoPath());
    EXPECT_EQ(memo.size(), packaged.size()) << "fontconfig's answers were not left for the next start";
    for (const auto& [key, font] : packaged) EXPECT_EQ(memo.count(key), 1u) << key.Face;
    if (before) setenv("XDG_CACHE_HOME", kept.c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
}

// A memo that is not one the game wrote (a FIFO, a device, a huge file, too
// many lines) gives nothing, at once; the start then takes what a first
// start takes and writes the memo afresh, small.
TEST(SdlFontMemo, AMemoOverItsBoundIsIgnoredAndWrittenAfreshSmall) {
    TempDir dir;
    const char* before = std::getenv("XDG_CACHE_HOME");
    const std::string kept = before ? before : "";
    setenv("XDG_CACHE_HOME", dir.Path.c_str(), 1);
    const std::string path = FontMemoPath();
    const std::string line = "Liberation Sans\troman\tregular\t/f.ttf\t80\t10\t20\n";
    auto manyFaces = [](size_t n) {
        std::string text;
        for (size_t i = 0; i < n; ++i)
            text += "Face " + std::to_string(i) + "\troman\tregular\t/f.ttf\t80\t10\t20\n";
        return text;
    };
    // Up to the bound of lines the memo counts.
    EXPECT_EQ(ParseFontMemo(manyFaces(kFontMemoMaxLines)).size(), kFontMemoMaxLines);
    struct Case {
        const char* What;
        std::function<void()> Make;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }},
        {"one line over the bound", [&] { WriteFile(path, manyFaces(kFontMemoMaxLines + 1)); }},
        {"100,000 extra lines", [&] { WriteFile(path, line + manyFaces(100000)); }},
        {"a sparse gigabyte", [&] {
             WriteFile(path, line);
             fs::resize_file(path, uintmax_t{1} << 30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(dir.Path / "purlas-pondlet");
        fs::create_directories(dir.Path / "purlas-pondlet");
        c.Make();
        EXPECT_TRUE(ReadFontMemo(path).empty());
        {
            SdlPlatform p;
            const FontHandle f = p.CreateFontNow(FontRequest{"Liberation Sans", 16, 400, FontFamily::Roman});
            ASSERT_GE(f, 0);
            EXPECT_GT(p.MeasureText(f, "Purla").Width, 0);
        }
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << "not written afresh";
        EXPECT_LT(fs::file_size(path), 2048u);
        const FontMemo memo = ReadFontMemo(path);
        EXPECT_FALSE(memo.empty());
        EXPECT_LE(memo.size(), 8u);
    }
    if (before) setenv("XDG_CACHE_HOME", kept.c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
}

// A memo naming a file of the right size and time that is no font: that
// start asks fontconfig and draws its text, and the next finds a good memo.
TEST(SdlFontMemo, ARememberedFileThatIsNoFontFallsBackToFontconfig) {
    TempDir dir;
    const char* before = std::getenv("XDG_CACHE_HOME");
    const std::string kept = before ? before : "";
    setenv("XDG_CACHE_HOME", dir.Path.c_str(), 1);
    const fs::path notAFont = dir.Path / "LiberationSans-Regular.ttf";
    WriteFile(notAFont, std::string(4000, 'x'));
    const std::optional<RememberedFont> bogus = DescribeFontFile(notAFont.string(), 80);
    ASSERT_TRUE(bogus);
    const FontMemoKey key{"Liberation Sans", false, false};
    ASSERT_TRUE(WriteFontMemo(FontMemoPath(), {{key, *bogus}}));
    {
        SdlPlatform p;
        testing::internal::CaptureStderr();
        const FontHandle f = p.CreateFontNow(FontRequest{"Liberation Sans", 16, 400, FontFamily::Roman});
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_GE(f, 0) << said;
        EXPECT_GT(p.MeasureText(f, "Purla").Width, 0);
        EXPECT_NE(said.find("does not open as a font"), std::string::npos) << said;
    }
    const FontMemo memo = ReadFontMemo(FontMemoPath());
    ASSERT_EQ(memo.count(key), 1u);
    EXPECT_NE(memo.at(key).File, notAFont.string());
    if (before) setenv("XDG_CACHE_HOME", kept.c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace pondlet
