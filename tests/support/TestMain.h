// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FixedLook.h"

#include <QApplication>
#include <QTest>

// QTEST_MAIN with the fixed look applied before the first test runs.
#define ALMAVERA_TEST_MAIN(TestObject)                                                   \
    int main(int argc, char **argv)                                                      \
    {                                                                                    \
        QApplication app(argc, argv);                                                    \
        applyFixedLook();                                                                \
        TestObject tc;                                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                       \
        return QTest::qExec(&tc, argc, argv);                                            \
    }
