// "strings.h" would shadow the C library header of that name.
#pragma once

#include <QString>

// The few interface texts that follow the language. Built at the first access
// with the current locale and kept until the language changes: the language
// page calls `reset`, and the next access builds them anew.
class Strings
{
public:
    static const Strings &s();
    static void reset();

    QString editProfile;
    QString logOut;
    QString signIn;
    QString setting;
    QString switchLanguage;

private:
    Strings();
};
