/*
 * Searches guests by a part of the name while it is typed. A text change in e1 calls
 * Find_Similar(), which runs the query built by statement(), so the base window's button b1 stays
 * hidden. Leaving e1 with text in it writes a log entry, and closing() empties the box without
 * starting a search.
 */
#include "reports/TName_Rep2.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kit/Controls.h"
#include "platform/EitherKaf.h"

TName_Rep2* Name_Rep2 = nullptr;

TName_Rep2::TName_Rep2(Session& session, QWidget* owner)
    : ReportWindow(
          session, owner,
          GuestSearches::Config("Name_Rep2",
                                "تقرير حسب أحرف من الاسم بالكامل - ولا يشترط ان تكون في بداية "
                                "الاسم",
                                ReportConfig::Order::Highlight, ReportConfig::Print::None)) {
    e1 = Kit::NewEdit(this, "e1");
    e1->setPlaceholderText(QStringLiteral("اكتب أي جزء من الاسم"));
    e1->installEventFilter(this);
    Filters->addWidget(new QLabel(QStringLiteral("الاسم"), this));
    Filters->addWidget(e1, 1);
    b1->hide();  // every change of the text searches
    connect(e1, &QLineEdit::textChanged, this, &TName_Rep2::Find_Similar);

    Model->addColumn(QStringLiteral("الغرفة"), QStringLiteral("RoomNo"), 60);
    Model->addColumn(QStringLiteral("اسم النزيل"), QStringLiteral("TenantN"), 180);
    Model->addColumn(QStringLiteral("مكان الميلاد"), QStringLiteral("BP"), 90);
    Model->addColumn(QStringLiteral("الجنسية"), QStringLiteral("Nation"), 90);
    Model->addColumn(QStringLiteral("رقم الجواز"), QStringLiteral("Passport"), 90);
    Model->addColumn(QStringLiteral("المهنة"), QStringLiteral("Job"), 80);
    Model->addColumn(QStringLiteral("تاريخ الدخول"), QStringLiteral("EnterD"), 85);
    Model->addColumn(QStringLiteral("وقت الدخول"), QStringLiteral("ETime"), 70);
    Model->addColumn(QStringLiteral("تاريخ الخروج"), QStringLiteral("ExitDate"), 85);
}

ReportStatement TName_Rep2::statement() const {
    // Either kaf the name was written with.
    const db::NameCondition name = db::KafLike(QStringLiteral("TenantN"), QStringLiteral("X"),
                                               Kit::ContainsPattern(e1->text()));
    ReportStatement s;
    // The subquery keeps only guests whose RoomNo is a room in price. The name condition is joined
    // on as SQL text, while its values go in through the parameters bound below.
    s.Add(
         QStringLiteral("Select TenantN, nations.Nation, RoomNo, Passport, PF, Gender, Job, "
                        "Invoce_No, ETime, EnterD, agency_info.Agency, Address, ExitDate, BD, BP "))
        .Add(QStringLiteral("From tenantd, nations, agency_info"))
        .Add(QStringLiteral("where tenantd.NationID=nations.ID and tenantd.AgencyID=agency_info.ID "
                            "and RoomNo in ( Select room from price )  and ") +
             name.sql);
    // KafLike() decides how many parameters its condition has, so they are bound from its own
    // list.
    for (const auto& [param, value] : name.params) s.Bind(param, value);
    return s;
}

void TName_Rep2::Find_Similar(const QString&) {
    // The statement has no order of its own, so a column highlight left from the previous rows is
    // taken off first.
    Model->setHighlightedColumn(-1);
    run(statement());
}

bool TName_Rep2::eventFilter(QObject* watched, QEvent* event) {
    // Logged on leaving the box, since logging in Find_Similar() would record every letter: typing
    // four letters runs four searches but gives one entry.
    if (watched == e1 && event->type() == QEvent::FocusOut && !e1->text().isEmpty())
        log(ReportLog{QStringLiteral("بحث عن نزيل بالاسم "), e1->text()});
    return ReportWindow::eventFilter(watched, event);
}

void TName_Rep2::closing() {
    // With signals on, clear() would emit textChanged and run a search as the window closes.
    e1->blockSignals(true);
    e1->clear();
    e1->blockSignals(false);
}
