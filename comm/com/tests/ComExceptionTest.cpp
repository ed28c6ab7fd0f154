/*
 * Checks that a time-out can be caught under both of its base types, and which text an error
 * number yields.
 */
#include "orvocom/com/ComException.h"

#include "orvocom/com/SystemError.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using orvocom::com::ComException;
using orvocom::com::TimeoutException;

TEST(ComException, ATimeoutIsAComExceptionAndAUtilityException) {
    try {
        throw TimeoutException();
    } catch (const ComException& caught) {
        EXPECT_STREQ(caught.what(), "Timeout");
    }
    EXPECT_THROW(throw TimeoutException(), util::Exception);
}

TEST(SystemErrorMessage, IsTheSystemsTextOrTheFallback) {
    EXPECT_EQ(orvocom::com::systemErrorMessage(ENOENT), "No such file or directory");
    EXPECT_EQ(orvocom::com::systemErrorMessage(EBUSY), std::strerror(EBUSY));
    // No system error has this number, so the fallback text, which carries the number, is
    // expected.
    EXPECT_EQ(orvocom::com::systemErrorMessage(98765), "Error: 98765 (no error message available).");
}

} // namespace
