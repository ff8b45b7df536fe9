#pragma once

namespace inkvale {

// What the save trigger asks of the quest reader while it is open: push the running
// quest's state into its catalogue record (through the hand-over) before the save is
// written. The reader binds itself to GameControl while it lives.
class RunningQuestReader {
public:
    virtual ~RunningQuestReader() = default;
    virtual void forceQuestProgressSave() = 0;
};

}  // namespace inkvale
