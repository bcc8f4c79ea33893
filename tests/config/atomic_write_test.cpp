/*
 * Tests the atomic config writer and the helper that records accept_invalid_certs.
 * write_config_atomic writes to a temporary file named after the target, the process id and a
 * global counter, then replaces the target; FileOps lets tests swap in failing write, sync, close
 * or rename calls. The tests check content, owner-only permissions, counter steps, removal of
 * temporaries after failures, and that a failure keeps the old content.
 * persist_accept_invalid_certs reads, parses, edits and rewrites the TOML file, and on failure it
 * writes nothing.
 */
#include "config/atomic_write.hpp"

#include "config/toml_document.hpp"
#include "support/scoped_env.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace quarn::config {
namespace {

using quarn::testing::read_file;
using quarn::testing::TempFolder;
using quarn::testing::write_file;
namespace fs = std::filesystem;

// Everything in the folder but the target: temporary files must never be left behind.
std::vector<std::string> leftovers(const fs::path& folder, const fs::path& target) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path() != target) names.push_back(entry.path().filename().string());
    }
    return names;
}

// Predicts the temporary name the next write will use by peeking at the counter without advancing
// it.
fs::path next_temporary(const fs::path& target) {
    return temporary_path(target, static_cast<long>(::getpid()), peek_write_counter());
}

TEST(TemporaryPath, NamedAfterTargetProcessAndCounter) {
    // The name is the target's file name with a leading dot and .pid.counter.tmp appended, in the
    // same folder; a bare name gets ./ and a path ending in a slash falls back to config.toml.
    EXPECT_EQ(temporary_path("/etc/q/config.toml", 812, 0), fs::path("/etc/q/.config.toml.812.0.tmp"));
    EXPECT_EQ(temporary_path("config.toml", 812, 7), fs::path("./.config.toml.812.7.tmp"));
    EXPECT_EQ(temporary_path("/etc/q/", 1, 2), fs::path("/etc/q/.config.toml.1.2.tmp"));
}

TEST(WriteConfigAtomic, ReplacesContentOwnerOnlyAndCountsUp) {
    TempFolder folder;
    const auto target = folder / "config.toml";
    write_file(target, "old = 1\n");
    const auto first = peek_write_counter();
    ASSERT_TRUE(write_config_atomic(target, "new = 2\n"));
    // Each successful write advances the shared counter by exactly one.
    EXPECT_EQ(peek_write_counter(), first + 1);
    EXPECT_EQ(read_file(target), "new = 2\n");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The written file must be readable and writable by its owner only (mode 0600).
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(leftovers(folder.path(), target).empty());

    // A failed write still uses up its counter value.
    ASSERT_FALSE(write_config_atomic(folder / "missing/config.toml", "x"));
    EXPECT_EQ(peek_write_counter(), first + 2);
}

TEST(WriteConfigAtomic, LeftoverTemporaryFileIsReplaced) {
    TempFolder folder;
    const auto target = folder / "config.toml";
    // A stale temporary at the exact name the next write will pick must be overwritten rather than
    // cause a failure.
    write_file(next_temporary(target), "stale");
    ASSERT_TRUE(write_config_atomic(target, "fresh\n"));
    EXPECT_EQ(read_file(target), "fresh\n");
    EXPECT_TRUE(leftovers(folder.path(), target).empty());
}

TEST(WriteConfigAtomic, LeftoverThatCannotBeDeletedFailsAndStays) {
    TempFolder folder;
    const auto target = folder / "config.toml";
    write_file(target, "old\n");
    // A folder at the next temporary name cannot be removed, so the write fails without touching
    // the target and leaves the folder in place.
    const auto blocker = next_temporary(target);
    fs::create_directory(blocker);  // unlink(2) refuses a folder, even for root
    auto result = write_config_atomic(target, "new\n");
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().starts_with("Failed to write config: ")) << result.error();
    EXPECT_EQ(read_file(target), "old\n");
    EXPECT_TRUE(fs::is_directory(blocker));
}

TEST(WriteConfigAtomic, StructuralFailuresLeaveTargetAndFolderClean) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& folder)> arrange;  // returns the target
        std::string error;
    };
    // Each failure happens before any temporary file appears, so the folder listing stays
    // unchanged and no missing parent folder is ever created.
    const Case cases[] = {
        {"folder missing", [](const fs::path& f) { return f / "nowhere/config.toml"; },
         "Failed to write config: No such file or directory (os error 2)"},
        {"folder is a file",
         [](const fs::path& f) {
             write_file(f / "plain", "x");
             return f / "plain/config.toml";
         },
         "Failed to write config: Not a directory (os error 20)"},
        {"target is a folder",
         [](const fs::path& f) {
             fs::create_directories(f / "config.toml/inside");
             return f / "config.toml";
         },
         "Failed to write config: Is a directory (os error 21)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto target = c.arrange(folder.path());
        // Listed with an empty target, so every entry counts, including the arranged file or
        // folder.
        const auto before = leftovers(folder.path(), "");
        auto result = write_config_atomic(target, "new\n");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), c.error);
        EXPECT_EQ(leftovers(folder.path(), ""), before);
        EXPECT_FALSE(fs::exists(folder / "nowhere"));
    }
}

