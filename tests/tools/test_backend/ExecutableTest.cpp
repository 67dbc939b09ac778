/*
 * Tests the built program as a separate process, through its command line, standard output, HTTP
 * port and exit status. The parent learns the port from the child's first line of output, so that
 * line must be read before a request can be sent.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Runs the test_backend program, reads its "Listening on" line, and stops it with SIGTERM.
TEST(TestBackendProgram, PrintsItsPortAndServesUntilTerminated) {
  // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
  char dir[] = "/tmp/test_backend_exe_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string db = std::string(dir) + "/run.db";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    // Port 0 lets the system pick a free port, which is why the number has to be parsed from the
    // output.
    execl(TEST_BACKEND_EXE, TEST_BACKEND_EXE, "--port", "0", "--db", db.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit leaves the child without running the test process's exit
    // handlers.
    _exit(127);
  }
  // With this copy of the write end open, fgets would wait forever if the child died silently.
  close(out[1]);
  FILE* in = fdopen(out[0], "r");
  char line[128] = {};
  ASSERT_NE(fgets(line, sizeof line, in), nullptr);
  const std::string text = line;
  const std::string prefix = "Listening on 127.0.0.1:";
  ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
  const int port = std::stoi(text.substr(prefix.size()));

  httplib::Client c("127.0.0.1", port);
  auto r = c.Get("/sng/film?page=1&pageSize=2", httplib::Headers{{"api-version", "1.0"}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_NE(r->body.find("\"count\":62"), std::string::npos) << "the shipped seed is loaded by default";

  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  fclose(in);
  // False if the signal itself killed the program, so SIGTERM must lead to an ordinary exit.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(db));
  std::filesystem::remove_all(dir);
}

}  // namespace
