#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "launcher/ReaderPath.h"
#include "support/TempDir.h"

extern char** environ;

namespace vg {
namespace {

namespace fs = std::filesystem;

// A launcher started as a user would, with its output read through pipes.
class LauncherRun {
  public:
    LauncherRun(const fs::path& program, const std::vector<std::string>& args,
                const std::vector<std::string>& settings) {
        // The settings stand before the inherited variables, so a getenv that takes the first
        // match finds them even when the same name is already set.
        std::vector<std::string> environment = settings;
        for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
        int out[2], err[2];
        // Close-on-exec keeps the pipe descriptors themselves out of the started program. The
        // copies that dup2 makes as 1 and 2 do not carry the flag and stay open there.
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        // These pointers reach into args and environment, so both must stay unchanged until the
        // spawn; growing environment from here on could leave them dangling. Each list has to end
        // with a null pointer.
        std::vector<char*> argv, envp;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        for (const std::string& variable : environment)
            envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
        // The program is given by its path and not searched for in PATH, so the first argument may
        // be any name.
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()),
                  0);
        // This process also closes its own copies of the write ends below. With one left open,
        // Finish would wait forever for the end of stderr.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    // Closes the read ends but does not wait for the child; only Finish does that.
    ~LauncherRun() {
        ::close(out_);
        ::close(err_);
    }

    pid_t Pid() const { return pid_; }

