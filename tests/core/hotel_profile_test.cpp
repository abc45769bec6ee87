/*
 * Pins the rules for each hotel code down as text: the rule functions are called with a code,
 * their answers are packed into one line, and that line is compared with the one written in a
 * table. Several spellings are tried because some rules match letter for letter and others in any
 * case. A separate test walks the profile rows themselves and counts how many match a spelling
 * under one rule, so that two rows cannot compete. The tests only read the profiles, open no
 * database and do not depend on each other's order.
 */
#include <QSet>
#include <QTest>

#include "TestApp.h"
#include "core/HotelProfile.h"

// The hotel profile: every rule for every code as written, in its own
// spelling and upper- and lower-cased, so a comparison that changes from
// letter for letter to any case (or back) shows here.
class HotelProfileTest : public QObject {
    Q_OBJECT

    static const char* date(DateRule r) {
        // A value that is neither of the two named here falls through to N, so a new DateRule
        // would also print as N until it gets a letter of its own.
        return r == DateRule::Unchanged ? "-" : r == DateRule::ComputerDate ? "T" : "N";
    }
    // "<activation date><daily rate> <guest card><guest account><rack><refund>
    //  <rack members> <menu statement> <button statement> <flags>", the flags
    // being rent by hand, date reset after check-in, Set_System_Date's
    // computer date, check-in form's computer date, rent with room service.
    static QString rules(const QString& h) {
        // Activation gives two answers at once, the date rule and the daily rate, and they are
        // printed side by side: T0 is the computer date with rate 0, N1 the N rule with rate 1.
        const ActivationDate a = ActivationDateFor(h);
        // Each arg() call fills the lowest markers still open, so the calls must stay in the order
        // of the format. The seven strings go in through one call, which fills %3 to %9 in a
        // single pass; a percent sign in a member name could not be taken for a marker there.
        return QStringLiteral("%1%2 %3%4%5%6 %7 %8 %9 %10%11%12%13%14")
            .arg(date(a.rule))
            .arg(a.dailyRate)
            .arg(date(CommandDateRule(DatedCommand::GuestCard, h)),
                 date(CommandDateRule(DatedCommand::GuestAccount, h)),
                 date(CommandDateRule(DatedCommand::RoomAssignment, h)),
                 date(CommandDateRule(DatedCommand::RefundVoucher, h)), RackMembersFor(h).join(','),
                 MenuStatementWindowsFor(h).join(','), ButtonStatementWindowsFor(h).join(','))
            .arg(int(RentByHand(h)))
            .arg(int(DateResetsAfterCheckIn(h)))
            .arg(int(SystemDateIsToday(h)))
            .arg(int(CheckInFormSetsToday(h)))
            .arg(int(RentCarriesRoomService(h)));
    }

