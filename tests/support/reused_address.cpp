/*
 * Returns quarantined memory between a destroy and a make, and words the failure of tests that
 * never saw an address reused.
 */
#include "support/reused_address.h"

// AddressSanitizer's runtime has it; elsewhere it is null.
extern "C" void __sanitizer_purge_allocator() __attribute__((weak));

void handBackFreedMemory() {
    // Builds without that runtime have no function here to call.
    if (__sanitizer_purge_allocator) __sanitizer_purge_allocator();
}

std::string neverReused(const std::string& made, const std::string& destroyed) {
    return "in " + std::to_string(kReuseTries) + " tries no " + made + " was made at the address of the " + destroyed +
           " destroyed before it, so what this test is about never happened (has the allocator changed, or is "
           "freed memory held back?)";
}
