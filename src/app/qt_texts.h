#pragma once

#include <QTranslator>

// Qt's own words in Chinese: the standard buttons of the system's dialogs
// (the folder chooser's 打开 and 取消). The program ships no translation files
// of Qt's, and the machine may have none.
class QtTextsInChinese : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
};
