#pragma once
// The benchmark's desk on a generated hotel, for the tests that look at what
// the desk's actions send: twelve rooms and four years of history on the demo
// hotel (business date 10/03/2025), the main window signed in, its boxes
// recorded, its password dialogs answered, the benchmark's actions ready and a
// second connection to the same database. Only the tests linked with the
// benchmark's libraries include it.
#include <QTest>
#include <memory>
#include <vector>

#include "BigHotel.h"
#include "DeskActions.h"
#include "Seams.h"
#include "TestDb.h"
#include "core/Secrets.h"
#include "core/TMF.h"
#include "platform/Clock.h"

struct BenchHotel {
    std::unique_ptr<TMF> mf;
    std::unique_ptr<db::Connection> check;
    std::unique_ptr<MessageRecorder> boxes;
    std::unique_ptr<FormRecorder> forms;
    std::vector<Bench::Action> actions;

    // The test program's initTestCase.
    void startBench() {
        qputenv("QUORVINTALE_SECRETS", QByteArray("/nonexistent/secrets.ini"));
        Secrets::Reload();
        mf = std::make_unique<TMF>();
        const QString name = TestDb::freshDatabase();
        TestDb::loadDemo(name);
        check = TestDb::connect(name);
        BigHotel::Plan plan;
        plan.rooms = 12;
        plan.days = 1500;
        plan.seed = 7;
        plan.businessDate = QDate(2025, 3, 10);
        BigHotel::Generate(*check, plan);
        TestDb::open(MF->MyConnection1, name);
        Bench::SignInDesk(MF->MyConnection1);
        boxes = std::make_unique<MessageRecorder>();
        forms = std::make_unique<FormRecorder>();
        forms->handler = [](QDialog& d) { return AnswerPassword(d); };
        actions = Bench::DeskActions(MF->MyConnection1);
    }

    // The test program's cleanupTestCase.
    void stopBench() {
        actions.clear();
        forms.reset();
        boxes.reset();
        Clock::setFixed({});
    }

    // The benchmark's action of that name, or null.
    const Bench::Action* find(const QString& name) const {
        for (const Bench::Action& a : actions)
            if (a.name == name) return &a;
        return nullptr;
    }
};
