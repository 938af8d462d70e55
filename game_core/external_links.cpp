#include "game_core/external_links.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/scene/world.h"
#include "engine/settings/settings_store.h"
#include "engine/settings/text_settings_file.h"
#include "engine/system/system_services.h"
#include "game_core/link_message.h"

namespace external_links {

namespace {

bool known(const std::string& name) {
    for (const Link& l : kAll)
        if (name == l.name) return true;
    return false;
}

}  // namespace

std::string address(eng::World& world, const Link& link) {
    // The data folder is the settings file's; a world without an opened store has none.
    if (world.settings().file().empty()) return link.default_address;
    eng::TextSettingsFile file(kFormat, eng::file_caps::kLinks);
    file.read(world.settings().file().parent_path() / kFileName, world.log());
    for (const auto& [name, value] : file.values())
        if (!known(name))
            world.log().warning(
                file.file().string() + ": \"" + name +
                "\" is not a link the game opens (More_Games, Facebook, Twitter, Youtube)");
    const std::string* custom = file.find(link.name);
    return custom ? *custom : std::string(link.default_address);
}

bool open(eng::World& world, const Link& link) {
    auto* services = world.find_system<eng::SystemServices>();
    if (!services) {
        world.log().warning(std::string("no device services to open the ") + link.name + " page");
        return false;
    }
    std::string where = address(world, link);
    if (services->open_url(where)) return true;
    // The log line says why (refused address, no opener); the player gets to see which page.
    Link_Message::show(world, where);
    return false;
}

}  // namespace external_links
