#pragma once
// A world in edit mode with the authoring fixtures as its resources, the services the tools
// reach, and a kit holder ready to point a Construct_Track at.
#include <string>

#include "authoring/construct_track.h"
#include "authoring/track_list.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_state.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"

class AuthoringWorld {
public:
    AuthoringWorld()
        : settings_(log_), world_(eng::WorldServices{&log_, &random_, &settings_, &input_}) {
        log_.set_echo(false);
        random_.seed(7);
        world_.set_edit_mode(true);
        world_.resources().add_root(MG_AUTHORING_FIXTURES);
        kit = world_.create_object("Kit").add_component<Track_List>();
        kit->Start_Obj = {"Piece_Start"};
        kit->Track_Objs = {{"Piece_Straight"}, {"Piece_Down"}};
        kit->End_Objss = {{"Piece_End"}};
        kit->EmptyObject = {"Track_Root"};
    }
    eng::World& world() { return world_; }
    eng::Log& log() { return log_; }
    eng::SettingsStore& settings() { return settings_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_.step_frame(1.0f / 60.0f);
    }
    // An assembler pointed at the kit, run for one frame.
    Construct_Track& assemble(int max_objs, eng::Object* on = nullptr) {
        if (!on) on = &world_.create_object("Assembler");
        auto* ct = on->get_component<Construct_Track>();
        if (!ct) {
            ct = on->add_component<Construct_Track>();
            ct->TL = kit;
        }
        ct->Max_Objs = max_objs;
        ct->set_enabled(true);
        frames(1);
        return *ct;
    }
    bool logged(const std::string& line) const {
        for (const auto& l : log_.lines())
            if (l == line) return true;
        return false;
    }
    Track_List* kit = nullptr;

private:
    eng::Log log_;
    eng::Random random_;
    eng::SettingsStore settings_;
    eng::InputState input_;
    eng::World world_;
};
