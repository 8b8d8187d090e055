// The bound on a case that must end by itself quickly (hostile input): a second; the sanitizers'
// checks make everything several times slower, so their builds allow five.
#pragma once

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
constexpr double kCaseSeconds = 5.0;
#else
constexpr double kCaseSeconds = 1.0;
#endif

} // namespace testsupport
