#pragma once

#include "page/Failure.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// libjpeg's error manager made safe for this program: the library's error exit jumps
// back to the point set with setjmp(exitPoint) instead of ending the process, and its
// warnings and trace messages are dropped, so damaged data the library can cover (a
// file that ends early) goes on decoding.
//
// The function that calls setjmp must create no object with a destructor after it:
// the jump skips destructors.
struct JpegErrorTrap
{
    JpegErrorTrap();

    // The failure for the error that made the library jump: "JPEG error #%d" with the
    // library's message code, as encoding reports it.
    Failure failure() const;

    // The same failure in the library's own words, as reading reports it: what is wrong
    // with a file the user chose.
    Failure failureInWords() const;

    jpeg_error_mgr manager;
    std::jmp_buf exitPoint;
};
