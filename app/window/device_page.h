/*
 * Puts one device on the screen for the machine panel, which hands it events through Take and
 * calls Refresh on a timer.
 */
#pragma once

#include "app/window/workpiece_view.h"

class QLabel;

// One device on the machine panel: its axes, lamps and switches, and its workpiece.
class DevicePage : public QWidget {
public:
    DevicePage(Device& device, const tagQrdPar& card);

    const tagQrdPar& Card() const { return m_card; }
    WorkpieceView& Workpiece() { return *m_workpiece; }

    void Take(const MachineEvent& event);
    void Refresh();

private:
    class Lamp;
    struct AxisReadings {
        QLabel *pulses = nullptr, *length = nullptr, *angle = nullptr;
    };

    QWidget* MakeAxes();
    QWidget* MakeOutputs();
    QWidget* MakeInputs();
    QWidget* MakeWorkpiece();

    Device& m_device;
    // Held by reference and read anew at each Refresh, so the card must outlive the page, and
    // changes to its axes show up by themselves.
    const tagQrdPar& m_card;
    std::array<AxisReadings, kAxisCount> m_axes;
    std::array<Lamp*, 3> m_outputs{};  // by OutputEvent::Name
    Lamp* m_beam = nullptr;
    QLabel* m_parts = nullptr;
    WorkpieceView* m_workpiece = nullptr;
};
