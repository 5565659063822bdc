// What a dialog's controls showed when it opened: the text of each edit box
// and the selection of each list. A dialog's OK stores a field only when its
// control differs from what it showed, so that a stored value the control
// cannot show (a frequency with no entry, a name past its terminator, a
// polarisation no entry names) survives an OK with the control untouched.
#pragma once

#include "dialogs/dialogbase.h"

#include <initializer_list>
#include <map>
#include <string>

class ShownControls {
  public:
    // Reads the controls of the ids from dialog now (after its values went
    // into them); a control that does not exist reads as empty.
    void Take(const platform::DialogBase& dialog, std::initializer_list<int> ids);
    // Whether control id of dialog differs from what Take read; true for an
    // id Take did not read.
    bool Changed(const platform::DialogBase& dialog, int id) const;

  private:
    struct State {
        std::string text;
        int selection = -1; // a list's selection; -1 for an edit box
        bool operator==(const State&) const = default;
    };
    static State Read(const platform::DialogBase& dialog, int id);

    std::map<int, State> m_shown;
};
