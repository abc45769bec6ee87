#include "reception/TMainGuestChange.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Functions.h"
#include "kit/GridCtrlDelete.h"
#include "core/TMF.h"
#include "kit/Controls.h"
#include "platform/Messages.h"
#include "platform/QueryModel.h"
#include "reception/RoomMoves.h"

TMainGuestChange* MainGuestChange = nullptr;

TMainGuestChange::TMainGuestChange(QWidget* owner) : QDialog(owner), Query1(&MF->MyConnection1) {
    setObjectName(QStringLiteral("MainGuestChange"));
    setWindowTitle(QStringLiteral("تبديل النزيل الرئيسي بالقائمة"));
    setLayoutDirection(Qt::RightToLeft);
    E1 = Kit::NewEdit(this, "E1", 10);
    E2 = Kit::NewEdit(this, "E2");
    E2->setReadOnly(true);
    Model = new QueryModel(&Query1, this);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 240);
    DB1 = new DbGrid(this);
    DB1->setObjectName(QStringLiteral("DB1"));
    DB1->setQueryModel(Model);
    DB1->setEnabled(false);
    GridCtrlDelete::Install(DB1);
    B1 = Kit::NewButton(this, "B1", QStringLiteral("عرض"));
    BitBtn1 = Kit::NewButton(this, "BitBtn1", QStringLiteral("نزيل رئيسي"));
    sBitBtn3 = Kit::NewButton(this, "sBitBtn3", QStringLiteral("اغلاق"));

    auto* room = new QHBoxLayout;
    room->addWidget(E1);
    room->addWidget(B1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("رقم الغرفة"), room);
    form->addRow(DB1);
    form->addRow(QStringLiteral("الاسم المراد تغييرة ليصيح رئيسي"), E2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(sBitBtn3);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    Kit::SetFocusOrder({E1, B1, DB1, E2, BitBtn1, sBitBtn3});
    for (QLineEdit* e : {E1, E2}) {
        e->setProperty("ownEnter", true);
        e->installEventFilter(this);
    }

    connect(E1, &QLineEdit::editingFinished, this, &TMainGuestChange::E1Exit);
    connect(B1, &QPushButton::clicked, this, &TMainGuestChange::B1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TMainGuestChange::BitBtn1Click);
    connect(sBitBtn3, &QPushButton::clicked, this, [this] {
        Query1.Close();
        Model->refresh();
        reject();
    });
    connect(DB1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DB1DblClick(index.row()); });
}

void TMainGuestChange::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Closing by the title bar applies a chosen guest first.
void TMainGuestChange::closeEvent(QCloseEvent* event) {
    BitBtn1Click();
    QDialog::closeEvent(event);
}

bool TMainGuestChange::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == E1) E1Exit();
            B1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMainGuestChange::FormActivate() {
    Query1.Close();
    Model->refresh();
    GuestID = 0;
    E1->setFocus();
}

void TMainGuestChange::E1Exit() {
    if (E1->text().isEmpty()) return;
    E1->setText(E1->text().toUpper());
    RmNo = MainGuestRoom(MF->ThisHotel, E1->text(), RmNo);
    if (!Room_Exists(MF->MyConnection1, RmNo)) {
        Messages::Error(QStringLiteral("لا توجد غرفة بهذا الرقم"));
        E1->setFocus();
    }
}

void TMainGuestChange::B1Click() {
    db::Prepare(Query1,
                QStringLiteral("Select ID, TenantN, GStatus From tenantd where RoomNo= :X1 "
                               "order By GStatus Desc, ID"),
                {{QStringLiteral("X1"), RmNo}});
    Query1.Open();
    Model->refresh();
    GuestCount = Model->rowCount();
    if (GuestCount > 0) {
        DB1->setEnabled(true);
        return;
    }
    Messages::Info(QStringLiteral("لا يوجد نزلاء بهذه الغرفة"));
    DB1->setEnabled(false);
    E1->setFocus();
}

void TMainGuestChange::DB1DblClick(int row) {
    if (row < 0 || row >= Model->rowCount()) return;
    GuestID = Model->text(row, QStringLiteral("ID")).toInt();
    E2->setText(Model->text(row, QStringLiteral("TenantN")));
}

void TMainGuestChange::BitBtn1Click() {
    if (!Query1.Active() || E2->text().isEmpty()) return;
    MakeMainGuest(MF->MyConnection1, GuestID, RmNo);
    Messages::Box(QStringLiteral("تم تغيير النزيل الرئيسي بالغرفة"), MsgIcon::Confirmation);
    B1Click();
    E2->clear();
    E1->setFocus();
}

QStringList TMainGuestChange::listed() const {
    QStringList names;
    for (int r = 0; r < Model->rowCount(); ++r) names << Model->text(r, QStringLiteral("TenantN"));
    return names;
}
