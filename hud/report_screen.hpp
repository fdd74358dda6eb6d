#pragma once
// The two summaries of a run: the ending screen (menu state "ending"), shown
// once the land deed is paid, and the final report (state "report") after an
// ending film, with its eighteen figures, which the player can save as a
// picture and a text file in the documents folder or copy to the clipboard.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/image.hpp"
#include "ui/hud_screen.hpp"

class Hud;

class EndingScreen : public HudScreen {
public:
    explicit EndingScreen(Hud& hud) : hud_(hud) {}
    void draw(eng::Canvas& c) override;
    // Its input is the router's advance rule.

private:
    Hud& hud_;
};

class ReportScreen : public HudScreen {
public:
    // One figure: an image name, an English label and its value.
    struct ReportRow {
        std::string icon, label, value;
    };
    static constexpr double WAIT_S = 1.0;
    static constexpr int OUT_W = 1280, OUT_H = 720;
    static inline const std::string FOLDER = "PelgaroPlimo";
    static inline const std::string SAVED_LINE = "SAVED IN DOCUMENTS / PELGAROPLIMO - PNG AND TEXT";
    static inline const std::string FAILED_LINE = "THE REPORT COULD NOT BE SAVED";
    static inline const std::string COPIED_LINE = "REPORT COPIED. PASTE IT ANYWHERE TO SHARE";

    explicit ReportScreen(Hud& hud);
    void opened() override { _report_saved.clear(); }
    void update(double delta) override;
    void draw(eng::Canvas& c) override { _draw_report(c); }
    void input(eng::InputEvent& ev) override { _report_input(ev); }

    static std::vector<ReportRow> report_rows();
    static std::string report_text();
    static std::string _choice_text(const std::string& key);
    static std::string _ending_sub();
    // The closing sentence of an ending kind; any unknown kind gets the half way one.
    static std::string _ending_sub_of(const std::string& kind);
    static eng::Color _ending_color(const std::string& kind);
    static std::string report_dir();
    // "laporan_YYYYMMDD_HHMMSS" of a local time.
    static std::string _base_name(std::time_t when);
    // Asks for the two files; they are written once the next frame has been
    // drawn without an earlier confirmation on it. The base path they get.
    std::string save_report();
    void _report_input(eng::InputEvent& ev);
    void _draw_report(eng::Canvas& c);

    std::string _report_saved;
    bool _report_failed = false;
    // The picture of the last drawn frame (the window's, by default) and the
    // clock; tests put their own.
    std::function<eng::Image()> capture;
    std::function<std::time_t()> clock;

private:
    void _finish_save();
    Hud& hud_;
    std::string _pending;   // base path of a save waiting for its frame
    int _wait = 0;
};
