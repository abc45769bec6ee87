#pragma once
// The money documents' windows: a document form whose fields answer leaving
// (fieldLeft) and Enter (the focus order, or enterOn), and whose buttons
// click on Enter. Errors raised by a handler reach the standard error box.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "kit/DocumentForm.h"
#include "kit/Session.h"

class MoneyForm : public DocumentForm {
    Q_OBJECT
  public:
    // A document works for the session it is made with: its connection,
    // operator, shift, business date and hotel code.
    MoneyForm(Session& session, QWidget* owner, const char* objectName, const QString& caption);

  protected:
    db::Connection& Db() const { return session().db(); }
    // Watches the fields (a combo's own edit too).
    void watch(const QList<QWidget*>& fields);
    virtual void fieldLeft(QWidget*) {}
    // Enter in a field: true when handled; otherwise the focus order moves.
    virtual bool enterOn(QWidget*) { return false; }
    // Any other key: true to swallow it.
    virtual bool keyOn(QWidget*, QKeyEvent*) { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The field a watched object stands for (a combo for its edit).
    QWidget* fieldOf(QObject* watched) const;
};
