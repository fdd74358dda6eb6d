#pragma once

// The current delivery-quota period.
struct SetoranState {
    int due = 0;    // the day on which the period is settled
    int need = 0;   // coins to earn in it
    int base = 0;   // counter "earned" when it began
    int n = 0;      // period number from 0
    bool operator==(const SetoranState&) const = default;
};
