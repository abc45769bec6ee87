#pragma once
// "دليل الهواتف": the hotel's phone book. Names are searched within the
// chosen category as they are typed; the entry panel adds an entry, updates
// the entry loaded from the list and deletes the entry of the list's
// current row.
#include "kit/SearchWindow.h"
#include "kit/Session.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

struct PhoneEntry {
    QString name;
    int catId = 0;
    QString mobile, tel1, tel2, tel3, tel4, fax, email, site, address, notes;
};

enum class PhoneSearch { Contains, StartsWith, EndsWith };

// The name rule of a save or an update: the refusal, empty when the name
// will do (not empty, not one or two blanks).
QString PhoneNameRefusal(const QString& name);
// Adds the entry and its log row; returns the refusal, empty when saved.
QString SavePhoneEntry(const Session& s, const PhoneEntry& e);
// Rewrites the entry `sn` and logs it; returns the refusal, empty when saved.
QString UpdatePhoneEntry(const Session& s, int sn, const PhoneEntry& e);
void DeletePhoneEntry(db::Connection& c, int sn);
// The LIKE pattern of a typed search text.
QString PhoneSearchPattern(PhoneSearch mode, const QString& typed);

class TTelephone_Book : public SearchWindow {
    Q_OBJECT
  public:
    // Works for the session it is made with (its connection, operator, date).
    explicit TTelephone_Book(Session& session, QWidget* owner = nullptr);

    // Main area.
    QLineEdit* Edit1 = nullptr;      // the search text
    QRadioButton* RB1 = nullptr;     // "يحتوي على"
    QRadioButton* RB2 = nullptr;     // "يبدأ بـ"
    QRadioButton* RB3 = nullptr;     // "ينتهي بـ"
    QComboBox* ComboBox2 = nullptr;  // category names
    QComboBox* ComboBox1 = nullptr;  // category numbers (hidden)
    QPushButton* B1 = nullptr;       // "اضافة"
    QPushButton* B2 = nullptr;       // "خروج"

    // Entry panel.
    QFrame* Panel1 = nullptr;
    QLineEdit* E1 = nullptr;   // name
    QComboBox* EE1 = nullptr;  // category names
    QComboBox* EE2 = nullptr;  // category numbers (hidden)
    QLineEdit *E2 = nullptr, *E3 = nullptr, *E4 = nullptr, *E5 = nullptr;  // telephones 1-4
    QLineEdit* EE5 = nullptr;                                              // mobile
    QLineEdit* E6 = nullptr;                                               // fax
    QLineEdit* E7 = nullptr;                                               // site
    QLineEdit* E8 = nullptr;                                               // e-mail
    QLineEdit* E9 = nullptr;                                               // address
    QLineEdit* E10 = nullptr;                                              // notes
    QCheckBox* CheckBox1 = nullptr;  // "رقم خاص" (not stored)
    QPushButton* BB1 = nullptr;      // "حفظ"
    QPushButton* BB2 = nullptr;      // "تعديل"
    QPushButton* BB3 = nullptr;      // "حذف"
    QPushButton* BB4 = nullptr;      // "جديد"
    QPushButton* BB5 = nullptr;      // "مجموعة"
    QPushButton* BB6 = nullptr;      // "خروج"

    int GenSn = 0;   // the entry loaded into the panel
    int GenCat = 0;  // the category chosen in the main list

    void FormActivate();
    void Search();
    void CategoryChosen();
    void GridDblClick(int row) override;
    void ShowPanel();  // Ctrl+A
    void HidePanel();  // Ctrl+S
    void B1Click();
    void BB1Click();
    void BB2Click();
    void BB3Click();
    void BB4Click();
    void BB5Click();
    void BB6Click();
    PhoneEntry panelEntry() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void listAll();
    void listCategory(int catId);
    void emptyPanel();
    QList<QLineEdit*> panelBoxes() const;
};

extern TTelephone_Book* Telephone_Book;
