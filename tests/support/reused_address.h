// Making a thing where a destroyed one was. The allocator gives the memory of the last thing
// of a size freed to the next thing of that size, mostly at once: what remembers things past
// their end has to tell the new one from the old. A test of that destroys and makes until the
// new thing lands at the old one's address, at most kReuseTries times, and fails with the
// reason (neverReused) when none does: it never passes without having met its case.
#pragma once
#include <string>

constexpr int kReuseTries = 200;

// The checking build's AddressSanitizer holds freed memory back from the allocator (its
// quarantine, to catch a use after free); this hands it back, so that a new thing can land at
// a freed address there too. Call it after the old thing is freed, before the new one is
// made. Nothing in other builds.
void handBackFreedMemory();

// Why a test fails when no new `made` took the address of the `destroyed` before it.
std::string neverReused(const std::string& made, const std::string& destroyed);
