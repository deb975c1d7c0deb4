#pragma once

#include "EEP.h"
#include "SimulatedLine.h"

#include <functional>
#include <string>
#include <vector>

// Records what a TEEP reports through its events, and where the line was at each of them.
struct EEPEvents
{
    void attach(TEEP &eep, const LineSimulator *sim = nullptr)
    {
        TEEP *self = &eep;
        eep.OnStartReadWrite = [this, self, sim](TEEP *sender, bool theRead) {
            order.push_back(theRead ? "start read" : "start write");
            senderOk = senderOk && sender == self;
            busyAtStart = self->Busy();
            framesAtStart = sim ? sim->frameCount() : -1;
        };
        eep.OnProgressReadWrite = [this, self, sim](TEEP *sender) {
            senderOk = senderOk && sender == self;
            ++ticks;
            if (sim)
                exchangesAtTicks.push_back(sim->exchanges());
        };
        eep.OnCompleteReadWrite = [this, self](TEEP *sender, bool error) {
            senderOk = senderOk && sender == self;
            order.push_back(error ? "complete error" : "complete ok");
            ++completions;
            failed = error;
            busyInCompletion = self->Busy();
            if (onComplete)
                onComplete(*self);
        };
        eep.OnErrorOpenPort = [this, self](TEEP *sender) {
            senderOk = senderOk && sender == self;
            order.push_back("error open port");
        };
        eep.OnNoAnswerDevice = [this, self](TEEP *sender) {
            senderOk = senderOk && sender == self;
            order.push_back("no answer");
        };
    }

    bool completed() const { return completions > 0; }

    std::vector<std::string> order;
    bool senderOk = true;
    bool busyAtStart = true;
    int framesAtStart = -1;
    int ticks = 0;
    std::vector<int> exchangesAtTicks;
    int completions = 0;
    bool failed = false;
    bool busyInCompletion = false;
    // Runs inside the completion handler.
    std::function<void(TEEP &)> onComplete;
};
