/*
 * Holds the screen size that applies until Screen::Set replaces it.
 */
#include "engine/core/screen.h"

namespace engine {
int Screen::width = 750;
int Screen::height = 1334;
}  // namespace engine
