#pragma once
// The reception's guest documents: the bilingual registration card
// (QuickRep2), the Arabic guest card (QuickRep1) and the payment request in
// Arabic, English and French (QuickRep4). Every value arrives as a ready
// text; the logo and the payment request's hotel name are the printing texts
// it is made with. Callers create the object with themselves as owner, call one method,
// which fills the layout and opens its maximised print preview (printing
// from there), and free it.
#include <QDateTime>
#include <QObject>
#include <QString>

#include "kit/Session.h"
#include "platform/Report.h"

class QWidget;

class TGuestCard : public QObject {
    Q_OBJECT
  public:
    explicit TGuestCard(const PrintingTexts& printing, QWidget* owner = nullptr);

    // ---- registration card QuickRep2
    QString QRLabel5;    // hotel name
    QString QRLabel180;  // Latin hotel name
    QString LRoom, LName, lblMontherName, LNation, LPassport, LBD, LBP, LJob, LAddress;
    QString Lpayment;  // paying party
    QString LCheckin, LCheckout, ArrivalfromL, DepartureToL, EmailL;

    // ---- guest card QuickRep1
    QString QRLabel1;  // hotel name
    // name, nationality, passport, birth date, birth place, occupation,
    // address, party, room, arrival, departure
    QString QRL1, QRL2, QRL3, QRL4, QRL5, QRL6, QRL7, QRL8, QRL9, QRL10, QRL11;

    // ---- payment request QuickRep4: room, guest name and amount of the
    // Arabic (A), English (E) and French (F) blocks
    QString QRLabel187;  // hotel name
    QString A1, E1, F1, A2, E2, F2, A3, E3, F3;

    // Logo picture of the registration card and the payment request.
    QString QRImage;
    // Printing date and time shown on the documents (set by each method).
    QDateTime PrintedAt;

    void PrintRegisterationCard(const QString& HotelLogo, const QString& HotelName,
                                const QString& HotelEName, const QString& GName,
                                const QString& MontherName, const QString& GNation,
                                const QString& GPassport, const QString& GBD, const QString& GBP,
                                const QString& GJob, const QString& GAddress, const QString& GAgent,
                                const QString& GRoomNo, const QString& GEnterD,
                                const QString& GExitDate, const QString& ComingFrom,
                                const QString& GoingTo, const QString& Email);
    void PrintGuestCard(const QString& HotelName, const QString& GName, const QString& GNation,
                        const QString& GPassport, const QString& GBD, const QString& GBP,
                        const QString& GJob, const QString& GAddress, const QString& GAgent,
                        const QString& GRoomNo, const QString& GEnterD, const QString& GExitDate);
    void PaymentRequest(const QString& X1, const QString& X2, const QString& X3);
    // Previews the payment request as filled by the caller (A1 to F3).
    void PreviewPaymentRequest();

    // The layouts with the values as they stand.
    Report RegisterationCard() const;
    Report GuestCard() const;
    Report PaymentRequestReport() const;

  private:
    void loadHotelTexts();
    QWidget* owner_;
    PrintingTexts printing_;
};

extern TGuestCard* GuestCard;
