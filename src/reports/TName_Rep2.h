/*
 * Declares a search window in which the name box starts the query itself, through Find_Similar(),
 * instead of waiting for a show button.
 */
#pragma once
// Guests found by any part of the name.
#include "reports/GuestSearches.h"

class QLineEdit;

class TName_Rep2 : public ReportWindow {
    Q_OBJECT
  public:
    explicit TName_Rep2(Session& session, QWidget* owner = nullptr);
    QLineEdit* e1 = nullptr;
    void Find_Similar(const QString& text);
    ReportStatement statement() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closing() override;
};

extern TName_Rep2* Name_Rep2;
