#pragma once

#include "frame/mode_dialog.h"

#include <optional>
#include <utility>

// The dialog of a mode that works with an XY table.
class CTableDialog : public CModeDialog {
public:
    enum JogCode { JOG_UP, JOG_DOWN, JOG_LEFT, JOG_RIGHT };

    // Holds for the dialog's life; with user passwords on, config\KvoCAD.cfg overrides `level`.
    void SetUserPower(int level);

    // Exported, but nothing in the module calls them.
    LRESULT OnInportMark() { return -1; }
    static unsigned ThreadMoveAxisToZero(void*) { return 1; }

protected:
    using CModeDialog::CModeDialog;

    // The card's axis row that carries the table along `direction`, as the mode's record names it.
    virtual int AxisAlong(AxisDirection direction) const = 0;

    bool IsAllowed(int button) const override;
    void OnTimer(UINT id) override;

    tagAxisRow Row(AxisDirection direction) const;  // all zero for an axis that the card lacks
    // Idle, with a device, valid controls and two usable axes.
    bool MayMoveTable();
    bool RequireTableAxes() const;
    bool RequireTableHoming() const;  // both axes have a home to search for
    // A stored position outside the travel is refused as a move there would be: the table is not where it
    // says, and the first move would carry it who knows where.
    bool RequireStoredPosition(double x, double y) const;
    // Whether the limit switch that a move that way along `axis` runs into is tripped.
    bool IsSwitchAhead(int axis, bool positive) const;
    // Where the device's table stands, in millimetres of its own travel. The XY dialogs keep it in one place,
    // so that each starts from where the other has left the table; none while no XY dialog has moved it.
    std::optional<std::pair<double, double>> SharedTablePosition() const;
    void ShareTablePosition(double x, double y) const;
    // Says how a homing has ended, in a box that closes by itself.
    void ReportHoming(bool succeeded, UINT closeAfterMs);

private:
    enum UserLevel { ADMINISTRATOR = 1, ENGINEER = 2, SETTER = 3, OPERATOR = 4 };

    int m_userLevel = ADMINISTRATOR;
};
