#pragma once
// The least game panel a test game folder needs for the game's start: the two form files
// and every model and pick zone the panel reads, untextured, so the start logs nothing.
#include <cstdio>
#include <functional>
#include <string>

namespace testsupport {

// write(path below the game folder, bytes); models: the folder the models are found in
// ("Data/Models/", or "" where the game folder itself is searched); textures likewise.
inline void WriteMinimalPanel(const std::function<void(const std::string&, const std::string&)>& write,
                              const std::string& models = "Data/Models/",
                              const std::string& textures = "Data/Textures/") {
  auto quad = [](const std::string& name) {
    return "<Model Name=\"" + name +
           "\"><SubMesh Vertices=\"4\" Indices=\"6\"><Positions>-8 0 8  8 0 8  8 0 -8  -8 0 -8</Positions>"
           "<Indices>0 1 2  0 2 3</Indices></SubMesh></Model>";
  };
  auto zone = [](const std::string& name) {
    return "<Model Name=\"" + name + "\"><Triangles Count=\"1\">-8 0 8  8 0 8  8 0 -8</Triangles></Model>";
  };
  std::string gp = "<Models>";
  for (const char* n : {"A_kompasStrelka", "B_hint_dis", "B_hint_def", "Alpha_hint", "B_skip_dis", "B_skip_def",
                        "Alpha_skip", "Alpha_ekran", "Dirka", "B_dnevnikClose_sel"})
    gp += quad(n);
  for (int i = 1; i <= 39; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "O_DnevnikAnim_%02d", i);
    gp += quad(name);
  }
  write(models + "Ulvane_GP.qvrm", gp + "</Models>");
  write(models + "Ulvane_GP.qvrt", "<Models>" + zone("Kursor_panel_02_T") + zone("Kursor_panel_03_T") +
                                          zone("Kursor_panel_01_1_T") + zone("Kursor_panel_01_2_T") + "</Models>");
  write(models + "Objects_found_window.qvrt", "<Models>" + zone("Object_place_T") + "</Models>");
  write(models + "morfing_effect.qvrm", "<Models>" + quad("A_morfEffectOverlay") + "</Models>");
  write(models + "ghost_window.qvrm", "<Models>" + quad("ghost_window_back") + "</Models>");
  write(models + "ghost_window.qvrt", "<Models>" + zone("Close_window_T") + "</Models>");
  write(models + "Rolik_interface.qvrm", "<Models>" + quad("Rolik_interface_01") + quad("Rolik_interface_02") +
                                                quad("Rolik_zatemnenie") + "</Models>");
  // The portal cursor's arrows: one white pixel each (an uncompressed 32-bit TGA).
  const std::string pixel("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x20\x28\xff\xff\xff\xff", 22);
  write(textures + "Strelki.tga", pixel);
  write(textures + "Strelki_system.tga", pixel);
  write("Data/Interface/GamePanel.xml", "<Form Name=\"GamePanel\"/>");
  write("Data/Interface/PredmetMenu.xml", "<Form Name=\"PredmetMenu\"/>");
  // The hint's stars.
  write("Data/Particles/Hint-shows_objects_STAR.xml", "<Effect><Emiter Name=\"part_find_sel\"/></Effect>");
}

// The smallest forms of the modal windows, the tip boxes and the cut-scene overlay the game's
// start loads.
inline void WriteMinimalMenus(const std::function<void(const std::string&, const std::string&)>& write) {
  write("Data/Interface/MainMenu.xml", "<Form Name=\"MainMenu\"/>");
  for (const char* name : {"UserMenu", "UserNameMenu", "UserDeleteMenu", "UserExistMenu", "UserNameMenuMnogo"})
    write(std::string("Data/Interface/") + name + ".xml",
          std::string("<Form Name=\"") + name + "\"><ListBox Name=\"ListName\"/><EditBox Name=\"EditName\"/></Form>");
  write("Data/Interface/SelectDifficultyMenu.xml", "<Form Name=\"SelectDifficultyMenu\"/>");
  write("Data/Interface/EscMenu.xml", "<Form Name=\"EscMenu\"/>");
  write("Data/Interface/ExitMenu.xml", "<Form Name=\"ExitMenu\"/>");
  write("Data/Interface/HintMenu.xml", "<HintMenu><MessageBox Name=\"Box\"/></HintMenu>");
  for (const char* form : {"OptionsMenu", "SaveOptionsMenu", "CreditsMenu", "UserDestroyMenu", "NoSound",
                           "MoreGames", "BeyondMenu", "BadWindowMode"})
    write(std::string("Data/Interface/") + form + ".xml", std::string("<Form Name=\"") + form + "\"/>");
  write("Data/Interface/RolikInterfaceMenu.xml", "<Form Name=\"RolikInterfaceMenu\"/>");
  write("Data/Interface/Dnevnik.xml", "<Form Name=\"Dnevnik\"/>");
  write("Data/Interface/Map.xml", "<Form Name=\"Map\"/>");
}

}  // namespace testsupport
