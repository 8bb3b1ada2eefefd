#pragma once
// The tank screen on the real store, as its tests drive it: the bottom menu's registry, the
// message dialog, the date-time picker and the stocking panel beside it; helpers that add
// livestock, equipment and tanks to the store; and the usage log's requests, counted.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/http.h"
#include "screen_test.h"
#include "screens/aquariums/ui_add_aquarium_list.h"
#include "screens/aquariums/ui_aquarium.h"
#include "screens/aquariums/ui_aquarium_view.h"
#include "screens/pickers/ui_set_date_time.h"
#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"

// Takes the usage log's requests and answers none of them, so that a test counts what was sent.
class RecordingHttp : public platform::HttpClient {
public:
    explicit RecordingHttp(std::vector<std::string>* urls) : urls_(urls) {}
    std::shared_ptr<const platform::HttpResult> Get(const std::string& url) override {
        urls_->push_back(url);
        auto result = std::make_shared<platform::HttpResult>();
        result->done = true;
        result->error = "not sent";
        return result;
    }
    std::shared_ptr<const platform::HttpResult> Post(const std::string& url, const std::string&,
                                                     const std::string&) override {
        return Get(url);
    }
    int InFlight() const override { return 0; }

private:
    std::vector<std::string>* urls_;
};

class TankScreenTest : public ScreenTest<UI_Aquarium> {
protected:
    void SetUp() override {
        platform::SetHttp(std::make_unique<RecordingHttp>(&sent_));
        ScreenTest::SetUp();
    }
    void TearDown() override {
        scene_->Frame(2);  // the usage log's tasks end
        ScreenTest::TearDown();
        platform::SetHttp(nullptr);
    }

    void AddPanels(QWidget* canvas) override {
        new UI_MainMenu(canvas);
        message_ = new UI_Message(canvas);
        new UI_Set_Date_Time(canvas);
        stocking_ = new UI_Add_Aquarium_list(canvas);
    }

    std::int64_t Now() const { return clock_->LocalNow(); }

    std::shared_ptr<Data_Creature> AddCreature(const std::string& name, int type, int price,
                                               int daysAgo) {
        auto creature = std::make_shared<Data_Creature>();
        creature->strName = name;
        creature->nType = type;
        creature->nPrice = price;
        creature->CreateTime = Now() - daysAgo * kTicksPerDay;
        DC().Add_Creature(creature);
        return creature;
    }
    std::shared_ptr<Data_Equipment> AddItem(const std::string& name, int price, int daysAgo) {
        auto item = std::make_shared<Data_Equipment>();
        item->strName = name;
        item->nPrice = price;
        item->CreateTime = Now() - daysAgo * kTicksPerDay;
        DC().Add_EquipMent(item);
        return item;
    }
    std::shared_ptr<Data_Aquarium> AddTank(const std::string& name, std::int64_t setUp) {
        auto tank = std::make_shared<Data_Aquarium>();
        tank->strName = name;
        tank->CreateTime = setUp;
        DC().Add_Aquarium(tank);
        return tank;
    }
    // A placement made in the tank in place, marked for the store's next save.
    static void Place(Data_Aquarium& tank, const Data_Creature& c) {
        tank.AddNode(c.nID, c.CreateTime, 1, c.nType, c.nPrice);
        DC().MarkChanged(tank);
    }
    static void Place(Data_Aquarium& tank, const Data_Equipment& e) {
        tank.AddNode(e.nID, e.CreateTime, 0, e.nType, e.nPrice);
        DC().MarkChanged(tank);
    }

    Aquarium_Child* Row(int i) { return panel_->List().Reveal(i); }
    UI_Aquarium_View* Overview() { return panel_->UI_InfoUI(); }
    // How many times the usage-log event was sent: it ends the line after a "|".
    int Sent(const std::string& event) const {
        const std::string end = "%7C" + event;
        return static_cast<int>(
            std::count_if(sent_.begin(), sent_.end(), [&](const std::string& url) {
                return url.find("log/?data=") != std::string::npos && url.size() >= end.size() &&
                       url.compare(url.size() - end.size(), end.size(), end) == 0;
            }));
    }

    std::vector<std::string> sent_;
    UI_Message* message_ = nullptr;
    UI_Add_Aquarium_list* stocking_ = nullptr;
};
