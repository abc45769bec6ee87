#pragma once
// A document form: fields typed along one focus order, then a save that
// runs apart from the window: a plain ...Save function takes the form's
// typed entry, runs every check in order, writes in one transaction and
// answers with a result; the form then shows the refusal (message, then the
// field to correct) or the saved document and its message.
#include <QDialog>

#include "kit/Controls.h"
#include "kit/Session.h"

class DocumentForm : public QDialog {
    Q_OBJECT
  public:
    DocumentForm(Session& session, QWidget* owner, const char* objectName, const QString& caption);

    // The session the form works for.
    Session& session() const { return session_; }

  protected:
    // A refused save: the error message, `alsoClear` (fields the refusal
    // empties), then the focus on the field the result names. `Result` has
    // saved, message and focus (an object name, may be empty).
    template <class Result>
    bool refused(const Result& r, const std::function<void()>& alsoClear = {}) {
        if (r.saved) return false;
        showRefusal(r.message, r.focus, alsoClear);
        return true;
    }

    Kit::FocusOrder focusOrder_;

  private:
    Session& session_;
    void showRefusal(const QString& message, const QString& focus,
                     const std::function<void()>& alsoClear);
};