TEST(WriteConfigAtomic, InjectedFailuresKeepOldContentAndRemoveTemporary) {
    const FileOps& real = system_file_ops();
    // Makes a FileOps replacement that takes any arguments, sets errno to the given code and
    // returns -1.
    auto failing = [](int error) {
        return [error](auto...) {
            errno = error;
            return -1;
        };
    };
    struct Case {
        const char* name;
        FileOps ops;
        std::string error;
    };
    FileOps write_fails = real;
    write_fails.write = [&](int, const void*, std::size_t) -> ssize_t {
        errno = EIO;
        return -1;
    };
    FileOps write_stalls = real;
    // A write that reports zero bytes ends in its own message rather than an errno text.
    write_stalls.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
    FileOps sync_fails = real;
    sync_fails.sync = failing(ENOSPC);
    FileOps close_fails = real;
    // Close really closes the descriptor first, so only the error report is injected and no
    // descriptor is left open.
    close_fails.close = [&real](int fd) {
        real.close(fd);
        errno = EIO;
        return -1;
    };
    FileOps rename_fails = real;
    rename_fails.rename = failing(EBUSY);
    const Case cases[] = {
        {"write", write_fails, "Failed to write config: Input/output error (os error 5)"},
        {"write accepts nothing", write_stalls, "Failed to write config: failed to write whole buffer"},
        {"sync", sync_fails, "Failed to write config: No space left on device (os error 28)"},
        {"close", close_fails, "Failed to write config: Input/output error (os error 5)"},
        {"rename", rename_fails, "Failed to write config: Device or resource busy (os error 16)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto target = folder / "config.toml";
        write_file(target, "old\n");
        // The error text joins the prefix with the errno description and its number.
        auto result = write_config_atomic(target, "new\n", c.ops);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), c.error);
        EXPECT_EQ(read_file(target), "old\n");
        EXPECT_TRUE(leftovers(folder.path(), target).empty());
    }
}

TEST(WriteConfigAtomic, InterruptedAndShortWritesAreContinued) {
    FileOps ops = system_file_ops();
    int calls = 0;
    // The first call is interrupted with EINTR and later calls take at most three bytes, so the
    // writer must retry and continue until the whole buffer is written; more than three calls
    // shows it did.
    ops.write = [&calls](int fd, const void* data, std::size_t size) -> ssize_t {
        ++calls;
        if (calls == 1) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<std::size_t>(size, 3));  // a few bytes at a time
    };
    TempFolder folder;
    const auto target = folder / "config.toml";
    ASSERT_TRUE(write_config_atomic(target, "host = \"h\"\n", ops));
    EXPECT_EQ(read_file(target), "host = \"h\"\n");
    EXPECT_GT(calls, 3);
}

TEST(PersistAcceptInvalidCerts, SetsTheKeyKeepingEverythingElse) {
    struct Case {
        const char* name;
        std::string file;
        std::optional<std::string> profile;
        std::string expected;  // the file read back, re-serialised for comparison
    };
    // The file is rewritten from the parsed document, so comments vanish and keys come out sorted;
    // missing profile tables are created and a non-boolean value is replaced.
    const Case cases[] = {
        {"root, comments dropped, keys sorted",
         "# mine\nhost = \"h\"\napi_key = \"k\"\n[profiles.lab]\nhost = \"l\"\n", std::nullopt,
         "accept_invalid_certs = true\napi_key = \"k\"\nhost = \"h\"\n\n[profiles.lab]\nhost = \"l\"\n"},
        {"new profile created", "host = \"h\"\n[profiles.home]\nhost = \"o\"\n", "lab",
         "host = \"h\"\n\n[profiles.home]\nhost = \"o\"\n\n[profiles.lab]\naccept_invalid_certs = true\n"},
        {"profiles table created", "host = \"h\"\n", "lab",
         "host = \"h\"\n\n[profiles.lab]\naccept_invalid_certs = true\n"},
        {"other type replaced", "accept_invalid_certs = \"yes\"\nport = 8443\n", std::nullopt,
         "accept_invalid_certs = true\nport = 8443\n"},
        {"profiles as string, root call still works", "profiles = \"x\"\n", std::nullopt,
         "accept_invalid_certs = true\nprofiles = \"x\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder / "config.toml";
        write_file(path, c.file);
        ASSERT_TRUE(persist_accept_invalid_certs(path, c.profile));
        const std::string written = read_file(path);
        EXPECT_EQ(written, c.expected);
        // The rewritten text must itself parse.
        EXPECT_TRUE(parse_toml(written));
    }
}

TEST(PersistAcceptInvalidCerts, FailuresWriteNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        std::optional<std::string> profile;
        std::string error_prefix;
    };
    // Read, UTF-8 and parse errors name their stage in the prefix; a profiles or profile entry
    // that is not a table fails only when a profile is named.
    const Case cases[] = {
        {"missing file", std::nullopt, std::nullopt,
         "Failed to read config: No such file or directory (os error 2)"},
        {"not UTF-8", "host = \"\xff\"\n", std::nullopt, "Failed to read config: "},
        {"invalid TOML", "host = \n", std::nullopt, "Failed to parse config: "},
        {"profiles not a table", "profiles = \"x\"\n", "lab", "'profiles' key exists but is not a table"},
        {"profile not a table", "[profiles]\nlab = 3\n", "lab", "profile section is not a table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder / "config.toml";
        if (c.file) write_file(path, *c.file);
        auto result = persist_accept_invalid_certs(path, c.profile);
        ASSERT_FALSE(result);
        EXPECT_TRUE(result.error().starts_with(c.error_prefix)) << result.error();
        // A missing file must not be created by the failed attempt.
        if (c.file) {
            EXPECT_EQ(read_file(path), *c.file);
        } else {
            EXPECT_FALSE(fs::exists(path));
        }
        EXPECT_EQ(leftovers(folder.path(), path).size(), 0u);
    }
}

}  // namespace
}  // namespace quarn::config
