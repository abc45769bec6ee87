#pragma once
// The reception's warning box: caption "تحذير", one red centred message and
// the button "موافق". The caller creates it, sets Label1's text, shows it
// modally and frees it; Show() does all of that in one call.
#include <QDialog>

class QLabel;
class QPushButton;

class TMesg : public QDialog {
    Q_OBJECT
  public:
    explicit TMesg(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;   // the message
    QPushButton* b1 = nullptr;  // "موافق"

    // Creates the box with `owner`, shows `text` modally and frees it.
    static void Show(QWidget* owner, const QString& text);
};

// The open warning box, if any.
extern TMesg* Mesg;
