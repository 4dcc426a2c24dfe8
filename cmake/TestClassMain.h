#pragma once
// Read by every test unit after the Qt headers (the last header of the tests' precompiled
// header, or forced in): the main of a test file, written out or made by QTEST_MAIN, becomes a
// function of the file's own, registered under the file's name for the folder's test program
// (cmake/TestMain.cpp.in) to run. Only "main(" is renamed: a variable may still be called main.

bool velnoraRegisterTestClass(const char *file, int (*run)(int argc, char **argv));

#define main(...)                                                                                                      \
    velnoraTestMainDeclared();                                                                                         \
    static int velnoraTestClassMain(int argc, char **argv);                                                            \
    [[maybe_unused]] static const bool velnoraTestClassRegistered =                                                    \
        velnoraRegisterTestClass(__BASE_FILE__, velnoraTestClassMain);                                                 \
    static int velnoraTestClassMain(__VA_ARGS__)
