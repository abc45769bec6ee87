/*
 * Edits the 100 yes/no rights of one operator as check boxes. One number from 1 to 100 ties
 * everything together: it stands in the table of groups, indexes Box and the granted array, and
 * forms the column name A1 to A100 in rightsnew. FormActivate fills the list of operators,
 * BitBtn2Click loads the chosen one's row into the boxes, and BitBtn1Click gathers the boxes and
 * passes them to SaveRightsRow. Ticking alone changes nothing in the database.
 */
#include "core/TUser_Rights.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "core/Functions.h"
#include "core/Rights.h"
#include "kit/Controls.h"
#include "kit/Session.h"
#include "platform/Messages.h"

TUser_Rights* User_Rights = nullptr;

namespace {

// One framed box of the window. The captions are UTF-8 literals, so they are converted with
// fromUtf8 when the widgets are made.
struct RightsGroup {
    const char* caption;
    std::vector<std::pair<int, const char*>> boxes;  // column, caption
};

// Built on the first call and shared afterwards. Each number from 1 to 100 must appear exactly
// once: the loops over Box use every index without a test, and a repeated number would replace the
// earlier box. Numbers need not run on within a group, as 93 beside 10 to 21 shows, but changing
// the number of an existing caption would tie it to another stored right.
const std::vector<RightsGroup>& Groups() {
    static const std::vector<RightsGroup> groups = {
        {"الاستقبال",
         {{1, "بطاقة نزيل "},
          {2, "توزيع الغرف "},
          {3, "بحث أسم حسابات جارية "},
          {4, "بحث رصيد جهة "},
          {5, "سجل الحجز "},
          {6, "ملاحظات للغرف "},
          {7, "سجل الهواتف "},
          {8, "تسجيل خروج "},
          {9, "انهاء البرنامج"}}},
        {"البحث",
         {{10, "برقم الغرفة"},
          {11, "بأسم النزيل "},
          {12, "برقم الجواز "},
          {13, "برقم الحجز المؤقت "},
          {14, "سجل الحجز "},
          {15, "قائمة الغرف المخصصه"},
          {16, "الحسابات المؤقتة"},
          {17, "حسب أحرف "},
          {18, "حسب التاريخ "},
          {19, "حسب الجنسية "},
          {20, "بحث متقدم "},
          {21, "حسب الجهة "},
          {93, "حسب الجهة مقيمين"}}},
        {"الخزينة ",
         {{22, "إيصال أستلام نقدية "},
          {23, "ايصال ترجيع نقدية"},
          {24, "حساب مؤقت "},
          {25, "إيصال أستلام حسابات  جارية  "},
          {26, "إيصال ترجيع حسابات  جارية  "},
          {27, "مراجعة الأيصالات "},
          {28, "الغاء أيصال أستلام "},
          {29, "بحث رصيد جهه "},
          {30, "بحث أسم حسابات جارية "},
          {31, "قائمة المدفوعات "}}},
        {"إجراءات",
         {{32, "تبديل غرفة "},
          {33, "نقل نزيل "},
          {34, "مغادرة نزيل "},
          {35, "تعديل بيانات نزيل "},
          {36, "عرض حساب نزيل "},
          {94, "تفعيل/الغاء تفعيل حساب"}}},
        {"تقارير ",
         {{37, "قوائم الوصول "},
          {38, "قوائم المغادرة "},
          {39, "المغادرين مع تاريخ الدخول "},
          {40, "قائة المتوقع مغادرتهم "},
          {41, "النزلاء حسب التاريخ "},
          {42, "قوائم الجوازات "},
          {43, "تقارير حالة الغرف "},
          {44, "تقارير وردية "},
          {45, "تبديل الغرف "},
          {46, "قائمة الأفطار الصباحي "},
          {47, "تقرير احصائي"},
          {48, "بيان بأرصدة النزلاء "},
          {49, "بيان بالأرصدة النقدية المدينه "},
          {50, "مراجعة الخدمات "},
          {51, "Discrepancy room"},
          {52, "اجمالي الورديات "},
          {53, "الفواتير المغادرة "},
          {54, "تقرير المكالمات الهاتفية "},
          {95, "النزلاء بالفندق"},
          {96, "قائمة الارصدة الراكدة"}}},
        {"ضبط",
         {{55, "الغرف "},
          {56, "أسعار الخدمات "},
          {57, "دليل الجنسيات "},
          {58, "سعر وجبة الأفطار "},
          {59, "أسعار العملات "},
          {60, "قوائم الممنوعين "},
          {61, "استعادة فاتورة نزيل "},
          {100, "الخدمات المحظورة للجهات"}}},
        {"خدمات ",
         {{62, "اقفال حساب وردية  "},
          {63, "المشغلين "},
          {64, "نسخ فوائم النزلاء "},
          {65, "ضبط أرقام الأيصالات "},
          {66, "تسجل خروج المراجع الليلي"},
          {98, "التعديل والحذف"}}},
        {"شريط الغرف ",
         {{67, "تسجيل نزيل "},
          {68, "تعديل بيانات "},
          {69, "مغادرة نزيل "},
          {70, "نقل نزيل "},
          {71, "تبديل غرفه "},
          {72, "النزيل الرئيسي "},
          {73, "استلام نقدية "},
          {74, "ترجيع نقدية "},
          {75, "قائمة حساب"},
          {76, "بحث "},
          {77, "تقارير التخفيض"},
          {92, " الغاء الايجار F5"}}},
        {"شريط المراجع الليلي",
         {{78, "الفواتير المغادرة "},
          {79, "بيان بأرصدة النزلاء "},
          {80, "قائمة المدفوعات "},
          {81, "بيان اجمالي الأيرادات "},
          {82, "مراجعة خدمات الغرف "},
          {97, "تسجيل تخفيض"}}},
        {"برامج Quorvintale ",
         {{83, "الاستقبال والايواء"},
          {84, "شؤون الغرف "},
          {85, "نقاط البيع "},
          {86, "الحسابات الجارية"},
          {87, "الحجز "},
          {88, "الصيانة "},
          {89, "المخازن "},
          {90, "المرتبات "},
          {91, "الحسابات العامة "},
          {99, "مغادرة فاتورة F8"}}},
    };
    return groups;
}

}  // namespace

