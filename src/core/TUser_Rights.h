#pragma once
// "صلاحيات المستخدمين": one operator's rights row, a box per column A1 to
// A100 in ten groups.
#include <QDialog>
#include <QHash>
#include <array>

struct Session;

class QCheckBox;
class QComboBox;
class QPushButton;

namespace db {
class Connection;
}

// The box that shows column An: CB1..CB92, EE1..EE6 (A93..A98), CB93 (A99),
// chkforbiddenSrvs (A100).
QString RightsBoxName(int column);

// Whether the operator's rights row exists; when it does, writes the 100
// flags (index n for An; index 0 unused) as 1 and 0 in one statement.
bool SaveRightsRow(db::Connection& c, const QString& name, const std::array<bool, 101>& granted);

class TUser_Rights : public QDialog {
    Q_OBJECT
  public:
    TUser_Rights(Session& session, QWidget* owner = nullptr);

    QComboBox* CBOX = nullptr;
    QPushButton* BitBtn2 = nullptr;  // "عرض"
    QPushButton* BitBtn1 = nullptr;  // "حفظ"
    QPushButton* BitBtn3 = nullptr;  // "خروج"
    // The box of column An (index 0 unused).
    std::array<QCheckBox*, 101> Box{};
    QCheckBox* box(const QString& name) const { return byName_.value(name); }

    void FormActivate();
    void BitBtn2Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void N1Click();  // tick all
    void N2Click();  // clear all
    void Clear_ALL_ChechBox();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Session& session_;
    QHash<QString, QCheckBox*> byName_;
};

extern TUser_Rights* User_Rights;
