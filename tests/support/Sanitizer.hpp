#pragma once

// PETGAME_ASAN is 1 in a build with the address sanitizer (GCC says so by a macro, clang by a
// feature test), for the few checks of memory use that its bookkeeping would upset.
#if defined(__SANITIZE_ADDRESS__)
#define PETGAME_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PETGAME_ASAN 1
#endif
#endif
#ifndef PETGAME_ASAN
#define PETGAME_ASAN 0
#endif
