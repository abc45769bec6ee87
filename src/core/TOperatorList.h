#pragma once
// "قائمة باسماء المشغلين": the operators' numbers and names, shown and
// printed.
#include "kit/SearchWindow.h"
#include "platform/Report.h"

class QPushButton;

class TOperatorList : public SearchWindow {
    Q_OBJECT
  public:
    explicit TOperatorList(Session& session, QWidget* owner = nullptr);

    QPushButton* b1 = nullptr;       // "عرض"
    QPushButton* BitBtn3 = nullptr;  // "طباعة"
    QPushButton* BitBtn1 = nullptr;  // "اغلاق"

    void b1Click();
    void BitBtn3Click();
    // The printout of the shown list.
    Report printout() const;
};

extern TOperatorList* OperatorList;