// Gives the object name of a right's check box. Column 92 gives "CB92", 93 gives "EE1" and 98
// gives "EE6", while "CB93" belongs to column 99. The digits in a name are therefore not always
// the column number. The names must stay distinct, because they are the keys of byName_.
QString RightsBoxName(int column) {
    if (column >= 93 && column <= 98) return QStringLiteral("EE%1").arg(column - 92);
    if (column == 99) return QStringLiteral("CB93");
    if (column == 100) return QStringLiteral("chkforbiddenSrvs");
    return QStringLiteral("CB%1").arg(column);
}

// Updates an existing row and never creates one; false means that the name has no row and nothing
// was written. Index 0 of the array is unused, so that granted[n] belongs to column A<n>.
bool SaveRightsRow(db::Connection& c, const QString& name, const std::array<bool, 101>& granted) {
    // The check and the update share one transaction: "For Update" holds the row until the commit,
    // so it cannot be removed between the two.
    db::Transaction t(c);
    // Decided by the row's existence: an unchanged row counts no affected rows.
    if (!db::Exists(c, QStringLiteral("Select uname From rightsnew Where uname= :X1 For Update"),
                    {{QStringLiteral("X1"), name}}))
        return false;
    // Builds "A1= :X1, A2= :X2" and so on up to A99, then A100 with its own parameter x100. The
    // names used here must match those given to ParamByName below.
    QStringList sets;
    for (int n = 1; n <= 99; ++n) sets << QStringLiteral("A%1= :X%1").arg(n);
    sets << QStringLiteral("A100= :x100");
    db::Query q(&c);
    q.SQL.Add(QStringLiteral("Update rightsnew Set ") + sets.join(QStringLiteral(", ")));
    q.SQL.Add(QStringLiteral("Where uname= :Nam"));
    for (int n = 1; n <= 99; ++n) q.ParamByName(QStringLiteral("X%1").arg(n)) = granted[n] ? 1 : 0;
    q.ParamByName(QStringLiteral("x100")) = granted[100] ? 1 : 0;
    q.ParamByName(QStringLiteral("Nam")) = name;
    q.ExecSQL();
    // Reached only when the update has run; an exception before it leaves the change uncommitted.
    t.commit();
    return true;
}

