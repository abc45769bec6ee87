#include "app/Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>

#include "platform/Forms.h"

namespace Application {

namespace {

// Qt's Arabic texts, their mnemonics on Arabic letters taken out.
class QtTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        const QString text = QTranslator::translate(context, source, disambiguation, n);
        return text.isNull() ? text : WithoutArabicMnemonics(text);
    }
};

// The style the desk runs in, but that the stock dialogs' buttons (the file
// and print dialogs') carry no icon: right to left, an icon's button lays its
// text out past its left edge, and a word ending in a swash ("ألغِ") comes
// cut.
class DeskStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

bool ArabicLetter(QChar c) {
    return c.script() == QChar::Script_Arabic && c.isLetter();
}

}  // namespace

QString WithoutArabicMnemonics(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            if (text[i + 1] == QLatin1Char('&')) {  // an ampersand written out
                out += QStringLiteral("&&");
                ++i;
                continue;
            }
            if (ArabicLetter(text[i + 1])) continue;
        }
        out += text[i];
    }
    return out;
}

void Prepare(PmsApplication& app) {
    app.setApplicationName(QStringLiteral("quorvintale PMS"));
    app.setLayoutDirection(Qt::RightToLeft);
    if (!dynamic_cast<DeskStyle*>(app.style())) app.setStyle(new DeskStyle);
    // Qt's own texts in Arabic: the stock dialogs (file, print), their
    // buttons and a text box's context menu (Debian's Qt 6 translations,
    // scripts/setup.sh). A mnemonic on an Arabic letter is left out: its
    // underline shapes the letter apart from its word, which comes broken
    // and wider than its button ("ا&حفظ").
    auto* qtTexts = new QtTexts(&app);
    if (qtTexts->load(QLocale(QLocale::Arabic), QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qtTexts);
    Forms::installEnterMovesFocus(app);
    Forms::installMenuKeys(app);
    static bool wired = false;
    if (!wired) {
        wired = true;
        WireWindows();
    }
}

}  // namespace Application
