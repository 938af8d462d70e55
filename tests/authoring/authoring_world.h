#pragma once
// The kit's test world in edit mode with the authoring fixtures as its resources, and a kit
// holder ready to point a Construct_Track at.
#include <string>

#include "authoring/construct_track.h"
#include "authoring/track_list.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "tests/kit/test_world.h"

class AuthoringWorld : public kit::TestWorld {
public:
    AuthoringWorld() {
        random().seed(7);
        world().set_edit_mode(true);
        world().resources().add_root(MG_AUTHORING_FIXTURES);
        kit = world().create_object("Kit").add_component<Track_List>();
        kit->Start_Obj = {"Piece_Start"};
        kit->Track_Objs = {{"Piece_Straight"}, {"Piece_Down"}};
        kit->End_Objss = {{"Piece_End"}};
        kit->EmptyObject = {"Track_Root"};
    }
    // An assembler pointed at the kit, run for one frame.
    Construct_Track& assemble(int max_objs, eng::Object* on = nullptr) {
        if (!on) on = &world().create_object("Assembler");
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
    Track_List* kit = nullptr;
};
