/*
 * Builds the host in order: the resource modules, the card records, one device per record, the
 * manager over them, and last the frame, which becomes the main window where dialogs look for the
 * manager. The destructor takes this down only after the machine has come to rest.
 */
#include "host/stand_in_host.h"

#include "host/base/card_file.h"
#include "platform/files.h"
#include "platform/ui_thread.h"

#include <algorithm>

std::span<const Resource> SetpaneForms();
std::span<const Resource> RunpaneForms();

namespace {

constexpr RectF kWorkArea{0, 0, 400, 400};

void JoinResourceChain(AFX_EXTENSION_MODULE& record, const ResourceModule& module)
{
    AfxInitExtensionModule(record, &module);
    CDynLinkLibrary{record};
}

}  // namespace

StandInHost::StandInHost(const CString& home, Pace pace, MachineObserver* observer)
{
    SetModuleFolder(home);
    std::error_code ignored;  // a home that cannot be written to shows when something is saved
    std::filesystem::create_directories(ToNativePath(GetModuleFolder() + L"config"), ignored);
    SkipPauses(pace != Pace::RealTime);

    // Static, because the extension records are handed their addresses; a later host uses the same
    // two.
    static const ResourceModule setpane{L"Setpane.dll", SetpaneForms()},
        runpane{L"Runpane.dll", RunpaneForms()};
    JoinResourceChain(m_setpane, setpane);
    JoinResourceChain(m_runpane, runpane);

    m_paraMgr = {LoadCards(m_cardFileComplaint), DefaultPens(), kWorkArea};
    std::vector<std::unique_ptr<Device>> devices;
    // The devices must follow the order of the records, as the manager uses one index for both.
    for (const tagQrdPar& card : m_paraMgr.m_vecQrdPar)
        devices.push_back(std::make_unique<Device>(DeviceNumberOf(card), pace, observer));
    m_markMgr = std::make_unique<CBaseMarkMgr>(m_paraMgr, std::move(devices));

    m_frame.m_pParaMgr = &m_paraMgr;
    m_frame.m_pMarkMgr = m_markMgr.get();
    AfxSetMainWnd(&m_frame);
}

StandInHost::~StandInHost()
{
    m_markMgr->EmergenyStop({});
    // A run or move still under way uses records and devices that are destroyed after this, so it
    // has to end first.
    Ui::WaitUntil([this] { return !IsBusy(); });
    AfxSetMainWnd(nullptr);
    AfxTermExtensionModule(m_runpane);
    AfxTermExtensionModule(m_setpane);
    SkipPauses(false);
}

CBaseFrame& StandInHost::Frame()
{
    return m_frame;
}

CDocTemplate& StandInHost::DocTemplate()
{
    return m_docTemplate;
}

Device* StandInHost::FindDevice(const CString& devNo)
{
    return m_markMgr->FindDevice(devNo);
}

bool StandInHost::IsBusy() const
{
    return std::ranges::any_of(m_markMgr->m_devices, [this](const auto& device) {
        // IsMarking alone would miss a move made outside a run.
        return m_markMgr->IsMarking(device->Number()) || !device->IsIdle();
    });
}

CBaseDoc* StandInHost::Open(const CString& path, CString& error)
{
    CBaseDoc* doc = m_docTemplate.OpenDocumentFile(path, true);
    // The empty id finds the first device, whatever id the new document has.
    if (doc)
        MoveActiveDocTo(m_markMgr->GetDevNoByDocId({}));
    else
        error = m_docTemplate.LastError();
    return doc;
}

void StandInHost::Activate(CBaseDoc* doc)
{
    m_frame.Activate(doc);
}

bool StandInHost::MoveActiveDocTo(const CString& devNo)
{
    // AssocDocToDev ignores an unknown device silently, so it is tested here for the caller to
    // learn of it.
    if (!m_frame.GetActiveDoc() || !FindDevice(devNo))
        return false;
    m_markMgr->AssocDocToDev(m_frame.GetActiveDocId(), devNo);
    return true;
}

void StandInHost::SetRedrawHandler(std::function<void()> handler)
{
    m_frame.m_redraw = std::move(handler);
}
