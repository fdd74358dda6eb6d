#pragma once
// Window tests share one virtual screen and run side by side. A window that
// maps or closes over ours makes the X server send it crossing and focus
// events, which SDL turns into real mouse motion at wherever the pointer
// rests: a hover that moves a menu's selection between a scripted key and
// the press that follows it, and a focus lost, which lets go of every key a
// script holds. While a test holds this guard only what the
// test itself pushed reaches the game; pushed events carry no window id,
// events from the server always carry ours.
namespace testing_doubles {

class SyntheticInputOnly {
public:
    SyntheticInputOnly();
    ~SyntheticInputOnly();
    SyntheticInputOnly(const SyntheticInputOnly&) = delete;
    SyntheticInputOnly& operator=(const SyntheticInputOnly&) = delete;
};

}  // namespace testing_doubles
