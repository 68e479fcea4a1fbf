/*
 * Shows the state of one device and passes the operator's switches on to it. The constructor
 * builds the groups, whose Make methods fill the pointers that Refresh and Take write through, so
 * those two may run only afterwards. Refresh polls the device for lasting state, while Take
 * receives single events, such as paths for the workpiece and pulses too short for polling to
 * catch. Both touch widgets and belong on the UI thread.
 */
#include "app/window/device_page.h"

#include "app/window/painting.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <utility>

// It glows on for a moment, so that the eye catches a short pulse.
class DevicePage::Lamp : public QWidget {
public:
    explicit Lamp(QColor color) : m_color(color) { setFixedSize(16, 16); }

    // Only starts the glow; the lamp takes it into account at the next Show.
    void Flash() { m_glow.setRemainingTime(kGlowMs); }

    void Show(bool on)
    {
        if (std::exchange(m_lit, on || !m_glow.hasExpired()) != m_lit)
            update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(palette().color(QPalette::Dark));
        painter.setBrush(m_lit ? m_color : palette().color(QPalette::Midlight));
        painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    }

private:
    static constexpr int kGlowMs = 250;

    QColor m_color;
    // Starts out expired, so a new lamp is dark.
    QDeadlineTimer m_glow;
    bool m_lit = false;
};

DevicePage::DevicePage(Device& device, const tagQrdPar& card) : m_device(device), m_card(card)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(MakeAxes());
    layout->addWidget(MakeOutputs());
    layout->addWidget(MakeInputs());
    layout->addWidget(MakeWorkpiece(), 1);
    Refresh();
}

QWidget* DevicePage::MakeAxes()
{
    auto* group = new QGroupBox(Text(L"IDS_APP_AXES"));
    auto* grid = new QGridLayout(group);
    for (int axis = 0; axis < kAxisCount; ++axis) {
        grid->addWidget(new QLabel(Text(axis ? L"IDS_AXISCFG_AXIS1" : L"IDS_AXISCFG_AXIS0")), axis, 0);
        int column = 1;
        // Goes over the addresses of the three pointers, so that each new label lands in its
        // AxisReadings field.
        for (QLabel** reading : {&m_axes[axis].pulses, &m_axes[axis].length, &m_axes[axis].angle}) {
            *reading = new QLabel;
            (*reading)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            (*reading)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // digits move nothing
            // Columns 1 to 3 share the width as 6 to 5 to 4; entry 0 just fills the place of the
            // name column.
            grid->setColumnStretch(column, std::array{0, 6, 5, 4}[column]);
            grid->addWidget(*reading, axis, column++);
        }
        auto* limit = new QCheckBox(Text(L"IDS_APP_LIMIT"));
        connect(limit, &QCheckBox::toggled, this,
                [this, axis](bool on) { m_device.SetLimitSwitch(axis, on); });
        grid->addWidget(limit, axis, column);
    }
    return group;
}

QWidget* DevicePage::MakeOutputs()
{
    auto* group = new QGroupBox(Text(L"IDS_APP_OUTPUTS"));
    auto* row = new QHBoxLayout(group);
    const auto addLamp = [&](const wchar_t* key, QColor color) {
        auto* lamp = new Lamp(color);
        row->addWidget(lamp);
        row->addWidget(new QLabel(Text(key)), 1);
        return lamp;
    };
    m_beam = addLamp(L"IDS_APP_BEAM", {170, 60, 255});
    // The array is indexed by OutputEvent::Name here and in Take, and Refresh relies on
    // status.outputs having the same order.
    m_outputs[OutputEvent::Marking] = addLamp(L"IDS_APP_OUT_MARKING", {255, 176, 0});
    m_outputs[OutputEvent::Finish] = addLamp(L"IDS_APP_OUT_FINISH", {30, 190, 70});
    m_outputs[OutputEvent::Stop] = addLamp(L"IDS_APP_OUT_STOP", {235, 20, 20});
    return group;
}

QWidget* DevicePage::MakeInputs()
{
    auto* group = new QGroupBox(Text(L"IDS_APP_INPUTS"));
    auto* grid = new QGridLayout(group);
    for (int port = 0; port < kPortCount; ++port) {
        auto* input = new QCheckBox(QString::number(port));
        // Flips the one bit of this port: inputs 5 with port 1 gives 5 ^ 2 = 7, and the next click
        // gives 5 again. Box and bit agree as long as both begin off and nothing else changes the
        // bit.
        connect(input, &QCheckBox::toggled, this,
                [this, port] { m_device.SetInputs(m_device.GetStatus().inputs ^ 1 << port); });
        grid->addWidget(input, 0, port);
    }
    auto* door = new QCheckBox(Text(L"IDS_APP_DOOR_OPEN"));
    connect(door, &QCheckBox::toggled, this, [this](bool open) { m_device.SetDoorOpen(open); });
    grid->addWidget(door, 1, 0, 1, kPortCount);
    return group;
}

QWidget* DevicePage::MakeWorkpiece()
{
    m_workpiece = new WorkpieceView;
    m_parts = new QLabel;
    auto* fresh = new QPushButton(Text(L"IDS_APP_NEW_WORKPIECE"));
    connect(fresh, &QPushButton::clicked, m_workpiece, &WorkpieceView::Clear);

    auto* group = new QGroupBox(Text(L"IDS_APP_WORKPIECE"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_workpiece, 0, 0, 1, 2);
    grid->addWidget(m_parts, 1, 0);
    grid->addWidget(fresh, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    return group;
}

void DevicePage::Take(const MachineEvent& event)
{
    if (const auto* path = std::get_if<PathEvent>(&event)) {
        m_workpiece->Add(*path);
        // A red path goes to the workpiece too, but leaves the beam lamp alone.
        if (!path->red)
            m_beam->Flash();
    } else if (const auto* output = std::get_if<OutputEvent>(&event); output && output->on) {
        // An event that switches an output off is passed over; the lamp goes dark through Refresh
        // once the glow has ended.
        m_outputs[output->name]->Flash();
    } else if (std::holds_alternative<EndEvent>(event)) {
        m_workpiece->PutRedLightOut();
    }
}

void DevicePage::Refresh()
{
    const Device::Status status = m_device.GetStatus();
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const tagAxisRow& row = m_card.axes[axis];
        // An axis with no pulses per turn reads as 0 turns instead of dividing by zero. With 3200
        // pulses and 5 mm per turn, 6400 pulses are 2 turns and 10 mm.
        const double turns = row.EAX_PPR ? status.axes[axis] / row.EAX_PPR : 0;
        m_axes[axis].pulses->setText(ToQString(Format(Tr(L"IDS_APP_PULSES"), status.axes[axis])));
        m_axes[axis].length->setText(ToQString(Format(L"%.3f mm", turns * row.EAX_LPR)));
        // The angle drops whole turns and keeps the sign: 2.25 turns read as 90° and -0.25 turns
        // as -90°.
        m_axes[axis].angle->setText(ToQString(Format(L"%.1f°", std::fmod(turns * 360, 360))));
    }
    for (size_t name = 0; name < m_outputs.size(); ++name)
        m_outputs[name]->Show(status.outputs[name]);
    m_beam->Show(status.beamOn);
    m_parts->setText(ToQString(Format(Tr(L"IDS_APP_PARTS"), status.parts)));
    m_workpiece->SetAxes(status.axes);
}
