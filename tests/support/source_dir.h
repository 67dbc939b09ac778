#pragma once
// Where the test programs find the source tree and write their pictures. The paths live in one
// small file of the test support library, not in every test file's compile command, so that a
// compiler cache serves a test file to every checkout of the tree alike.

namespace kl::test {

const char* SourceDir();
const char* ScreenshotDir();

}  // namespace kl::test
