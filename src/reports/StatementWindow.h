#pragma once
// What the four revenue statement windows share: the date picker, the
// prepare, post, reprint, accumulated statement and backup operations and the
// printouts, on the statement engine. Each window names its own buttons.
#include <QDialog>
#include <optional>

#include "kit/Session.h"
#include "platform/Report.h"
#include "reports/RevenuePrintouts.h"
#include "reports/RevenueStatement.h"

class QDateEdit;
class QPushButton;

class StatementWindow : public QDialog {
    Q_OBJECT
  public:
    // A window works for the session it is made with: its connection,
    // operator level, business date and hotel code.
    StatementWindow(Session& session, QWidget* owner, RevenueStatement::Variant variant);

    Session& session() const { return session_; }

    QDateEdit* DTP1;

    // The statement result set: the row of the day last prepared here.
    std::optional<RevenueStatement::Row> Statement;
    // The printouts, captions as the window set them.
    RevenuePrintouts::Statement PreparedPrint;
    RevenuePrintouts::Statement PostedPrint;
    RevenuePrintouts::Statement AlternativePrint;
    RevenuePrintouts::Accumulated AccumulatedPrint;
    // The document of the preview being shown (or last shown).
    Report LastPreview;

    void FormCreate();
    // Each time the window becomes the active one.
    void FormActivate();

    void PrepareClick();
    void PostClick();
    void PrintPostedClick();
    void AccumulatedClick();
    void GeneralReportClick();
    void BackupClick();

  protected:
    QPushButton* addButton(const QString& caption, const char* name, void (StatementWindow::*op)());
    QPushButton* addCloseButton(const char* name);
    // The buttons in the order they sit, under the date picker.
    void layOut(const QList<QPushButton*>& buttons);
    // Buttons that only a night auditor may use; the query window sets them.
    QList<QPushButton*> auditorOnly_;
    bool auditorOnly() const;

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    RevenueStatement::Variant variant_;
    Session& session_;

  private:
    void preview(const Report& r);
    bool busy_ = false;
    bool shown_ = false;
};