  private slots:
    // Spaces count in these strings, because an empty list still leaves the spaces around it.
    // Without rack members and statements, as for Unknown, four spaces stand between the dates and
    // the flags. With a rack member alone, as for CORMESTO, three follow its name. With only the
    // rack missing, as for Varnisko, two stand before the first statement. Tidying the spaces
    // would make the comparison fail.
    void rulesByCode_data() {
        // Morvel read from the left: N1 is its activation with daily rate 1, NN-- sets a date for
        // guest card and guest account but leaves it alone for rack and refund, then come one rack
        // member, the same window for menu and button statement, and 10000, where only rent by
        // hand is on.
        QTest::addColumn<QString>("hotel");
        // A code that matches no rule, such as Unknown or the empty one, gives -0 NN-- and 00000:
        // activation leaves the date unchanged, guest card and guest account still use N, no
        // members are listed and the flags are off. The same line for another spelling of a known
        // code means that its rules match letter for letter.
        QTest::addColumn<QString>("expected");
        // One code can mix both kinds of matching. QUARNEFEL has 01100 but quarnefel 01000, so
        // just the flag for Set_System_Date depends on the capitals. MORVEL loses the activation
        // rule and the rack member of Morvel, yet keeps its statements and rent by hand. Zelmonti
        // and zelmonti also differ: the first has only a rack member, the second an activation
        // rule and statements as well. Edit each spelling on its own and do not assume that its
        // neighbours follow.
        static const char* const cases[][2] = {
            {"BRONTEVIK",
             "T0 NTTT TTenant_Brontevik TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 01100"},
            {"brontevik",
             "T0 NTTT TTenant_Brontevik TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 01100"},
            {"Tembrolo",
             "T0 NN-- TTenant_Tembrolo TBaian_Eradat_Vintaro TBaian_Eradat_Vintaro 00000"},
            {"TEMBROLO",
             "T0 NN-- TTenant_Tembrolo TBaian_Eradat_Vintaro TBaian_Eradat_Vintaro 00000"},
            {"tembrolo",
             "T0 NN-- TTenant_Tembrolo TBaian_Eradat_Vintaro TBaian_Eradat_Vintaro 00000"},
            {"QUARNEFEL",
             "T0 TT-- TTenant_QuarnefelPoints TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery "
             "01100"},
            {"quarnefel",
             "T0 TT-- TTenant_QuarnefelPoints TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery "
             "01000"},
            {"Isventa",
             "N0 NN-- TTenant_Isventa TBaian_Eradat_Vintaro TBaian_Eradat_Vintaro 00000"},
            {"ISVENTA",
             "N0 NN-- TTenant_Isventa TBaian_Eradat_Vintaro TBaian_Eradat_Vintaro 00000"},
            {"isventa",
             "N0 NN-- TTenant_Isventa TBaian_Eradat_Vintaro TBaian_Eradat_Vintaro 00000"},
            {"Nestrova",
             "T0 TT-- TTenant_Nestrova TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 01100"},
            {"NESTROVA", "-0 NN--    00000"},
            {"nestrova", "-0 NN--    00000"},
            {"XKovantis",
             "N0 NN-- TTenant_Kovantis,TTenant_Kovantis TBaian_Eradat_Vintaro "
             "TBaian_Eradat_VintaroQuery 00000"},
            {"XKOVANTIS", "-0 NN--    00000"},
            {"xkovantis", "-0 NN--    00000"},
            {"Elbrisco",
             "N0 NN-- TTenant_Elbrisco TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"ELBRISCO",
             "N0 NN-- TTenant_Elbrisco TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"elbrisco",
             "N0 NN-- TTenant_Elbrisco TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"QNF2", "N0 NN-- TTenant_QNF2 TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"qnf2", "-0 NN--    00000"},
            {"fermanto",
             "T0 TT-- TTenant_Fermanto TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 01100"},
            {"FERMANTO", "-0 NN--    00000"},
            {"lorvessa", "N0 NN-- TTenant_Lorvessa   01110"},
            {"LORVESSA", "-0 NN--    00000"},
            {"JURMELLOHT",
             "N0 NN-- TTenant_ALJurmello TBaian_Eradat_Vintaro TBaian_Eradat_Vintaro 00000"},
            {"jurmelloht",
             "N0 NN-- TTenant_ALJurmello TBaian_Eradat_Vintaro TBaian_Eradat_Vintaro 00000"},
            {"HORVANTI3",
             "N0 NN-- TTenant_Horvanti3 TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"horvanti3",
             "N0 NN-- TTenant_Horvanti3 TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"CORMESTO", "N0 NN-- TTenant_Cormesto   00000"},
            {"cormesto", "N0 NN-- TTenant_Cormesto   00000"},
            {"ULVESTOR", "N0 NN--    00000"},
            {"ulvestor", "N0 NN--    00000"},
            {"Pirnello", "T0 TTTT TTenant_Pirnello   00000"},
            {"PIRNELLO", "-0 NN-- TTenant_Pirnello   00000"},
            {"pirnello", "-0 NN-- TTenant_Pirnello   00000"},
            {"Yselmora", "T0 TTTT    01110"},
            {"YSELMORA", "-0 NN--    00000"},
            {"yselmora", "-0 NN--    00000"},
            {"Varnisko", "N0 NN--  TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"VARNISKO", "-0 NN--    00000"},
            {"varnisko", "-0 NN--    00000"},
            {"abelsunto",
             "N0 NN-- TTenant_Belsunto TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"ABELSUNTO", "-0 NN--    00000"},
            {"abelsunto2",
             "N0 NN-- TTenant_Belsunto2 TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"ABELSUNTO2", "-0 NN--    00000"},
            {"Gelvistro",
             "N0 NN-- TTenant_Gelvistro TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"GELVISTRO", "-0 NN--    00000"},
            {"gelvistro", "-0 NN--    00000"},
            {"zelmonti",
             "N0 NN-- TTenant_Zelmonti TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"ZELMONTI", "-0 NN--    00000"},
            {"horvanti",
             "N0 NN-- TTenant_HORVANTI TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"HORVANTI", "-0 NN--    00000"},
            {"Ilmestra", "N0 NN-- TTenant_Ilmestra TBaian_Ilmestra TBaian_Ilmestra 00001"},
            {"ILMESTRA", "-0 NN--    00000"},
            {"ilmestra", "-0 NN--    00000"},
            {"Ambrevol",
             "N0 NN-- TTenant_Ambrevol TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"AMBREVOL", "-0 NN--    00000"},
            {"ambrevol", "-0 NN--    00000"},
            {"Kerbindo",
             "T0 NN-- TTenant_Kerbindo TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"KERBINDO", "-0 NN--    00000"},
            {"kerbindo", "-0 NN--    00000"},
            {"vintaro",
             "N0 NN-- TTenant_vintaro TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"VINTARO", "-0 NN--    00000"},
            {"LUMOVAR",
             "N0 NN-- TTenant_Lumovar TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"lumovar",
             "N0 NN-- TTenant_Lumovar TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"KWINDELA", "T0 NN--    00000"},
            {"kwindela", "T0 NN--    00000"},
            {"Tesmola", "N0 NN--  TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"TESMOLA", "-0 NN--    00000"},
            {"tesmola", "-0 NN--    00000"},
            {"Ferulo",
             "N0 NN-- TTenant_Ferulo TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"FERULO", "-0 NN--    00000"},
            {"ferulo", "-0 NN--    00000"},
            {"Gostrevi",
             "N0 NN-- TTenant_Gostrevi TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"GOSTREVI", "-0 NN--    00000"},
            {"gostrevi", "-0 NN--    00000"},
            {"Morvel", "N1 NN-- TTenant_Morvel TBaian_Eradat_Morvel TBaian_Eradat_Morvel 10000"},
            {"MORVEL", "-0 NN--  TBaian_Eradat_Morvel TBaian_Eradat_Morvel 10000"},
            {"morvel", "-0 NN--  TBaian_Eradat_Morvel TBaian_Eradat_Morvel 10000"},
            {"Horvanti2", "N0 NN--    00000"},
            {"HORVANTI2", "-0 NN--    00000"},
            {"horvanti2", "-0 NN--    00000"},
            {"Drevanil",
             "N0 NN-- TTenant_Drevanil TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"DREVANIL", "-0 NN--    00000"},
            {"drevanil", "-0 NN--    00000"},
            {"DOVRELAN",
             "N0 NN-- TTenant_Dovrelan TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"dovrelan", "-0 NN--    00000"},
            {"Hembriol",
             "N0 NN-- TTenant_Hembriol TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"HEMBRIOL", "-0 NN--    00000"},
            {"hembriol", "-0 NN--    00000"},
            {"Yortavin",
             "N0 NN-- TTenant_Yortavin TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"YORTAVIN", "-0 NN--    00000"},
            {"yortavin", "-0 NN--    00000"},
            {"RASTOMEL", "N0 NT-- TTenant_Rastomel TBaian_Eradat_Vintaro  00000"},
            {"rastomel", "N0 NT-- TTenant_Rastomel TBaian_Eradat_Vintaro  00000"},
            {"Jostavel", "N0 NN-- TTenant_Jostavel  TBaian_Eradat_Vintaro 00000"},
            {"JOSTAVEL", "N0 NN-- TTenant_Jostavel  TBaian_Eradat_Vintaro 00000"},
            {"jostavel", "N0 NN-- TTenant_Jostavel  TBaian_Eradat_Vintaro 00000"},
            {"Wendrolis", "N0 NN-- TTenant_Wendrolis  TBaian_Eradat_Vintaro 00000"},
            {"WENDROLIS", "N0 NN-- TTenant_Wendrolis  TBaian_Eradat_Vintaro 00000"},
            {"wendrolis", "N0 NN-- TTenant_Wendrolis  TBaian_Eradat_Vintaro 00000"},
            {"Rastomel", "N0 NT-- TTenant_Rastomel TBaian_Eradat_Vintaro  00100"},
            {"Zelmonti", "-0 NN-- TTenant_Zelmonti   00000"},
            {"Kovantis", "-0 NN--  TBaian_Eradat_Vintaro TBaian_Eradat_VintaroQuery 00000"},
            {"KOVANTIS", "-0 NN--    00000"},
            {"kovantis", "-0 NN--    00000"},
            {"Unknown", "-0 NN--    00000"},
            {"UNKNOWN", "-0 NN--    00000"},
            {"unknown", "-0 NN--    00000"},
            {"", "-0 NN--    00000"},
        };
        // The code doubles as the name of the data row, so a failure names the spelling. The empty
        // code has the terminating zero as its first character and is called empty instead, since
        // it would leave the row without a readable name.
        for (const auto& c : cases)
            QTest::newRow(*c[0] ? c[0] : "empty")
                << QString::fromLatin1(c[0]) << QString::fromLatin1(c[1]);
    }
    void rulesByCode() {
        QFETCH(QString, hotel);
        QFETCH(QString, expected);
        // One comparison covers the whole line, so when it fails, the place where the two strings
        // part tells which rule has changed.
        QCOMPARE(rules(hotel), expected);
    }

    // No spelling of a code is named by two rows of one rule: the answer
    // never depends on the order of the rows.
    void noCodeNamedByTwoRows() {
        // Each entry pairs a label for the failure text with a pointer to the field of
        // HotelProfile that holds the comparison for that rule, so one loop can serve them all.
        // The list goes further than rules(), with letterRooms and reprintPartyAccount for
        // example. A field that is not entered here is not checked, so a new rule needs a line in
        // this list too.
        const QList<QPair<const char*, Cmp HotelProfile::*>> ruleList = {
            {"activation", &HotelProfile::activation},
            {"guestCardToday", &HotelProfile::guestCardToday},
            {"guestAccountToday", &HotelProfile::guestAccountToday},
            {"rackDateToday", &HotelProfile::rackDateToday},
            {"rack", &HotelProfile::rack},
            {"menuStatement", &HotelProfile::menuStatement},
            {"buttonStatement", &HotelProfile::buttonStatement},
            {"rentByHand", &HotelProfile::rentByHand},
            {"systemDateToday", &HotelProfile::systemDateToday},
            {"checkInResetsDate", &HotelProfile::checkInResetsDate},
            {"checkInFormToday", &HotelProfile::checkInFormToday},
            {"rentWithService", &HotelProfile::rentWithService},
            {"letterRooms", &HotelProfile::letterRooms},
            {"folioFormToday", &HotelProfile::folioFormToday},
            {"serviceFeeLine", &HotelProfile::serviceFeeLine},
            {"reprintPartyAccount", &HotelProfile::reprintPartyAccount}};
        // Clashes are collected and compared with an empty list at the end, so the first one does
        // not stop the loop before the other rules and rows have been tried.
        QStringList twice;
        for (const auto& [name, rule] : ruleList)
            for (const HotelProfile& p : HotelProfiles()) {
                // The profile rows supply the codes themselves, so a newly added hotel is covered
                // without a change here.
                const QString code = QString::fromLatin1(p.code);
                // The upper- and lower-cased forms bring out clashes between a rule that ignores
                // case and one that does not. If rows coded Zelmonti and zelmonti both matched in
                // any case under the same rule, each of the three spellings would count 2. A code
                // already in capitals is tried twice, which can only repeat an entry in the list.
                for (const QString& h : {code, code.toUpper(), code.toLower()}) {
                    // Starts again for each rule and spelling, because two rows may well name the
                    // same spelling under different rules.
                    int rows = 0;
                    // This loop passes over p itself as well, so a count of 1 is normal. 0 is fine
                    // too: the rule does not apply to that code, or not in that letter case.
                    for (const HotelProfile& q : HotelProfiles()) rows += Names(q, rule, h);
                    if (rows > 1) twice << QStringLiteral("%1 %2").arg(QLatin1String(name), h);
                }
            }
        QCOMPARE(twice, QStringList());
    }

    // The guest folio window's rules: its date at activation, and the
    // service-fee line; "<folio form today><fee line>".
    void folioRulesByCode_data() {
        // These two answers are kept apart from the string in rules(), so the long table above
        // need not change when a folio rule does.
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<QString>("expected");
        // Yselmora and lorvessa set the date only as spelled here, while BRONTEVIK does so in
        // mixed case too. The fee line belongs to Kovantis in each of the three spellings but not
        // to XKovantis, so a match on part of the code would show. The two rules never meet in one
        // row: no code here gives 11.
        static const char* const cases[][2] = {
            {"Yselmora", "10"},  {"YSELMORA", "00"},  {"lorvessa", "10"}, {"Lorvessa", "00"},
            {"BRONTEVIK", "10"}, {"Brontevik", "10"}, {"Kovantis", "01"}, {"KOVANTIS", "01"},
            {"kovantis", "01"},  {"XKovantis", "00"}, {"Nestrova", "00"}, {"", "00"},
        };
        for (const auto& c : cases)
            QTest::newRow(*c[0] ? c[0] : "empty")
                << QString::fromLatin1(c[0]) << QString::fromLatin1(c[1]);
    }
    void folioRulesByCode() {
        QFETCH(QString, hotel);
        QFETCH(QString, expected);
        // The casts to int print each answer as 1 or 0, the form used in the table, with the folio
        // date first and the fee line second.
        QCOMPARE(QStringLiteral("%1%2")
                     .arg(int(FolioFormSetsToday(hotel)))
                     .arg(int(ServicesBringFeeLine(hotel))),
                 expected);
    }

    void lettersNameRoomsOnlyForLorvessa() {
        // The match is letter for letter, so the same code in capitals turns the rule off.
        // Yselmora is tried because it has the same flags, 01110, and the same folio answer, 10,
        // as lorvessa, but must not share this rule.
        QVERIFY(RoomsAreLetters(QStringLiteral("lorvessa")));
        QVERIFY(!RoomsAreLetters(QStringLiteral("LORVESSA")));
        QVERIFY(!RoomsAreLetters(QStringLiteral("Yselmora")));
    }
};

// The class has to be complete before the .moc include below, whose generated code refers to its
// slots.
PMS_TEST_MAIN(HotelProfileTest)
#include "hotel_profile_test.moc"
