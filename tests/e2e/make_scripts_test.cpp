// The scripts behind make: the demo tour against this build's programs, the fuzz summary and
// verdict (read from libFuzzer's own lines), and the bootstrap's report of what it could not
// install. Fuzz targets, apt-get and dpkg-query are stand-ins in a folder of their own.
#include "support/run_process.hpp"
#include "support/scoped_env.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace quarn {
namespace {

using namespace std::chrono_literals;
using quarn::testing::ProcessOptions;
using quarn::testing::run_process;
using quarn::testing::TempFolder;
using quarn::testing::write_file;
namespace fs = std::filesystem;

const std::string source_dir = QUARN_SOURCE_DIR;

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

void write_program(const fs::path& path, const std::string& text) {
    write_file(path, text);
    fs::permissions(path, fs::perms::owner_all);
}

std::string with_path_first(const fs::path& folder) {
    const char* path = std::getenv("PATH");
    return folder.string() + ":" + (path ? path : "/usr/bin:/bin");
}

TEST(DemoScript, EveryStepEndsAsAnnouncedAndTheTourEndsWithHowToGoOn) {
    const fs::path build = fs::path(QUARN_BIN).parent_path();
    auto demo = run_process(source_dir + "/scripts/demo", {build.string()}, ProcessOptions{.timeout = 110s});
    ASSERT_EQ(demo.exit_code, 0) << demo.out << demo.err;
    EXPECT_EQ(demo.out.find("should end with"), std::string::npos) << demo.out;

    // Every failure shown on purpose is announced before it runs and ends as announced.
    EXPECT_EQ(count(demo.out, "\n# Expected to fail with exit "), 6u) << demo.out;
    EXPECT_EQ(count(demo.out, ", as expected)\n"), 6u) << demo.out;
    // Commands are printed as they run, redirections included.
    EXPECT_NE(demo.out.find("\n$ quarn clients kick 02:5a:10:00:00:01 --output text </dev/null\n"),
              std::string::npos);
    EXPECT_NE(demo.out.find("\n$ export QUARN_HOST=http://127.0.0.1:"), std::string::npos);

    // The last step succeeds, and the closing lines say how to go on.
    const auto closing = demo.out.find("The tour is over");
    ASSERT_NE(closing, std::string::npos) << demo.out;
    const auto last_exit = demo.out.rfind("\n(exit ", closing);
    EXPECT_EQ(demo.out.substr(last_exit, 9), "\n(exit 0)");
    const std::string rest = demo.out.substr(closing);
    EXPECT_NE(rest.find(build.string() + "/quarn-sim --port 18080 --api-key demo-key\n"), std::string::npos)
        << rest;
    EXPECT_NE(rest.find("export QUARN_HOST=http://127.0.0.1:18080 QUARN_API_KEY=demo-key\n"),
              std::string::npos);
}

// A stand-in fuzz target: libFuzzer's last lines for a clean run, or a sanitizer's report and a
// saved input for a crash.
const std::string clean_target =
    "#!/bin/sh\n"
    "printf 'INFO: Seed: 1\\n#113611\\tDONE   cov: 5612 ft: 12345 corp: 800/40Kb lim: 4096 exec/s: 3787 "
    "rss: 400Mb\\nDone 113611 runs in 31 second(s)\\nstat::number_of_executed_units: 113611\\n' >&2\n";
const std::string crashing_target =
    "#!/bin/sh\n"
    "for a; do case $a in -artifact_prefix=*) prefix=${a#-artifact_prefix=} ;; esac; done\n"
    "printf x > \"${prefix}crash-0123\"\n"
    "printf '==77==ERROR: AddressSanitizer: heap-use-after-free on address 0x1\\n"
    "SUMMARY: AddressSanitizer: heap-use-after-free a.cpp:3 in f\\n' >&2\n"
    "printf \"artifact_prefix='%s'; Test unit written to %scrash-0123\\nBase64: eA==\\n\" \"$prefix\" "
    "\"$prefix\" >&2\n"
    "exit 1\n";

TEST(FuzzScript, CleanRunEndsWithOneLinePerTargetAndAVerdict) {
    TempFolder build;
    write_program(build / "reader_fuzz", clean_target);
    auto run = run_process(source_dir + "/scripts/fuzz", {build.path().string(), "1"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(
        run.err.find("\nfuzz: reader_fuzz: 113611 runs in 31 s, coverage 5612 edges, corpus 800 inputs, "
                     "no crash\n"),
        std::string::npos)
        << run.err;
    EXPECT_TRUE(run.err.ends_with("\nfuzz: passed: 1 target(s), 1s each, no crash\n")) << run.err;
}

TEST(FuzzScript, CrashFailsTheRunAndNamesOnlyTheNewInput) {
    TempFolder build;
    write_program(build / "reader_fuzz", clean_target);
    write_program(build / "writer_fuzz", crashing_target);
    write_file(build / "fuzz-work/writer_fuzz/artifacts/crash-old", "y");  // from an earlier run
    auto run = run_process(source_dir + "/scripts/fuzz", {build.path().string(), "1"});
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_NE(run.err.find("\nfuzz: reader_fuzz: 113611 runs"), std::string::npos) << run.err;
    EXPECT_NE(
        run.err.find("\nfuzz: writer_fuzz: FAILED: AddressSanitizer: heap-use-after-free a.cpp:3 in f\n"),
        std::string::npos)
        << run.err;
    const std::string input = (build / "fuzz-work/writer_fuzz/artifacts/crash-0123").string();
    EXPECT_NE(run.err.find("\nfuzz: writer_fuzz: failing input " + input +
                           " (replay: " + (build / "writer_fuzz").string() + " " + input + ")\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("crash-old"), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nfuzz: FAILED: 1 of 2 target(s) found a fault (above); 1 ran clean\n"))
        << run.err;
}

// dpkg-query reports a package installed when its name is in the file `installed`; apt-get
// fails, or "installs" by adding the names it is given; sudo runs its command as it is.
struct FakeDebian {
    TempFolder root;
    FakeDebian(const std::vector<std::string>& missing, bool install_works) {
        write_program(root / "bin/dpkg-query",
                      "#!/bin/sh\n"
                      "for p; do :; done\n"
                      "if grep -qx \"$p\" '" +
                          (root / "missing").string() + "' && ! grep -qx \"$p\" '" +
                          (root / "installed").string() +
                          "'; then exit 1; fi\n"
                          "printf 'install ok installed'\n");
        std::string list;
        for (const auto& p : missing) list += p + "\n";
        write_file(root / "missing", list);
        write_file(root / "installed", "");
        write_program(root / "bin/apt-get", install_works
                                                ? "#!/bin/sh\n"
                                                  "[ \"$1\" = update ] && exit 0\n"
                                                  "for p; do case $p in -*|install) ;; *) echo \"$p\" >> '" +
                                                      (root / "installed").string() + "' ;; esac; done\n"
                                                : "#!/bin/sh\necho 'E: no network' >&2\nexit 100\n");
        write_program(root / "bin/sudo", "#!/bin/sh\nexec \"$@\"\n");
    }
    quarn::testing::ProcessResult bootstrap(const std::vector<std::string>& args) {
        return run_process(source_dir + "/scripts/bootstrap", args,
                           ProcessOptions{.env = {{"PATH", with_path_first(root / "bin")}}});
    }
};

TEST(BootstrapScript, NamesThePackagesItCouldNotInstallAndFails) {
    FakeDebian debian({"cmake", "libcpp-httplib-dev", "elvish"}, false);
    auto run = debian.bootstrap({"build"});
    EXPECT_EQ(run.exit_code, 1) << run.err;
    // elvish is for the tests only: `make` does not ask for it.
    EXPECT_NE(run.err.find("\nbootstrap: these Debian packages are missing: cmake libcpp-httplib-dev\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.err.ends_with("\n    apt-get install --no-install-recommends cmake libcpp-httplib-dev\n"))
        << run.err;

    auto test = debian.bootstrap({"test"});
    EXPECT_EQ(test.exit_code, 1);
    EXPECT_NE(test.err.find("missing: cmake libcpp-httplib-dev elvish\n"), std::string::npos) << test.err;
}

TEST(BootstrapScript, InstallsWhatIsMissingAndIsSilentWhenNothingIs) {
    FakeDebian debian({"ninja-build"}, true);
    auto first = debian.bootstrap({});
    EXPECT_EQ(first.exit_code, 0) << first.err;
    EXPECT_EQ(first.err, "bootstrap: installing ninja-build\nbootstrap: installed\n");
    auto again = debian.bootstrap({"all"});
    EXPECT_EQ(again.exit_code, 0);
    EXPECT_EQ(again.err, "");
}

}  // namespace
}  // namespace quarn