    // The next line the reader (or the launcher) wrote to stdout.
    std::string ReadLine() {
        // Reading one byte at a time takes nothing beyond the line. The call blocks until a
        // newline or the end of the output, and at the end returns what has come so far.
        std::string line;
        char c;
        while (::read(out_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    // Waits for the launcher to end: its exit status and everything it wrote to stderr.
    std::pair<int, std::string> Finish() {
        std::string errors;
        char buffer[256];
        // Stderr is drained before the wait, because a child blocked on a full pipe would never
        // end.
        for (ssize_t n; (n = ::read(err_, buffer, sizeof buffer)) > 0;) errors.append(buffer, n);
        int status = 0;
        // This works once per run, since a child that has been collected cannot be waited for
        // again.
        EXPECT_EQ(::waitpid(pid_, &status, 0), pid_);
        EXPECT_TRUE(WIFEXITED(status)) << "the launcher itself was killed";
        return {WEXITSTATUS(status), errors};
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
};

// A program directory as installed: the launcher with the stand-in reader beside it.
class LauncherTest : public ::testing::Test {
  protected:
    void SetUp() override { Install(dir_.Path()); }

    // Puts copies in place rather than links, because the launcher looks beside the real file
    // behind a link.
    static void Install(const fs::path& directory) {
        fs::create_directories(directory);
        fs::copy_file(VG_LAUNCHER_PROGRAM, directory / "launcher");
        fs::copy_file(VG_STAND_IN_PROGRAM, directory / "VantrelGuide");
    }

    int Run(const fs::path& launcher, const std::vector<std::string>& settings = {}) {
        return LauncherRun(launcher, {"vantrelguide"}, settings).Finish().first;
    }

    std::vector<std::string> ReportedArguments() const {
        std::ifstream in(Report(), std::ios::binary);
        std::vector<std::string> args;
        // Splitting at NUL keeps empty arguments and those with line breaks. The NUL after the
        // last argument adds no empty entry.
        for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
        return args;
    }

    std::string Report() const { return (dir_ / "arguments").string(); }
    fs::path Launcher() const { return dir_ / "launcher"; }

    test::TempDir dir_;
};

TEST(ReaderPath, ReplacesTheFileNameOfTheLauncher) {
    // Only the path text is worked on, so none of these files has to exist.
    const std::pair<fs::path, fs::path> cases[] = {
        {"/usr/lib/vantrelguide/launcher", "/usr/lib/vantrelguide/VantrelGuide"},
        {"/launcher", "/VantrelGuide"},
        {"launcher", "VantrelGuide"},  // no directory: the whole path is replaced
        {"/a dir/with spaces/x", "/a dir/with spaces/VantrelGuide"},
        {fs::path(std::string(300, 'd')) / std::string(250, 'f'),
         fs::path(std::string(300, 'd')) / "VantrelGuide"},
    };
    for (const auto& [launcher, reader] : cases) EXPECT_EQ(ReaderBeside(launcher), reader);
}

TEST_F(LauncherTest, PassesEveryArgumentUnchanged) {
    const std::vector<std::vector<std::string>> cases = {
        {"vantrelguide"},
        {"vantrelguide", "--content", "/a dir/with spaces", "", "--no-sip"},
        {"/usr/bin/vantrelguide", "ünïcödé ✓ 日本", "--go=L0b0002", "-", "--"},
        {"vg", "$HOME", "*", "a\"b'c\\d", "line\nbreak", "\t"},
    };
    for (const std::vector<std::string>& args : cases) {
        const auto [status, errors] =
            LauncherRun(Launcher(), args, {"STANDIN_REPORT=" + Report()}).Finish();
        EXPECT_EQ(status, 0);
        EXPECT_EQ(errors, "");
        EXPECT_EQ(ReportedArguments(), args);
    }
}

TEST_F(LauncherTest, EndsWithTheReadersStatus) {
    // Finish also requires a normal exit, so after a reader killed by signal 9 the launcher must
    // itself exit with 128 + 9 = 137 and not die of a signal.
    const std::pair<std::string, int> cases[] = {
        {"STANDIN_EXIT=0", 0},    {"STANDIN_EXIT=3", 3},     {"STANDIN_EXIT=255", 255},
        {"STANDIN_RAISE=9", 137}, {"STANDIN_RAISE=15", 143},  // killed: 128 + the signal
    };
    for (const auto& [setting, status] : cases) EXPECT_EQ(Run(Launcher(), {setting}), status);
}

TEST_F(LauncherTest, SaysWhyTheReaderCannotStart) {
    const fs::path reader = dir_ / "VantrelGuide";
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer.
        void (*spoil)(const fs::path&);
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](const fs::path& file) { fs::remove(file); }, "No such file or directory"},
        {"not executable",
         [](const fs::path& file) { fs::permissions(file, fs::perms::owner_read); },
         "Permission denied"},
        {"a directory",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        // Each case gets its own directory, since the spoiled reader would otherwise carry over
        // into the next one.
        test::TempDir dir;
        Install(dir.Path());
        c.spoil(dir / "VantrelGuide");
        const auto [status, errors] = LauncherRun(dir / "launcher", {"vantrelguide"}, {}).Finish();
        EXPECT_EQ(status, 127) << c.what;
        EXPECT_EQ(errors, "vantrelguide: cannot start " + (dir / "VantrelGuide").string() + ": " +
                              c.reason + "\n")
            << c.what;
    }
}

TEST_F(LauncherTest, PassesTerminationSignalsOnAndWaitsForTheReader) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        LauncherRun run(Launcher(), {"vantrelguide"}, {"STANDIN_AWAIT_SIGNALS=1"});
        ASSERT_EQ(run.ReadLine(), "ready");
        // The signal goes to the launcher's process alone, so the status 100 + 15 = 115 for
        // SIGTERM shows that it was passed on.
        ASSERT_EQ(::kill(run.Pid(), signal), 0);
        // The stand-in exits with 100 + the signal it caught; the launcher, still alive, with
        // the same status.
        EXPECT_EQ(run.Finish().first, 100 + signal) << strsignal(signal);
    }
}

TEST_F(LauncherTest, StartsTheReaderBesideItsRealFile) {
    // A link in another directory, beside a program of the same name that must not start.
    const fs::path bin = dir_ / "bin";
    fs::create_directory(bin);
    fs::create_symlink(Launcher(), bin / "vantrelguide");
    // If this script were started instead of the real reader, the status would be 99 and not 5.
    std::ofstream(bin / "VantrelGuide") << "#!/bin/sh\nexit 99\n";
    fs::permissions(bin / "VantrelGuide", fs::perms::owner_all);
    EXPECT_EQ(Run(bin / "vantrelguide", {"STANDIN_EXIT=5"}), 5);
}

TEST_F(LauncherTest, WorksInADirectoryOfAnyPathLength) {
    fs::path deep = dir_.Path();
    // Six names of 200 letters with their separators add 6 * 201 = 1206 characters, while each
    // name stays within the usual limit of 255.
    for (int level = 0; level < 6; ++level) deep /= std::string(200, 'a' + level);
    Install(deep);
    ASSERT_GT(deep.string().size(), 1200u);
    const auto [status, errors] =
        LauncherRun(deep / "launcher", {"vantrelguide", "x"}, {"STANDIN_REPORT=" + Report()})
            .Finish();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(ReportedArguments(), (std::vector<std::string>{"vantrelguide", "x"}));
}

}  // namespace
}  // namespace vg
