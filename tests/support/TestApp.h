#pragma once
// The application object of a test program, made as the program makes its
// own (Application::Prepare): every window test runs its windows with the
// program's event filters, layout direction and error box.
#include <QTest>

#include "app/Application.h"

#define PMS_TEST_MAIN(TestObject)                \
    int main(int argc, char** argv) {            \
        PmsApplication app(argc, argv);          \
        Application::Prepare(app);               \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject tc;                           \
        QTEST_SET_MAIN_SOURCE_PATH               \
        return QTest::qExec(&tc, argc, argv);    \
    }
