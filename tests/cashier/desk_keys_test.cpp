// The folio and receipt windows worked from the keyboard, under the
// program's own application set-up: the posting row of the folio window
// (code, proposed document number, amount, Enter) and the receipt's Enter
// chain from the room to the save button. A second stay must come out
// untouched. Business date 10/03/2025, workstation clock 11:00.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "FolioDesk.h"
#include "RowCheck.h"
#include "Seams.h"
#include "TestApp.h"
#include "TestDb.h"
#include "cashier/TExitFormNew.h"
#include "cashier/TRecepitForm.h"
#include "core/Functions.h"
#include "core/Secrets.h"
#include "core/TMF.h"
#include "platform/Clock.h"

namespace {

// The confirmation dialog finds its operator by password: operator 2 has
// one of its own here.
const QString kDeskPassword = "desk-keys-2";

}  // namespace

class DeskKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    std::unique_ptr<db::Connection> check;
    MessageRecorder* boxes = nullptr;
    FormRecorder* forms = nullptr;
    int pf = 0;
    int otherPf = 0;

    QStringList rows(const QString& sql) { return TestDb::rows(*check, sql); }
    void exec(const QString& sql) { check->ExecSQL(sql); }

    int stay(const QString& room, int invoice, const QString& guest) {
        const int p = PutInHouse(*check, room, invoice, 0, {guest});
        PutLine(*check, p, room, invoice, 1, "100", "0", 0, QDate(2025, 3, 9));
        return p;
    }
    // Everything of the second stay, to be compared before and after.
    QStringList otherStay() {
        const QString p = QString::number(otherPf);
        return rows("SELECT * FROM newdaily WHERE PF=" + p) +
               rows("SELECT * FROM invdetails WHERE PF=" + p) +
               rows("SELECT * FROM receipt WHERE PF=" + p) +
               rows("SELECT * FROM tenantd WHERE PF=" + p);
    }

    template <class W>
    void activate(W& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    QString focused() const {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }

  private slots:
    void initTestCase() { mf = std::make_unique<TMF>(); }

    void init() {
        check = OpenFolioDesk(desk);
        exec("UPDATE staffd SET Password2='" + Password_Digest(kDeskPassword) +
             "' WHERE OperatorID=2");
        pf = stay("201", 40, "سالم");
        otherPf = stay("202", 41, "سالم");
        boxes = new MessageRecorder;
        forms = new FormRecorder;
        forms->handler = [](QDialog& d) { return AnswerPassword(d, kDeskPassword); };
    }

    void cleanup() {
        delete boxes;
        delete forms;
        Clock::setFixed({});
    }

    // The posting row from the keyboard: the code, Enter; in automatic
    // numbering the document number is proposed and the focus is on the
    // amount, by hand it is typed; the amount, Enter. One posting, no box.
    void folioPostingByKeys_data() {
        QTest::addColumn<int>("numbering");    // TMF::HotelReceiptNo
        QTest::addColumn<QString>("docKeys");  // typed into the document box
        QTest::addColumn<bool>("proposed");
        QTest::addColumn<int>("enter");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("automatic: the number is proposed")
            << 0 << "" << true << int(Qt::Key_Return) << 0;
        QTest::newRow("by hand: the number is typed")
            << 1 << "77" << false << int(Qt::Key_Return) << 0;
        // the keypad's Enter does the same
        QTest::newRow("automatic, keypad Enter")
            << 0 << "" << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("by hand, keypad Enter")
            << 1 << "77" << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void folioPostingByKeys() {
        QFETCH(int, numbering);
        QFETCH(QString, docKeys);
        QFETCH(bool, proposed);
        QFETCH(int, enter);
        QFETCH(int, modifiers);
        const auto pressEnter = [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(enter),
                            Qt::KeyboardModifiers(modifiers));
        };
        MF->HotelReceiptNo = numbering;
        const QStringList other = otherStay();
        const int next = Peek_Voucher_No(MF->MyConnection1, 2).toInt();
        TExitFormNew w(MF->session);
        w.confirmedOperatorId = MF->NewMainOperatorID;  // the desk confirmed its folio
        activate(w);
        w.FormActivate();
        type("201");
        pressEnter();
        QCOMPARE(w.edtPF->text(), QString::number(pf));
        // "اعادة المؤشر الى تسجيل الخدمة"
        w.findChild<QAction*>("N14")->trigger();
        QCOMPARE(focused(), QString("CCB1"));
        type("3");
        pressEnter();
        if (proposed) {
            QCOMPARE(w.Edit4->text(), QString("%1").arg(next, 6, 10, QChar('0')));
            QVERIFY(w.Edit4->isReadOnly());
        } else {
            QCOMPARE(focused(), QString("Edit4"));
            QVERIFY(w.Edit4->text().isEmpty());
            type(docKeys);
            pressEnter();
        }
        QCOMPARE(w.CCB2->currentText(), QString("المطعم"));
        QCOMPARE(focused(), QString("Edit6"));
        type("25");
        pressEnter();
        QCOMPARE(boxes->texts(), QStringList{});
        QCOMPARE(focused(), QString("CCB1"));
        const QString doc = proposed ? QString::number(next) : docKeys;
        QCOMPARE(rows(QString("SELECT COUNT(*) FROM newdaily WHERE PF=%1").arg(pf)),
                 QStringList{"2"});
        compareRow(readRow(*check, QString("SELECT PF, Invoce_No, Room, ServCode, ShiftNo, XDate, "
                                           "XTime, DocNo, CheckedOut, OpID, Debit, Credit, "
                                           "AgencyID, Total FROM newdaily WHERE PF=%1 AND "
                                           "ServCode=3")
                                       .arg(pf)),
                   {{"PF", QString::number(pf)},
                    {"Invoce_No", "40"},
                    {"Room", "201"},
                    {"ServCode", "3"},
                    {"ShiftNo", "5"},
                    {"XDate", "2025-03-10"},
                    {"XTime", "11:00:00"},
                    {"DocNo", doc},
                    {"CheckedOut", "0"},
                    {"OpID", "2"},
                    {"Debit", "25.000"},
                    {"Credit", "0.000"},
                    {"AgencyID", "0"},
                    {"Total", QVariant()}});
        QCOMPARE(rows(QString("SELECT COUNT(*) FROM invdetails WHERE PF=%1").arg(pf)),
                 QStringList{"1"});
        compareRow(readRow(*check, QString("SELECT DocNo, ROOM, Catagory, SERVICE, Qty, Price, "
                                           "Total, XDate, XTime, ShiftNo, PF, Invoce_No, Code, "
                                           "Servcode FROM invdetails WHERE PF=%1")
                                       .arg(pf)),
                   {{"DocNo", doc},
                    {"ROOM", "201"},
                    {"Catagory", "المطعم"},
                    {"SERVICE", "تسجيل مباشر  المطعم"},
                    {"Qty", "1"},
                    {"Price", "25.000"},
                    {"Total", "25.000"},
                    {"XDate", "2025-03-10"},
                    {"XTime", "11:00:00"},
                    {"ShiftNo", "5"},
                    {"PF", QString::number(pf)},
                    {"Invoce_No", "40"},
                    {"Code", "0"},
                    {"Servcode", "0"}});
        QCOMPARE(otherStay(), other);
    }

    // Leaving the service name box for the amount: a name that is none of the
    // list's is refused and the code box loses its selection; a name of the
    // list passes without a box.
    void leavingTheServiceName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("codeKept");
        QTest::newRow("unknown") << "خدمة مجهولة" << QStringList{"لا توجد خدمة  بهذا الاسم"}
                                 << false;
        QTest::newRow("of the list") << "المطعم" << QStringList{} << true;
    }

    void leavingTheServiceName() {
        QFETCH(QString, name);
        MF->HotelReceiptNo = 1;  // the focus stays where the operator puts it
        TExitFormNew w(MF->session);
        activate(w);
        w.FormActivate();
        type("201");
        key(Qt::Key_Return);
        w.findChild<QAction*>("N14")->trigger();
        const int chosen = w.CCB1->findText("3");
        QVERIFY(chosen >= 0);
        w.CCB1->setCurrentIndex(chosen);
        w.CCB2->setCurrentIndex(chosen);
        w.CCB2->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.CCB2));
        QCOMPARE(boxes->texts(), QStringList{});
        w.CCB2->setEditText(name);
        w.Edit6->setFocus();
        QTEST(boxes->texts(), "messages");
        QFETCH(bool, codeKept);
        QCOMPARE(w.CCB1->currentIndex(), codeKept ? chosen : -1);
    }

    // The receipt's Enter chain: number (proposed), room, then the amount
    // (not the payer), the payment method, the description, the save
    // button; Enter there saves once. Return and the keypad's Enter alike.
    void receiptByKeys_data() {
        QTest::addColumn<int>("enter");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << 0;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void receiptByKeys() {
        QFETCH(int, enter);
        QFETCH(int, modifiers);
        const auto pressEnter = [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(enter),
                            Qt::KeyboardModifiers(modifiers));
        };
        MF->HotelReceiptNo = 0;
        const QStringList other = otherStay();
        const int number = Peek_Voucher_No(MF->MyConnection1, 52).toInt();
        TRecepitForm w(MF->session);
        w.Who_Call_Me = 1;
        activate(w);
        QCOMPARE(focused(), QString("edtRoomNo"));
        struct Step {
            QString typed;  // or a key when empty
            Qt::Key key;
            QString next;  // where Enter then puts the focus
        };
        const QList<Step> steps = {{"201", {}, "EE4"},
                                   {"50", {}, "RG1"},
                                   {"", Qt::Key_Down, "EE5"},
                                   {"", Qt::Key_Down, "B1"}};
        for (const Step& s : steps) {
            if (s.typed.isEmpty())
                key(s.key);
            else
                type(s.typed);
            pressEnter();
            QCOMPARE(focused(), s.next);
        }
        QCOMPARE(w.EE3->currentText(), QString("سالم"));
        QCOMPARE(w.RG1->currentIndex(), 0);
        pressEnter();
        QCOMPARE(forms->opened, QStringList{"TPasswordDlg"});
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(rows(QString("SELECT COUNT(*) FROM receipt")), QStringList{"1"});
        compareRow(readRow(*check,
                           "SELECT ReceiptNo, XMoney, XDate, XTime, ROOMNO, Name, "
                           "MoneyType, Description, Bank, CheckNo, Invoce_No, ShiftNo, "
                           "OpID, PF FROM receipt"),
                   {{"ReceiptNo", QString::number(number)},
                    {"XMoney", "50.000"},
                    {"XDate", "2025-03-10"},
                    {"XTime", "11:00:00"},
                    {"ROOMNO", "201"},
                    {"Name", "سالم"},
                    {"MoneyType", "0"},
                    {"Description", "مدفــــــوع بالكامــــــل"},
                    {"Bank", ""},
                    {"CheckNo", ""},
                    {"Invoce_No", "40"},
                    {"ShiftNo", "5"},
                    {"OpID", "2"},
                    {"PF", QString::number(pf)}});
        QCOMPARE(otherStay(), other);
    }
};

PMS_TEST_MAIN(DeskKeysTest)
#include "desk_keys_test.moc"
