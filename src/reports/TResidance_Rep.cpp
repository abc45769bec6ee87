/*
 * Lists the in-house guests and prints them with or without their notes. The constructor hands
 * ResidenceList two select lists, and both printouts are built by PrintoutWith from the rows in
 * MyQuery1: Printout asks for the notes, the extra button leaves them out.
 */
#include "reports/TResidance_Rep.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "kit/Controls.h"
#include "reports/ReportFilters.h"

TResidance_Rep* Residance_Rep = nullptr;

TResidance_Rep::TResidance_Rep(Session& session, QWidget* owner)
    : ResidenceList(session, owner,
                    InHouseLists::ResidenceConfig("Residance_Rep", "قائمة النزلاء بالفندق",
                                                  "عرض النزلاء فقط"),
                    QStringLiteral("Select RoomNo,TenantN, nations.Nation, agency_info.Agency, "
                                   "Passport, MotherName, BD,Job,ComeFrom, EnterD, ExitDate, "
                                   "AccNo, GuestNotes"),
                    QStringLiteral("Select a.RoomNo, a.TenantN, nations.Nation, a.Passport, "
                                   "MotherName, agency_info.Agency, a.EnterD, a.ExitDate, "
                                   "a.GuestNotes, a.accno")) {
    b1->setToolTip(QStringLiteral("عرض النزلاء بالفندق بغض النظر عن تاريخ الوصول او المغادرة"));
    BtnNoNotes = Kit::NewButton(this, "BtnNoNotes", QStringLiteral("طباعة بدون ملاحظات"));
    Buttons->insertWidget(2, BtnNoNotes);
    connect(BtnNoNotes, &QPushButton::clicked, this, [this] { PrintoutWith(false).Preview(this); });
}

// Every field printed here is present in both select lists given to the constructor. A new column
// has to be in both as well; Job, for example, is in the first one alone.
Report TResidance_Rep::PrintoutWith(bool notes) const {
    Report r = basePrintout(QStringLiteral("قائمة النزلاء"), ReportFilters::PrintedAt());
    r.AddColumn(QStringLiteral("ر.م"), Report::RowNumber, 10, Report::Align::Center);
    r.AddColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 15);
    r.AddColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 45);
    r.AddColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 22);
    r.AddColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 22);
    r.AddColumn(QStringLiteral("اسم الوكيل / الجهة"), QStringLiteral("Agency"), 30);
    r.AddColumn(QStringLiteral("الماستر"), QStringLiteral("AccNo"), 16);
    // The notes come last, so leaving them out does not move the other columns. The widths add up
    // to 160 without them and 190 with them.
    if (notes) r.AddColumn(QStringLiteral("الملاحظات"), QStringLiteral("GuestNotes"), 30);
    r.SetRows(MyQuery1);
    return r;
}
