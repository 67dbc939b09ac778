/*
 * Keeps one process-wide flag, initially true; setting it only stores the value.
 */
#include "engine/input/cursor.h"

namespace engine {

namespace {
bool g_visible = true;
}

bool Cursor::visible() { return g_visible; }
void Cursor::setVisible(bool on) { g_visible = on; }

}  // namespace engine
