/*
 * Checks that the module's resources are found from its attach to its detach, and that its stored
 * forms open with distinct control numbers and pictures that load. Both tests work inside Ui::Call
 * and open forms through BareDialog, which inspects its controls while it initialises and then
 * ends itself. They share one loaded module, so a test that detaches it has to attach it again.
 */
#include "module/dll_main.h"
#include "platform/dialog.h"
#include "platform/qt/application.h"
#include "platform/ui_thread.h"

#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

constexpr int kAngleForm = 327, kArrowRight = 360;

HINSTANCE Module()
{
    return GetModuleHandleW(L"TarnExts.dll");
}

// Opens a form as it is stored, looks over its controls and closes it before it shows.
class BareDialog : public CDialogEx {
public:
    using CDialogEx::CDialogEx;

    CString caption;

private:
    bool OnInitDialog() override
    {
        caption = GetWindowText();
        std::set<int> ids;
        for (const QWidget* widget : TopDialogWidget()->findChildren<QWidget*>()) {
            const int id = widget->property("controlId").toInt();
            const int image = widget->property("imageId").toInt();
            // A widget without the property reads as 0, so 0 may repeat; another number fails at
            // its second insert.
            EXPECT_TRUE(id == 0 || ids.insert(id).second) << "two controls are number " << id;
            EXPECT_TRUE(image == 0 || ShowsAPicture(widget)) << "picture " << image << " does not load";
        }
        EXPECT_FALSE(ids.empty());
        EndDialog(IDOK);
        return true;
    }

    static bool ShowsAPicture(const QWidget* widget)
    {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            return !button->icon().isNull();
        const auto* label = qobject_cast<const QLabel*>(widget);
        return label && !label->pixmap().isNull();
    }
};

TEST(Module, ItsResourcesAreInTheChainFromAttachToDetach)
{
    Ui::Call([] {
        const HINSTANCE module = Module();
        ASSERT_NE(module, nullptr) << "loading the library attaches it";
        EXPECT_EQ(kModuleVersion.fileVersion, L"1.0.0.1");

        EXPECT_TRUE(DllMain(module, DLL_THREAD_DETACH, nullptr));
        EXPECT_FALSE(FindResource(kArrowRight, ".svg").empty());

        EXPECT_TRUE(DllMain(module, DLL_PROCESS_DETACH, nullptr));
        EXPECT_TRUE(DllMain(module, DLL_THREAD_ATTACH, nullptr));
        // An attach without a module is refused and must not bring the resources back, which the
        // next check shows.
        EXPECT_FALSE(DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr));
        EXPECT_TRUE(FindResource(kArrowRight, ".svg").empty());
        EXPECT_EQ(BareDialog(kAngleForm).DoModal(), -1);

        EXPECT_TRUE(DllMain(module, DLL_PROCESS_ATTACH, nullptr));
        EXPECT_EQ(BareDialog(kAngleForm).DoModal(), IDOK);
    });
}

TEST(Module, EveryFormLoadsAlsoThoseThatNoDialogUses)
{
    std::map<int, CString> captions;
    Ui::Call([&] {
        for (const Resource& resource : Module()->resources) {
            if (!resource.name.ends_with(".ui"))
                continue;
            SCOPED_TRACE(resource.name);
            // stoi stops at the first character that is no digit, so "106.ui" gives 106.
            const int number = std::stoi(std::string(resource.name));
            BareDialog dialog(number);
            EXPECT_EQ(dialog.DoModal(), IDOK);
            EXPECT_TRUE(captions.emplace(number, dialog.caption).second) << "its number is taken";
        }
    });
    // A form that is absent gives an empty caption here, so the comparison fails and nothing is
    // thrown.
    EXPECT_EQ(captions[106], L"旋转配置与检查");
    EXPECT_EQ(captions[124], L"移动打标方案");
    EXPECT_EQ(captions[20019], L"输入参数");
}

}  // namespace