TUser_Rights::TUser_Rights(Session& session, QWidget* owner) : QDialog(owner), session_(session) {
    setObjectName(QStringLiteral("User_Rights"));
    setWindowTitle(QStringLiteral("صلاحيات المستخدمين"));
    setLayoutDirection(Qt::RightToLeft);
    CBOX = new QComboBox(this);
    CBOX->setObjectName(QStringLiteral("CBOX"));
    BitBtn2 = Kit::NewButton(this, "BitBtn2", QStringLiteral("عرض"));
    BitBtn1 = Kit::NewButton(this, "BitBtn1", QStringLiteral("حفظ"));
    BitBtn3 = Kit::NewButton(this, "BitBtn3", QStringLiteral("خروج"));

    // The groups in columns, a column taking groups in order until it holds
    // kColumnBoxes boxes, so the window fits a laptop's screen.
    constexpr int kColumnBoxes = 22;
    auto* groups = new QHBoxLayout;
    QVBoxLayout* column = nullptr;
    int boxes = 0;
    for (const RightsGroup& group : Groups()) {
        const int count = int(group.boxes.size());
        // A group is never split. The first two have 9 and 13 boxes and fill a column with exactly
        // 22; the third, with 10, would make 32 and opens the next one. The present groups give
        // six columns of 22, 16, 20, 14, 18 and 10 boxes. A group larger than the limit would
        // still get a column of its own.
        if (!column || boxes + count > kColumnBoxes) {
            // The stretch takes up the spare height below, so the groups of a shorter column stay
            // at the top.
            if (column) column->addStretch();
            column = new QVBoxLayout;
            groups->addLayout(column);
            boxes = 0;
        }
        boxes += count;
        auto* frame = new QGroupBox(QString::fromUtf8(group.caption), this);
        auto* inner = new QVBoxLayout(frame);
        // Inside this loop the name column means the right's number and hides the layout pointer
        // of the same name; after the loop it is the layout again.
        for (const auto& [column, caption] : group.boxes) {
            auto* b = new QCheckBox(QString::fromUtf8(caption), frame);
            b->setObjectName(RightsBoxName(column));
            inner->addWidget(b);
            // Box finds the widget by number and byName_ by object name. Both hold the same
            // pointer, and the frame owns the widget.
            Box[column] = b;
            byName_.insert(b->objectName(), b);
        }
        inner->addStretch();
        column->addWidget(frame);
    }
    if (column) column->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("المشغل"), this));
    top->addWidget(CBOX, 1);
    top->addWidget(BitBtn2);
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn3);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(groups);

    // With this policy a right click lists the dialog's own actions, so adding N1 and N2 to the
    // dialog gives both the menu entries and the shortcuts.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* n1 = new QAction(QStringLiteral("تحــديــد الكــــل"), this);
    n1->setObjectName(QStringLiteral("N1"));
    n1->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    auto* n2 = new QAction(QStringLiteral("الغـــاء التحـــديد"), this);
    n2->setObjectName(QStringLiteral("N2"));
    n2->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    addAction(n1);
    addAction(n2);
    connect(n1, &QAction::triggered, this, &TUser_Rights::N1Click);
    connect(n2, &QAction::triggered, this, &TUser_Rights::N2Click);

    connect(BitBtn2, &QPushButton::clicked, this, &TUser_Rights::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TUser_Rights::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TUser_Rights::BitBtn3Click);
}

void TUser_Rights::showEvent(QShowEvent* event) {
    // The list is read again when the dialog is shown, so operators added since the last time
    // appear in it.
    QDialog::showEvent(event);
    FormActivate();
}

void TUser_Rights::FormActivate() {
    Fill_Operators(session_.db(), CBOX);
    // With no entry selected the current text is empty, and both loading and saving return at once
    // until an operator is chosen.
    CBOX->setCurrentIndex(-1);
}

void TUser_Rights::BitBtn2Click() {
    const QString name = CBOX->currentText();
    if (name.isEmpty()) return;
    db::Query q(&session_.db());
    // Found tells a missing row from a stored one; the loop below needs both it and the flags.
    const RightsRow row = Read_Rights(q, name);
    // No row ticks every box, as a NULL column does.
    for (int n = 1; n <= 100; ++n) Box[n]->setChecked(!row.Found || row.A[n]);
}

// Saves the ticks as they stand under the name now in CBOX. Choosing a name does not load its
// rights; BitBtn2Click does that.
void TUser_Rights::BitBtn1Click() {
    const QString name = CBOX->currentText();
    if (name.isEmpty()) return;
    std::array<bool, 101> granted{};
    for (int n = 1; n <= 100; ++n) granted[n] = Box[n]->isChecked();
    // On failure the ticks and the chosen name stay as they are, so the selection is not lost.
    if (!SaveRightsRow(session_.db(), name, granted)) {
        Messages::Error(QStringLiteral("لا يوجد سجل صلاحيات لهذا المشغل، لم يتم الحفظ"));
        return;
    }
    Messages::Box(QStringLiteral("تم تحديد الصلاحيات بصورة صحيحة"), MsgIcon::Confirmation);
    // Clearing both the boxes and the name keeps one operator's ticks from staying on screen for
    // the next one chosen.
    Clear_ALL_ChechBox();
    CBOX->setCurrentIndex(-1);
}

void TUser_Rights::BitBtn3Click() {
    // Closing only hides the dialog, so ticks left here would still be there if the same object
    // were shown again.
    Clear_ALL_ChechBox();
    reject();
}

// Changes the boxes only; the rights are stored when BitBtn1Click runs.
void TUser_Rights::N1Click() {
    for (int n = 1; n <= 100; ++n) Box[n]->setChecked(true);
}

void TUser_Rights::N2Click() {
    Clear_ALL_ChechBox();
}

// Shared by saving, leaving and the N2 action. It resets the screen and leaves the stored rights
// and the chosen name alone.
void TUser_Rights::Clear_ALL_ChechBox() {
    for (int n = 1; n <= 100; ++n) Box[n]->setChecked(false);
}
