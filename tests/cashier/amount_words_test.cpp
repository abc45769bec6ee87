/*
 * Puts the words of an amount into a cashier window's Edit1 and compares their pixel width with
 * the space inside that field. The data function crosses five windows with three amounts, so the
 * check runs fifteen times, on a desk that initTestCase opens once for the whole class. A row
 * builds its own window, fills it, lays it out and shows it, then measures.
 */
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "../reception/DemoDesk.h"
#include "Seams.h"
#include "TestApp.h"

#include "cashier/TComp_Return.h"
#include "cashier/TCompany.h"
#include "cashier/TReceipt_Review.h"
#include "cashier/TRecepitForm.h"
#include "cashier/TReturn.h"
#include "core/AmountInWords.h"
#include "core/TMF.h"

// The vouchers' amount in words, shown whole: the words of a large amount
// are no wider than the field's inside, in every window that shows them.
class AmountWordsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TMF> mf;
    DemoDesk desk;
    std::unique_ptr<MessageRecorder> boxes;

  private slots:
    void initTestCase() {
        mf = std::make_unique<TMF>();
        desk.open();
        MF->HotelReceiptNo = 1;
        boxes = std::make_unique<MessageRecorder>();
    }
    // Lets go of the recorder while mf and the desk still stand.
    void cleanupTestCase() { boxes.reset(); }

    void wordsFitTheirField_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("amount");
        for (const char* w :
             {"TRecepitForm", "TCompany", "TReturn", "TComp_Return", "TReceipt_Review"})
            for (const char* a : {"777777.777", "378378.378", "12.500"})
                QTest::addRow("%s, %s", w, a) << w << a;
    }

    void wordsFitTheirField() {
        QFETCH(QString, window);
        QFETCH(QString, amount);
        std::unique_ptr<QWidget> w;
        QLineEdit* words = nullptr;
        if (window == "TRecepitForm") {
            // the receipt writes the words itself as the amount is typed
            auto* d = new TRecepitForm(MF->session);
            d->EE4->setText(amount);
            d->AmountRule();
            words = d->Edit1;
            // Empty words would need 0 px and pass the width check, so a receipt window that wrote
            // nothing has to fail here.
            QVERIFY(!words->text().isEmpty());
            w.reset(d);
        } else if (window == "TCompany") {
            auto* d = new TCompany(MF->session);
            words = d->Edit1;
            w.reset(d);
        } else if (window == "TReturn") {
            auto* d = new TReturn(MF->session);
            words = d->Edit1;
            w.reset(d);
        } else if (window == "TComp_Return") {
            auto* d = new TComp_Return(MF->session);
            words = d->Edit1;
            w.reset(d);
        } else {
            auto* d = new TReceipt_Review(MF->session);
            words = d->Edit1;
            w.reset(d);
        }
        // In the other four windows the words are set directly: the width of the field is tested
        // there, not how the window comes to fill it.
        if (window != "TRecepitForm") words->setText(Amount_In_Words(amount));
        w->adjustSize();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Measured in the field's own font, so a style or font change moves the result along with
        // what is drawn.
        const int need = words->fontMetrics().horizontalAdvance(words->text());
        const QMargins m = words->textMargins();
        // the inside of the frame less the line edit's own margin of 2 px a side
        const int room = words->contentsRect().width() - m.left() - m.right() - 4;
        // Equal widths pass: words of 300 px fit a room of 300, while 301 fails.
        QVERIFY2(need <= room, qPrintable(QString("\"%1\" needs %2 px, the field shows %3")
                                              .arg(words->text())
                                              .arg(need)
                                              .arg(room)));
    }
};

PMS_TEST_MAIN(AmountWordsTest)
#include "amount_words_test.moc"
